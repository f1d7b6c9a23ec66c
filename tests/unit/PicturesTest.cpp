// PicturesTest.cpp - the program's pictures at every small-icon size, and picking a size.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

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

}  // namespace
}  // namespace kes
