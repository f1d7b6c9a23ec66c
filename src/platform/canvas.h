// canvas.h - drawing on a window's client area, for controls that have no window of their own.
//
// A canvas covers one rectangle of a window (the control's area): coordinates are relative to
// its top-left corner and nothing is drawn outside it. Drawing happens at once, on the window
// itself; there is no buffer to flush.
#pragma once

#include <string>

#include "platform/platform.h"

namespace kes::plat {

class CanvasPeer {
public:
    virtual ~CanvasPeer() = default;

    // Fills r; left and top edges inside, right and bottom edges outside.
    virtual void FillRect(const Rect& r, Color c) = 0;
    // A one-pixel solid line from `from` towards `to`; `to` itself is not drawn.
    virtual void Line(Point from, Point to, Color c) = 0;
    // Width and height of a one-line text in this font.
    virtual Point TextExtent(const FontDesc& font, const std::string& text) = 0;
    // The text with the top-left corner of its cell at (x, y), in the font's colour; the
    // cell's background is filled with `background`.
    virtual void TextOut(int x, int y, const std::string& text, const FontDesc& font,
                         Color background) = 0;
    // Copies the part `from` of the picture into `to`, stretched when the sizes differ;
    // every picture pixel equal to `key` is painted in `keyFill` instead.
    virtual void CopyPicture(const Rect& to, const Picture& picture, const Rect& from, Color key,
                             Color keyFill) = 0;
    // The colour on screen at p (kClear outside the area).
    virtual Color Pixel(Point p) = 0;
    virtual void SetPixel(Point p, Color c) = 0;
};

}  // namespace kes::plat
