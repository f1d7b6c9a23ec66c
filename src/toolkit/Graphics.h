// Graphics.h - colour and cursor values with their identifier and text forms.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace kes {

// A plain colour is red + 256*green + 65536*blue; with the top bit set, the low byte is the
// index of a system colour.
using TColor = int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
// Not colours: "nothing painted" and "the control's default".
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

inline constexpr bool IsSystemColor(TColor c) { return c < 0; }

inline constexpr TColor clScrollBar = TColor(plat::SystemColor(plat::SysColor::ScrollBar));
inline constexpr TColor clBackground = TColor(plat::SystemColor(plat::SysColor::Background));
inline constexpr TColor clActiveCaption = TColor(plat::SystemColor(plat::SysColor::ActiveCaption));
inline constexpr TColor clInactiveCaption = TColor(plat::SystemColor(plat::SysColor::InactiveCaption));
inline constexpr TColor clMenu = TColor(plat::SystemColor(plat::SysColor::Menu));
inline constexpr TColor clWindow = TColor(plat::SystemColor(plat::SysColor::Window));
inline constexpr TColor clWindowFrame = TColor(plat::SystemColor(plat::SysColor::WindowFrame));
inline constexpr TColor clMenuText = TColor(plat::SystemColor(plat::SysColor::MenuText));
inline constexpr TColor clWindowText = TColor(plat::SystemColor(plat::SysColor::WindowText));
inline constexpr TColor clCaptionText = TColor(plat::SystemColor(plat::SysColor::CaptionText));
inline constexpr TColor clActiveBorder = TColor(plat::SystemColor(plat::SysColor::ActiveBorder));
inline constexpr TColor clInactiveBorder = TColor(plat::SystemColor(plat::SysColor::InactiveBorder));
inline constexpr TColor clAppWorkSpace = TColor(plat::SystemColor(plat::SysColor::AppWorkSpace));
inline constexpr TColor clHighlight = TColor(plat::SystemColor(plat::SysColor::Highlight));
inline constexpr TColor clHighlightText = TColor(plat::SystemColor(plat::SysColor::HighlightText));
inline constexpr TColor clBtnFace = TColor(plat::SystemColor(plat::SysColor::BtnFace));
inline constexpr TColor clBtnShadow = TColor(plat::SystemColor(plat::SysColor::BtnShadow));
inline constexpr TColor clGrayText = TColor(plat::SystemColor(plat::SysColor::GrayText));
inline constexpr TColor clBtnText = TColor(plat::SystemColor(plat::SysColor::BtnText));
inline constexpr TColor clInactiveCaptionText = TColor(plat::SystemColor(plat::SysColor::InactiveCaptionText));
inline constexpr TColor clBtnHighlight = TColor(plat::SystemColor(plat::SysColor::BtnHighlight));
inline constexpr TColor cl3DDkShadow = TColor(plat::SystemColor(plat::SysColor::DkShadow3D));
inline constexpr TColor cl3DLight = TColor(plat::SystemColor(plat::SysColor::Light3D));
inline constexpr TColor clInfoText = TColor(plat::SystemColor(plat::SysColor::InfoText));
inline constexpr TColor clInfoBk = TColor(plat::SystemColor(plat::SysColor::InfoBk));

// Identifiers ("clNavy") ignore case when read. False when there is none.
bool ColorToIdent(TColor color, std::string& ident);
bool IdentToColor(std::string_view ident, TColor& color);

// The identifier, else "$" and eight hexadecimal digits.
std::string ColorToString(TColor color);
// An identifier, else an integer as StrToInt reads it; throws EConvertError otherwise.
TColor StringToColor(std::string_view text);

// Plain colours (and clNone, clDefault) come back unchanged. A system colour is looked up
// by its index through systemColor (red + 256*green + 65536*blue); without one, through a
// fixed grey-3D palette (clBtnFace 192,192,192) in which unknown indexes are black.
TColor ColorToRGB(TColor color, const std::function<uint32_t(int index)>& systemColor = {});

// The fixed palette ColorToRGB falls back on.
uint32_t ClassicSystemColor(int index);

using TCursor = int16_t;

inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;
// Older name of crSizeAll: read as an identifier, never written.
inline constexpr TCursor crSize = crSizeAll;

bool CursorToIdent(TCursor cursor, std::string& ident);
bool IdentToCursor(std::string_view ident, TCursor& cursor);

// The identifier, else decimal digits.
std::string CursorToString(TCursor cursor);
// An identifier, else an integer that fits 16 bits; throws EConvertError otherwise.
TCursor StringToCursor(std::string_view text);

}  // namespace kes
