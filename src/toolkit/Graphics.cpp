// Graphics.cpp - colour and cursor values with their identifier and text forms.
#include "toolkit/Graphics.h"

#include <iterator>

#include "toolkit/SysUtils.h"

namespace kes {

namespace {

template <typename T>
struct Ident {
    T value;
    const char* name;
};

// One entry per value, so writing an identifier and reading it back is lossless.
constexpr Ident<TColor> kColorIdents[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

constexpr Ident<TCursor> kCursorIdents[] = {
    {crDefault, "crDefault"},     {crNone, "crNone"},         {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"}, {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},     {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},   {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},         {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
};

// Names accepted on reading only; their values are written under the main table's name.
constexpr Ident<TCursor> kCursorAliases[] = {{crSize, "crSize"}};

// The grey 3D scheme of the classic desktop: silver faces, navy captions, teal desktop.
constexpr uint32_t kClassicPalette[] = {
    0xC0C0C0,  // scroll bar
    0x808000,  // desktop
    0x800000,  // active caption
    0x808080,  // inactive caption
    0xC0C0C0,  // menu
    0xFFFFFF,  // window
    0x000000,  // window frame
    0x000000,  // menu text
    0x000000,  // window text
    0xFFFFFF,  // caption text
    0xC0C0C0,  // active border
    0xC0C0C0,  // inactive border
    0x808080,  // application workspace
    0x800000,  // highlight
    0xFFFFFF,  // highlight text
    0xC0C0C0,  // button face
    0x808080,  // button shadow
    0x808080,  // grey text
    0x000000,  // button text
    0xC0C0C0,  // inactive caption text
    0xFFFFFF,  // button highlight
    0x000000,  // 3D dark shadow
    0xDFDFDF,  // 3D light
    0x000000,  // tooltip text
    0xE1FFFF,  // tooltip background
};

template <typename T, size_t N>
bool ToIdent(const Ident<T> (&table)[N], T value, std::string& ident) {
    for (const auto& e : table)
        if (e.value == value) {
            ident = e.name;
            return true;
        }
    return false;
}

template <typename T, size_t N>
bool FromIdent(const Ident<T> (&table)[N], std::string_view ident, T& value) {
    for (const auto& e : table)
        if (SameText(ident, e.name)) {
            value = e.value;
            return true;
        }
    return false;
}

}  // namespace

bool ColorToIdent(TColor color, std::string& ident) { return ToIdent(kColorIdents, color, ident); }

bool IdentToColor(std::string_view ident, TColor& color) { return FromIdent(kColorIdents, ident, color); }

std::string ColorToString(TColor color) {
    std::string ident;
    if (ColorToIdent(color, ident)) return ident;
    // By hand: snprintf would link the C library's whole formatter (floats included) into the exe.
    std::string text = "$00000000";
    uint32_t bits = uint32_t(color);
    for (size_t i = text.size() - 1; i > 0; --i, bits >>= 4) text[i] = "0123456789ABCDEF"[bits & 15];
    return text;
}

TColor StringToColor(std::string_view text) {
    TColor color = 0;
    if (IdentToColor(text, color)) return color;
    return StrToInt(text);
}

uint32_t ClassicSystemColor(int index) {
    if (index < 0 || size_t(index) >= std::size(kClassicPalette)) return 0;
    return kClassicPalette[index];
}

TColor ColorToRGB(TColor color, const std::function<uint32_t(int index)>& systemColor) {
    if (!IsSystemColor(color)) return color;
    const int index = int(plat::SystemColorOf(uint32_t(color)));
    const uint32_t rgb = systemColor ? systemColor(index) : ClassicSystemColor(index);
    // Whatever the lookup returns, the result is a plain colour.
    return TColor(rgb & 0xFFFFFF);
}

bool CursorToIdent(TCursor cursor, std::string& ident) { return ToIdent(kCursorIdents, cursor, ident); }

bool IdentToCursor(std::string_view ident, TCursor& cursor) {
    return FromIdent(kCursorIdents, ident, cursor) || FromIdent(kCursorAliases, ident, cursor);
}

std::string CursorToString(TCursor cursor) {
    std::string ident;
    if (CursorToIdent(cursor, ident)) return ident;
    return IntToStr(cursor);
}

TCursor StringToCursor(std::string_view text) {
    TCursor cursor = 0;
    if (IdentToCursor(text, cursor)) return cursor;
    const int32_t value = StrToInt(text);
    if (value < INT16_MIN || value > INT16_MAX)
        throw EConvertError("'" + std::string(text) + "' is not a valid cursor value");
    return TCursor(value);
}

}  // namespace kes
