// Canvas.cpp - the drawing surface and in-memory bitmaps.
#include "toolkit/Canvas.h"

#include "platform/pixels.h"

namespace kes {

plat::FontDesc TCanvas::FontDesc() const {
    plat::FontDesc d;
    d.name = font_.FontName();
    d.height = font_.Height();
    d.color = plat::Color(font_.Color());
    d.bold = (font_.Style() & 1) != 0;
    d.italic = (font_.Style() & 2) != 0;
    d.underline = (font_.Style() & 4) != 0;
    return d;
}

void TCanvas::FillRect(const plat::Rect& r) {
    if (surface_) surface_->FillRect(r, plat::Color(brushColor_));
}

void TCanvas::FrameRect(const plat::Rect& r) {
    if (!surface_ || r.Width() <= 0 || r.Height() <= 0) return;
    plat::Color c = plat::Color(brushColor_);
    surface_->FillRect({r.left, r.top, r.right, r.top + 1}, c);
    surface_->FillRect({r.left, r.bottom - 1, r.right, r.bottom}, c);
    surface_->FillRect({r.left, r.top, r.left + 1, r.bottom}, c);
    surface_->FillRect({r.right - 1, r.top, r.right, r.bottom}, c);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    if (surface_) surface_->TextOut(x, y, text, FontDesc(), plat::Color(brushColor_));
}

int TCanvas::TextWidth(const std::string& text) {
    return surface_ ? surface_->TextExtent(FontDesc(), text).x : 0;
}

int TCanvas::TextHeight(const std::string& text) {
    return surface_ ? surface_->TextExtent(FontDesc(), text).y : 0;
}

void TCanvas::Polyline(const std::vector<plat::Point>& points) {
    if (!surface_) return;
    for (size_t i = 1; i < points.size(); ++i)
        surface_->Line(points[i - 1], points[i], plat::Color(penColor_));
}

void TCanvas::BrushCopy(const plat::Rect& dest, const TBitmap& bitmap, const plat::Rect& source,
                        TColor key) {
    if (surface_ && !bitmap.Empty())
        surface_->CopyPicture(dest, bitmap.Picture(), source, plat::Color(key),
                              plat::Color(brushColor_));
}

TColor TCanvas::Pixels(int x, int y) {
    return surface_ ? TColor(surface_->Pixel({x, y})) : clBlack;
}

void TCanvas::SetPixels(int x, int y, TColor c) {
    if (surface_) surface_->SetPixel({x, y}, plat::Color(c));
}

// ---- bitmaps ----

namespace {
class MemorySurface : public plat::CanvasPeer {
public:
    explicit MemorySurface(plat::Picture& p) : pic_(p) {}
    void FillRect(const plat::Rect& r, plat::Color c) override {
        plat::pixels::Fill(pic_, r, c, All());
    }
    void Line(plat::Point from, plat::Point to, plat::Color c) override {
        plat::pixels::Line(pic_, from, to, c, All());
    }
    plat::Point TextExtent(const plat::FontDesc&, const std::string&) override { return {}; }
    void TextOut(int, int, const std::string&, const plat::FontDesc&, plat::Color) override {}
    void CopyPicture(const plat::Rect& to, const plat::Picture& p, const plat::Rect& from,
                     plat::Color key, plat::Color keyFill) override {
        plat::pixels::Copy(pic_, to, p, from, key, keyFill, All());
    }
    plat::Color Pixel(plat::Point p) override {
        return plat::pixels::Inside(pic_, p) ? pic_.At(p.x, p.y) : plat::kClear;
    }
    void SetPixel(plat::Point p, plat::Color c) override { plat::pixels::Put(pic_, p, c, All()); }

private:
    plat::Rect All() const { return {0, 0, pic_.width, pic_.height}; }
    plat::Picture& pic_;
};
}  // namespace

KES_CLASS_INFO(TBitmap, TPersistent) {}

TBitmap::TBitmap() : memory_(std::make_unique<MemorySurface>(picture_)) {
    canvas_.Bind(memory_.get());
}

TBitmap::~TBitmap() { canvas_.Bind(nullptr); }

void TBitmap::SetSize(int width, int height) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    plat::Picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(size_t(width) * size_t(height), plat::Color(clWhite));
    for (int y = 0; y < std::min(height, picture_.height); ++y)
        for (int x = 0; x < std::min(width, picture_.width); ++x)
            p.pixels[size_t(y) * size_t(width) + size_t(x)] = picture_.At(x, y);
    picture_ = std::move(p);
}

void TBitmap::Assign(const TBitmap* other) {
    if (other == this) return;
    picture_ = other ? other->picture_ : plat::Picture{};
}

}  // namespace kes
