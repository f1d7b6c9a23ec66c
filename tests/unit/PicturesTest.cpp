// PicturesTest.cpp - the program's pictures at every small-icon size, and picking a size.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/pixels.h"
#include "resources/Pictures.h"

namespace kes {
namespace {

struct Named {
    const char* name;
    const plat::Picture& (*get)();
    uint64_t hash16;  // of the 16-pixel picture as first drawn; it must never change
};

const Named kPictures[] = {
    {"Normal", res::NormalIcon, 0xa4ad2a00a2359c8dull},
    {"Standby", res::StandbyIcon, 0x1a2bf4cacbcf341dull},
    {"Lock", res::LockIcon, 0x8a7d159259fc53adull},
    {"Spare", res::SpareIcon, 0x95bc74c7aee2730dull},
    {"Quit", res::QuitPicture, 0xacd8ce359b8bffe5ull},
    {"Prefs", res::PrefsPicture, 0x15bd0be1845b2a25ull},
    {"WinLoop", res::WinLoopPicture, 0xc104f0b2e20595b5ull},
    {"Power", res::PowerPicture, 0xc01044d3858423f1ull},
    {"Transparency", res::TransparencyPicture, 0xa55c6a462ac10e31ull},
    {"Lockout", res::LockoutPicture, 0x5cd0a383f18353f0ull},
};

uint64_t Hash(const plat::Picture& p) {  // FNV-1a over the size and the pixels
    uint64_t h = 14695981039346656037ull;
    auto mix = [&h](uint32_t v) {
        for (int i = 0; i < 4; ++i, v >>= 8) h = (h ^ (v & 0xFF)) * 1099511628211ull;
    };
    mix(uint32_t(p.width));
    mix(uint32_t(p.height));
    for (plat::Color c : p.pixels) mix(c);
    return h;
}

TEST(Pictures, SixteenPixelPicturesAreAsFirstDrawn) {
    for (const Named& n : kPictures) {
        const plat::Picture& p = n.get();
        EXPECT_EQ(p.width, 16) << n.name;
        EXPECT_EQ(p.height, 16) << n.name;
        EXPECT_EQ(Hash(p), n.hash16) << n.name << std::hex << " 0x" << Hash(p);
    }
}

// Each colour's share of the square, clear pixels left out.
std::map<plat::Color, double> Ink(const plat::Picture& p) {
    std::map<plat::Color, double> share;
    for (plat::Color c : p.pixels)
        if (c != plat::kClear) share[c] += 1.0 / double(p.pixels.size());
    return share;
}

// Larger variants are the same drawing: the same colours covering about the same share,
// which a shape left at 16-pixel coordinates or a line that failed to thicken would miss.
TEST(Pictures, EachIsDrawnAt20And24And32WithTheSameColoursAndCoverage) {
    for (const Named& n : kPictures) {
        const plat::Picture& small = n.get();
        const auto base = Ink(small);
        double baseTotal = 0;
        for (const auto& [c, share] : base) baseTotal += share;
        ASSERT_EQ(small.sizes.size(), 3u) << n.name;
        const int wanted[] = {20, 24, 32};
        for (size_t i = 0; i < 3; ++i) {
            const plat::Picture& v = small.sizes[i];
            SCOPED_TRACE(std::string(n.name) + " at " + std::to_string(wanted[i]));
            ASSERT_EQ(v.width, wanted[i]);
            ASSERT_EQ(v.height, wanted[i]);
            ASSERT_EQ(v.pixels.size(), size_t(wanted[i] * wanted[i]));
            EXPECT_TRUE(v.sizes.empty());
            const auto ink = Ink(v);
            double total = 0;
            for (const auto& [c, share] : ink) {
                total += share;
                ASSERT_TRUE(base.count(c)) << "a colour the 16-pixel picture lacks: " << c;
                EXPECT_NEAR(share, base.at(c), 0.12) << "colour " << c;
            }
            EXPECT_EQ(ink.size(), base.size());
            EXPECT_NEAR(total, baseTotal, 0.08);
        }
    }
}

TEST(Pictures, ForSizeTakesTheExactElseTheSmallestLargerElseTheLargest) {
    auto square = [](int n) { return plat::Picture{n, n, std::vector<plat::Color>(size_t(n * n), 0), {}}; };
    plat::Picture pic = square(16);
    pic.sizes = {square(32), square(20), square(24)};  // the order is not relied on
    const struct { int wanted, got; } cases[] = {
        {16, 16}, {20, 20}, {24, 24}, {32, 32},  // exact
        {8, 16}, {17, 20}, {28, 32},             // the next larger shrinks
        {40, 32}, {64, 32},                      // nothing larger: the largest grows
    };
    for (const auto& c : cases) EXPECT_EQ(plat::pixels::ForSize(pic, c.wanted).width, c.got) << c.wanted;

    const plat::Picture alone = square(16);
    EXPECT_EQ(&plat::pixels::ForSize(alone, 24), &alone);
    EXPECT_EQ(&plat::pixels::ForSize(alone, 12), &alone);
}

}  // namespace
}  // namespace kes
