// LinuxScreens.cpp - points and rectangles between the program, Qt and the X server's pixels.
#include "platform/linux/LinuxScreens.h"

#include <QGuiApplication>
#include <QScreen>

namespace kes::lnx {

QRect ToQRect(const plat::Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

plat::Rect FromQRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

namespace {

// Qt scales each screen about its corner, which keeps its place in both kinds of pixel.
QScreen* ScreenOfDevicePoint(plat::Point p) {
    for (QScreen* s : QGuiApplication::screens()) {
        QRect g = s->geometry();
        QRect device(g.topLeft(), g.size() * s->devicePixelRatio());
        if (device.contains(p.x, p.y)) return s;
    }
    return QGuiApplication::primaryScreen();
}

QScreen* ScreenOfPoint(plat::Point p) {
    QScreen* s = QGuiApplication::screenAt(QPoint(p.x, p.y));
    return s ? s : QGuiApplication::primaryScreen();
}

}  // namespace

plat::Point FromDevice(plat::Point p) {
    QScreen* s = ScreenOfDevicePoint(p);
    if (!s) return p;
    QPoint o = s->geometry().topLeft();
    qreal f = s->devicePixelRatio();
    return {o.x() + qRound((p.x - o.x()) / f), o.y() + qRound((p.y - o.y()) / f)};
}

plat::Point ToDevice(plat::Point p) {
    QScreen* s = ScreenOfPoint(p);
    if (!s) return p;
    QPoint o = s->geometry().topLeft();
    qreal f = s->devicePixelRatio();
    return {o.x() + qRound((p.x - o.x()) * f), o.y() + qRound((p.y - o.y()) * f)};
}

}  // namespace kes::lnx
