// SimCanvas.cpp - drawing on simulated windows, and finding the window under a point.
#include "platform/sim/SimCanvas.h"

#include <algorithm>
#include <cstdlib>

#include "platform/pixels.h"
#include "platform/sim/SimSystem.h"

namespace kes::sim {

plat::Point SimFont::Extent(const plat::FontDesc& font, const std::string& text) {
    return {int(text.size()) * 5 + 1, std::abs(font.height) + 3};
}

plat::Color SimSurface::At(int x, int y) const {
    return plat::pixels::Inside(picture, {x, y}) ? picture.At(x, y) : plat::kClear;
}

void SimSurface::Reserve(int width, int height) {
    if (width <= picture.width && height <= picture.height) return;
    plat::Picture p;
    p.width = std::max(width, picture.width);
    p.height = std::max(height, picture.height);
    p.pixels.assign(size_t(p.width) * size_t(p.height), plat::kClear);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            p.pixels[size_t(y) * size_t(p.width) + size_t(x)] = picture.At(x, y);
    picture = std::move(p);
}

SimCanvas::SimCanvas(SimSurface& surface, const plat::Rect& area) : surface_(surface), area_(area) {}

plat::Rect SimCanvas::Moved(const plat::Rect& r) const {
    return {r.left + area_.left, r.top + area_.top, r.right + area_.left, r.bottom + area_.top};
}

void SimCanvas::FillRect(const plat::Rect& r, plat::Color c) {
    plat::pixels::Fill(surface_.picture, Moved(r), c, area_);
}

void SimCanvas::Line(plat::Point from, plat::Point to, plat::Color c) {
    plat::pixels::Line(surface_.picture, Moved(from), Moved(to), c, area_);
}

plat::Point SimCanvas::TextExtent(const plat::FontDesc& font, const std::string& text) {
    return SimFont::Extent(font, text);
}

void SimCanvas::TextOut(int x, int y, const std::string& text, const plat::FontDesc& font,
                        plat::Color background) {
    plat::Point size = SimFont::Extent(font, text);
    plat::Point at = Moved(plat::Point{x, y});
    surface_.texts.push_back({at.x, at.y, text, font.color, background});
    plat::pixels::Fill(surface_.picture, {at.x, at.y, at.x + size.x, at.y + size.y}, background, area_);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        int left = at.x + int(i) * 5;
        plat::pixels::Fill(surface_.picture, {left + 1, at.y + 2, left + 5, at.y + size.y - 2},
                           font.color, area_);
    }
}

void SimCanvas::CopyPicture(const plat::Rect& to, const plat::Picture& picture,
                            const plat::Rect& from, plat::Color key, plat::Color keyFill) {
    plat::pixels::Copy(surface_.picture, Moved(to), picture, from, key, keyFill, area_);
}

plat::Color SimCanvas::Pixel(plat::Point p) {
    plat::Point q = Moved(p);
    if (q.x < area_.left || q.y < area_.top || q.x >= area_.right || q.y >= area_.bottom)
        return plat::kClear;
    return surface_.At(q.x, q.y);
}

void SimCanvas::SetPixel(plat::Point p, plat::Color c) {
    plat::pixels::Put(surface_.picture, Moved(p), c, area_);
}

// ---- the process's side ----

namespace {
bool Contains(const plat::Rect& r, plat::Point p) {
    return p.x >= r.left && p.y >= r.top && p.x < r.right && p.y < r.bottom;
}
}  // namespace

SimSurface& SimProcess::Surface(uint64_t window) {
    auto& s = surfaces_[window];
    if (!s) s = std::make_unique<SimSurface>();
    return *s;
}

std::unique_ptr<plat::CanvasPeer> SimProcess::CreateCanvas(uint64_t window, const plat::Rect& area) {
    plat::Point size{0, 0};
    for (SimWindow* w : windows_)
        if (w->Handle() == window) size = w->ClientSize();
    for (SimControl* c : controls_)
        if (c->Handle() == window)
            size = {c->state().bounds.Width(), c->state().bounds.Height()};
    SimSurface& s = Surface(window);
    // Only as far as this drawing reaches: a window of any size costs no more than what is drawn.
    s.Reserve(std::clamp(area.right, 0, size.x), std::clamp(area.bottom, 0, size.y));
    return std::make_unique<SimCanvas>(s, area);
}

uint64_t SimProcess::WindowFromPoint(plat::Point screen) {
    SimWindow* top = nullptr;
    for (SimWindow* w : windows_) {
        if (!w->Visible() || !Contains(w->Bounds(), screen)) continue;
        if (!top || w->ZAbove(*top)) top = w;
    }
    if (!top) return 0;
    // The deepest visible native control there; later siblings lie above earlier ones.
    uint64_t found = top->Handle();
    plat::Point o = top->ClientOrigin();
    plat::Point p{screen.x - o.x, screen.y - o.y};
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
            const SimControl* c = *it;
            if (c->parent() != found || !c->state().visible || !Contains(c->state().bounds, p))
                continue;
            found = c->Handle();
            p = {p.x - c->state().bounds.left, p.y - c->state().bounds.top};
            deeper = true;
            break;
        }
    }
    return found;
}

namespace {
uint64_t Pack(int32_t a, int32_t b) { return uint64_t(uint32_t(a)) << 32 | uint32_t(b); }
int32_t High(uint64_t v) { return int32_t(uint32_t(v >> 32)); }
int32_t Low(uint64_t v) { return int32_t(uint32_t(v)); }
}  // namespace

bool SimProcess::TakePaint(plat::Message& m) {
    for (SimWindow* w : windows_) {
        if (!w->Visible()) continue;
        std::optional<plat::Rect> dirty = w->TakeDirty();
        if (!dirty) continue;
        m = {};
        m.native[0] = kPaint;
        m.native[1] = w->Handle();
        m.native[2] = Pack(dirty->left, dirty->top);
        m.native[3] = Pack(dirty->right, dirty->bottom);
        return true;
    }
    return false;
}

void SimProcess::Paint(const plat::Message& m) {
    for (SimWindow* w : windows_)
        if (w->Handle() == m.native[1]) {
            plat::Rect dirty{High(m.native[2]), Low(m.native[2]), High(m.native[3]), Low(m.native[3])};
            if (auto e = w->events().onPaint) e(dirty);
            return;
        }
}

}  // namespace kes::sim
