// Win32Window.cpp - top-level windows and the native single-line edit on Windows.
#include "platform/win32/Win32Window.h"

#include "platform/win32/Win32Controls.h"
#include "platform/win32/Win32Pictures.h"
#include "platform/win32/Win32Report.h"
#include "platform/win32/Win32Text.h"

namespace kes::win32 {

namespace {

plat::Rect FromRECT(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }


}  // namespace

// ---- top-level windows ----

namespace {

}  // namespace

DWORD FrameStyle(const plat::WindowFrame& f) {
    using B = plat::BorderStyle;
    DWORD style = WS_CLIPCHILDREN;
    if (f.border == B::None) return style | WS_POPUP;
    style |= WS_OVERLAPPED;
    if (f.titleBar) style |= WS_CAPTION;
    if (f.border == B::Sizeable || f.border == B::SizeToolWindow) style |= WS_THICKFRAME;
    // The buttons sit in the title bar and come with the system menu, as the close box does.
    if (f.icons.systemMenu) {
        style |= WS_SYSMENU;
        if (f.border == B::Single || f.border == B::Sizeable) {
            if (f.icons.minimize) style |= WS_MINIMIZEBOX;
            if (f.icons.maximize) style |= WS_MAXIMIZEBOX;
        }
    }
    return style;
}

DWORD FrameExStyle(const plat::WindowFrame& f) {
    using B = plat::BorderStyle;
    if (f.border == B::Dialog) return WS_EX_DLGMODALFRAME;
    if (f.border == B::ToolWindow || f.border == B::SizeToolWindow) return WS_EX_TOOLWINDOW;
    return 0;
}

Win32Window::Win32Window(Win32Platform& platform, const plat::WindowDesc& desc,
                         plat::WindowEvents events)
    : platform_(platform), events_(std::move(events)),
      background_(::CreateSolidBrush(ToColorRef(desc.color))), maximized_(desc.maximized) {
    const DWORD exStyle = FrameExStyle(desc.frame) | (desc.topmost ? WS_EX_TOPMOST : 0);
    Quiet quiet(quiet_);
    // Owned by the hidden host window, so no form gets a taskbar button of its own.
    ::CreateWindowExW(exStyle, platform.FormClass(), Wide(desc.caption).c_str(), FrameStyle(desc.frame),
                      desc.bounds.left, desc.bounds.top, desc.bounds.Width(), desc.bounds.Height(),
                      platform.HostWindow(), nullptr, platform.Instance(), this);  // Adopt takes it
    if (!hwnd_) {
        ReportFailure("CreateWindowEx of a form");
        return;
    }
    // An overlapped window always gets a caption at creation; take it off afterwards.
    SetFrame(desc.frame);
    if (desc.icon && !desc.icon->Empty()) {
        icon_ = MakeIcon(*desc.icon, platform.Screens().SmallIconSize({desc.bounds.left, desc.bounds.top}));
        ::SendMessageW(hwnd_.Get(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_.Get()));
        ::SendMessageW(hwnd_.Get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_.Get()));
    }
}

Win32Window::~Win32Window() {
    if (!hwnd_) return;
    // Whatever the system still sends while the window goes is no longer ours to report.
    ::SetWindowLongPtrW(hwnd_.Get(), GWLP_USERDATA, 0);
    hwnd_.Reset();
}

void Win32Window::Show() {
    Quiet quiet(quiet_);
    if (maximized_) CoverScreen();
    ::ShowWindow(hwnd_.Get(), ::IsZoomed(hwnd_.Get()) ? SW_SHOWNORMAL : SW_SHOW);
    ::SetForegroundWindow(hwnd_.Get());
    ::SetFocus(hwnd_.Get());
}

void Win32Window::Focus() {
    if (::IsChild(hwnd_.Get(), ::GetFocus())) ::SetFocus(hwnd_.Get());
}

int Win32Window::Dpi() const { return platform_.Screens().DpiOf(hwnd_.Get()); }

void Win32Window::CoverScreen() {
    // Placed rather than maximized: without a window manager (Wine on bare X) a maximized
    // window snaps back to its normal rectangle, and a maximized one covers one monitor's
    // work area only. This covers every monitor, which is what a shade is for.
    HWND hwnd = hwnd_.Get();
    if (!covering_) {
        normal_ = Bounds();
        covering_ = true;
    }
    const plat::Rect all = Win32Screens::VirtualScreen();
    const plat::FrameInsets f = platform_.Screens().FrameOfStyle(DWORD(::GetWindowLongA(hwnd, GWL_STYLE)),
                                                                 DWORD(::GetWindowLongA(hwnd, GWL_EXSTYLE)),
                                                                 Dpi());
    RECT r{all.left - f.left, all.top - f.top, all.right + f.right, all.bottom + f.bottom};
    if (Bounds() == FromRECT(r)) return;
    {
        Quiet quiet(quiet_);
        ::SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Told as a move by the system, so the form's bounds say where the window is.
    if (auto fn = events_.onBoundsChanged) fn(Bounds());
}

void Win32Window::Hide() {
    Quiet quiet(quiet_);
    ::ShowWindow(hwnd_.Get(), SW_HIDE);
}

bool Win32Window::Visible() const { return ::IsWindowVisible(hwnd_.Get()) != 0; }

plat::Rect Win32Window::Bounds() const {
    RECT r{};
    ::GetWindowRect(hwnd_.Get(), &r);
    return FromRECT(r);
}

void Win32Window::SetBounds(const plat::Rect& outer) {
    if (covering_) {  // a maximized window keeps these for when it is restored
        normal_ = outer;
        return;
    }
    Quiet quiet(quiet_);
    ::SetWindowPos(hwnd_.Get(), nullptr, outer.left, outer.top, outer.Width(), outer.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

plat::Point Win32Window::ClientOrigin() const {
    POINT p{0, 0};
    ::ClientToScreen(hwnd_.Get(), &p);
    return {p.x, p.y};
}

void Win32Window::SetTopmost(bool on) {
    Quiet quiet(quiet_);
    ::SetWindowPos(hwnd_.Get(), on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE);
}

void Win32Window::SetCaption(const std::string& text) { ::SetWindowTextW(hwnd_.Get(), Wide(text).c_str()); }

void Win32Window::SetColor(plat::Color c) {
    background_.Reset(::CreateSolidBrush(ToColorRef(c)));
    Invalidate();
}

void Win32Window::SetFrame(const plat::WindowFrame& frame) {
    HWND hwnd = hwnd_.Get();
    // Only the frame's own bits change; visibility and the rest stay as they are.
    const LONG frameBits = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX |
                           WS_MAXIMIZEBOX;
    const LONG exBits = WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW;
    LONG style = ::GetWindowLongA(hwnd, GWL_STYLE);
    LONG ex = ::GetWindowLongA(hwnd, GWL_EXSTYLE);
    LONG wanted = (style & ~frameBits) | (LONG(FrameStyle(frame)) & frameBits);
    LONG wantedEx = (ex & ~exBits) | LONG(FrameExStyle(frame));
    if (wanted == style && wantedEx == ex) return;
    Quiet quiet(quiet_);
    ::SetWindowLongA(hwnd, GWL_STYLE, wanted);
    ::SetWindowLongA(hwnd, GWL_EXSTYLE, wantedEx);
    // The frame is only measured again when told.
    ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Win32Window::SetMaximized(bool on) {
    maximized_ = on;
    Quiet quiet(quiet_);
    if (!on && covering_) {
        covering_ = false;
        SetBounds(normal_);
        if (auto fn = events_.onBoundsChanged) fn(Bounds());
    } else if (on && Visible()) {
        CoverScreen();  // while hidden: at the next Show
    }
}

void Win32Window::Invalidate() { ::InvalidateRect(hwnd_.Get(), nullptr, TRUE); }

void Win32Window::SetMouseCapture(bool on) {
    if (on) {
        ::SetCapture(hwnd_.Get());
    } else if (::GetCapture() == hwnd_.Get()) {
        releasing_ = true;
        ::ReleaseCapture();
        releasing_ = false;
    }
}

namespace {
plat::Modifiers HeldFrom(WPARAM wp) {
    plat::Modifiers held = plat::Modifiers::None;
    if (wp & MK_SHIFT) held |= plat::Modifiers::Shift;
    if (wp & MK_CONTROL) held |= plat::Modifiers::Ctrl;
    if (::GetKeyState(VK_MENU) < 0) held |= plat::Modifiers::Alt;
    if (wp & MK_LBUTTON) held |= plat::Modifiers::Left;
    if (wp & MK_RBUTTON) held |= plat::Modifiers::Right;
    if (wp & MK_MBUTTON) held |= plat::Modifiers::Middle;
    return held;
}
}  // namespace

LRESULT Win32Window::Forget(UINT msg, WPARAM wp, LPARAM lp) {
    // Destroyed from outside (the parent went, the session ended): nothing left to own.
    HWND hwnd = hwnd_.Release();
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

// Every event handler is called through a copy and is the last thing done: a handler may
// destroy this window and its peer.
LRESULT Win32Window::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    HWND hwnd = hwnd_.Get();
    LRESULT routed = 0;
    if (Win32Control::RouteFromParent(msg, wp, lp, routed)) return routed;
    switch (msg) {
        case WM_ERASEBKGND: {
            RECT r;
            ::GetClientRect(hwnd, &r);
            ::FillRect(reinterpret_cast<HDC>(wp), &r, background_.Get());
            return 1;
        }
        case WM_ACTIVATE: {
            LRESULT r = ::DefWindowProcW(hwnd, msg, wp, lp);  // sets the focus first
            if (LOWORD(wp) != WA_INACTIVE) {
                if (auto fn = events_.onActivate) fn();
            }
            return r;
        }
        case WM_PAINT: {
            RECT dirty{};
            ::GetUpdateRect(hwnd, &dirty, FALSE);
            { PaintScope paint(hwnd); }  // the background is filled on the way
            if (auto fn = events_.onPaint) fn({dirty.left, dirty.top, dirty.right, dirty.bottom});
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK: {
            int button = (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK)   ? 0
                         : (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK) ? 1
                                                                              : 2;
            bool dbl = msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
            if (auto fn = events_.onMouseDown) fn(button, MousePoint(lp), HeldFrom(wp), dbl);
            return 0;
        }
        case WM_MOUSEMOVE: {
            if (!tracking_) {
                // A leave message wakes the loop, which then decides what the mouse left.
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
                tracking_ = ::TrackMouseEvent(&track) != 0;
            }
            if (auto fn = events_.onMouseMove) fn(MousePoint(lp), HeldFrom(wp));
            return 0;
        }
        case WM_MOUSELEAVE:
            tracking_ = false;
            return 0;
        case WM_CAPTURECHANGED:
            if (!releasing_ && reinterpret_cast<HWND>(lp) != hwnd) {
                if (auto fn = events_.onCaptureLost) fn();
            }
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            if (auto fn = events_.onMouseUp) fn(MouseUpButton(msg), MousePoint(lp));
            return 0;
        }
        case kDpiChanged: {
            // A covering window stays over every monitor; any other takes the place the
            // system suggests, laid out anew by its owner.
            const auto* suggested = reinterpret_cast<const RECT*>(lp);
            if (covering_) {
                CoverScreen();
                return 0;
            }
            if (auto fn = events_.onDpiChanged) fn(int(HIWORD(wp)), FromRECT(*suggested));
            return 0;
        }
        case kTabKey: {
            auto fn = events_.onTabKey;
            if (!fn || !fn(wp != 0)) return 0;
            // Moved by the keyboard: the focused control shows its focus from now on.
            ::SendMessageW(hwnd, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
            return 1;
        }
        case WM_KEYUP:
        case kControlKeyUp:
            if (auto fn = events_.onKeyUp) fn(static_cast<uint8_t>(wp), msg == kControlKeyUp);
            return 0;
        case WM_WINDOWPOSCHANGED: {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
            bool moved = (pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE);
            bool hidden = (pos->flags & SWP_HIDEWINDOW) != 0;
            LRESULT r = ::DefWindowProcW(hwnd, msg, wp, lp);
            if (quiet_ == 0) {
                if (moved) {
                    if (auto fn = events_.onBoundsChanged) fn(Bounds());
                }
                // Hidden by someone else: the owner learns of it as of a close.
                if (hidden) {
                    if (auto fn = events_.onClose) fn();
                }
            }
            return r;
        }
        case WM_CLOSE:
            // Never let the system destroy the window under its owner.
            if (auto fn = events_.onClose)
                fn();
            else
                Hide();
            return 0;
        case WM_QUERYENDSESSION:
            if (auto fn = events_.onQueryEndSession) return fn() ? 1 : 0;
            return 1;
        case WM_ENDSESSION:
            if (auto fn = events_.onEndSession) fn(wp != 0);
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

// ---- the single-line edit ----

Win32Edit::Win32Edit(Win32Platform& platform, HWND parent, const plat::EditDesc& desc,
                     plat::EditEvents events)
    : events_(std::move(events)), alignment_(desc.unfocusedAlign) {
    const plat::Rect& r = desc.bounds;
    DWORD style = WS_CHILD | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
    if (desc.visible) style |= WS_VISIBLE;
    hwnd_.Reset(::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", Wide(desc.text).c_str(), style, r.left, r.top,
                                  r.Width(), r.Height(), parent, nullptr, platform.Instance(), nullptr));
    if (!hwnd_) {
        ReportFailure("CreateWindowEx of an edit");
        return;
    }
    font_ = MakeFont(desc.font);
    if (font_)
        ::SendMessageW(hwnd_.Get(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    else
        ReportFailure("CreateFont");
    native_ = HookWindow(hwnd_.Get(), &WindowProc<Win32Edit>, this);
}

Win32Edit::~Win32Edit() {
    Unhook();
    hwnd_.Reset();
}

void Win32Edit::Unhook() { UnhookWindow(hwnd_.Get(), native_); }

Win32Edit* Win32Edit::FromHandle(HWND child) { return HookedOwner<Win32Edit>(child, &WindowProc<Win32Edit>); }

void Win32Edit::SetText(const std::string& text) {
    ++settingText_;  // the native edit reports this change too; it is not the user's
    ::SetWindowTextW(hwnd_.Get(), Wide(text).c_str());
    --settingText_;
}

std::string Win32Edit::Text() const { return WindowText(hwnd_.Get()); }

int Win32Edit::SelStart() const {
    DWORD start = 0, end = 0;
    ::SendMessageW(hwnd_.Get(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    return int(start);
}

int Win32Edit::SelLength() const {
    DWORD start = 0, end = 0;
    ::SendMessageW(hwnd_.Get(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    return int(end - start);
}

void Win32Edit::SetSel(int start, int length) {
    ::SendMessageW(hwnd_.Get(), EM_SETSEL, WPARAM(start), LPARAM(start + length));
}

void Win32Edit::SetBounds(const plat::Rect& inParent) {
    ::MoveWindow(hwnd_.Get(), inParent.left, inParent.top, inParent.Width(), inParent.Height(),
                 TRUE);
}

void Win32Edit::SetVisible(bool on) { ::ShowWindow(hwnd_.Get(), on ? SW_SHOW : SW_HIDE); }

void Win32Edit::Focus() { ::SetFocus(hwnd_.Get()); }

void Win32Edit::SetUnfocusedAlignment(plat::TextAlign alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Invalidate();
}

void Win32Edit::Invalidate() { ::InvalidateRect(hwnd_.Get(), nullptr, TRUE); }

void Win32Edit::OnChangeNotified() {
    if (settingText_ > 0) return;
    if (auto fn = events_.onUserChange) fn(Text());
}

LRESULT Win32Edit::CallNative(UINT msg, WPARAM wp, LPARAM lp) {
    return ::CallWindowProcW(native_, hwnd_.Get(), msg, wp, lp);
}

LRESULT Win32Edit::Forget(UINT msg, WPARAM wp, LPARAM lp) {
    // The parent took the edit down with it; hand the window back and forget it.
    WNDPROC native = native_;
    HWND hwnd = hwnd_.Get();
    Unhook();
    hwnd_.Release();
    return ::CallWindowProcW(native, hwnd, msg, wp, lp);
}

LRESULT Win32Edit::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_CHAR: {
            // A character beyond the first 64K arrives in two halves; the first decides both.
            const wchar_t unit = wchar_t(wp);
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                if (dropLowHalf_) return 0;
                break;
            }
            const bool highHalf = unit >= 0xD800 && unit <= 0xDBFF;
            if (auto fn = events_.onChar) {
                bool pass = fn(highHalf ? char32_t(0x10000) : char32_t(unit));
                dropLowHalf_ = highHalf && !pass;
                if (!pass) return 0;  // dropped: never inserted
            }
            break;
        }
        case WM_SETFOCUS: {
            hasFocus_ = true;
            if (auto fn = events_.onFocusEnter) fn();
            LRESULT r = CallNative(msg, wp, lp);
            Invalidate();  // typing shows native, left-aligned text
            return r;
        }
        case WM_KILLFOCUS: {
            LRESULT r = CallNative(msg, wp, lp);
            hasFocus_ = false;
            Invalidate();
            if (auto fn = events_.onFocusExit) fn();
            return r;
        }
        case WM_PAINT:
            if (!hasFocus_ && alignment_ != plat::TextAlign::Left) {
                if (wp) {
                    PaintAligned(reinterpret_cast<HDC>(wp));
                } else {
                    PaintScope paint(hwnd_.Get());
                    PaintAligned(paint.Get());
                }
                return 0;
            }
            break;
        default:
            break;
    }
    return CallNative(msg, wp, lp);
}

void Win32Edit::PaintAligned(HDC dc) {
    HWND hwnd = hwnd_.Get();
    RECT r;
    ::GetClientRect(hwnd, &r);
    Selection font(dc, reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    // The parent chooses the colours, as it does for the native painting.
    ::SendMessageW(::GetParent(hwnd), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(hwnd));
    if (!::IsWindowEnabled(hwnd)) ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));

    std::wstring text = Wide(Text());
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
    // A sunken border leaves one pixel of inset; the text starts after the native left margin.
    const int inset = 1;
    const int x_inset = LOWORD(::SendMessageW(hwnd, EM_GETMARGINS, 0, 0)) + inset;
    const int width = r.right - r.left;
    int left = plat::AlignedTextLeft(alignment_, width, int(extent.cx), x_inset);
    ::ExtTextOutW(dc, left, inset, ETO_OPAQUE | ETO_CLIPPED, &r, text.c_str(), UINT(text.size()),
                  nullptr);
}

}  // namespace kes::win32
