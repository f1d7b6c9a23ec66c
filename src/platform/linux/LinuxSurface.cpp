// LinuxSurface.cpp - the drawing surface of top-level windows and panels on Linux (Qt Widgets).
#include "platform/linux/LinuxSurface.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/linux/LinuxPictures.h"
#include "platform/linux/LinuxScreens.h"

namespace kes::lnx {

namespace {

// Qt's buttons() is the state after the event, so a press already includes its own button: Shift
// with a left press gives Shift and Left, while the matching release no longer has Left.
plat::Modifiers HeldOf(const QMouseEvent* e) {
    plat::Modifiers h = plat::Modifiers::None;
    if (e->modifiers() & Qt::ShiftModifier) h |= plat::Modifiers::Shift;
    if (e->modifiers() & Qt::ControlModifier) h |= plat::Modifiers::Ctrl;
    if (e->modifiers() & Qt::AltModifier) h |= plat::Modifiers::Alt;
    if (e->buttons() & Qt::LeftButton) h |= plat::Modifiers::Left;
    if (e->buttons() & Qt::RightButton) h |= plat::Modifiers::Right;
    if (e->buttons() & Qt::MiddleButton) h |= plat::Modifiers::Middle;
    return h;
}

// Any button other than right or middle, a side button included, counts as 0, the left one.
int ButtonOf(const QMouseEvent* e) {
    if (e->button() == Qt::RightButton) return 1;
    if (e->button() == Qt::MiddleButton) return 2;
    return 0;
}

plat::Point PosOf(const QMouseEvent* e) {
    QPoint p = e->position().toPoint();
    return {p.x(), p.y()};
}

}  // namespace

Surface::Surface(MessageQueue& q, QWidget* parent) : QWidget(parent), queue_(q) {
    setProperty("kes", true);
    setMouseTracking(true);
    // Qt then skips erasing the widget before paintEvent, which is enough because the image covers
    // all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // onPaint is looked up when the message is delivered, so a handler set after construction is
    // still found.
    paintId_ = queue_.Add([this](uint64_t) {
        plat::Rect all{0, 0, image_.width(), image_.height()};
        if (auto fn = events.onPaint) fn(all);
    });
}

// The queued handler holds this pointer and must not outlive the surface.
Surface::~Surface() { queue_.Remove(paintId_); }

void Surface::SetBackground(plat::Color c) {
    background_ = c;
    Repaint();
}

void Surface::SetBevel(int bevel) {
    bevel_ = bevel;
    Repaint();
}

void Surface::Fill() {
    // An empty widget still gets a 1x1 image, since QPainter cannot draw on a null one. A new size
    // replaces the pixels, so pointers into the old ones go stale.
    if (image_.size() != size()) image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(ToQColor(background_));
    if (bevel_) {
        QPainter p(&image_);
        QColor light = ToQColor(plat::SystemColor(plat::SysColor::BtnHighlight)),
               dark = ToQColor(plat::SystemColor(plat::SysColor::BtnShadow));
        // Last pixel, not size: a 100 wide image has its right edge at x = 99. The right and
        // bottom lines come second and so own the corners they share with the first two.
        int w = image_.width() - 1, h = image_.height() - 1;
        p.setPen(bevel_ == 2 ? light : dark);
        p.drawLine(0, 0, w, 0);
        p.drawLine(0, 0, 0, h);
        p.setPen(bevel_ == 2 ? dark : light);
        p.drawLine(w, 0, w, h);
        p.drawLine(0, h, w, h);
    }
}

// Wipes whatever the program had drawn; until the posted message runs onPaint, the image holds
// only background and bevel.
void Surface::Repaint() {
    Fill();
    update();
    Drawn();
    queue_.Post(plat::MessageKind::Other, paintId_);
}

void Surface::Drawn() {
    auto* top = dynamic_cast<Surface*>(window());
    if (top && top->onDrawn) top->onDrawn();
}

void Surface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void Surface::BoundsChanged() {
    if (!isWindow() || !isVisible()) return;
    plat::Rect outer = FromQRect(frameGeometry());
    if (auto fn = events.onBoundsChanged) fn(outer);
}

void Surface::resizeEvent(QResizeEvent*) {
    Repaint();
    BoundsChanged();
}

void Surface::moveEvent(QMoveEvent* e) {
    // Only moves from the window system are reported; the program's own move() is not echoed back.
    if (e->spontaneous()) BoundsChanged();
}

void Surface::MouseDown(QMouseEvent* e, bool dbl) {
    if (auto fn = events.onMouseDown) fn(ButtonOf(e), PosOf(e), HeldOf(e), dbl);
}
void Surface::mousePressEvent(QMouseEvent* e) { MouseDown(e, false); }
// Qt sends this in place of the second press, so the program gets down, up, down with dbl set, up.
void Surface::mouseDoubleClickEvent(QMouseEvent* e) { MouseDown(e, true); }
void Surface::mouseReleaseEvent(QMouseEvent* e) {
    if (auto fn = events.onMouseUp) fn(ButtonOf(e), PosOf(e));
}
void Surface::mouseMoveEvent(QMouseEvent* e) {
    if (auto fn = events.onMouseMove) fn(PosOf(e), HeldOf(e));
}

void Surface::closeEvent(QCloseEvent* e) {
    auto fn = events.onClose;
    if (!fn) return;  // Qt hides it
    // Ignoring the event keeps the window open: closing is left to the handler.
    e->ignore();
    fn();
}

void Surface::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The event comes on losing activation too; only the gain is reported.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (auto fn = events.onActivate) fn();
    }
}

}  // namespace kes::lnx
