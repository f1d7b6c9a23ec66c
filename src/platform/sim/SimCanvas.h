// SimCanvas.h - what the program draws on simulated windows: an in-memory bitmap per window
// that tests read pixel by pixel, and a fixed simple font whose positions are easy to check.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/platform.h"

namespace kes::sim {

// The fixed font: every character takes a cell 5 pixels wide, a text one more pixel; a
// text is its font height (taken positive) plus 3 pixels high. A character other than a
// space is drawn as a block of ink from (1, 2) to (5, height - 2) of its cell.
struct SimFont {
    static plat::Point Extent(const plat::FontDesc& font, const std::string& text);
};

// One window's client area as the program drew it. Pixels never drawn read kClear.
struct SimSurface {
    struct Text {
        int x, y;  // the cell's top-left corner, client coordinates
        std::string text;
        plat::Color color, background;
    };
    plat::Picture picture;
    std::vector<Text> texts;  // every TextOut, in order

    plat::Color At(int x, int y) const;
    // Makes the picture at least this large, keeping what is drawn.
    void Reserve(int width, int height);
};

class SimCanvas : public plat::CanvasPeer {
public:
    SimCanvas(SimSurface& surface, const plat::Rect& area);

    void FillRect(const plat::Rect& r, plat::Color c) override;
    void Line(plat::Point from, plat::Point to, plat::Color c) override;
    plat::Point TextExtent(const plat::FontDesc& font, const std::string& text) override;
    void TextOut(int x, int y, const std::string& text, const plat::FontDesc& font,
                 plat::Color background) override;
    void CopyPicture(const plat::Rect& to, const plat::Picture& picture, const plat::Rect& from,
                     plat::Color key, plat::Color keyFill) override;
    plat::Color Pixel(plat::Point p) override;
    void SetPixel(plat::Point p, plat::Color c) override;

private:
    plat::Rect Moved(const plat::Rect& r) const;
    plat::Point Moved(plat::Point p) const { return {p.x + area_.left, p.y + area_.top}; }

    SimSurface& surface_;
    plat::Rect area_;
};

}  // namespace kes::sim
