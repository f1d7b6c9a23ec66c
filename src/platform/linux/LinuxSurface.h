// LinuxSurface.h - the drawing surface of top-level windows and panels on Linux (Qt Widgets).
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/linux/LinuxQueue.h"

namespace kes::lnx {

// A widget whose client area is an image the program draws on: top-level windows and
// panels. Qt paints the image; the program's paint handler refills it through the queue.
// Every handler is called through a copy and is the last thing done: a handler may destroy
// the peer that set it (the widget itself goes later, through deleteLater).
class Surface : public QWidget {
public:
    Surface(MessageQueue& q, QWidget* parent);
    ~Surface() override;
    QImage& Image() { return image_; }
    void SetBackground(plat::Color c);
    plat::Color Background() const { return background_; }
    void SetBevel(int bevel);  // 0 none, 1 lowered, 2 raised
    void Repaint();  // refill with the background and ask the program to draw
    // Something in this surface's window was drawn: its window's onDrawn hears of it (a window shown
    // through an overlay presents its picture again).
    void Drawn();
    std::function<void()> onDrawn;
    plat::WindowEvents events;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    void MouseDown(QMouseEvent* e, bool dbl);
    void BoundsChanged();
    void Fill();
    MessageQueue& queue_;
    uint64_t paintId_;
    QImage image_;
    plat::Color background_ = plat::SystemColor(plat::SysColor::BtnFace);
    int bevel_ = 0;
};

}  // namespace kes::lnx
