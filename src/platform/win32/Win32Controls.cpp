// Win32Controls.cpp - the native controls other than the edit on Windows.
#include "platform/win32/Win32Controls.h"

#include <algorithm>

#include "platform/win32/Win32Pictures.h"
#include "platform/win32/Win32Report.h"
#include "platform/win32/Win32Text.h"
#include "platform/win32/Win32Window.h"

namespace kes::win32 {

namespace {

using plat::ControlKind;

// How many items the open list of a combo box shows before it scrolls.
constexpr int kDropRows = 8;
// A click beside the thumb moves as far as an arrow: the designs give scroll bars no
// larger step.
constexpr int kPageStep = 1;

bool OwnClass(ControlKind kind) { return kind == ControlKind::Label || kind == ControlKind::Panel; }


}  // namespace

Win32Control::Win32Control(Win32Platform& platform, HWND parent, const plat::ControlDesc& desc,
                           plat::ControlEvents events)
    : kind_(desc.kind), events_(std::move(events)), textColor_(desc.font.color),
      backgroundColor_(desc.color), flat_(desc.flat), bevel_(desc.bevel), min_(desc.min),
      max_(desc.max), position_(desc.position), bounds_(desc.bounds),
      background_(::CreateSolidBrush(ToColorRef(desc.color))), font_(MakeFont(desc.font)) {
    // Siblings clip each other, so a control created later covers the earlier ones it overlaps.
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    if (desc.visible) style |= WS_VISIBLE;
    if (!desc.enabled) style |= WS_DISABLED;
    LPCWSTR window_class = L"BUTTON";
    switch (kind_) {
        case ControlKind::Label: window_class = platform.LabelClass(); break;
        case ControlKind::Panel:
            window_class = platform.PanelClass();
            style |= WS_CLIPCHILDREN;
            break;
        // Not the automatic styles: the program owns the state and sets it back.
        case ControlKind::CheckBox: style |= BS_CHECKBOX | WS_TABSTOP; break;
        case ControlKind::RadioButton: style |= BS_RADIOBUTTON | WS_TABSTOP; break;
        case ControlKind::ComboBox:
            window_class = L"COMBOBOX";
            style |= CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
            break;
        case ControlKind::ScrollBar:
            window_class = L"SCROLLBAR";
            style |= SBS_HORZ | WS_TABSTOP;
            break;
        case ControlKind::Button: style |= (flat_ ? BS_OWNERDRAW : BS_PUSHBUTTON) | WS_TABSTOP; break;
    }
    const bool own = OwnClass(kind_);
    const std::string& caption = kind_ == ControlKind::ComboBox ? std::string() : desc.text;
    HWND hwnd = ::CreateWindowExW(0, window_class, Wide(caption).c_str(), style, desc.bounds.left,
                                  desc.bounds.top, desc.bounds.Width(), desc.bounds.Height(), parent,
                                  nullptr, platform.Instance(), own ? this : nullptr);
    if (!hwnd) {
        ReportFailure("CreateWindowEx of a control");
        return;
    }
    if (!own) {  // our classes took the handle at WM_NCCREATE
        hwnd_.Reset(hwnd);
        native_ = HookWindow(hwnd, &WindowProc<Win32Control>, this);
    }
    // A visual style would draw check and radio captions in its own colour, not the font's.
    if (kind_ == ControlKind::CheckBox || kind_ == ControlKind::RadioButton) platform.PlainLook(hwnd);
    ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    ::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    switch (kind_) {
        case ControlKind::CheckBox:
        case ControlKind::RadioButton: SetChecked(desc.checked); break;
        case ControlKind::ComboBox:
            SetItems(desc.items);
            SetText(desc.text);
            SetBounds(desc.bounds);  // the selection field's height follows the font
            break;
        case ControlKind::ScrollBar: SetScroll(desc.min, desc.max, desc.position); break;
        default: break;
    }
}

Win32Control::~Win32Control() {
    // Whatever the system still sends while the window goes is no longer ours to report.
    Unhook();
    if (hwnd_) ::SetWindowLongPtrW(hwnd_.Get(), GWLP_USERDATA, 0);
    hwnd_.Reset();
}

void Win32Control::Unhook() { UnhookWindow(hwnd_.Get(), native_); }

Win32Control* Win32Control::FromHandle(HWND child) {
    return HookedOwner<Win32Control>(child, &WindowProc<Win32Control>);
}

// ---- changes from the program: none of them is reported back ----

void Win32Control::SetText(const std::string& text) {
    ++quiet_;
    ::SetWindowTextW(hwnd_.Get(), Wide(text).c_str());
    --quiet_;
}

void Win32Control::SetChecked(bool on) {
    if (kind_ != ControlKind::CheckBox && kind_ != ControlKind::RadioButton) return;
    ::SendMessageW(hwnd_.Get(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Win32Control::SetItems(const std::vector<std::string>& items) {
    if (kind_ != ControlKind::ComboBox) return;
    HWND hwnd = hwnd_.Get();
    ++quiet_;
    // Emptying the list may empty the edit too; the text is the program's, so it stays.
    std::string text = WindowText(hwnd);
    ::SendMessageW(hwnd, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : items)
        ::SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
    ::SetWindowTextW(hwnd, Wide(text).c_str());
    --quiet_;
}

void Win32Control::SetScroll(int min, int max, int position) {
    if (kind_ != ControlKind::ScrollBar) return;
    min_ = min;
    max_ = std::max(min, max);
    position_ = std::clamp(position, min_, max_);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_POS;
    si.nMin = min_;
    si.nMax = max_;
    si.nPos = position_;
    ::SetScrollInfo(hwnd_.Get(), SB_CTL, &si, TRUE);
}

void Win32Control::SetBounds(const plat::Rect& inParent) {
    bounds_ = inParent;
    HWND hwnd = hwnd_.Get();
    int height = inParent.Height();
    if (kind_ == ControlKind::ComboBox) {
        // The selection field is sized by its item height; the window's height is the open list's.
        RECT r{};
        ::GetWindowRect(hwnd, &r);
        int field = int(::SendMessageW(hwnd, CB_GETITEMHEIGHT, WPARAM(-1), 0));
        int frame = (r.bottom - r.top) - field;
        if (field > 0 && height - frame > 0 && height - frame != field)
            ::SendMessageW(hwnd, CB_SETITEMHEIGHT, WPARAM(-1), height - frame);
        int item = std::max(1, int(::SendMessageW(hwnd, CB_GETITEMHEIGHT, 0, 0)));
        height += kDropRows * item + 2;
    }
    ::MoveWindow(hwnd, inParent.left, inParent.top, inParent.Width(), height, TRUE);
}

void Win32Control::SetVisible(bool on) { ::ShowWindow(hwnd_.Get(), on ? SW_SHOWNA : SW_HIDE); }

void Win32Control::SetEnabled(bool on) { ::EnableWindow(hwnd_.Get(), on ? TRUE : FALSE); }

void Win32Control::SetColor(plat::Color background) {
    backgroundColor_ = background;
    background_.Reset(::CreateSolidBrush(ToColorRef(background)));
    ::InvalidateRect(hwnd_.Get(), nullptr, TRUE);
}

void Win32Control::SetFont(const plat::FontDesc& font) {
    textColor_ = font.color;
    OwnedFont fresh = MakeFont(font);
    if (!fresh) {
        ReportFailure("CreateFont");
        return;
    }
    ::SendMessageW(hwnd_.Get(), WM_SETFONT, reinterpret_cast<WPARAM>(fresh.Get()), TRUE);
    std::swap(font_, fresh);  // the old font goes only after the control has let it go
    if (kind_ == ControlKind::ComboBox) SetBounds(bounds_);
    ::InvalidateRect(hwnd_.Get(), nullptr, TRUE);
}

void Win32Control::Focus() { ::SetFocus(hwnd_.Get()); }

// ---- messages ----

bool Win32Control::RouteFromParent(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_COMMAND:
            if (Win32Edit* e = Win32Edit::FromHandle(reinterpret_cast<HWND>(lp))) {
                result = 0;
                if (HIWORD(wp) == EN_CHANGE) e->OnChangeNotified();
                return true;
            }
            if (Win32Control* c = FromHandle(reinterpret_cast<HWND>(lp))) {
                result = 0;
                c->OnCommand(HIWORD(wp));  // last: a handler may destroy the control
                return true;
            }
            return false;
        case WM_HSCROLL:
            if (Win32Control* c = FromHandle(reinterpret_cast<HWND>(lp))) {
                result = 0;
                c->OnScroll(LOWORD(wp), HIWORD(wp));
                return true;
            }
            return false;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            if (Win32Control* c = FromHandle(reinterpret_cast<HWND>(lp))) {
                result = reinterpret_cast<LRESULT>(c->OnColor(reinterpret_cast<HDC>(wp)));
                return true;
            }
            return false;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
            if (item->CtlType != ODT_BUTTON) return false;
            if (Win32Control* c = FromHandle(item->hwndItem)) {
                c->DrawFlatButton(*item);
                result = TRUE;
                return true;
            }
            return false;
        }
        default: return false;
    }
}

LRESULT Win32Control::Forget(UINT msg, WPARAM wp, LPARAM lp) {
    // The parent took the control down with it; hand the window back and forget it.
    WNDPROC native = native_;
    HWND hwnd = hwnd_.Get();
    Unhook();
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    hwnd_.Release();
    return native ? ::CallWindowProcW(native, hwnd, msg, wp, lp) : ::DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT Win32Control::CallNative(UINT msg, WPARAM wp, LPARAM lp) {
    if (native_) return ::CallWindowProcW(native_, hwnd_.Get(), msg, wp, lp);
    return ::DefWindowProcW(hwnd_.Get(), msg, wp, lp);
}

LRESULT Win32Control::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    HWND hwnd = hwnd_.Get();
    if (native_) {
        if (kind_ == ControlKind::Button && flat_) return OnFlatButtonMessage(msg, wp, lp);
        return CallNative(msg, wp, lp);
    }

    LRESULT routed = 0;
    if (RouteFromParent(msg, wp, lp, routed)) return routed;  // a panel's own controls
    switch (msg) {
        case WM_ERASEBKGND: return 1;  // painting covers it all
        case WM_PAINT: {
            PaintScope paint(hwnd);
            Paint(paint.Get());
            return 0;
        }
        case WM_SETTEXT:
        case WM_ENABLE: {
            LRESULT r = ::DefWindowProcW(hwnd, msg, wp, lp);
            ::InvalidateRect(hwnd, nullptr, TRUE);
            return r;
        }
        case WM_SETFONT: return 0;  // the font is the peer's own
        case WM_GETFONT: return reinterpret_cast<LRESULT>(font_.Get());
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            if (auto fn = events_.onMouseUp) fn(MouseUpButton(msg), MousePoint(lp));
            return 0;
        }
        default: break;
    }
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

// A flat button never takes the focus, so the control the user was in keeps it: the press
// is followed here instead of by the system button, which would focus itself. It shows a
// raised edge while the mouse is over it.
LRESULT Win32Control::OnFlatButtonMessage(UINT msg, WPARAM wp, LPARAM lp) {
    HWND hwnd = hwnd_.Get();
    auto inside = [&] {
        RECT r;
        ::GetClientRect(hwnd, &r);
        POINT pt{MousePoint(lp).x, MousePoint(lp).y};
        return ::PtInRect(&r, pt) != 0;
    };
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            pressing_ = true;
            ::SetCapture(hwnd);
            ::SendMessageW(hwnd, BM_SETSTATE, TRUE, 0);
            return 0;
        case WM_MOUSEMOVE:
            if (!hot_) {
                hot_ = true;
                TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd, 0};
                ::TrackMouseEvent(&tme);
                ::InvalidateRect(hwnd, nullptr, FALSE);
            }
            if (pressing_) ::SendMessageW(hwnd, BM_SETSTATE, inside() ? TRUE : FALSE, 0);
            return 0;
        case WM_MOUSELEAVE:
            hot_ = false;
            ::InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_LBUTTONUP: {
            if (!pressing_) return 0;
            pressing_ = false;
            const bool click = inside();
            ::ReleaseCapture();
            ::SendMessageW(hwnd, BM_SETSTATE, FALSE, 0);
            // Told to the parent as the system button would, so it takes the same way.
            if (click)
                ::SendMessageW(::GetParent(hwnd), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd), BN_CLICKED),
                               reinterpret_cast<LPARAM>(hwnd));
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (pressing_) {  // taken away mid-press: no click
                pressing_ = false;
                ::SendMessageW(hwnd, BM_SETSTATE, FALSE, 0);
            }
            return CallNative(msg, wp, lp);
        default: return CallNative(msg, wp, lp);
    }
}

// Labels: the text from the top-left corner, line by line. Panels: the edge, then the
// caption centred.
void Win32Control::Paint(HDC dc) {
    HWND hwnd = hwnd_.Get();
    RECT r;
    ::GetClientRect(hwnd, &r);
    ::FillRect(dc, &r, background_.Get());
    UINT format = DT_LEFT | DT_TOP | DT_EXPANDTABS;
    if (kind_ == ControlKind::Panel) {
        if (bevel_ != plat::Bevel::None) {
            ::DrawEdge(dc, &r, bevel_ == plat::Bevel::Lowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
            ::InflateRect(&r, -1, -1);
        }
        format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    }
    std::string text = WindowText(hwnd);
    if (text.empty()) return;
    Selection font(dc, font_.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::IsWindowEnabled(hwnd) ? ToColorRef(textColor_) : ::GetSysColor(COLOR_GRAYTEXT));
    const std::wstring wide = Wide(text);
    ::DrawTextW(dc, wide.c_str(), int(wide.size()), &r, format);
}

void Win32Control::DrawFlatButton(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    ::FillRect(dc, &r, background_.Get());
    const bool down = (item.itemState & ODS_SELECTED) != 0;
    if (down)
        ::DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
    else if (hot_)
        ::DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
    if (down) ::OffsetRect(&r, 1, 1);
    std::wstring text = Wide(WindowText(item.hwndItem));
    Selection font(dc, font_.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, (item.itemState & ODS_DISABLED) ? ::GetSysColor(COLOR_GRAYTEXT)
                                                      : ToColorRef(textColor_));
    ::DrawTextW(dc, text.c_str(), int(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

HBRUSH Win32Control::OnColor(HDC dc) {
    ::SetTextColor(dc, ToColorRef(textColor_));
    ::SetBkColor(dc, ToColorRef(backgroundColor_));
    return background_.Get();
}

// Every event handler is called through a copy and is the last thing done: a handler may
// destroy this control.
void Win32Control::OnCommand(UINT code) {
    if (quiet_ > 0) return;
    switch (kind_) {
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::Button:
            // The second press of a quick double click comes as its own notification.
            if (code == BN_CLICKED || code == BN_DOUBLECLICKED) {
                if (auto fn = events_.onClick) fn();
            }
            break;
        case ControlKind::ComboBox:
            if (code == CBN_EDITCHANGE) {
                if (auto fn = events_.onUserText) fn(WindowText(hwnd_.Get()));
            } else if (code == CBN_SELCHANGE) {
                int index = int(::SendMessageW(hwnd_.Get(), CB_GETCURSEL, 0, 0));
                if (index < 0) break;
                if (auto fn = events_.onUserSelect) fn(index);
            }
            break;
        default: break;
    }
}

void Win32Control::OnScroll(UINT code, int thumb) {
    if (kind_ != ControlKind::ScrollBar) return;
    int position = position_;
    switch (code) {
        case SB_LINELEFT: position -= 1; break;
        case SB_LINERIGHT: position += 1; break;
        case SB_PAGELEFT: position -= kPageStep; break;
        case SB_PAGERIGHT: position += kPageStep; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: position = thumb; break;
        case SB_LEFT: position = min_; break;
        case SB_RIGHT: position = max_; break;
        default: return;  // SB_ENDSCROLL
    }
    position = std::clamp(position, min_, max_);
    if (position == position_) return;
    position_ = position;
    ::SetScrollPos(hwnd_.Get(), SB_CTL, position, TRUE);
    if (auto fn = events_.onUserScroll) fn(position);
}

// ---- tooltips ----

namespace {
// The text must outlive the message the tool is sent with.
TOOLINFOW ToolOf(HWND control, std::wstring& text) {
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;  // understood by every version of the common controls
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = control;
    ti.uId = reinterpret_cast<UINT_PTR>(control);
    ti.lpszText = text.data();
    return ti;
}
}  // namespace

Win32ToolTip::Win32ToolTip(Win32Platform& platform, HWND control, const std::string& text)
    : control_(control) {
    tip_.Reset(::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                 WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, control, nullptr, platform.Instance(),
                                 nullptr));
    if (!tip_) {
        ReportFailure("CreateWindowEx of a tooltip");
        return;
    }
    // A width limit makes the tip honour its line breaks.
    ::SendMessageW(tip_.Get(), TTM_SETMAXTIPWIDTH, 0, 1000);
    std::wstring wide = Wide(text);
    TOOLINFOW ti = ToolOf(control_, wide);
    if (!::SendMessageW(tip_.Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)))
        ReportFailure("TTM_ADDTOOL");
}

Win32ToolTip::~Win32ToolTip() {
    if (!tip_) return;
    std::wstring none;
    TOOLINFOW ti = ToolOf(control_, none);
    if (::IsWindow(control_)) ::SendMessageW(tip_.Get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void Win32ToolTip::SetText(const std::string& text) {
    std::wstring wide = Wide(text);
    TOOLINFOW ti = ToolOf(control_, wide);
    ::SendMessageW(tip_.Get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace kes::win32
