// LinuxCovers.cpp - an overlay made of ordinary top-level windows, one window per screen.
#include "platform/linux/LinuxCovers.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRasterWindow>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/linux/LinuxKeys.h"
#include "platform/linux/LinuxQueue.h"
#include "platform/linux/LinuxReport.h"
#include "platform/linux/LinuxText.h"

namespace kes::lnx {

namespace {

class CoverWindows;

// One screen's window: the picture or the bare colour, and its input handed to the owner.
class CoverWindow final : public QRasterWindow {
public:
    CoverWindow(CoverWindows& owner, QScreen* screen, bool main, bool blends);
    bool Main() const { return main_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override { Button(e, true); }
    void mouseReleaseEvent(QMouseEvent* e) override { Button(e, false); }
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override { Key(e, true); }
    void keyReleaseEvent(QKeyEvent* e) override { Key(e, false); }

private:
    // The picture's size scaled to cover the window.
    QSizeF Shown() const;
    // A point of the window in the picture's pixels, which are the program's.
    plat::Point OnPicture(QPointF at) const;
    void Button(QMouseEvent* e, bool down);
    void Key(QKeyEvent* e, bool down);
    CoverWindows& owner_;
    bool main_;
};

class CoverWindows final : public Overlay {
public:
    CoverWindows(OverlayEvents events, bool blends, QString title);
    ~CoverWindows() override;
    plat::Point MainSize() const override;
    int MainScale() const override;
    void Present(const uint32_t* picture, int width, int height, uint32_t fill) override;

    const QImage& Picture() const { return picture_; }
    // What a window without the picture shows: opaque where it cannot blend.
    QColor Fill(bool blends) const { return blends ? fill_ : fillOpaque_; }
    bool Blends(const CoverWindow& w) const { return blends_ && (w.Main() || !mainApart_); }
    const OverlayEvents& Events() const { return events_; }
    // Hands an event to the program once the window's own handling of it is over (see LinuxCovers.h).
    void Deliver(std::function<void()> fn);

private:
    // A full-screen window on every screen but the main window's.
    void Arrange();
    // The screen whose size the window is laid out for: the primary one (while it is there).
    QScreen* MainScreen() const;
    OverlayEvents events_;
    bool blends_;
    QString title_;
    // The main window is an ordinary one, not in the full-screen state (Wayland, see the constructor); the
    // compositor puts it on a screen of its choice and the others take the rest.
    bool mainApart_;
    QPointer<QScreen> primary_;
    CoverWindow* main_ = nullptr;
    std::vector<CoverWindow*> others_;
    QImage picture_;
    QColor fill_ = Qt::transparent, fillOpaque_ = Qt::black;
    std::vector<QMetaObject::Connection> watches_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// ---- what the display can show ----

// A display without a compositor shows a window's pixels as they are: a premultiplied picture would come out
// darker than its colour. There the colour is shown whole.
uint32_t Opaque(uint32_t premultiplied) { return qUnpremultiply(premultiplied) | 0xFF000000u; }

// Qt's own X connection; null on Wayland.
xcb_connection_t* QtX11() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const std::string& name, bool onlyIfExists = false) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, onlyIfExists, uint16_t(name.size()), name.c_str()), nullptr);
    xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// An X screen blends only while a compositing manager owns its selection; every Wayland compositor blends.
bool DisplayBlends() {
    if (QGuiApplication::platformName() != "xcb") return true;
    xcb_connection_t* c = QtX11();
    if (!c) return false;
    int screen = 0, display = 0;
    char* host = nullptr;
    if (xcb_parse_display(nullptr, &host, &display, &screen)) std::free(host);
    xcb_atom_t selection = Atom(c, "_NET_WM_CM_S" + std::to_string(screen), true);
    if (selection == XCB_ATOM_NONE) return false;  // never owned
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

// On X11 the window is of the normal type, as a full-screen window is, not a utility window; it stays off the
// taskbar and pager by its state, which Qt merges with its own when it maps the window.
void SkipTaskbar(QWindow& w) {
    xcb_connection_t* c = QtX11();
    if (!c) return;
    xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    xcb_atom_t skip[] = {Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), Atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE || skip[0] == XCB_ATOM_NONE || skip[1] == XCB_ATOM_NONE) return;
    xcb_change_property(c, XCB_PROP_MODE_APPEND, xcb_window_t(w.winId()), state, XCB_ATOM_ATOM, 32, 2, skip);
    xcb_flush(c);
}

plat::Modifiers HeldOf(Qt::KeyboardModifiers mods) {
    plat::Modifiers held = plat::Modifiers::None;
    if (mods & Qt::ShiftModifier) held |= plat::Modifiers::Shift;
    if (mods & Qt::ControlModifier) held |= plat::Modifiers::Ctrl;
    if (mods & Qt::AltModifier) held |= plat::Modifiers::Alt;
    return held;
}

// ---- one screen's window ----

CoverWindow::CoverWindow(CoverWindows& owner, QScreen* screen, bool main, bool blends)
    : owner_(owner), main_(main) {
    const bool x11 = QGuiApplication::platformName() == "xcb";
    setFlags((x11 ? Qt::Window : Qt::Tool) | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    if (blends) {
        QSurfaceFormat f = format();
        f.setAlphaBufferSize(8);
        setFormat(f);
    }
    setScreen(screen);
    // On the screen before the window manager sees it: its full-screen state covers the screen it is on.
    setGeometry(screen->geometry());
    if (x11) SkipTaskbar(*this);
}

void CoverWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);  // the picture's own alpha, not blended with the last
    const QImage& picture = owner_.Picture();
    if (main_ && !picture.isNull()) {
        p.drawImage(QRectF(QPointF(), Shown()), picture);
    } else {
        p.fillRect(QRect(QPoint(), this->size()), owner_.Fill(owner_.Blends(*this)));
    }
}

QSizeF CoverWindow::Shown() const {
    // From the top left corner, where the window's controls are. The picture is made for the primary screen; the
    // compositor may put the window on another.
    const QImage& picture = owner_.Picture();
    if (picture.isNull()) return size();
    return picture.deviceIndependentSize().scaled(size(), Qt::KeepAspectRatioByExpanding);
}

plat::Point CoverWindow::OnPicture(QPointF at) const {
    const QImage& picture = owner_.Picture();
    if (main_ && !picture.isNull() && width() > 0) at *= picture.deviceIndependentSize().width() / Shown().width();
    return {int(std::floor(at.x())), int(std::floor(at.y()))};
}

void CoverWindow::Button(QMouseEvent* e, bool down) {
    auto fn = owner_.Events().onButton;
    const Qt::MouseButton qb = e->button();
    int b = qb == Qt::RightButton ? 1 : qb == Qt::MiddleButton ? 2 : qb == Qt::LeftButton ? 0 : -1;
    if (!fn || b < 0) return;
    plat::Point at = OnPicture(e->position());
    owner_.Deliver([fn, at, b, down, main = main_] { fn(at, b, down, main); });
}

void CoverWindow::mouseMoveEvent(QMouseEvent* e) {
    auto fn = owner_.Events().onMotion;
    if (!fn) return;
    plat::Point at = OnPicture(e->position());
    owner_.Deliver([fn, at, main = main_] { fn(at, main); });
}

void CoverWindow::Key(QKeyEvent* e, bool down) {
    auto fn = owner_.Events().onKey;
    // Qt repeats a held key as press and release: the presses go on (a held arrow keeps moving the slider), the
    // releases would count as the key let go.
    if (!fn || (!down && e->isAutoRepeat())) return;
    uint8_t key = KeyCodeOf(e->key() == Qt::Key_Backtab ? Qt::Key_Tab : e->key());
    if (!key) return;
    plat::Modifiers held = HeldOf(e->modifiers());
    owner_.Deliver([fn, key, down, held] { fn(key, down, held); });
}

// ---- the set of them ----

CoverWindows::CoverWindows(OverlayEvents events, bool blends, QString title)
    : events_(std::move(events)), blends_(blends), title_(std::move(title)),
      mainApart_(QGuiApplication::platformName() == "wayland") {
    primary_ = QGuiApplication::primaryScreen();
    main_ = new CoverWindow(*this, primary_, true, blends_);
    main_->setTitle(title_);
    // A Wayland compositor without a layer shell may draw black behind a see-through window in the full-screen
    // state (mutter does); an ordinary window as large as the screen shows what lies below. Where it goes is the
    // compositor's choice (mutter: the screen with the pointer, below its top bar).
    if (mainApart_) main_->show();
    else main_->showFullScreen();
    Arrange();
    main_->requestActivate();  // the keys come from every window, but the main one is where the user looks
    watches_.push_back(QObject::connect(main_, &QWindow::screenChanged, [this] { Arrange(); }));
    watches_.push_back(QObject::connect(qGuiApp, &QGuiApplication::screenAdded, [this] { Arrange(); }));
    // Later: Qt moves a window off a screen that goes only after this.
    watches_.push_back(QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, main_, [this] { Arrange(); },
                                        Qt::QueuedConnection));
}

CoverWindows::~CoverWindows() {
    *alive_ = false;
    for (auto& c : watches_) QObject::disconnect(c);
    for (CoverWindow* w : others_) delete w;
    delete main_;
}

void CoverWindows::Arrange() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* taken = main_->screen();
    for (auto it = others_.begin(); it != others_.end();) {
        QScreen* s = (*it)->screen();
        if (s != taken && screens.contains(s)) {
            ++it;
            continue;
        }
        delete *it;
        it = others_.erase(it);
    }
    for (QScreen* s : screens) {
        bool covered = s == taken;
        for (CoverWindow* w : others_) covered = covered || w->screen() == s;
        if (covered) continue;
        if (blends_ && mainApart_)
            ReportFailure("the Shade is see-through on one screen only: the others are in the full-screen state, "
                          "which this compositor does not blend");
        others_.push_back(new CoverWindow(*this, s, false, blends_ && !mainApart_));
        others_.back()->setTitle(title_);
        others_.back()->showFullScreen();
    }
}

QScreen* CoverWindows::MainScreen() const { return primary_ ? primary_.data() : main_->screen(); }

plat::Point CoverWindows::MainSize() const {
    QSize s = MainScreen()->geometry().size();
    return {s.width(), s.height()};
}

int CoverWindows::MainScale() const { return std::max(1, int(std::ceil(MainScreen()->devicePixelRatio()))); }

void CoverWindows::Present(const uint32_t* picture, int width, int height, uint32_t fill) {
    if (picture && width > 0 && height > 0) {
        picture_ = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
        auto* to = reinterpret_cast<uint32_t*>(picture_.bits());
        const size_t n = size_t(width) * size_t(height);
        if (blends_) std::copy(picture, picture + n, to);
        else std::transform(picture, picture + n, to, Opaque);
        picture_.setDevicePixelRatio(MainScale());
    } else {
        picture_ = QImage();
    }
    fill_ = QColor::fromRgba(qUnpremultiply(fill));
    fillOpaque_ = QColor::fromRgba(qUnpremultiply(Opaque(fill)));
    main_->update();
    for (CoverWindow* w : others_) w->update();
}

void CoverWindows::Deliver(std::function<void()> fn) { PostLater(alive_, std::move(fn)); }

}  // namespace

std::unique_ptr<Overlay> CreateCoverWindows(OverlayEvents events, const std::string& title) {
    if (QGuiApplication::screens().isEmpty() || !QGuiApplication::primaryScreen()) return nullptr;
    const bool blends = DisplayBlends();
    if (!blends) ReportFailure("no compositing manager on this display: the Shade is shown opaque");
    return std::make_unique<CoverWindows>(std::move(events), blends, ToQString(title));
}

}  // namespace kes::lnx
