// Win32WindowCases.cpp - the Windows backend's own cases on forms: the system's messages to the
// owner, the style bits behind frames, opacity and topmost, maximizing over every monitor, and a
// toolkit form moved to another scaling.
#include <memory>
#include <utility>
#include <vector>

#include "Win32Cases.h"
#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"
#include "toolkit/SysUtils.h"

namespace kes::win32::selftest {

namespace {

struct WindowLog {
    bool agree = true;
    int queries = 0;
    std::vector<bool> ends;
    std::vector<std::pair<int, plat::Point>> mouse_ups;
    std::vector<uint8_t> key_ups;
    int bounds_changes = 0;
    plat::Rect last_bounds;
    int closes = 0;
};

// The form of these cases, reporting everything the system tells its owner.
std::unique_ptr<plat::WindowPeer> LoggedWindow(Win32Platform& p, WindowLog& log) {
    plat::WindowEvents ev;
    ev.onQueryEndSession = [&log] {
        ++log.queries;
        return log.agree;
    };
    ev.onEndSession = [&log](bool ending) { log.ends.push_back(ending); };
    ev.onMouseUp = [&log](int b, plat::Point pt) { log.mouse_ups.push_back({b, pt}); };
    ev.onKeyUp = [&log](uint8_t vk, bool) { log.key_ups.push_back(vk); };
    ev.onBoundsChanged = [&log](plat::Rect bounds) {
        ++log.bounds_changes;
        log.last_bounds = bounds;
    };
    ev.onClose = [&log] { ++log.closes; };
    plat::WindowDesc desc;
    desc.caption = "Selftest";
    desc.bounds = {100, 100, 500, 400};
    desc.color = plat::Rgb(0, 0, 128);
    return p.CreateWindow(desc, ev);
}

void ReportsTheSystemsMessages(Reporter& r, HWND hwnd, WindowLog& log) {
    // A move that does not come from the peer is reported.
    ::SetWindowPos(hwnd, nullptr, 70, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    KES_EXPECT(r, log.bounds_changes == 1);

    KES_EXPECT(r, ::SendMessageA(hwnd, WM_QUERYENDSESSION, 0, 0) == 1);
    log.agree = false;
    KES_EXPECT(r, ::SendMessageA(hwnd, WM_QUERYENDSESSION, 0, 0) == 0);
    KES_EXPECT(r, log.queries == 2);
    ::SendMessageA(hwnd, WM_ENDSESSION, TRUE, 0);
    ::SendMessageA(hwnd, WM_ENDSESSION, FALSE, 0);
    KES_EXPECT(r, log.ends == (std::vector<bool>{true, false}));

    ::SendMessageA(hwnd, WM_RBUTTONUP, 0, MAKELPARAM(10, 20));
    ::SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
    KES_EXPECT(r, log.mouse_ups.size() == 2);
    if (log.mouse_ups.size() == 2) {
        KES_EXPECT(r, log.mouse_ups[0].first == 1 && log.mouse_ups[0].second == (plat::Point{10, 20}));
        KES_EXPECT(r, log.mouse_ups[1].first == 0 && log.mouse_ups[1].second == (plat::Point{3, 4}));
    }
    ::SendMessageA(hwnd, WM_KEYUP, VK_ESCAPE, 0);
    KES_EXPECT(r, log.key_ups == (std::vector<uint8_t>{VK_ESCAPE}));

    ::SendMessageA(hwnd, WM_CLOSE, 0, 0);
    KES_EXPECT(r, log.closes == 1);
    KES_EXPECT(r, ::IsWindow(hwnd));  // the owner decides; the window is not destroyed
}

void StylesOfFrameOpacityAndTopmost(Win32Platform& p, Reporter& r, plat::WindowPeer& w) {
    HWND hwnd = AsHwnd(w.Handle());
    plat::WindowFrame frame;
    frame.titleBar = false;
    w.SetFrame(frame);
    KES_EXPECT(r, (::GetWindowLongA(hwnd, GWL_STYLE) & WS_CAPTION) == 0);
    KES_EXPECT(r, (::GetWindowLongA(hwnd, GWL_STYLE) & WS_THICKFRAME) != 0);  // the sizing border stays
    frame.titleBar = true;
    w.SetFrame(frame);
    KES_EXPECT(r, (::GetWindowLongA(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION);

    {
        // The opacity library is held by its peer; its function works on any window by handle.
        auto library = p.LoadOpacityLibrary();
        KES_EXPECT(r, library != nullptr);
        uint64_t fn = library ? library->OpacityFunction() : 0;
        KES_EXPECT(r, fn != 0);
        KES_EXPECT(r, !p.IsWindow(0x12345678));
        ::SetWindowLongA(hwnd, GWL_EXSTYLE, ::GetWindowLongA(hwnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
        p.SetLayeredStyle(w.Handle(), true);
        p.SetWindowAlpha(fn, w.Handle(), 229);
        BYTE alpha = 0;
        DWORD flags = 0;
        KES_EXPECT(r, (::GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0);
        KES_EXPECT(r, ::GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags) && alpha == 229 &&
                          flags == LWA_ALPHA);
        p.SetLayeredStyle(w.Handle(), false);
        KES_EXPECT(r, (::GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) == 0);
        KES_EXPECT(r, (::GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0);  // other bits kept
        ::SetWindowLongA(hwnd, GWL_EXSTYLE, ::GetWindowLongA(hwnd, GWL_EXSTYLE) & ~WS_EX_TOOLWINDOW);
    }

    w.SetTopmost(true);
    KES_EXPECT(r, (::GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
    w.SetTopmost(false);
    KES_EXPECT(r, (::GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0);
}

// Maximized: the client area over every monitor (the virtual screen; Wine here has one),
// the frame outside, and the owner told where the window went; back to the normal
// rectangle, told too, when no longer maximized.
void MaximizedOverEveryMonitor(Win32Platform& p, Reporter& r, plat::WindowPeer& w, WindowLog& log) {
    HWND hwnd = AsHwnd(w.Handle());
    plat::WindowFrame frame;
    frame.titleBar = false;
    w.SetFrame(frame);
    const plat::Rect normal = w.Bounds();
    const int changes = log.bounds_changes;
    w.SetMaximized(true);
    w.Show();
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const plat::Rect all = Win32Screens::VirtualScreen();
    KES_EXPECT(r, all.left == ::GetSystemMetrics(SM_XVIRTUALSCREEN) &&
                      all.top == ::GetSystemMetrics(SM_YVIRTUALSCREEN));
    KES_EXPECT(r, all.Width() == ::GetSystemMetrics(SM_CXVIRTUALSCREEN) &&
                      all.Height() == ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    KES_EXPECT(r, (w.ClientOrigin() == plat::Point{all.left, all.top}));
    KES_EXPECT(r, client.right == all.Width() && client.bottom == all.Height());
    KES_EXPECT(r, log.bounds_changes == changes + 1 && log.last_bounds == w.Bounds());
    w.SetMaximized(false);
    KES_EXPECT(r, w.Bounds() == normal);
    KES_EXPECT(r, log.bounds_changes == changes + 2 && log.last_bounds == normal);

    // Scaling: the frame at the system's own scaling is the plain one.
    const int dpi = w.Dpi();
    KES_EXPECT(r, dpi >= 96 && dpi == p.DpiAt(w.Bounds()));
    KES_EXPECT(r, p.FrameAtDpi(frame, dpi) == p.FrameOf(frame));
}

// One window through all three: under Wine on a bare X server each window shown costs two seconds.
void WindowMessagesStylesAndMaximizing(plat::Platform& platform, Host&, Reporter& r) {
    Win32Platform& p = Win32(platform);
    WindowLog log;
    auto w = LoggedWindow(p, log);
    HWND hwnd = AsHwnd(w->Handle());
    KES_EXPECT(r, ::IsWindow(hwnd));
    w->Show();
    ReportsTheSystemsMessages(r, hwnd, log);
    StylesOfFrameOpacityAndTopmost(p, r, *w);
    MaximizedOverEveryMonitor(p, r, *w, log);
    w.reset();
    KES_EXPECT(r, !::IsWindow(hwnd));
}

// A form of the toolkit on this backend, with one control to be laid out again.
class TDpiForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
    std::string DesignText() const override {
        return "object DpiForm: TDpiForm\n  Left = 100\n  Top = 100\n  ClientWidth = 283\n  ClientHeight = 335\n"
               "  object Edit1: TEdit\n    Left = 8\n    Top = 163\n    Width = 266\n    Height = 21\n  end\nend\n";
    }
};

// Moved to a monitor of 144 DPI, the system sends WM_DPICHANGED with the new DPI and the
// place it suggests: the form takes both.
void DpiChangeRescalesAForm(plat::Platform& platform, Host&, Reporter& r) {
    Win32Platform& p = Win32(platform);
    RegisterStandardClasses();
    TApplication app(p);
    auto* form = app.CreateForm<TDpiForm>();
    form->Show();
    HWND hwnd = AsHwnd(form->Window().Handle());
    const int32_t was = form->PixelsPerInch();
    auto* edit = dynamic_cast<TWinControl*>(form->FindComponent("Edit1"));
    KES_EXPECT(r, edit != nullptr);
    if (!edit || was == 144) return;
    const plat::Rect design = edit->BoundsRect();
    RECT suggested{150, 60, 150 + 437, 60 + 543};
    ::SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    KES_EXPECT(r, form->PixelsPerInch() == 144);
    RECT now{};
    ::GetWindowRect(hwnd, &now);
    KES_EXPECT(r, now.left == 150 && now.top == 60 && now.right == 587 && now.bottom == 603);
    KES_EXPECT(r, form->BoundsRect() == (plat::Rect{150, 60, 587, 603}));
    auto scaled = [was](int32_t v) { return kes::MulDiv(v, 144, was); };
    KES_EXPECT(r, edit->BoundsRect() == (plat::Rect{scaled(design.left), scaled(design.top),
                                                   scaled(design.right), scaled(design.bottom)}));
    RECT field{};
    KES_EXPECT(r, ::GetWindowRect(AsHwnd(edit->FocusHandle()), &field) &&
                      field.right - field.left == scaled(design.right) - scaled(design.left));
}

}  // namespace

std::vector<Case> WindowCases() {
    return {
        {"window_messages_styles_and_maximizing", WindowMessagesStylesAndMaximizing},
        {"dpi_change_rescales_a_form", DpiChangeRescalesAForm},
    };
}

}  // namespace kes::win32::selftest
