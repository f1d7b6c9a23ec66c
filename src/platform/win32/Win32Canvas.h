// Win32Canvas.h - GDI drawing straight onto a window's client area, no buffer in between.
#pragma once

#include "platform/canvas.h"
#include "platform/win32/Win32Handles.h"

namespace kes::win32 {

// One drawing: the window's DC, clipped to the area, origin at the area's corner. Every GDI
// object it makes is owned and goes with the drawing call that made it.
class Win32Canvas final : public plat::CanvasPeer {
public:
    Win32Canvas(HWND hwnd, const plat::Rect& area);
    ~Win32Canvas() override;
    Win32Canvas(const Win32Canvas&) = delete;
    Win32Canvas& operator=(const Win32Canvas&) = delete;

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
    WindowDC dc_;
    int saved_ = 0;
    plat::Rect area_;
};

}  // namespace kes::win32
