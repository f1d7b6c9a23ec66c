// make_ico.cpp - writes the program's icon file from its normal tray picture (host tool).
//
// Usage: make_ico OUTPUT.ico
// The file holds the picture at its own size and at twice that size (each pixel doubled),
// 24-bit colour with a transparency mask, as the resource compiler takes it.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "resources/Pictures.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(Bytes& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

kes::plat::Picture Doubled(const kes::plat::Picture& p) {
    kes::plat::Picture big;
    big.width = p.width * 2;
    big.height = p.height * 2;
    big.pixels.resize(size_t(big.width) * big.height);
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            big.pixels[size_t(y) * big.width + x] = p.At(x / 2, y / 2);
    return big;
}

// One icon image: a bitmap header of double height (colour rows, then mask rows), both
// bottom row first, each row padded to 4 bytes.
Bytes Image(const kes::plat::Picture& p) {
    const int colorStride = (p.width * 3 + 3) / 4 * 4;
    const int maskStride = (p.width + 31) / 32 * 4;
    Bytes out;
    Put32(out, 40);                 // header size
    Put32(out, uint32_t(p.width));
    Put32(out, uint32_t(p.height * 2));
    Put16(out, 1);                  // planes
    Put16(out, 24);                 // bits per pixel
    Put32(out, 0);                  // no compression
    Put32(out, uint32_t((colorStride + maskStride) * p.height));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = p.height - 1; y >= 0; --y) {
        size_t start = out.size();
        for (int x = 0; x < p.width; ++x) {
            kes::plat::Color c = p.At(x, y);
            if (c == kes::plat::kClear) c = 0;  // black under a set mask bit leaves the background
            out.push_back(uint8_t(c >> 16));    // blue
            out.push_back(uint8_t(c >> 8));     // green
            out.push_back(uint8_t(c));          // red
        }
        out.resize(start + colorStride, 0);
    }
    for (int y = p.height - 1; y >= 0; --y) {
        Bytes row(size_t(maskStride), 0);
        for (int x = 0; x < p.width; ++x)
            if (p.At(x, y) == kes::plat::kClear) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Bytes IconFile(const std::vector<kes::plat::Picture>& pictures) {
    std::vector<Bytes> images;
    for (const auto& p : pictures) images.push_back(Image(p));
    Bytes out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // an icon, not a cursor
    Put16(out, uint32_t(images.size()));
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const auto& p = pictures[i];
        out.push_back(uint8_t(p.width >= 256 ? 0 : p.width));
        out.push_back(uint8_t(p.height >= 256 ? 0 : p.height));
        out.push_back(0);  // not a palette image
        out.push_back(0);
        Put16(out, 1);
        Put16(out, 24);
        Put32(out, uint32_t(images[i].size()));
        Put32(out, offset);
        offset += uint32_t(images[i].size());
    }
    for (const auto& img : images) out.insert(out.end(), img.begin(), img.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_ico OUTPUT.ico\n");
        return 2;
    }
    const kes::plat::Picture& icon = kes::res::NormalIcon();
    if (icon.Empty() || icon.pixels.size() != size_t(icon.width) * icon.height) {
        std::fprintf(stderr, "make_ico: the normal icon is empty or malformed\n");
        return 1;
    }
    Bytes file = IconFile({icon, Doubled(icon)});
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    if (!out) {
        std::fprintf(stderr, "make_ico: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
