// LinuxWindow.h - top-level windows on Linux (Qt Widgets), placed with the window manager's frames, and the edit.
#pragma once

#include <QPointer>
#include <QTimer>
#include <memory>

#include "platform/linux/LinuxQueue.h"
#include "platform/linux/LinuxRegistry.h"
#include "platform/linux/LinuxSurface.h"

namespace kes::lnx {

class DesktopConnection;
class Overlay;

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
    LinuxWindow(Registry& registry, MessageQueue& q, DesktopConnection& desktop, const plat::WindowDesc& desc,
                plat::WindowEvents events);
    ~LinuxWindow() override;
    uint64_t Handle() const override { return uint64_t(reinterpret_cast<uintptr_t>(widget_.data())); }
    QWidget* Widget() const { return widget_.data(); }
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
    void SetMouseCapture(bool on) override;
    void Focus() override;
    // The layered style and constant opacity (Qt writes _NET_WM_WINDOW_OPACITY; a
    // compositor shows it).
    void SetLayered(bool on);
    void SetAlpha(uint8_t alpha);
    const plat::WindowEvents& Events() const { return widget_->events; }
    // Shown through an overlay, which takes the keyboard for it.
    bool KeyboardViaOverlay() const { return overlay_ != nullptr; }

    // What the window manager draws around a window of this frame style: measured around the
    // last one shown, else asked of it before any is.
    static plat::FrameInsets FrameFor(Registry& registry, DesktopConnection& desktop, const plat::WindowFrame& frame);

private:
    void ApplyFlags();
    // The X window shown now. Qt makes a new one when a window shown before comes back with
    // another stays-on-top hint, and the widget's own id still names the old one.
    uint64_t NativeId() const;
    // Maximized without a frame on X11: over every monitor, above the panels where the window manager allows.
    bool ShowWindowPerMonitor();
    bool ShowOverMonitors();
    // Shown through an overlay, the desktop's own or (`covers`) one made of a window per screen: the widget is
    // laid out and drawn off screen, its picture goes to the overlay and the overlay's input comes back to it.
    // False where there is none.
    bool ShowOverlay(bool covers);
    void OverlayButton(plat::Point at, int button, bool down, bool main);
    void OverlayMotion(plat::Point at, bool main);
    void OverlayKey(uint8_t key, bool down, plat::Modifiers held);
    QWidget* OverlayTarget(plat::Point at, bool main) const;
    void PresentSoon();
    void Present();
    Registry& registry_;
    DesktopConnection& desktop_;
    QPointer<Surface> widget_;
    std::unique_ptr<WindowKeys> keys_;
    bool layered_ = false;
    uint8_t alpha_ = 255;
    std::unique_ptr<Overlay> overlay_;
    QTimer present_;
    QPointer<QWidget> pressed_, hover_;
    Qt::MouseButtons buttons_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    plat::WindowFrame frame_;
    bool topmost_ = false;
    bool maximized_ = false;
};

// Without a parent (an unknown handle) an edit has no widget and does nothing.
class LinuxEdit final : public plat::EditPeer {
public:
    LinuxEdit(QWidget* parent, const plat::EditDesc& desc, plat::EditEvents events);
    ~LinuxEdit() override;
    uint64_t Handle() const override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    int SelStart() const override;
    int SelLength() const override;
    void SetSel(int start, int length) override;
    void SetBounds(const plat::Rect& inParent) override;
    void SetVisible(bool on) override;
    void Focus() override;
    void SetUnfocusedAlignment(plat::TextAlign align) override;
    void Invalidate() override;

private:
    class Widget;
    QPointer<Widget> edit_;
};

}  // namespace kes::lnx
