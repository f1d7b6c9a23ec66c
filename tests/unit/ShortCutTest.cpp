// ShortCutTest.cpp - shortcut values and their text form.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "toolkit/ShortCut.h"

namespace kes {
namespace {

// Key codes and shortcuts as numbers here, not names, on purpose: the numbers are what settings files hold.

TEST(ShortCutTest, ReadsTexts) {
    struct Case {
        const char* text;
        TShortCut value;
    };
    const Case cases[] = {
        {"F4", 115},
        {"Shift+Del", 8238},
        {"F", 70},
        {"Ctrl+F5", 0x4000 | 116},
        {"Ctrl+Alt+F4", 0xC000 | 115},
        {"Alt+Ctrl+F4", 0xC000 | 115},  // prefixes in any order
        {"Alt+Shift+Ctrl+A", 0xE000 | 65},
        {"f4", 115},
        {"shift+del", 8238},
        {"SHIFT+DEL", 8238},
        {"cTrL+f", 0x4000 | 70},
        {"F13", 124},
        {"F24", 135},
        {"0", 48},
        {"9", 57},
        {"z", 90},
        {"BkSp", 8},
        {"Tab", 9},
        {"Enter", 13},
        {"Esc", 27},
        {"Space", 32},
        {"PgUp", 33},
        {"PgDn", 34},
        {"End", 35},
        {"Home", 36},
        {"Left", 37},
        {"Up", 38},
        {"Right", 39},
        {"Down", 40},
        {"Ins", 45},
        {"Del", 46},
        {"Num 0", 96},
        {"Num 9", 105},
        {"num *", 106},
        {"Ctrl+Num +", 0x4000 | 107},
        {"Num -", 109},
        {"Num .", 110},
        {"Num /", 111},
        {"Ctrl+-", 0x4000 | 189},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToShortCut(c.text), c.value);
    }
}

TEST(ShortCutTest, FunctionKeysOfTheActivationList) {
    for (int n = 1; n <= 12; ++n) {
        const std::string text = "F" + std::to_string(n);
        SCOPED_TRACE(text);
        EXPECT_EQ(TextToShortCut(text), 111 + n);
        EXPECT_EQ(ShortCutToText(TShortCut(111 + n)), text);
    }
}

TEST(ShortCutTest, UnreadableTextsGiveZero) {
    for (const char* text : {"", "Shift+", "Ctrl+Alt+", "Shift", "Ctrl", "F0", "F25", "F01", "F1x", "FF",
                             "Delete", "Del ", " F4", "F4+", "Shift-F4", "Shift+Ctrl", "Num", "Num 10",
                             "AB", "+", "Win+A", "Ctrl++F4"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TextToShortCut(text), 0);
    }
}

TEST(ShortCutTest, WritesCanonicalText) {
    EXPECT_EQ(ShortCutToText(115), "F4");
    EXPECT_EQ(ShortCutToText(8238), "Shift+Del");
    EXPECT_EQ(ShortCutToText(0xE000 | 'K'), "Shift+Ctrl+Alt+K");
    EXPECT_EQ(ShortCutToText(0x8000 | 36), "Alt+Home");
    EXPECT_EQ(ShortCutToText(0), "");
    EXPECT_EQ(ShortCutToText(scShift | scCtrl), "");  // modifiers without a key
    EXPECT_EQ(ShortCutToText(scCtrl | 0xFF), "");     // a key code without a name
    EXPECT_EQ(ShortCutToText(0x100 | 115), "");       // F4's low byte, but not F4
}

// Every key code with a name, under every modifier combination, survives a trip through
// its text in canonical, lower and upper case.
TEST(ShortCutTest, RoundTripOfEveryNamedKey) {
    int named = 0;
    for (uint16_t key = 1; key <= scKeyMask; ++key) {
        const std::string name = ShortCutToText(key);
        if (name.empty()) continue;
        ++named;
        for (unsigned mods = 0; mods <= 0xE000; mods += 0x2000) {
            const auto value = TShortCut(key | mods);
            const std::string text = ShortCutToText(value);
            ASSERT_FALSE(text.empty()) << value;
            std::string lower = text, upper = text;
            for (auto& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
            for (auto& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
            ASSERT_EQ(TextToShortCut(text), value) << text;
            ASSERT_EQ(TextToShortCut(lower), value) << lower;
            ASSERT_EQ(TextToShortCut(upper), value) << upper;
        }
    }
    // Letters, digits, F1-F24 and the named keys of the table.
    EXPECT_GE(named, 26 + 10 + 24 + 16 + 15);
}

TEST(ShortCutTest, BuildsAndSplitsValues) {
    EXPECT_EQ(ShortCut(46, ssShift), 8238);
    EXPECT_EQ(ShortCut(115, 0), 115);
    EXPECT_EQ(ShortCut(115, ssCtrl | ssAlt), 0xC000 | 115);
    EXPECT_EQ(ShortCut(65, ssShift | ssCtrl | ssAlt | ssLeft | ssDouble), 0xE000 | 65);  // mouse bits ignored
    EXPECT_EQ(ShortCut(0x1FFF, 0), 0x1FFF);
    EXPECT_EQ(ShortCut(0x2000, ssCtrl), 0);  // a key code that does not fit its bits

    uint16_t key = 1;
    TShiftState shift = ssLeft;
    ShortCutToKey(8238, key, shift);
    EXPECT_EQ(key, 46);
    EXPECT_EQ(shift, ssShift);
    ShortCutToKey(0xFFFF, key, shift);
    EXPECT_EQ(key, 0x1FFF);
    EXPECT_EQ(shift, ssShift | ssCtrl | ssAlt);
    ShortCutToKey(0, key, shift);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(shift, 0u);

    for (TShiftState s : {0u, ssShift, ssCtrl, ssAlt, ssShift | ssCtrl | ssAlt}) {
        ShortCutToKey(ShortCut(0x1A5, s), key, shift);
        EXPECT_EQ(key, 0x1A5);
        EXPECT_EQ(shift, s);
    }
}

}  // namespace
}  // namespace kes
