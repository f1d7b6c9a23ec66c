// Win32Screens.cpp - monitors and their scaling: pixels per inch, frames at a scaling, the
// rectangle around every monitor.
#include "platform/win32/Win32Screens.h"

#include "platform/win32/Win32Report.h"

namespace kes::win32 {

namespace {
// Where the system has them (Windows 8.1 and 10); older systems have one scaling for all.
using DpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

void* Lookup(HMODULE module, const char* name) {
    return module ? reinterpret_cast<void*>(::GetProcAddress(module, name)) : nullptr;
}

int SystemDpi() {
    HDC screen = ::GetDC(nullptr);
    int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}
}  // namespace

Win32Screens::Win32Screens() {
    HMODULE user32 = ::GetModuleHandleW(L"USER32.DLL");
    dpiForWindow_ = Lookup(user32, "GetDpiForWindow");
    adjustForDpi_ = Lookup(user32, "AdjustWindowRectExForDpi");
}

// Forms are made on the primary monitor, whose scaling is the system's; a window moved to
// another monitor learns that one's from the system (WM_DPICHANGED). Asking each monitor
// would load one more library for the whole run.
int Win32Screens::DpiAt(const plat::Rect&) const { return SystemDpi(); }

// The metric holds the size at the scaling the process started with; a monitor's scaling
// now may differ (changed since, or another monitor).
int Win32Screens::SmallIconSize(plat::Point at) const {
    int size = ::GetSystemMetrics(SM_CXSMICON);
    return ::MulDiv(size > 0 ? size : 16, DpiAt({at.x, at.y, at.x + 1, at.y + 1}), SystemDpi());
}

int Win32Screens::DpiOf(HWND hwnd) const {
    if (auto forWindow = reinterpret_cast<DpiForWindowFn>(dpiForWindow_))
        if (UINT dpi = forWindow(hwnd)) return int(dpi);
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    return DpiAt({r.left, r.top, r.right, r.bottom});
}

plat::FrameInsets Win32Screens::FrameOfStyle(DWORD style, DWORD exStyle, int dpi) const {
    RECT r{0, 0, 0, 0};
    // At the system's own scaling the plain call measures the frame the system draws (Wine
    // scales the title bar but not the border there); another monitor's needs the newer one.
    auto adjust = reinterpret_cast<AdjustForDpiFn>(adjustForDpi_);
    bool ok = adjust && dpi != SystemDpi() ? adjust(&r, style, FALSE, exStyle, UINT(dpi)) != 0
                                           : ::AdjustWindowRectEx(&r, style, FALSE, exStyle) != 0;
    if (!ok) {
        ReportFailure("AdjustWindowRectEx");
        return {};
    }
    return {-r.left, -r.top, r.right, r.bottom};
}

plat::Rect Win32Screens::VirtualScreen() {
    const int x = ::GetSystemMetrics(SM_XVIRTUALSCREEN), y = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int w = ::GetSystemMetrics(SM_CXVIRTUALSCREEN), h = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (w <= 0 || h <= 0) return {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    return {x, y, x + w, y + h};
}

}  // namespace kes::win32
