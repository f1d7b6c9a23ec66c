// RadixTest.cpp - hexadecimal and binary text conversions.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "controls/umEditRadix.h"

namespace kes {
namespace {

TEST(RadixTest, DigitTable) {
    EXPECT_EQ(std::string(RadixDigits), "0123456789ABCDEF01");
}

TEST(RadixTest, FixedWidthWriters) {
    EXPECT_EQ(ByteToHexText(95), "5F");
    EXPECT_EQ(ByteToHexText(0), "00");
    EXPECT_EQ(ByteToHexText(255), "FF");
    EXPECT_EQ(WordToHexText(255), "00FF");
    EXPECT_EQ(WordToHexText(0xABCD), "ABCD");
    EXPECT_EQ(ByteToBinText(5), "00000101");
    EXPECT_EQ(ByteToBinText(0x80), "10000000");
    EXPECT_EQ(WordToBinText(0x8001), "1000000000000001");
    EXPECT_EQ(WordToBinText(0), std::string(16, '0'));
}

TEST(RadixTest, IntWritersDropLeadingZerosButKeepOneDigit) {
    struct Case {
        int32_t value;
        const char* hex;
        std::string bin;
    };
    const Case cases[] = {
        {0, "0", "0"},
        {5, "5", "101"},
        {255, "FF", "11111111"},
        {4096, "1000", "1000000000000"},
        {0x0ABCDEF0, "ABCDEF0", "1010101111001101111011110000"},
        {-1, "FFFFFFFF", std::string(32, '1')},
        {INT32_MIN, "80000000", "1" + std::string(31, '0')},
        {INT32_MAX, "7FFFFFFF", std::string(31, '1')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IntToHexText(c.value), c.hex);
        EXPECT_EQ(IntToBinText(c.value), c.bin);
    }
}

TEST(RadixTest, HexParser) {
    struct Case {
        std::string text;
        int32_t value;
    };
    const Case cases[] = {
        {"", 0},
        {"0", 0},
        {"0000", 0},
        {"FF", 255},
        {"ff", 255},
        {"aBcD", 0xABCD},
        {"FFFFFFFF", -1},
        {"80000000", INT32_MIN},
        {"123456789", 0x23456789},  // beyond the 8th digit from the right nothing counts
        {"100000000", 0},
        {"1FFFFFFFF", -1},
        // Characters that are no digit still carry a value.
        {"G", 16},
        {"g", 48},
        {" ", -16},
        {"1 ", 16 - 16},
        {"Z", 'Z' - 55},
        {"-", '-' - 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(HexTextToInt(c.text), c.value);
    }
}

TEST(RadixTest, BinParser) {
    struct Case {
        std::string text;
        int32_t value;
    };
    const Case cases[] = {
        {"", 0},
        {"0", 0},
        {"000", 0},
        {"101", 5},
        {"1x1", 5},  // anything but "1" counts as "0"
        {"1 1", 5},
        {"-1", 1},
        {"A1", 1},
        {"1" + std::string(31, '0'), INT32_MIN},
        {std::string(32, '1'), -1},
        {"1" + std::string(32, '0'), 0},  // beyond the 32nd digit from the right nothing counts
        {std::string(40, '1'), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(BinTextToInt(c.text), c.value);
    }
}

// Texts longer than an 8-bit counter could walk are read by the same rule.
TEST(RadixTest, LongTextsReadOnlyTheirRightmostDigits) {
    const std::string junk(300, 'F');
    EXPECT_EQ(HexTextToInt(junk + "0000002A"), 42);
    EXPECT_EQ(HexTextToInt(std::string(256, '1') + "1234"), 0x11111234);
    EXPECT_EQ(BinTextToInt(std::string(300, '1') + std::string(32, '0')), 0);
    EXPECT_EQ(BinTextToInt(std::string(256, '0') + "101"), 5);
}

TEST(RadixTest, RoundTripOverThe32BitRange) {
    std::vector<int32_t> values = {0, 1, -1, 2, -2, INT32_MIN, INT32_MAX, INT32_MIN + 1, INT32_MAX - 1};
    for (int bit = 0; bit < 32; ++bit) {
        const uint32_t p = uint32_t(1) << bit;
        for (uint32_t v : {p, p - 1, p + 1, ~p}) values.push_back(int32_t(v));
    }
    std::mt19937 rng(20240601);
    for (int i = 0; i < 300000; ++i) values.push_back(int32_t(rng()));

    for (int32_t v : values) {
        const std::string hex = IntToHexText(v);
        const std::string bin = IntToBinText(v);
        ASSERT_EQ(HexTextToInt(hex), v) << hex;
        ASSERT_EQ(BinTextToInt(bin), v) << bin;
        ASSERT_TRUE(hex.size() == 1 || hex[0] != '0') << hex;
        ASSERT_TRUE(bin.size() == 1 || bin[0] != '0') << bin;
        ASSERT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hex;
    }
}

}  // namespace
}  // namespace kes
