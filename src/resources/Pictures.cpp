// Pictures.cpp - the program's icons and menu pictures, drawn pixel by pixel at first use.
#include "resources/Pictures.h"

#include <cmath>

#include "toolkit/PictureStore.h"

namespace kes::res {

namespace {

using plat::Color;
using plat::Rgb;

constexpr Color kFrame = Rgb(64, 64, 72);
constexpr Color kBezel = Rgb(150, 150, 160);
constexpr Color kBlue = Rgb(0, 64, 224);
constexpr Color kRed = Rgb(220, 24, 24);
constexpr Color kYellow = Rgb(255, 214, 0);
constexpr Color kDark = Rgb(40, 40, 40);

class Pen {
public:
    Pen() {
        p_.width = p_.height = 16;
        p_.pixels.assign(256, plat::kClear);
    }
    void Dot(int x, int y, Color c) {
        if (x >= 0 && x < 16 && y >= 0 && y < 16) p_.pixels[size_t(y * 16 + x)] = c;
    }
    void Fill(int l, int t, int r, int b, Color c) {  // inclusive
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= r; ++x) Dot(x, y, c);
    }
    void Line(int x0, int y0, int x1, int y1, Color c) {
        int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
        for (;;) {
            Dot(x0, y0, c);
            if (x0 == x1 && y0 == y1) break;
            int e2 = 2 * err;
            if (e2 >= dy) { err += dy; x0 += sx; }
            if (e2 <= dx) { err += dx; y0 += sy; }
        }
    }
    // Pixels whose centres lie between the two radii around (cx, cy).
    void Ring(double cx, double cy, double inner, double outer, Color c) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                double d = std::hypot(x - cx, y - cy);
                if (d >= inner && d <= outer) Dot(x, y, c);
            }
    }
    plat::Picture Done() { return std::move(p_); }

private:
    plat::Picture p_;
};

// A small monitor: bezel, screen, neck and foot. The screen spans x 3..12, y 3..9.
Pen Monitor(Color screen) {
    Pen p;
    p.Fill(1, 1, 14, 11, kFrame);
    p.Fill(2, 2, 13, 10, kBezel);
    p.Fill(3, 3, 12, 9, screen);
    p.Fill(7, 12, 8, 12, kFrame);
    p.Fill(4, 13, 11, 14, kFrame);
    return p;
}

plat::Picture MakeNormal() { return Monitor(kBlue).Done(); }

plat::Picture MakeStandby() {
    Pen p = Monitor(kBlue);
    // A prohibition sign over the screen: ring and a bar from top left to bottom right.
    const double cx = 7.5, cy = 6.0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            double d = std::hypot(x - cx, y - cy);
            bool ring = d >= 3.3 && d <= 4.6;
            bool bar = d < 3.6 && std::abs((x - cx) - (y - cy)) <= 0.8;
            if (ring || bar) p.Dot(x, y, kRed);
        }
    return p.Done();
}

plat::Picture MakeLock() {
    Pen p = Monitor(kBlue);
    p.Ring(7.5, 5.0, 1.2, 2.2, kYellow);  // the shackle; the body covers its lower half
    p.Fill(5, 5, 10, 9, kYellow);
    p.Dot(7, 7, kDark);
    p.Dot(8, 7, kDark);
    return p.Done();
}

plat::Picture MakeSpare() { return Monitor(Rgb(0, 128, 128)).Done(); }

plat::Picture MakeQuit() {
    Pen p;
    for (int o = 0; o < 2; ++o) {
        p.Line(3 + o, 3, 12, 12 - o, kRed);
        p.Line(3, 3 + o, 12 - o, 12, kRed);
        p.Line(12 - o, 3, 3, 12 - o, kRed);
        p.Line(12, 3 + o, 3 + o, 12, kRed);
    }
    return p.Done();
}

plat::Picture MakePrefs() {
    Pen p;
    constexpr Color steel = Rgb(110, 110, 124), light = Rgb(190, 190, 204);
    // A wrench: an open jaw at the top right, the handle down to the bottom left.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            double d = std::hypot(x - 11.0, y - 4.0);
            bool jaw = d >= 1.6 && d <= 3.6 && !(x >= 11 && y <= 4 && std::abs((x - 11) + (y - 4)) <= 1);
            bool handle = std::abs((x + y) - 15) <= 1 && x <= 9 && x >= 1;
            if (jaw || handle) p.Dot(x, y, steel);
        }
    p.Line(2, 12, 8, 6, light);
    return p.Done();
}

plat::Picture MakeWinLoop() {
    Pen p;
    constexpr Color blue = Rgb(30, 90, 220);
    const double cx = 7.5, cy = 7.5, pi = 3.14159265358979;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            double d = std::hypot(x - cx, y - cy);
            double a = std::atan2(y - cy, x - cx) * 180.0 / pi + 360.0;
            double inQuarter = std::fmod(a, 90.0);
            // Four arcs, each ending short of the next quarter, where its head sits.
            if (d >= 4.3 && d <= 5.8 && inQuarter > 18.0 && inQuarter < 70.0) p.Dot(x, y, blue);
        }
    for (int k = 0; k < 4; ++k) {  // a head at each arc's clockwise end
        double a = (k * 90.0 + 74.0) * pi / 180.0;
        double hx = cx + 5.0 * std::cos(a), hy = cy + 5.0 * std::sin(a);
        double tx = -std::sin(a), ty = std::cos(a);  // clockwise tangent
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                double u = (x - hx) * tx + (y - hy) * ty;      // along the tangent
                double v = (x - hx) * std::cos(a) + (y - hy) * std::sin(a);  // across
                if (u >= -1.6 && u <= 1.2 && std::abs(v) <= (1.2 - u) * 1.1) p.Dot(x, y, blue);
            }
    }
    return p.Done();
}

plat::Picture MakePower() {
    Pen p;
    const double pts[][2] = {{10, 0}, {3, 9}, {7.5, 9}, {5, 15.5}, {13, 5.5}, {8.5, 5.5}, {11, 0}};
    const int n = 7;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {  // even-odd test at the pixel centre
            double px = x + 0.5, py = y + 0.5;
            bool in = false;
            for (int i = 0, j = n - 1; i < n; j = i++) {
                double xi = pts[i][0], yi = pts[i][1], xj = pts[j][0], yj = pts[j][1];
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
            }
            if (in) p.Dot(x, y, kYellow);
        }
    return p.Done();
}

plat::Picture MakeTransparency() {
    Pen p;
    p.Fill(1, 2, 14, 13, kDark);
    p.Fill(2, 3, 13, 12, kRed);
    for (int k = -8; k <= 12; k += 4) p.Line(2 + k, 12, 12 + k, 3, kDark);
    p.Fill(0, 0, 15, 1, plat::kClear);
    p.Fill(0, 14, 15, 15, plat::kClear);
    p.Fill(0, 0, 0, 15, plat::kClear);
    p.Fill(15, 0, 15, 15, plat::kClear);
    // Keep the frame whole after the lines ran across it.
    p.Line(1, 2, 14, 2, kDark);
    p.Line(1, 13, 14, 13, kDark);
    p.Line(1, 2, 1, 13, kDark);
    p.Line(14, 2, 14, 13, kDark);
    return p.Done();
}

plat::Picture MakeLockout() {
    Pen p;
    p.Ring(7.5, 7.5, 0.0, 6.0, kYellow);
    p.Ring(7.5, 7.5, 5.0, 7.4, kRed);
    p.Line(3, 3, 12, 12, kRed);
    p.Line(4, 3, 12, 11, kRed);
    return p.Done();
}

template <plat::Picture (*Make)()>
const plat::Picture& Once() {
    static const plat::Picture p = Make();
    return p;
}

}  // namespace

const plat::Picture& NormalIcon() { return Once<MakeNormal>(); }
const plat::Picture& StandbyIcon() { return Once<MakeStandby>(); }
const plat::Picture& LockIcon() { return Once<MakeLock>(); }
const plat::Picture& SpareIcon() { return Once<MakeSpare>(); }
const plat::Picture& QuitPicture() { return Once<MakeQuit>(); }
const plat::Picture& PrefsPicture() { return Once<MakePrefs>(); }
const plat::Picture& WinLoopPicture() { return Once<MakeWinLoop>(); }
const plat::Picture& PowerPicture() { return Once<MakePower>(); }
const plat::Picture& TransparencyPicture() { return Once<MakeTransparency>(); }
const plat::Picture& LockoutPicture() { return Once<MakeLockout>(); }

void RegisterPictures() {
    RegisterPicture("Normal", &NormalIcon());
    RegisterPicture("Standby", &StandbyIcon());
    RegisterPicture("Lock", &LockIcon());
    RegisterPicture("Spare", &SpareIcon());
    RegisterPicture("Quit", &QuitPicture());
    RegisterPicture("Prefs", &PrefsPicture());
    RegisterPicture("WinLoop", &WinLoopPicture());
    RegisterPicture("Power", &PowerPicture());
    RegisterPicture("Transparency", &TransparencyPicture());
    RegisterPicture("Lockout", &LockoutPicture());
}

}  // namespace kes::res
