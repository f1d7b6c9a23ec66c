// Win32Pictures.h - turns the program's pictures into icons, and its fonts into the system's.
#pragma once

#include "platform/platform.h"
#include "platform/win32/Win32Handles.h"

namespace kes::win32 {

// Same layout as a COLORREF (0x00BBGGRR); a system colour is looked up by its index.
inline COLORREF ToColorRef(plat::Color c) {
    if (c & 0x80000000u) return ::GetSysColor(int(c & 0xFF));
    return c & 0x00FFFFFFu;
}

// An icon `size` pixels square from the picture's variant for that size, stretched (nearest
// pixel) only when there is no such variant; clear pixels are transparent through the mask.
OwnedIcon MakeIcon(const plat::Picture& picture, int size);

OwnedFont MakeFont(const plat::FontDesc& font);

}  // namespace kes::win32
