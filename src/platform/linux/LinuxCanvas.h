// LinuxCanvas.h - drawing on a surface's image, clipped to one area, shown at once.
#pragma once

#include <QPointer>

#include "platform/canvas.h"
#include "platform/linux/LinuxSurface.h"

namespace kes::lnx {

class LinuxCanvas final : public plat::CanvasPeer {
public:
    // A widget other than a surface (a label) takes no drawing.
    LinuxCanvas(QWidget* target, const plat::Rect& area);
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
    template <class Fn> void Paint(const Fn& fn);
    QPointer<Surface> target_;
    plat::Rect area_;
};

}  // namespace kes::lnx
