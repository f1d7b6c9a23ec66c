// LinuxWindow.h - top-level windows, drawing surfaces and the canvas on Linux (Qt Widgets).
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/canvas.h"
#include "platform/linux/LinuxQueue.h"

namespace kes::lnx {

class XConnection;

QColor ToQColor(plat::Color c);
QFont ToQFont(const plat::FontDesc& f);
uint8_t KeyCodeOf(int qtKey);  // a Qt key as the program's key code; 0 when it has none

// A point of the X server's (device pixels) in Qt's scaled pixels, which are the program's,
// and back; the same where nothing is scaled.
plat::Point FromDevice(plat::Point p);
plat::Point ToDevice(plat::Point p);

// A widget whose client area is an image the program draws on: top-level windows and
// panels. Qt paints the image; the program's paint handler refills it through the queue.
class Surface : public QWidget {
public:
    Surface(MessageQueue& q, QWidget* parent);
    ~Surface() override;
    QImage& Image() { return image_; }
    void SetBackground(plat::Color c);
    void SetBevel(int bevel);  // 0 none, 1 lowered, 2 raised
    void Repaint();  // refill with the background and ask the program to draw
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
    void Fill();
    MessageQueue& queue_;
    uint64_t paintId_;
    QImage image_;
    plat::Color background_ = 0x8000000F;
    int bevel_ = 0;
};

// Sees a top-level window's keys before any of its widgets does: every key release, whichever
// widget has the focus, reaches the window's key-up report, and Tab goes to the program.
class WindowKeys final : public QObject {
public:
    explicit WindowKeys(Surface& window) : window_(window) {}
    bool eventFilter(QObject* target, QEvent* e) override;

private:
    Surface& window_;
};

class LinuxWindow final : public plat::WindowPeer {
public:
    LinuxWindow(MessageQueue& q, XConnection& x, const plat::WindowDesc& desc, plat::WindowEvents events);
    ~LinuxWindow() override;
    uint64_t Handle() const override { return uint64_t(reinterpret_cast<uintptr_t>(widget_.data())); }
    void Show() override;
    void Hide() override;
    bool Visible() const override;
    plat::Rect Bounds() const override;
    void SetBounds(const plat::Rect& outer) override;
    plat::Point ClientOrigin() const override;
    void SetTopmost(bool on) override;
    void SetCaption(const std::string& text) override;
    void SetColor(plat::Color c) override;
    void SetFrame(const plat::WindowFrame& frame) override;
    void SetMaximized(bool on) override;
    int Dpi() const override { return 96; }  // Qt scales the windows by the device pixel ratio
    void Invalidate() override;
    // The layered style and constant opacity (Qt writes _NET_WM_WINDOW_OPACITY; a
    // compositor shows it).
    void SetLayered(bool on);
    void SetAlpha(uint8_t alpha);
    // The program's window with this handle, or null.
    static LinuxWindow* Find(uint64_t handle);
    // What the window manager draws around a window of this frame style: measured around the
    // last one shown, else asked of it before any is.
    static plat::FrameInsets FrameFor(XConnection& x, const plat::WindowFrame& frame);
    void SetMouseCapture(bool on) override;
    // Every live window, for the end of the session.
    static std::vector<LinuxWindow*>& All();
    const plat::WindowEvents& Events() const { return widget_->events; }

private:
    void ApplyFlags();
    QPointer<Surface> widget_;
    std::unique_ptr<WindowKeys> keys_;
    XConnection& x_;
    bool layered_ = false;
    plat::WindowFrame frame_;
    bool topmost_ = false;
    bool maximized_ = false;
};

// Draws on a Surface's image, clipped to one area, and shows the change at once.
class LinuxCanvas final : public plat::CanvasPeer {
public:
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
    QPointer<QWidget> target_;
    plat::Rect area_;
};

}  // namespace kes::lnx
