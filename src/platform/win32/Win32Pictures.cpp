// Win32Pictures.cpp - turns the program's pictures into icons, and its fonts into the system's.
#include "platform/win32/Win32Pictures.h"
#include "platform/win32/Win32Text.h"

#include <cstring>
#include <vector>

namespace kes::win32 {

namespace {

// A top-down 32-bit DIB section; `bits` points at its pixels (BGRA, row after row).
OwnedBitmap MakeDib32(int width, int height, uint32_t*& bits) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* raw = nullptr;
    OwnedBitmap bmp(::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &raw, nullptr, 0));
    bits = static_cast<uint32_t*>(raw);
    return bmp;
}

// Opaque pixels carry full alpha, so their premultiplied value is the colour itself.
uint32_t ToBgra(plat::Color c) {
    if (c == plat::kClear) return 0;
    uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

OwnedBitmap FillDib32(const plat::Picture& picture) {
    uint32_t* bits = nullptr;
    OwnedBitmap bmp = MakeDib32(picture.width, picture.height, bits);
    if (!bmp || !bits) return {};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            bits[size_t(y) * picture.width + x] = ToBgra(picture.At(x, y));
    ::GdiFlush();
    return bmp;
}

}  // namespace

OwnedIcon MakeIcon(const plat::Picture& picture) {
    if (picture.Empty()) return {};
    OwnedBitmap color = FillDib32(picture);
    if (!color) return {};

    // Monochrome bitmap rows are padded to 16 bits; a set bit lets the background show.
    const int stride = ((picture.width + 15) / 16) * 2;
    std::vector<uint8_t> mask(size_t(stride) * picture.height, 0);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y) == plat::kClear)
                mask[size_t(y) * stride + x / 8] |= uint8_t(0x80 >> (x % 8));
    OwnedBitmap maskBmp(::CreateBitmap(picture.width, picture.height, 1, 1, mask.data()));
    if (!maskBmp) return {};

    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = maskBmp.Get();
    info.hbmColor = color.Get();
    return OwnedIcon(::CreateIconIndirect(&info));  // copies both bitmaps
}

OwnedFont MakeFont(const plat::FontDesc& f) {
    return OwnedFont(::CreateFontW(f.height, 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, f.italic,
                                   f.underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                   Wide(f.name).c_str()));
}

}  // namespace kes::win32
