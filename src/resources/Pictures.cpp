// Pictures.cpp - the program's icons and menu pictures, drawn at every small-icon size at first use.
#include "resources/Pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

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

// Draws at any size in a 16-unit design grid whose pixel centres sit at whole numbers: a
// pixel is painted when its centre, taken into that grid, passes the shape's test.
class Pen {
public:
    Pen(plat::Picture& into, int size) : p_(into), s_(size / 16.0) {
        p_.width = p_.height = size;
        p_.pixels.assign(size_t(size) * size_t(size), plat::kClear);
    }
    template <class In>
    void Shape(const In& in, Color c) {
        Paint([](const void* f, double x, double y) { return (*static_cast<const In*>(f))(x, y); }, &in, c);
    }
    // Inclusive; a pixel centre on the edge between two fills goes to the later one.
    void Fill(int l, int t, int r, int b, Color c) {
        Shape([=](double x, double y) { return x >= l - 0.5 && x <= r + 0.5 && y >= t - 0.5 && y <= b + 0.5; }, c);
    }
    // One design pixel thick across its main direction, so thicker at larger sizes; where
    // it passes half way between two pixels it takes the one with the smaller coordinate,
    // which at 16 makes the same pixels as Bresenham's line.
    void Line(int x0, int y0, int x1, int y1, Color c) {
        bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
        if (steep) std::swap(x0, y0), std::swap(x1, y1);
        if (x1 < x0) std::swap(x0, x1), std::swap(y0, y1);
        double slope = x1 == x0 ? 0.0 : double(y1 - y0) / (x1 - x0);
        Shape([=](double x, double y) {
            if (steep) std::swap(x, y);
            double off = y - y0 - (x - x0) * slope;
            return x >= x0 - 0.5 && x <= x1 + 0.5 && off >= -0.5 && off < 0.5;
        }, c);
    }
    // Pixels whose centres lie between the two radii around (cx, cy).
    void Ring(double cx, double cy, double inner, double outer, Color c) {
        Shape([=](double x, double y) {
            double d = std::hypot(x - cx, y - cy);
            return d >= inner && d <= outer;
        }, c);
    }

private:
    void Paint(bool (*in)(const void*, double, double), const void* test, Color c) {
        for (int y = 0; y < p_.height; ++y)
            for (int x = 0; x < p_.width; ++x)
                if (in(test, (x + 0.5) / s_ - 0.5, (y + 0.5) / s_ - 0.5)) p_.pixels[size_t(y * p_.width + x)] = c;
    }

    plat::Picture& p_;
    double s_;
};

// A small monitor: bezel, screen, neck and foot. The screen spans x 3..12, y 3..9.
void Monitor(Pen& p, Color screen) {
    p.Fill(1, 1, 14, 11, kFrame);
    p.Fill(2, 2, 13, 10, kBezel);
    p.Fill(3, 3, 12, 9, screen);
    p.Fill(7, 12, 8, 12, kFrame);
    p.Fill(4, 13, 11, 14, kFrame);
}

void DrawNormal(Pen& p) { Monitor(p, kBlue); }

void DrawStandby(Pen& p) {
    Monitor(p, kBlue);
    // A prohibition sign over the screen: ring and a bar from top left to bottom right.
    p.Shape([](double x, double y) {
        const double cx = 7.5, cy = 6.0, d = std::hypot(x - cx, y - cy);
        bool ring = d >= 3.3 && d <= 4.6;
        bool bar = d < 3.6 && std::abs((x - cx) - (y - cy)) <= 1.0;
        return ring || bar;
    }, kRed);
}

void DrawLock(Pen& p) {
    Monitor(p, kBlue);
    p.Ring(7.5, 5.0, 1.2, 2.2, kYellow);  // the shackle; the body covers its lower half
    p.Fill(5, 5, 10, 9, kYellow);
    p.Fill(7, 7, 8, 7, kDark);  // the keyhole
}

void DrawSpare(Pen& p) { Monitor(p, Rgb(0, 128, 128)); }

void DrawQuit(Pen& p) {
    for (int o = 0; o < 2; ++o) {
        p.Line(3 + o, 3, 12, 12 - o, kRed);
        p.Line(3, 3 + o, 12 - o, 12, kRed);
        p.Line(12 - o, 3, 3, 12 - o, kRed);
        p.Line(12, 3 + o, 3 + o, 12, kRed);
    }
}

void DrawPrefs(Pen& p) {
    constexpr Color steel = Rgb(110, 110, 124), light = Rgb(190, 190, 204);
    // A wrench: an open jaw at the top right, the handle down to the bottom left. Bounds lie on
    // pixel edges, so larger sizes keep whole design pixels.
    p.Shape([](double x, double y) {
        double d = std::hypot(x - 11.0, y - 4.0);
        bool jaw = d >= 1.6 && d <= 3.6 && !(x >= 10.5 && y <= 4.5 && std::abs((x - 11) + (y - 4)) <= 1.5);
        bool handle = std::abs((x + y) - 15) <= 1.5 && x <= 9.5 && x >= 0.5;
        return jaw || handle;
    }, steel);
    p.Line(2, 12, 8, 6, light);
}

void DrawWinLoop(Pen& p) {
    constexpr Color blue = Rgb(30, 90, 220);
    constexpr double cx = 7.5, cy = 7.5, pi = 3.14159265358979;
    p.Shape([](double x, double y) {
        double d = std::hypot(x - cx, y - cy);
        double inQuarter = std::fmod(std::atan2(y - cy, x - cx) * 180.0 / pi + 360.0, 90.0);
        // Four arcs, each ending short of the next quarter, where its head sits.
        if (d >= 4.3 && d <= 5.8 && inQuarter > 18.0 && inQuarter < 70.0) return true;
        for (int k = 0; k < 4; ++k) {  // a head at each arc's clockwise end
            double a = (k * 90.0 + 74.0) * pi / 180.0;
            double hx = cx + 5.0 * std::cos(a), hy = cy + 5.0 * std::sin(a);
            double u = -(x - hx) * std::sin(a) + (y - hy) * std::cos(a);  // along the clockwise tangent
            double v = (x - hx) * std::cos(a) + (y - hy) * std::sin(a);   // across
            if (u >= -1.6 && u <= 1.2 && std::abs(v) <= (1.2 - u) * 1.1) return true;
        }
        return false;
    }, blue);
}

void DrawPower(Pen& p) {
    p.Shape([](double x, double y) {  // even-odd test in corner coordinates
        static const double pts[][2] = {{10, 0}, {3, 9}, {7.5, 9}, {5, 15.5}, {13, 5.5}, {8.5, 5.5}, {11, 0}};
        const int n = 7;
        double px = x + 0.5, py = y + 0.5;
        bool in = false;
        for (int i = 0, j = n - 1; i < n; j = i++) {
            double xi = pts[i][0], yi = pts[i][1], xj = pts[j][0], yj = pts[j][1];
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    }, kYellow);
}

void DrawTransparency(Pen& p) {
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
}

void DrawLockout(Pen& p) {
    p.Ring(7.5, 7.5, 0.0, 6.0, kYellow);
    p.Ring(7.5, 7.5, 5.0, 7.4, kRed);
    p.Line(3, 3, 12, 12, kRed);
    p.Line(4, 3, 12, 11, kRed);
}

using Draw = void (*)(Pen&);

// The 16-pixel picture into `pic`, the larger small-icon sizes into its `sizes`.
void DrawAtEverySize(Draw draw, plat::Picture& pic) {
    pic.sizes = std::vector<plat::Picture>(3);
    const int sizes[] = {16, 20, 24, 32};
    for (size_t i = 0; i < 4; ++i) {
        Pen p(i ? pic.sizes[i - 1] : pic, sizes[i]);
        draw(p);
    }
}

// By the names the designs know them by.
constexpr struct {
    const char* name;
    Draw draw;
} kPictures[] = {
    {"Normal", DrawNormal}, {"Standby", DrawStandby}, {"Lock", DrawLock},
    {"Spare", DrawSpare},   {"Quit", DrawQuit},       {"Prefs", DrawPrefs},
    {"WinLoop", DrawWinLoop}, {"Power", DrawPower},   {"Transparency", DrawTransparency},
    {"Lockout", DrawLockout},
};

// Each is drawn when first asked for: a program hidden in the tray shows its normal icon
// alone, and the four sizes of all ten would hold some 90 KB.
const plat::Picture& Drawn(size_t i) {
    static std::array<std::optional<plat::Picture>, std::size(kPictures)> drawn;
    if (!drawn[i]) DrawAtEverySize(kPictures[i].draw, drawn[i].emplace());
    return *drawn[i];
}

template <size_t I>
const plat::Picture& DrawnAt() {
    return Drawn(I);
}

template <size_t... I>
void RegisterAll(std::index_sequence<I...>) {
    (RegisterPicture(kPictures[I].name, &DrawnAt<I>), ...);
}

}  // namespace

const plat::Picture& NormalIcon() { return Drawn(0); }
const plat::Picture& StandbyIcon() { return Drawn(1); }
const plat::Picture& LockIcon() { return Drawn(2); }
const plat::Picture& SpareIcon() { return Drawn(3); }
const plat::Picture& QuitPicture() { return Drawn(4); }
const plat::Picture& PrefsPicture() { return Drawn(5); }
const plat::Picture& WinLoopPicture() { return Drawn(6); }
const plat::Picture& PowerPicture() { return Drawn(7); }
const plat::Picture& TransparencyPicture() { return Drawn(8); }
const plat::Picture& LockoutPicture() { return Drawn(9); }

void RegisterPictures() { RegisterAll(std::make_index_sequence<std::size(kPictures)>()); }

}  // namespace kes::res
