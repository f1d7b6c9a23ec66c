// LinuxPictures.cpp - the program's pictures, colours and fonts as Qt's.
#include "platform/linux/LinuxPictures.h"

#include <QApplication>
#include <QPalette>
#include <QPixmap>

#include "platform/linux/LinuxText.h"

namespace kes::lnx {

QImage ToImage(const plat::Picture& p) {
    QImage img(p.width, p.height, QImage::Format_ARGB32);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            plat::Color c = p.At(x, y);
            img.setPixel(x, y, c == plat::kClear ? 0u : qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        }
    return img;
}

QIcon ToIcon(const plat::Picture& p) {
    QIcon icon(QPixmap::fromImage(ToImage(p)));
    for (const plat::Picture& larger : p.sizes) icon.addPixmap(QPixmap::fromImage(ToImage(larger)));
    return icon;
}

QColor ToQColor(plat::Color c) {
    if (plat::IsSystemColor(c)) {
        QPalette pal = QApplication::palette();
        switch (plat::SystemColorOf(c)) {
            case plat::SysColor::Window: return pal.color(QPalette::Base);
            case plat::SysColor::WindowText: return pal.color(QPalette::WindowText);
            case plat::SysColor::AppWorkSpace: return pal.color(QPalette::Window);
            case plat::SysColor::Highlight: return pal.color(QPalette::Highlight);
            case plat::SysColor::HighlightText: return pal.color(QPalette::HighlightedText);
            case plat::SysColor::BtnShadow: return pal.color(QPalette::Dark);
            case plat::SysColor::GrayText: return pal.color(QPalette::Disabled, QPalette::Text);
            case plat::SysColor::BtnText: return pal.color(QPalette::ButtonText);
            case plat::SysColor::BtnHighlight: return pal.color(QPalette::Light);
            default: return pal.color(QPalette::Button);  // the button face, and the rest
        }
    }
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QFont ToQFont(const plat::FontDesc& f) {
    QFont font;
    if (f.name == "MS Sans Serif") {
        // The designs are laid out for that font's narrow letters: the first of these with
        // its metrics that the desktop has, before the wider default sans serif.
        font.setFamilies({"Liberation Sans", "Arimo", "Arial", "Nimbus Sans", "Helvetica", "Sans Serif"});
    }
    else font.setFamily(ToQString(f.name));
    if (f.height < 0) font.setPixelSize(-f.height);
    else if (f.height > 0) font.setPixelSize(f.height * 3 / 4);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

}  // namespace kes::lnx
