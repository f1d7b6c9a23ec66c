// Win32Pictures.cpp - turns the program's pictures into icons, and its fonts into the system's.
#include "platform/win32/Win32Pictures.h"
#include "platform/win32/Win32Text.h"

#include <cstring>
#include <vector>

#include "platform/pixels.h"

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

// The picture's pixel nearest to (x, y) of a `size`-pixel square.
plat::Color Sample(const plat::Picture& picture, int size, int x, int y) {
    return picture.At(x * picture.width / size, y * picture.height / size);
}

OwnedBitmap FillDib32(const plat::Picture& picture, int size) {
    uint32_t* bits = nullptr;
    OwnedBitmap bmp = MakeDib32(size, size, bits);
    if (!bmp || !bits) return {};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) bits[size_t(y) * size + x] = ToBgra(Sample(picture, size, x, y));
    ::GdiFlush();
    return bmp;
}

}  // namespace

OwnedIcon MakeIcon(const plat::Picture& sized, int size) {
    const plat::Picture& picture = plat::pixels::ForSize(sized, size);
    if (picture.Empty() || size <= 0) return {};
    OwnedBitmap color = FillDib32(picture, size);
    if (!color) return {};

    // Monochrome bitmap rows are padded to 16 bits; a set bit lets the background show.
    const int stride = ((size + 15) / 16) * 2;
    std::vector<uint8_t> mask(size_t(stride) * size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (Sample(picture, size, x, y) == plat::kClear)
                mask[size_t(y) * stride + x / 8] |= uint8_t(0x80 >> (x % 8));
    OwnedBitmap maskBmp(::CreateBitmap(size, size, 1, 1, mask.data()));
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
