// LinuxWindow.cpp - top-level windows, drawing surfaces and the canvas on Linux (Qt Widgets).
#include "platform/linux/LinuxWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/linux/LinuxPeers.h"
#include "platform/linux/LinuxX11.h"
#include "platform/pixels.h"

namespace kes::lnx {

QColor ToQColor(plat::Color c) {
    if (c & 0x80000000u) {
        // The system colours the program's designs name.
        QPalette pal = QApplication::palette();
        switch (c & 0xFF) {
            case 5: return pal.color(QPalette::Base);             // window
            case 8: return pal.color(QPalette::WindowText);       // window text
            case 12: return pal.color(QPalette::Window);          // application workspace
            case 13: return pal.color(QPalette::Highlight);
            case 14: return pal.color(QPalette::HighlightedText);
            case 16: return pal.color(QPalette::Dark);            // button shadow
            case 17: return pal.color(QPalette::Disabled, QPalette::Text);
            case 18: return pal.color(QPalette::ButtonText);
            case 20: return pal.color(QPalette::Light);           // button highlight
            default: return pal.color(QPalette::Button);          // 15, button face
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
    else font.setFamily(QString::fromStdString(f.name));
    if (f.height < 0) font.setPixelSize(-f.height);
    else if (f.height > 0) font.setPixelSize(f.height * 3 / 4);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

uint8_t KeyCodeOf(int k) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return uint8_t('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return uint8_t('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return uint8_t(0x70 + (k - Qt::Key_F1));
    switch (k) {
        case Qt::Key_Escape: return 0x1B;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 0x0D;
        case Qt::Key_Space: return 0x20;
        case Qt::Key_Tab: return 0x09;
        case Qt::Key_Backspace: return 0x08;
        case Qt::Key_Delete: return 0x2E;
        case Qt::Key_Insert: return 0x2D;
        case Qt::Key_Home: return 0x24;
        case Qt::Key_End: return 0x23;
        case Qt::Key_PageUp: return 0x21;
        case Qt::Key_PageDown: return 0x22;
        case Qt::Key_Left: return 0x25;
        case Qt::Key_Up: return 0x26;
        case Qt::Key_Right: return 0x27;
        case Qt::Key_Down: return 0x28;
        case Qt::Key_Shift: return 0x10;
        case Qt::Key_Control: return 0x11;
        case Qt::Key_Alt: return 0x12;
        default: return 0;
    }
}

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

namespace {

uint32_t HeldOf(const QMouseEvent* e) {
    uint32_t h = 0;
    if (e->modifiers() & Qt::ShiftModifier) h |= plat::held::kShift;
    if (e->modifiers() & Qt::ControlModifier) h |= plat::held::kCtrl;
    if (e->modifiers() & Qt::AltModifier) h |= plat::held::kAlt;
    if (e->buttons() & Qt::LeftButton) h |= plat::held::kLeft;
    if (e->buttons() & Qt::RightButton) h |= plat::held::kRight;
    if (e->buttons() & Qt::MiddleButton) h |= plat::held::kMiddle;
    return h;
}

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

// ---- surface ----

Surface::Surface(MessageQueue& q, QWidget* parent) : QWidget(parent), queue_(q) {
    setProperty("kes", true);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    paintId_ = queue_.Add([this](uint64_t) {
        if (events.onPaint) events.onPaint({0, 0, image_.width(), image_.height()});
    });
}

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
    if (image_.size() != size()) image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(ToQColor(background_));
    if (bevel_) {
        QPainter p(&image_);
        QColor light = ToQColor(0x80000014), dark = ToQColor(0x80000010);
        int w = image_.width() - 1, h = image_.height() - 1;
        p.setPen(bevel_ == 2 ? light : dark);
        p.drawLine(0, 0, w, 0);
        p.drawLine(0, 0, 0, h);
        p.setPen(bevel_ == 2 ? dark : light);
        p.drawLine(w, 0, w, h);
        p.drawLine(0, h, w, h);
    }
}

void Surface::Repaint() {
    Fill();
    update();
    queue_.Post(plat::MessageKind::Other, paintId_);
}

void Surface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void Surface::resizeEvent(QResizeEvent*) {
    Repaint();
    if (isWindow() && events.onBoundsChanged && isVisible()) {
        QRect g = frameGeometry();
        events.onBoundsChanged({g.left(), g.top(), g.right() + 1, g.bottom() + 1});
    }
}

void Surface::moveEvent(QMoveEvent* e) {
    if (isWindow() && e->spontaneous() && events.onBoundsChanged && isVisible()) {
        QRect g = frameGeometry();
        events.onBoundsChanged({g.left(), g.top(), g.right() + 1, g.bottom() + 1});
    }
}

void Surface::MouseDown(QMouseEvent* e, bool dbl) {
    if (events.onMouseDown) events.onMouseDown(ButtonOf(e), PosOf(e), HeldOf(e), dbl);
}
void Surface::mousePressEvent(QMouseEvent* e) { MouseDown(e, false); }
void Surface::mouseDoubleClickEvent(QMouseEvent* e) { MouseDown(e, true); }
void Surface::mouseReleaseEvent(QMouseEvent* e) {
    if (events.onMouseUp) events.onMouseUp(ButtonOf(e), PosOf(e));
}
void Surface::mouseMoveEvent(QMouseEvent* e) {
    if (events.onMouseMove) events.onMouseMove(PosOf(e), HeldOf(e));
}

void Surface::closeEvent(QCloseEvent* e) {
    if (!events.onClose) return;  // Qt hides it
    e->ignore();
    events.onClose();
}

void Surface::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && events.onActivate) events.onActivate();
    QWidget::changeEvent(e);
}

// ---- top-level window ----

bool WindowKeys::eventFilter(QObject*, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        // Tab and Shift+Tab belong to the program's tab order; when it moved the focus,
        // Qt's own focus chain must not move it once more.
        auto* k = static_cast<QKeyEvent*>(e);
        bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        if (!tab || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ||
            !window_.events.onTabKey)
            return false;
        return window_.events.onTabKey(k->key() == Qt::Key_Backtab);
    }
    if (e->type() != QEvent::KeyRelease) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    uint8_t key = KeyCodeOf(k->key());
    if (!key || k->isAutoRepeat() || !window_.events.onKeyUp) return false;
    // Reported before the widget acts on it, as a form with KeyPreview sees it first; a
    // control that keeps the key (a radio button its Space) still gets it afterwards.
    QWidget* focus = window_.focusWidget();
    window_.events.onKeyUp(key, focus && focus != &window_);
    return false;
}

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

// The frame of each style seen so far, in Qt's pixels.
std::vector<std::pair<plat::WindowFrame, plat::FrameInsets>>& KnownFrames() {
    static std::vector<std::pair<plat::WindowFrame, plat::FrameInsets>> known;
    return known;
}

void Remember(const plat::WindowFrame& frame, const plat::FrameInsets& insets) {
    for (auto& [f, i] : KnownFrames())
        if (f == frame) {
            i = insets;
            return;
        }
    KnownFrames().push_back({frame, insets});
}

}  // namespace

plat::FrameInsets LinuxWindow::FrameFor(XConnection& x, const plat::WindowFrame& frame) {
    if (Frameless(frame)) return {};
    for (const auto& [f, insets] : KnownFrames())
        if (f == frame) return insets;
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
    if (x.RequestFrame(id, 500, native)) {
        // Scaled to Qt's pixels as Qt scales the frame it reads itself.
        qreal dpr = probe.devicePixelRatioF();
        auto scaled = [dpr](int32_t v) { return int32_t(qRound(v / dpr)); };
        insets = {scaled(native.left), scaled(native.top), scaled(native.right), scaled(native.bottom)};
    }
    Remember(frame, insets);  // without an answer there is no frame to know of
    return insets;
}

std::vector<LinuxWindow*>& LinuxWindow::All() {
    static std::vector<LinuxWindow*> all;
    return all;
}

LinuxWindow::LinuxWindow(MessageQueue& q, XConnection& x, const plat::WindowDesc& desc, plat::WindowEvents events)
    : widget_(new Surface(q, nullptr)), x_(x), frame_(desc.frame), topmost_(desc.topmost), maximized_(desc.maximized) {
    widget_->events = std::move(events);
    widget_->SetBackground(desc.color);
    widget_->setWindowTitle(QString::fromStdString(desc.caption));
    if (desc.icon) widget_->setWindowIcon(ToIcon(*desc.icon));
    ApplyFlags();
    SetBounds(desc.bounds);
    All().push_back(this);
}

LinuxWindow::~LinuxWindow() {
    auto& all = All();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (widget_) {
        widget_->hide();
        widget_->events = {};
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
    bool frameless = Frameless(frame_);
    if (maximized_ && frameless && QGuiApplication::platformName() == "wayland") {
        // A Wayland client cannot place itself: the compositor's full-screen state is the way to cover the output.
        widget_->showFullScreen();
    } else if (maximized_ && frameless) {
        // Every monitor: a plain window over the virtual desktop's rectangle. A window
        // manager's full-screen state would keep it to one monitor.
        QRect all;
        for (QScreen* s : QGuiApplication::screens()) all |= s->geometry();
        widget_->setMinimumSize(0, 0);
        widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        widget_->setGeometry(all);
        widget_->showNormal();
    }
    else if (maximized_) widget_->showMaximized();
    else widget_->showNormal();
    widget_->raise();
    widget_->activateWindow();
    // The caller may place the cursor over the window next: wait for the window manager to put
    // it where it will stay.
    x_.WaitMapped(widget_->winId(), 500);
    QRect f = widget_->frameGeometry(), c = widget_->geometry();
    if (f != c && !frameless)
        Remember(frame_, {c.left() - f.left(), c.top() - f.top(), f.right() - c.right(), f.bottom() - c.bottom()});
    // Placed by the system, not by the program: it learns where (a later move by the window
    // manager comes as a move of its own).
    if (maximized_ && widget_->events.onBoundsChanged) widget_->events.onBoundsChanged(Bounds());
}

void LinuxWindow::Hide() { widget_->hide(); }

bool LinuxWindow::Visible() const { return widget_->isVisible(); }

plat::Rect LinuxWindow::Bounds() const {
    if (widget_->isVisible()) {
        QRect g = widget_->frameGeometry();
        return {g.left(), g.top(), g.right() + 1, g.bottom() + 1};
    }
    // Hidden, the window manager holds no frame around it: the one it will draw.
    QRect c = widget_->geometry();
    plat::FrameInsets f = FrameFor(x_, frame_);
    return {c.left() - f.left, c.top() - f.top, c.right() + 1 + f.right, c.bottom() + 1 + f.bottom};
}

void LinuxWindow::SetBounds(const plat::Rect& outer) {
    plat::FrameInsets f = FrameFor(x_, frame_);
    if (widget_->isVisible()) {
        QRect frame = widget_->frameGeometry(), client = widget_->geometry();
        if (frame != client)
            f = {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                 frame.bottom() - client.bottom()};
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
    if (widget_->isVisible() && x_.ScreenOrigin(widget_->winId(), now)) return FromDevice(now);
    QPoint p = widget_->mapToGlobal(QPoint(0, 0));
    return {p.x(), p.y()};
}

void LinuxWindow::SetTopmost(bool on) {
    topmost_ = on;
    ApplyFlags();
    if (widget_->isVisible()) widget_->raise();
}

void LinuxWindow::SetCaption(const std::string& text) { widget_->setWindowTitle(QString::fromStdString(text)); }

void LinuxWindow::SetColor(plat::Color c) { widget_->SetBackground(c); }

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
    if (!on) widget_->setWindowOpacity(1.0);
}

void LinuxWindow::SetAlpha(uint8_t alpha) {
    if (layered_) widget_->setWindowOpacity(alpha / 255.0);
}

LinuxWindow* LinuxWindow::Find(uint64_t handle) {
    for (LinuxWindow* w : All())
        if (w->Handle() == handle) return w;
    return nullptr;
}

void LinuxWindow::SetMouseCapture(bool on) {
    if (on) widget_->grabMouse();
    else widget_->releaseMouse();
}

// ---- canvas ----

LinuxCanvas::LinuxCanvas(QWidget* target, const plat::Rect& area) : target_(target), area_(area) {}

template <class Fn>
void LinuxCanvas::Paint(const Fn& fn) {
    auto* s = dynamic_cast<Surface*>(target_.data());
    if (!s || s->Image().isNull()) return;
    {
        QPainter p(&s->Image());
        p.setClipRect(area_.left, area_.top, area_.Width(), area_.Height());
        p.translate(area_.left, area_.top);
        fn(p);
    }
    s->update(area_.left, area_.top, area_.Width(), area_.Height());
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
    return {m.horizontalAdvance(QString::fromStdString(text)), m.height()};
}

void LinuxCanvas::TextOut(int x, int y, const std::string& text, const plat::FontDesc& font, plat::Color background) {
    Paint([&](QPainter& p) {
        QFont f = ToQFont(font);
        QFontMetrics m(f);
        QString s = QString::fromStdString(text);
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
    auto* s = dynamic_cast<Surface*>(target_.data());
    int x = area_.left + p.x, y = area_.top + p.y;
    if (!s || p.x < 0 || p.y < 0 || p.x >= area_.Width() || p.y >= area_.Height() || !s->Image().valid(x, y))
        return plat::kClear;
    QRgb c = s->Image().pixel(x, y);
    return plat::Rgb(qRed(c), qGreen(c), qBlue(c));
}

void LinuxCanvas::SetPixel(plat::Point p, plat::Color c) { FillRect({p.x, p.y, p.x + 1, p.y + 1}, c); }

}  // namespace kes::lnx
