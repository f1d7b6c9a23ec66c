// Win32Pictures.h - turns the program's pictures into icons, and its fonts into the system's.
#pragma once

#include "platform/platform.h"
#include "platform/win32/Win32Handles.h"

namespace kes::win32 {

// The program's system colours are the system's own indexes, so a value is looked up unchanged.
static_assert(int(plat::SysColor::ScrollBar) == COLOR_SCROLLBAR);
static_assert(int(plat::SysColor::Background) == COLOR_BACKGROUND);
static_assert(int(plat::SysColor::ActiveCaption) == COLOR_ACTIVECAPTION);
static_assert(int(plat::SysColor::InactiveCaption) == COLOR_INACTIVECAPTION);
static_assert(int(plat::SysColor::Menu) == COLOR_MENU);
static_assert(int(plat::SysColor::Window) == COLOR_WINDOW);
static_assert(int(plat::SysColor::WindowFrame) == COLOR_WINDOWFRAME);
static_assert(int(plat::SysColor::MenuText) == COLOR_MENUTEXT);
static_assert(int(plat::SysColor::WindowText) == COLOR_WINDOWTEXT);
static_assert(int(plat::SysColor::CaptionText) == COLOR_CAPTIONTEXT);
static_assert(int(plat::SysColor::ActiveBorder) == COLOR_ACTIVEBORDER);
static_assert(int(plat::SysColor::InactiveBorder) == COLOR_INACTIVEBORDER);
static_assert(int(plat::SysColor::AppWorkSpace) == COLOR_APPWORKSPACE);
static_assert(int(plat::SysColor::Highlight) == COLOR_HIGHLIGHT);
static_assert(int(plat::SysColor::HighlightText) == COLOR_HIGHLIGHTTEXT);
static_assert(int(plat::SysColor::BtnFace) == COLOR_BTNFACE);
static_assert(int(plat::SysColor::BtnShadow) == COLOR_BTNSHADOW);
static_assert(int(plat::SysColor::GrayText) == COLOR_GRAYTEXT);
static_assert(int(plat::SysColor::BtnText) == COLOR_BTNTEXT);
static_assert(int(plat::SysColor::InactiveCaptionText) == COLOR_INACTIVECAPTIONTEXT);
static_assert(int(plat::SysColor::BtnHighlight) == COLOR_BTNHIGHLIGHT);
static_assert(int(plat::SysColor::DkShadow3D) == COLOR_3DDKSHADOW);
static_assert(int(plat::SysColor::Light3D) == COLOR_3DLIGHT);
static_assert(int(plat::SysColor::InfoText) == COLOR_INFOTEXT);
static_assert(int(plat::SysColor::InfoBk) == COLOR_INFOBK);

// Same layout as a COLORREF (0x00BBGGRR); a system colour is looked up by its index.
inline COLORREF ToColorRef(plat::Color c) {
    if (plat::IsSystemColor(c)) return ::GetSysColor(int(plat::SystemColorOf(c)));
    return c & 0x00FFFFFFu;
}

// An icon `size` pixels square from the picture's variant for that size, stretched (nearest
// pixel) only when there is no such variant; clear pixels are transparent through the mask.
OwnedIcon MakeIcon(const plat::Picture& picture, int size);

OwnedFont MakeFont(const plat::FontDesc& font);

}  // namespace kes::win32
