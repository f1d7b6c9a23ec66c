// pixels.h - drawing into a picture held in memory, with the same edge rules as a canvas.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "platform/platform.h"

namespace kes::plat::pixels {

inline bool Inside(const Picture& pic, Point p) {
    return p.x >= 0 && p.y >= 0 && p.x < pic.width && p.y < pic.height;
}

// The variant of a picture drawn for `size` pixels: that size, else the smallest larger
// one (shrinking loses less than growing), else the largest.
inline const Picture& ForSize(const Picture& pic, int size) {
    const Picture* best = &pic;
    for (const Picture& v : pic.sizes) {
        // One at least as large beats a smaller one; then the smaller of the large ones, or
        // the larger of the small ones.
        bool up = v.width >= size, bestUp = best->width >= size;
        if (up != bestUp ? up : (up ? v.width < best->width : v.width > best->width)) best = &v;
    }
    return *best;
}

inline void Put(Picture& pic, Point p, Color c, const Rect& clip) {
    if (p.x < clip.left || p.y < clip.top || p.x >= clip.right || p.y >= clip.bottom) return;
    if (Inside(pic, p)) pic.pixels[size_t(p.y) * size_t(pic.width) + size_t(p.x)] = c;
}

inline Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

inline void Fill(Picture& pic, const Rect& r, Color c, const Rect& clip) {
    Rect a = Intersect(Intersect(r, clip), {0, 0, pic.width, pic.height});
    for (int y = a.top; y < a.bottom; ++y)
        std::fill_n(pic.pixels.begin() + (ptrdiff_t(y) * pic.width + a.left), a.Width(), c);
}

// Calls fn for every pixel from `from` towards `to`, leaving out `to`.
template <class Fn>
inline void EachOnLine(Point from, Point to, Fn&& fn) {
    int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    int err = dx + dy;
    Point p = from;
    while (p != to) {
        fn(p);
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, p.x += sx;
        if (e2 <= dx) err += dx, p.y += sy;
    }
}

// Every pixel from `from` towards `to`, leaving out `to`.
inline void Line(Picture& pic, Point from, Point to, Color c, const Rect& clip) {
    EachOnLine(from, to, [&](Point p) { Put(pic, p, c, clip); });
}

// Nearest-pixel copy of `from` in src to `to` in pic; src pixels equal to key become keyFill.
inline void Copy(Picture& pic, const Rect& to, const Picture& src, const Rect& from, Color key,
                 Color keyFill, const Rect& clip) {
    if (to.Width() <= 0 || to.Height() <= 0 || from.Width() <= 0 || from.Height() <= 0) return;
    for (int y = to.top; y < to.bottom; ++y) {
        int sy = from.top + (y - to.top) * from.Height() / to.Height();
        for (int x = to.left; x < to.right; ++x) {
            int sx = from.left + (x - to.left) * from.Width() / to.Width();
            if (!Inside(src, {sx, sy})) continue;
            Color s = src.At(sx, sy);
            Put(pic, {x, y}, s == key ? keyFill : s, clip);
        }
    }
}

}  // namespace kes::plat::pixels
