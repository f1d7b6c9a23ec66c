// Canvas.h - a drawing surface with a brush, a pen and a font, and bitmaps held in memory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "toolkit/Classes.h"
#include "toolkit/Font.h"
#include "toolkit/Graphics.h"

namespace kes {

class TBitmap;

// Keeps its brush colour, pen colour and font between drawings; draws on whatever surface
// its owner binds for the moment (nothing is drawn while none is bound).
class TCanvas {
public:
    TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor c) { brushColor_ = c; }
    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor c) { penColor_ = c; }
    TFont* Font() { return &font_; }

    // Left and top edges inside, right and bottom edges outside.
    void FillRect(const plat::Rect& r);
    // The one-pixel ring just inside r, in the brush colour.
    void FrameRect(const plat::Rect& r);
    // The text's cell at (x, y), its background in the brush colour.
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);
    // Lines in the pen colour through the points; the last point is not drawn.
    void Polyline(const std::vector<plat::Point>& points);
    // Copies `source` of the bitmap into `dest`, stretched; pixels equal to key take the
    // brush colour.
    void BrushCopy(const plat::Rect& dest, const TBitmap& bitmap, const plat::Rect& source,
                   TColor key);
    TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor c);

    // The surface drawn on from now on (null: none).
    void Bind(plat::CanvasPeer* surface) { surface_ = surface; }
    bool Bound() const { return surface_ != nullptr; }

private:
    plat::FontDesc FontDesc() const;

    TColor brushColor_ = clWhite;
    TColor penColor_ = clBlack;
    TFont font_;
    plat::CanvasPeer* surface_ = nullptr;
};

// A picture in memory. Its canvas draws shapes and pixels into it (no text).
class TBitmap : public TPersistent {
    KES_CLASS(TBitmap)
public:
    TBitmap();
    ~TBitmap() override;

    int Width() const { return picture_.width; }
    int Height() const { return picture_.height; }
    bool Empty() const { return picture_.Empty(); }
    // Resized pictures start white.
    void SetSize(int width, int height);
    // Copies the other's picture; null empties this one.
    void Assign(const TBitmap* other);
    const plat::Picture& Picture() const { return picture_; }
    TCanvas* Canvas() { return &canvas_; }

private:
    plat::Picture picture_;
    std::unique_ptr<plat::CanvasPeer> memory_;
    TCanvas canvas_;
};

}  // namespace kes
