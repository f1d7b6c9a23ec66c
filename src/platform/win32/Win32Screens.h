// Win32Screens.h - monitors and their scaling: pixels per inch, frames at a scaling, the
// rectangle around every monitor.
#pragma once

#include "platform/platform.h"
#include "platform/win32/Win32Api.h"

namespace kes::win32 {

class Win32Screens {
public:
    // Finds the newer scaling functions where the system has them.
    Win32Screens();

    int DpiAt(const plat::Rect& area) const;
    // The scaling of the monitor a window is on.
    int DpiOf(HWND hwnd) const;
    // The system's small-icon size on the monitor at a point, following scaling changed since start.
    int SmallIconSize(plat::Point at) const;
    plat::FrameInsets FrameOfStyle(DWORD style, DWORD exStyle, int dpi) const;
    // The rectangle around every monitor.
    static plat::Rect VirtualScreen();

private:
    void* dpiForWindow_ = nullptr;
    void* adjustForDpi_ = nullptr;
};

}  // namespace kes::win32
