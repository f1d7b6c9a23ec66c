// LinuxCanvas.cpp - drawing on a surface's image, clipped to one area, shown at once; the window under a point.
#include "platform/linux/LinuxCanvas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include "platform/linux/LinuxPictures.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/LinuxText.h"
#include "platform/linux/LinuxWindow.h"
#include "platform/pixels.h"

namespace kes::lnx {

LinuxCanvas::LinuxCanvas(QWidget* target, const plat::Rect& area)
    : target_(dynamic_cast<Surface*>(target)), area_(area) {}

template <class Fn>
void LinuxCanvas::Paint(const Fn& fn) {
    Surface* s = target_.data();
    if (!s || s->Image().isNull()) return;
    {
        QPainter p(&s->Image());
        p.setClipRect(area_.left, area_.top, area_.Width(), area_.Height());
        p.translate(area_.left, area_.top);
        fn(p);
    }
    s->update(area_.left, area_.top, area_.Width(), area_.Height());
    s->Drawn();
}

void LinuxCanvas::FillRect(const plat::Rect& r, plat::Color c) {
    Paint([&](QPainter& p) { p.fillRect(r.left, r.top, r.Width(), r.Height(), ToQColor(c)); });
}

void LinuxCanvas::Line(plat::Point from, plat::Point to, plat::Color c) {
    // The same pixels as every canvas of the program: `to` itself left out.
    Paint([&](QPainter& p) {
        QColor col = ToQColor(c);
        plat::pixels::EachOnLine(from, to, [&](plat::Point q) { p.fillRect(q.x, q.y, 1, 1, col); });
    });
}

plat::Point LinuxCanvas::TextExtent(const plat::FontDesc& font, const std::string& text) {
    QFontMetrics m(ToQFont(font));
    return {m.horizontalAdvance(ToQString(text)), m.height()};
}

void LinuxCanvas::TextOut(int x, int y, const std::string& text, const plat::FontDesc& font, plat::Color background) {
    Paint([&](QPainter& p) {
        QFont f = ToQFont(font);
        QFontMetrics m(f);
        QString s = ToQString(text);
        p.fillRect(x, y, m.horizontalAdvance(s), m.height(), ToQColor(background));
        p.setFont(f);
        p.setPen(ToQColor(font.color));
        p.drawText(x, y + m.ascent(), s);
    });
}

void LinuxCanvas::CopyPicture(const plat::Rect& to, const plat::Picture& picture, const plat::Rect& from,
                              plat::Color key, plat::Color keyFill) {
    plat::Picture keyed = picture;
    for (auto& c : keyed.pixels)
        if (c == key) c = keyFill;
    QImage img = ToImage(keyed);
    Paint([&](QPainter& p) {
        p.drawImage(QRect(to.left, to.top, to.Width(), to.Height()), img,
                    QRect(from.left, from.top, from.Width(), from.Height()));
    });
}

plat::Color LinuxCanvas::Pixel(plat::Point p) {
    Surface* s = target_.data();
    int x = area_.left + p.x, y = area_.top + p.y;
    if (!s || p.x < 0 || p.y < 0 || p.x >= area_.Width() || p.y >= area_.Height() || !s->Image().valid(x, y))
        return plat::kClear;
    QRgb c = s->Image().pixel(x, y);
    return plat::Rgb(qRed(c), qGreen(c), qBlue(c));
}

void LinuxCanvas::SetPixel(plat::Point p, plat::Color c) { FillRect({p.x, p.y, p.x + 1, p.y + 1}, c); }

// ---- the platform's share ----

uint64_t LinuxPlatform::WindowFromPoint(plat::Point screen) {
    for (QWidget* w = QApplication::widgetAt(screen.x, screen.y); w; w = w->parentWidget())
        if (w->property("kes").toBool()) return uint64_t(reinterpret_cast<uintptr_t>(w));
    return 0;
}

uint64_t LinuxPlatform::FocusedWindow() {
    QWidget* focus = QApplication::focusWidget();
    // A window shown through an overlay never becomes Qt's active window; it has the keyboard while it is up.
    for (LinuxWindow* window : registry_.Windows())
        if (!focus && window->KeyboardViaOverlay()) focus = window->Widget()->focusWidget();
    // The line edit inside a combo box, say, counts as the control around it.
    for (QWidget* w = focus; w; w = w->parentWidget())
        if (w->property("kes").toBool()) return uint64_t(reinterpret_cast<uintptr_t>(w));
    return 0;
}

std::unique_ptr<plat::CanvasPeer> LinuxPlatform::CreateCanvas(uint64_t window, const plat::Rect& area) {
    QWidget* surface = WidgetOf(window, "a canvas");
    if (!surface) return nullptr;
    return std::make_unique<LinuxCanvas>(surface, area);
}

}  // namespace kes::lnx
