// GraphicsTest.cpp - colour and cursor identifiers, texts and system colour resolution.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "toolkit/Graphics.h"
#include "toolkit/SysUtils.h"

namespace kes {
namespace {

struct ColorName {
    const char* name;
    uint32_t value;  // the bit pattern, written out rather than taken from the constants
};

const ColorName kColors[] = {
    {"clBlack", 0x000000},          {"clMaroon", 0x000080},         {"clGreen", 0x008000},
    {"clOlive", 0x008080},          {"clNavy", 0x800000},           {"clPurple", 0x800080},
    {"clTeal", 0x808000},           {"clGray", 0x808080},           {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},            {"clLime", 0x00FF00},           {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},           {"clFuchsia", 0xFF00FF},        {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},          {"clNone", 0x1FFFFFFF},         {"clDefault", 0x20000000},
    {"clScrollBar", 0x80000000},    {"clBackground", 0x80000001},   {"clActiveCaption", 0x80000002},
    {"clInactiveCaption", 0x80000003}, {"clMenu", 0x80000004},      {"clWindow", 0x80000005},
    {"clWindowFrame", 0x80000006},  {"clMenuText", 0x80000007},     {"clWindowText", 0x80000008},
    {"clCaptionText", 0x80000009},  {"clActiveBorder", 0x8000000A}, {"clInactiveBorder", 0x8000000B},
    {"clAppWorkSpace", 0x8000000C}, {"clHighlight", 0x8000000D},    {"clHighlightText", 0x8000000E},
    {"clBtnFace", 0x8000000F},      {"clBtnShadow", 0x80000010},    {"clGrayText", 0x80000011},
    {"clBtnText", 0x80000012},      {"clInactiveCaptionText", 0x80000013},
    {"clBtnHighlight", 0x80000014}, {"cl3DDkShadow", 0x80000015},   {"cl3DLight", 0x80000016},
    {"clInfoText", 0x80000017},     {"clInfoBk", 0x80000018},
};

struct CursorName {
    const char* name;
    int value;
};

const CursorName kCursors[] = {
    {"crDefault", 0},     {"crNone", -1},       {"crArrow", -2},      {"crCross", -3},
    {"crIBeam", -4},      {"crSizeNESW", -6},   {"crSizeNS", -7},     {"crSizeNWSE", -8},
    {"crSizeWE", -9},     {"crUpArrow", -10},   {"crHourGlass", -11}, {"crDrag", -12},
    {"crNoDrop", -13},    {"crHSplit", -14},    {"crVSplit", -15},    {"crMultiDrag", -16},
    {"crSQLWait", -17},   {"crNo", -18},        {"crAppStart", -19},  {"crHelp", -20},
    {"crHandPoint", -21}, {"crSizeAll", -22},
};

std::string Cased(std::string s, bool upper) {
    for (auto& c : s) c = char(upper ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(GraphicsTest, ConstantsUsedByTheWindows) {
    EXPECT_EQ(clNavy, 8388608);
    EXPECT_EQ(clYellow, 65535);
    EXPECT_EQ(uint32_t(clBtnFace), 0x8000000Fu);
    EXPECT_TRUE(IsSystemColor(clWindowText));
    EXPECT_FALSE(IsSystemColor(clWhite));
    EXPECT_FALSE(IsSystemColor(clNone));
}

TEST(GraphicsTest, ColorIdentifiersRoundTrip) {
    for (const auto& c : kColors) {
        SCOPED_TRACE(c.name);
        std::string ident;
        ASSERT_TRUE(ColorToIdent(TColor(c.value), ident));
        EXPECT_EQ(ident, c.name);
        for (const std::string& spelling : {std::string(c.name), Cased(c.name, false), Cased(c.name, true)}) {
            TColor color = 12345;
            ASSERT_TRUE(IdentToColor(spelling, color)) << spelling;
            EXPECT_EQ(uint32_t(color), c.value);
        }
        EXPECT_EQ(ColorToString(TColor(c.value)), c.name);
        EXPECT_EQ(uint32_t(StringToColor(Cased(c.name, true))), c.value);
    }
}

TEST(GraphicsTest, ColorsWithoutIdentifier) {
    // 5373952 is (0, 0x20, 0x52): no named colour; nor are system indexes past the table.
    for (uint32_t value : {5373952u, 0x000001u, 0x7FFFFFFFu, 0x80000019u, 0x800000FFu, 0x80000100u}) {
        SCOPED_TRACE(value);
        std::string ident = "untouched";
        EXPECT_FALSE(ColorToIdent(TColor(value), ident));
        EXPECT_EQ(ident, "untouched");
    }
    for (const char* text : {"", "Navy", "clNavy ", " clNavy", "clNav", "clNavyBlue", "crDefault"}) {
        TColor color = 7;
        EXPECT_FALSE(IdentToColor(text, color)) << text;
        EXPECT_EQ(color, 7);
    }
}

TEST(GraphicsTest, ColorTextFallsBackOnIntegers) {
    EXPECT_EQ(ColorToString(5373952), "$00520000");
    EXPECT_EQ(ColorToString(TColor(0x80000020u)), "$80000020");
    EXPECT_EQ(StringToColor("5373952"), 5373952);
    EXPECT_EQ(StringToColor("-2147483633"), clBtnFace);
    EXPECT_EQ(StringToColor("$80000020"), TColor(0x80000020u));
    for (TColor c : {5373952, 1, TColor(0x80000020u), TColor(0xFFFFFFFFu), 7915744})
        EXPECT_EQ(StringToColor(ColorToString(c)), c) << c;
    for (const char* text : {"", "clNavy1", "Navy", "12abc", "$"})
        EXPECT_THROW(StringToColor(text), EConvertError) << text;
}

TEST(GraphicsTest, ColorToRgbResolvesSystemColours) {
    // Plain colours and the two markers pass unchanged.
    for (TColor c : {clBlack, clNavy, clWhite, 7915744, clNone, clDefault})
        EXPECT_EQ(ColorToRGB(c), c);

    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0);
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clGrayText), clGray);
    EXPECT_EQ(ColorToRGB(clHighlight), clNavy);
    EXPECT_EQ(ColorToRGB(TColor(0x800000FEu)), 0);  // no such index

    int asked = -1;
    auto lookup = [&](int index) -> uint32_t {
        asked = index;
        return 0xFF000000u | uint32_t(index * 3);
    };
    EXPECT_EQ(ColorToRGB(clGrayText, lookup), 17 * 3);  // only the low 24 bits count
    EXPECT_EQ(asked, 17);
    // Only the low byte names the index.
    EXPECT_EQ(ColorToRGB(TColor(0x80001205u), lookup), 5 * 3);
    EXPECT_EQ(asked, 5);
    asked = -1;
    EXPECT_EQ(ColorToRGB(clRed, lookup), clRed);
    EXPECT_EQ(asked, -1);  // plain colours never reach the lookup
}

TEST(GraphicsTest, CursorIdentifiersRoundTrip) {
    for (const auto& c : kCursors) {
        SCOPED_TRACE(c.name);
        std::string ident;
        ASSERT_TRUE(CursorToIdent(TCursor(c.value), ident));
        EXPECT_EQ(ident, c.name);
        for (const std::string& spelling : {std::string(c.name), Cased(c.name, false), Cased(c.name, true)}) {
            TCursor cursor = 99;
            ASSERT_TRUE(IdentToCursor(spelling, cursor)) << spelling;
            EXPECT_EQ(cursor, c.value);
        }
        EXPECT_EQ(StringToCursor(CursorToString(TCursor(c.value))), c.value);
    }
}

TEST(GraphicsTest, CursorsWithoutIdentifier) {
    TCursor cursor = 0;
    ASSERT_TRUE(IdentToCursor("crSize", cursor));  // older name, read only
    EXPECT_EQ(cursor, crSizeAll);
    std::string ident;
    ASSERT_TRUE(CursorToIdent(crSize, ident));
    EXPECT_EQ(ident, "crSizeAll");

    for (TCursor c : {TCursor(-5), TCursor(-23), TCursor(1), TCursor(32767), TCursor(-32768)}) {
        ident = "untouched";
        EXPECT_FALSE(CursorToIdent(c, ident)) << c;
        EXPECT_EQ(ident, "untouched");
        EXPECT_EQ(CursorToString(c), std::to_string(c));
        EXPECT_EQ(StringToCursor(CursorToString(c)), c);
    }
    cursor = 5;
    EXPECT_FALSE(IdentToCursor("clNavy", cursor));
    EXPECT_FALSE(IdentToCursor("Default", cursor));
    EXPECT_EQ(cursor, 5);
    for (const char* text : {"", "crArrowX", "32768", "-32769"})
        EXPECT_THROW(StringToCursor(text), EConvertError) << text;
}

}  // namespace
}  // namespace kes
