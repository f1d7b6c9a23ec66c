// LinuxWindow.cpp - top-level windows on Linux (Qt Widgets), placed with the window manager's frames, and the edit.
#include "platform/linux/LinuxWindow.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/linux/LinuxControls.h"
#include "platform/linux/LinuxCovers.h"
#include "platform/linux/LinuxKeys.h"
#include "platform/linux/LinuxPictures.h"
#include "platform/linux/LinuxScreens.h"
#include "platform/linux/LinuxText.h"
#include "platform/linux/LinuxDesktop.h"

namespace kes::lnx {

// ---- keys ----

bool WindowKeys::eventFilter(QObject*, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        // Tab and Shift+Tab belong to the program's tab order. Qt's own focus chain must not
        // move the focus once more, nor where the program has no stop to go to: it would take
        // controls the program passes over (those under a cover).
        auto* k = static_cast<QKeyEvent*>(e);
        bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        if (!tab || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return false;
        auto fn = window_.events.onTabKey;
        if (!fn) return false;
        fn(k->key() == Qt::Key_Backtab);
        return true;
    }
    if (e->type() != QEvent::KeyRelease) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    uint8_t key = KeyCodeOf(k->key());
    if (!key || k->isAutoRepeat()) return false;
    // Reported before the widget acts on it, as a form with KeyPreview sees it first; a
    // control that keeps the key (a radio button its Space) still gets it afterwards.
    QWidget* focus = window_.focusWidget();
    if (auto fn = window_.events.onKeyUp) fn(key, focus && focus != &window_);
    return false;
}

// ---- frames ----

namespace {

bool Frameless(const plat::WindowFrame& frame) {
    return frame.border == plat::BorderStyle::None || !frame.titleBar;
}

// A window the user may not resize says so to the window manager with equal limits.
bool FixedSize(const plat::WindowFrame& frame) {
    return frame.border == plat::BorderStyle::Single || frame.border == plat::BorderStyle::Dialog ||
           frame.border == plat::BorderStyle::ToolWindow;
}

Qt::WindowFlags FlagsFor(const plat::WindowFrame& frame, bool topmost) {
    // A tool window has no taskbar button of its own.
    Qt::WindowFlags f = Qt::Tool;
    if (Frameless(frame)) f |= Qt::FramelessWindowHint;
    else {
        f |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
        if (frame.icons.systemMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (frame.icons.minimize) f |= Qt::WindowMinimizeButtonHint;
        if (frame.icons.maximize) f |= Qt::WindowMaximizeButtonHint;
    }
    if (topmost) f |= Qt::WindowStaysOnTopHint;
    return f;
}

// The frame Qt sees around a shown window; none when the window manager has not framed it yet.
plat::FrameInsets Measured(const QWidget& w) {
    QRect f = w.frameGeometry(), c = w.geometry();
    return {c.left() - f.left(), c.top() - f.top(), f.right() - c.right(), f.bottom() - c.bottom()};
}

}  // namespace

plat::FrameInsets LinuxWindow::FrameFor(Registry& registry, DesktopConnection& desktop,
                                        const plat::WindowFrame& frame) {
    if (Frameless(frame)) return {};
    if (const plat::FrameInsets* known = registry.KnownFrame(frame)) return *known;
    // None of this style shown yet: the window manager is asked about one that is never shown.
    // Without its answer the design's client size would count as the outer size, and a window
    // restored to its saved outer size would grow by its frame at every start.
    QWidget probe;
    probe.setWindowFlags(FlagsFor(frame, false));
    if (FixedSize(frame)) probe.setFixedSize(64, 64);
    else probe.resize(64, 64);
    uint64_t id = probe.winId();
    QGuiApplication::sync();  // the window and its hints are at the server before the request
    plat::FrameInsets native, insets;
    if (desktop.RequestFrame(id, 500, native)) {
        // Scaled to Qt's pixels as Qt scales the frame it reads itself.
        qreal dpr = probe.devicePixelRatioF();
        auto scaled = [dpr](int32_t v) { return int32_t(qRound(v / dpr)); };
        insets = {scaled(native.left), scaled(native.top), scaled(native.right), scaled(native.bottom)};
    }
    registry.RememberFrame(frame, insets);  // without an answer there is no frame to know of
    return insets;
}

// ---- top-level window ----

LinuxWindow::LinuxWindow(Registry& registry, MessageQueue& q, DesktopConnection& desktop, const plat::WindowDesc& desc,
                         plat::WindowEvents events)
    : registry_(registry), desktop_(desktop), widget_(new Surface(q, nullptr)), frame_(desc.frame),
      topmost_(desc.topmost), maximized_(desc.maximized) {
    widget_->events = std::move(events);
    widget_->SetBackground(desc.color);
    widget_->setWindowTitle(ToQString(desc.caption));
    if (desc.icon) widget_->setWindowIcon(ToIcon(*desc.icon));
    ApplyFlags();
    SetBounds(desc.bounds);
    registry_.Add(this);
    present_.setSingleShot(true);
    present_.setInterval(15);  // a burst of drawing is presented once
    QObject::connect(&present_, &QTimer::timeout, [this] { Present(); });
}

LinuxWindow::~LinuxWindow() {
    *alive_ = false;
    overlay_.reset();
    registry_.Remove(this);
    if (widget_) {
        // Silenced first: hiding a window changes which one is active, and the form going away must not hear of it.
        widget_->events = {};
        widget_->onDrawn = {};
        widget_->hide();
        widget_->deleteLater();  // the call that destroys us may come from its own event
    }
}

void LinuxWindow::ApplyFlags() {
    Qt::WindowFlags f = FlagsFor(frame_, topmost_);
    if (QWindow* native = widget_->windowHandle()) {
        // Changed in place: the widget's own call would hide the window and make a new one,
        // which the window manager places again.
        widget_->overrideWindowFlags(f);
        native->setFlags(f);
    }
    else widget_->setWindowFlags(f);
}

void LinuxWindow::Show() {
    if (!keys_) {
        keys_ = std::make_unique<WindowKeys>(*widget_);
        widget_->winId();
        widget_->windowHandle()->installEventFilter(keys_.get());
    }
    // Where the program focused nothing, the window itself has the keyboard: Qt would give it to the
    // first control of its own chain, which may lie under a cover (the Shade's slider and colours).
    if (!widget_->focusWidget()) widget_->setFocus(Qt::OtherFocusReason);
    bool frameless = Frameless(frame_);
    bool span = false;
    if (maximized_ && frameless && QGuiApplication::platformName() == "wayland") {
        // A Wayland window can neither span the outputs nor blend with what lies below (nor stay above a
        // full-screen one): the overlay can. Without a layer shell (GNOME), a full-screen window on each output.
        if (ShowOverlay(false) || ShowOverlay(true)) return;
        widget_->showFullScreen();
    }
    else if (maximized_ && frameless) {
        if (ShowWindowPerMonitor()) return;
        span = ShowOverMonitors();
    }
    else if (maximized_) widget_->showMaximized();
    else widget_->showNormal();
    widget_->raise();
    widget_->activateWindow();
    // The caller may place the cursor over the window next: wait for the window manager to put
    // it where it will stay.
    desktop_.WaitMapped(NativeId(), 500);
    if (span) desktop_.SpanMonitors(NativeId(), 500);  // asked of a window the window manager manages
    plat::FrameInsets measured = Measured(*widget_);
    if (!frameless && measured != plat::FrameInsets{}) registry_.RememberFrame(frame_, measured);
    // Placed by the system, not by the program: it learns where (a later move by the window
    // manager comes as a move of its own).
    if (maximized_) {
        plat::Rect placed = Bounds();
        if (auto fn = widget_->events.onBoundsChanged) fn(placed);
    }
}

// A window manager that cannot stretch its full-screen state over several monitors gives it to a window on each
// (the cover windows). False where that is not so, or no cover windows were made.
bool LinuxWindow::ShowWindowPerMonitor() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2 || !desktop_.FullScreenAbovePanels() || desktop_.SpansMonitors()) return false;
    std::weak_ptr<bool> alive = alive_;
    if (!ShowOverlay(true)) return false;
    // What it covers is every monitor, not only the main one that shows its picture.
    QRect all;
    for (QScreen* s : screens) all |= s->geometry();
    if (auto fn = widget_->events.onBoundsChanged; fn && !alive.expired() && overlay_) fn(FromQRect(all));
    return true;
}

// Every monitor, above the panels too: the window manager's full-screen state, stretched over all monitors
// (true: to be asked once the window is mapped). Where the window manager has no such state, or cannot
// stretch it over the monitors there are, a plain window over the virtual desktop's rectangle, which
// nothing then keeps above a panel.
bool LinuxWindow::ShowOverMonitors() {
    QRect all;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* s : screens) all |= s->geometry();
    widget_->setMinimumSize(0, 0);
    widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget_->setGeometry(all);  // also where the window manager looks for the monitor to fill
    bool several = screens.size() > 1;
    if (!desktop_.FullScreenAbovePanels() || (several && !desktop_.SpansMonitors())) {
        widget_->showNormal();
        return false;
    }
    widget_->showFullScreen();
    return several;
}

uint64_t LinuxWindow::NativeId() const {
    QWindow* native = widget_->windowHandle();
    return native ? uint64_t(native->winId()) : 0;
}

void LinuxWindow::Hide() {
    widget_->hide();
    if (overlay_) {
        overlay_.reset();
        present_.stop();
        widget_->onDrawn = {};
        widget_->setAttribute(Qt::WA_DontShowOnScreen, false);
        pressed_ = hover_ = nullptr;
        buttons_ = {};
    }
}

bool LinuxWindow::Visible() const { return widget_->isVisible(); }

plat::Rect LinuxWindow::Bounds() const {
    if (widget_->isVisible()) return FromQRect(widget_->frameGeometry());
    // Hidden, the window manager holds no frame around it: the one it will draw, its corner
    // where SetBounds moved it (a window's pos() is its frame's corner, known frame or not).
    QPoint corner = widget_->pos();
    QSize c = widget_->size();
    plat::FrameInsets f = FrameFor(registry_, desktop_, frame_);
    return {corner.x(), corner.y(), corner.x() + f.left + c.width() + f.right,
            corner.y() + f.top + c.height() + f.bottom};
}

void LinuxWindow::SetBounds(const plat::Rect& outer) {
    plat::FrameInsets f = FrameFor(registry_, desktop_, frame_);
    if (widget_->isVisible()) {
        plat::FrameInsets measured = Measured(*widget_);
        if (measured != plat::FrameInsets{}) f = measured;
    }
    // Placed by its frame's corner, as the program thinks of bounds: the window manager then
    // puts the client inside that frame before it maps the window.
    QSize size(std::max(1, outer.Width() - f.left - f.right), std::max(1, outer.Height() - f.top - f.bottom));
    if (FixedSize(frame_)) widget_->setFixedSize(size);
    else {
        widget_->setMinimumSize(0, 0);
        widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        widget_->resize(size);
    }
    widget_->move(outer.left, outer.top);
}

plat::Point LinuxWindow::ClientOrigin() const {
    plat::Point now;
    if (widget_->isVisible() && desktop_.ScreenOrigin(NativeId(), now)) return FromDevice(now);
    QPoint p = widget_->mapToGlobal(QPoint(0, 0));
    return {p.x(), p.y()};
}

void LinuxWindow::SetTopmost(bool on) {
    topmost_ = on;
    ApplyFlags();
    if (widget_->isVisible()) widget_->raise();
}

void LinuxWindow::SetCaption(const std::string& text) { widget_->setWindowTitle(ToQString(text)); }

void LinuxWindow::SetColor(plat::Color c) { widget_->SetBackground(c); }  // presented again through onDrawn

void LinuxWindow::SetFrame(const plat::WindowFrame& frame) {
    if (frame == frame_) return;
    plat::Rect outer = Bounds();  // kept; the client area gives way
    frame_ = frame;
    ApplyFlags();
    SetBounds(outer);
}

void LinuxWindow::SetMaximized(bool on) {
    maximized_ = on;
    if (widget_->isVisible()) Show();
}

void LinuxWindow::Invalidate() { widget_->Repaint(); }

void LinuxWindow::SetLayered(bool on) {
    if (layered_ == on) return;
    layered_ = on;
    if (!on) {
        alpha_ = 255;
        widget_->setWindowOpacity(1.0);
    }
    PresentSoon();
}

void LinuxWindow::SetAlpha(uint8_t alpha) {
    if (!layered_) return;
    alpha_ = alpha;
    widget_->setWindowOpacity(alpha / 255.0);
    PresentSoon();
}

// ---- shown through an overlay ----

bool LinuxWindow::ShowOverlay(bool covers) {
    if (!overlay_) {
        OverlayEvents ev;
        // The overlay goes with this window, and its events with it (LinuxDesktop.h).
        ev.onButton = [this](plat::Point at, int button, bool down, bool main) {
            OverlayButton(at, button, down, main);
        };
        ev.onMotion = [this](plat::Point at, bool main) { OverlayMotion(at, main); };
        ev.onKey = [this](uint8_t key, bool down, plat::Modifiers held) { OverlayKey(key, down, held); };
        overlay_ = covers ? CreateCoverWindows(std::move(ev), ToUtf8(widget_->windowTitle()))
                          : desktop_.CreateOverlay(std::move(ev));
        if (!overlay_) return false;
    }
    plat::Point size = overlay_->MainSize();
    widget_->setAttribute(Qt::WA_DontShowOnScreen, true);
    widget_->setMinimumSize(0, 0);
    widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget_->setGeometry(0, 0, size.x, size.y);
    widget_->show();
    widget_->onDrawn = [this] { PresentSoon(); };
    Present();
    std::weak_ptr<bool> alive = alive_;
    if (auto fn = widget_->events.onBoundsChanged) fn(Bounds());
    if (alive.expired()) return true;
    if (auto fn = widget_->events.onActivate) fn();
    return true;
}

void LinuxWindow::PresentSoon() {
    if (overlay_ && !present_.isActive()) present_.start();
}

void LinuxWindow::Present() {
    if (!overlay_) return;
    // Drawn in the output's own pixels, so the strip's text is as sharp as a window's there.
    const int scale = overlay_->MainScale();
    QImage picture(widget_->size().expandedTo(QSize(1, 1)) * scale, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setOpacity(alpha_ / 255.0);
        widget_->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    QColor fill = ToQColor(widget_->Background());
    fill.setAlpha(alpha_);
    overlay_->Present(reinterpret_cast<const uint32_t*>(picture.constBits()), picture.width(), picture.height(),
                      qPremultiply(fill.rgba()));
}

// A key goes to the window as the system would send it: the form sees it first (WindowKeys), then the control
// with the focus, which Tab moves.
void LinuxWindow::OverlayKey(uint8_t key, bool down, plat::Modifiers held) {
    if (!overlay_) return;
    QWindow* window = widget_->windowHandle();
    int qtKey = QtKeyOf(key);
    if (!window || !qtKey) {
        if (auto fn = widget_->events.onKeyUp; fn && !down) fn(key, false);
        return;
    }
    Qt::KeyboardModifiers mods;
    if (plat::Has(held, plat::Modifiers::Shift)) mods |= Qt::ShiftModifier;
    if (plat::Has(held, plat::Modifiers::Ctrl)) mods |= Qt::ControlModifier;
    if (plat::Has(held, plat::Modifiers::Alt)) mods |= Qt::AltModifier;
    if (qtKey == Qt::Key_Tab && (mods & Qt::ShiftModifier)) qtKey = Qt::Key_Backtab;
    QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, mods);
    std::weak_ptr<bool> alive = alive_;
    QCoreApplication::sendEvent(window, &e);  // may hide the window, or end it
    if (!alive.expired()) PresentSoon();
}

// The widget under the point on the main output (where the window's picture is), else the window itself.
QWidget* LinuxWindow::OverlayTarget(plat::Point at, bool main) const {
    QWidget* child = main ? widget_->childAt(at.x, at.y) : nullptr;
    return child ? child : widget_.data();
}

namespace {
// The window's picture is on the main output only. A point of another output comes in that output's
// own coordinates, where it would fall on the window's controls: the window sees it off its surface.
plat::Point OnWindow(plat::Point at, bool main) { return main ? at : plat::Point{-1, -1}; }
}  // namespace

void LinuxWindow::OverlayButton(plat::Point at, int button, bool down, bool main) {
    if (!overlay_) return;
    at = OnWindow(at, main);
    QWidget* target = down || !pressed_ ? OverlayTarget(at, main) : pressed_.data();
    pressed_ = down ? target : nullptr;  // a press holds the mouse until its release, as in a window
    Qt::MouseButton b = button == 1 ? Qt::RightButton : button == 2 ? Qt::MiddleButton : Qt::LeftButton;
    buttons_ = down ? (buttons_ | b) : (buttons_ & ~b);
    QPointF global(at.x, at.y), local = target->mapFrom(widget_, QPointF(global));
    QMouseEvent e(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local, global, b, buttons_,
                  Qt::NoModifier);
    // A click gives a control the focus, as in a window of its own (Qt does that only for input it reads).
    if (down && target != widget_ && (target->focusPolicy() & Qt::ClickFocus)) target->setFocus(Qt::MouseFocusReason);
    std::weak_ptr<bool> alive = alive_;
    QCoreApplication::sendEvent(target, &e);  // may hide the window, or end it
    if (!alive.expired()) PresentSoon();
}

void LinuxWindow::OverlayMotion(plat::Point at, bool main) {
    if (!overlay_) return;
    at = OnWindow(at, main);
    QWidget* target = pressed_ ? pressed_.data() : OverlayTarget(at, main);
    QPointF global(at.x, at.y), local = target->mapFrom(widget_, QPointF(global));
    std::weak_ptr<bool> alive = alive_;
    if (!pressed_ && hover_ != target) {
        if (QWidget* left = hover_.data()) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(left, &leave);
            if (alive.expired() || !overlay_) return;
        }
        hover_ = target;
        QEnterEvent enter(local, local, global);
        QCoreApplication::sendEvent(target, &enter);
        if (alive.expired() || !overlay_) return;
    }
    // Presented again only when the program draws (onDrawn): a full-screen picture at every move would cost more
    // than the hover it shows.
    QMouseEvent e(QEvent::MouseMove, local, global, Qt::NoButton, buttons_, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &e);
}

void LinuxWindow::Focus() {
    // The window's focus child, whether or not the window is active (keys sent to an overlay's window reach it too).
    QWidget* focus = widget_->focusWidget();
    if (focus && focus != widget_) widget_->setFocus(Qt::OtherFocusReason);
}

void LinuxWindow::SetMouseCapture(bool on) {
    // Wayland grabs the mouse for popups only; there, as in an overlay, a press holds it until its release anyway.
    if (overlay_ || QGuiApplication::platformName() == "wayland") return;
    if (on) widget_->grabMouse();
    else widget_->releaseMouse();
}

// ---- edit ----

// Every handler is called through a copy and is the last thing done: a handler may destroy
// the peer (the widget itself goes later, through deleteLater).
class LinuxEdit::Widget : public QLineEdit {
public:
    plat::EditEvents events;
    Qt::Alignment unfocused = Qt::AlignLeft;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Every typed character is offered, whatever its script; one refused drops the key, and
        // so does the peer's end (its events are cleared then).
        if (auto fn = events.onChar; fn && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            for (char32_t ch : e->text().toUcs4())
                if (ch >= 0x20 && (!fn(ch) || !events.onChar)) return;
        QLineEdit::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override {
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QLineEdit::focusInEvent(e);
        if (auto fn = events.onFocusEnter) fn();
    }
    void focusOutEvent(QFocusEvent* e) override {
        setAlignment(unfocused | Qt::AlignVCenter);
        QLineEdit::focusOutEvent(e);
        if (auto fn = events.onFocusExit) fn();
    }
};

LinuxEdit::LinuxEdit(QWidget* parent, const plat::EditDesc& desc, plat::EditEvents events) {
    if (!parent) return;
    edit_ = new Widget;
    edit_->setParent(parent);
    edit_->setProperty("kes", true);
    edit_->events = std::move(events);
    edit_->setText(ToQString(desc.text));
    edit_->setGeometry(ToQRect(desc.bounds));
    ApplyLook(edit_, desc.color, desc.font);
    SetUnfocusedAlignment(desc.unfocusedAlign);
    edit_->setEnabled(desc.enabled);
    edit_->setVisible(desc.visible);
    QObject::connect(edit_.data(), &QLineEdit::textEdited, [w = edit_.data()](const QString& s) {
        if (auto fn = w->events.onUserChange) fn(ToUtf8(s));
    });
}

uint64_t LinuxEdit::Handle() const { return uint64_t(reinterpret_cast<uintptr_t>(edit_.data())); }

LinuxEdit::~LinuxEdit() {
    if (edit_) {
        edit_->hide();
        edit_->events = {};
        edit_->deleteLater();
    }
}

void LinuxEdit::SetText(const std::string& text) {
    if (edit_) edit_->setText(ToQString(text));
}
std::string LinuxEdit::Text() const { return edit_ ? ToUtf8(edit_->text()) : std::string(); }
int LinuxEdit::SelStart() const {
    if (!edit_) return 0;
    return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
}
int LinuxEdit::SelLength() const { return edit_ ? edit_->selectionLength() : 0; }
void LinuxEdit::SetSel(int start, int length) {
    if (edit_) edit_->setSelection(start, length);
}
void LinuxEdit::SetBounds(const plat::Rect& r) {
    if (edit_) edit_->setGeometry(ToQRect(r));
}
void LinuxEdit::SetVisible(bool on) {
    if (edit_) edit_->setVisible(on);
}
void LinuxEdit::Focus() {
    if (edit_) edit_->setFocus();
}
void LinuxEdit::Invalidate() {
    if (edit_) edit_->update();
}

void LinuxEdit::SetUnfocusedAlignment(plat::TextAlign align) {
    if (!edit_) return;
    edit_->unfocused = align == plat::TextAlign::Right    ? Qt::AlignRight
                       : align == plat::TextAlign::Center ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
    if (!edit_->hasFocus()) edit_->setAlignment(edit_->unfocused | Qt::AlignVCenter);
}

}  // namespace kes::lnx
