// LinuxPeers.cpp - timers, hotkey receivers, the single-instance lock and the tray icon on Linux.
#include "platform/linux/LinuxPeers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/linux/LinuxNotice.h"
#include "platform/linux/LinuxPictures.h"
#include "platform/linux/LinuxReport.h"

namespace kes::lnx {

uint32_t ScaledInterval(uint32_t ms) {
    static const double scale = [] {
        const char* s = std::getenv("KESTRUNE_TIME_SCALE");
        double v = s ? std::atof(s) : 1.0;
        return v > 0 ? v : 1.0;
    }();
    double scaled = ms / scale;
    if (scaled < 1) return 1;
    return scaled > 2147483647.0 ? 2147483647u : uint32_t(scaled);  // QTimer takes an int
}

// ---- timer ----

LinuxTimer::LinuxTimer(MessageQueue& q, std::function<void()> onTick) : queue_(q), onTick_(std::move(onTick)) {
    id_ = queue_.Add([this](uint64_t gen) {
        if (gen != generation_) return;
        if (auto fn = onTick_) fn();  // a copy: the handler may destroy this timer
    });
    QObject::connect(&timer_, &QTimer::timeout, [this] { queue_.Post(plat::MessageKind::Other, id_, generation_); });
}

LinuxTimer::~LinuxTimer() { queue_.Remove(id_); }

void LinuxTimer::Start(uint32_t ms) {
    ++generation_;
    timer_.start(int(ScaledInterval(ms)));
}

void LinuxTimer::Stop() {
    ++generation_;
    timer_.stop();
}

// ---- hotkey ----

LinuxHotKey::LinuxHotKey(MessageQueue& q, DesktopConnection& desktop, std::function<void()> onHotKey)
    : queue_(q), desktop_(desktop) {
    // The queue calls a copy of the receiver, and with it of the handler, which may destroy this.
    id_ = queue_.Add([fn = std::move(onHotKey)](uint64_t) {
        if (fn) fn();
    });
}

LinuxHotKey::~LinuxHotKey() {
    desktop_.Ungrab(id_);
    queue_.Remove(id_);
}

bool LinuxHotKey::Register(plat::Modifiers modifiers, uint8_t key) { return desktop_.Grab(id_, modifiers, key); }

void LinuxHotKey::Unregister() { desktop_.Ungrab(id_); }

// ---- single-instance lock ----

LinuxMutex::LinuxMutex(const std::string& name) {
    std::string folder;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) folder = run;
    else folder = "/tmp";
    std::string path = folder + "/" + name + "-" + std::to_string(getuid()) + ".lock";
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);  // /tmp may be shared
    if (fd_ < 0) {
        ReportFailure("cannot open the instance lock", path + ": " + std::strerror(errno));
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) existed_ = true;
}

LinuxMutex::~LinuxMutex() {
    if (fd_ >= 0) ::close(fd_);
}

plat::WaitResult LinuxMutex::Wait(uint32_t) {
    if (fd_ < 0) return plat::WaitResult::Failed;
    return existed_ ? plat::WaitResult::Timeout : plat::WaitResult::Signaled;
}

// ---- tray icon ----

LinuxTrayIcon::LinuxTrayIcon(MessageQueue& q, const plat::Picture& icon, plat::TrayEvents events)
    : queue_(q), events_(std::move(events)) {
    const bool trayThere = QSystemTrayIcon::isSystemTrayAvailable();
    tray_.setIcon(ToIcon(icon));
    tray_.setToolTip("Kestrune");
    // Clicks come through the queue like every other input; a double click is one click.
    // The handler is called through a copy: it may destroy this icon.
    id_ = queue_.Add([this](uint64_t reason) {
        QPoint at = QCursor::pos();
        std::function<void(plat::Point)> fn;
        if (reason == QSystemTrayIcon::Trigger) fn = events_.onLeftClick;
        else if (reason == QSystemTrayIcon::Context) fn = events_.onRightClick;
        if (fn) fn({at.x(), at.y()});
    });
    pickId_ = queue_.Add([this](uint64_t index) {
        if (auto fn = events_.onMenuPick) fn(int(index));
    });
    QObject::connect(&tray_, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason r) {
        queue_.Post(plat::MessageKind::Other, id_, uint64_t(r));
    });
    tray_.show();
    qApp->installEventFilter(&rightClicks_);
    QObject::connect(&exported_.Menu(), &QMenu::triggered, [this](QAction* a) {
        int index = exported_.IndexOf(a);
        if (index >= 0) queue_.Post(plat::MessageKind::Other, pickId_, uint64_t(index));
    });
    if (!trayThere) {
        notice_ = std::make_unique<NoTrayNotice>([this](int index) {
            queue_.Post(plat::MessageKind::Other, pickId_, uint64_t(index));
        });
        // Once the program has started and said which entries it cannot do without; not while a box of its own
        // waits for the user, as a second start's refusal does before that instance ends.
        noticeTimer_.setSingleShot(true);
        QObject::connect(&noticeTimer_, &QTimer::timeout, [this] {
            if (QApplication::activeModalWidget()) noticeTimer_.start(250);
            else notice_->Post(entries_);
        });
        noticeTimer_.start(0);
    }
}

void LinuxTrayIcon::SetMenu(const std::vector<plat::MenuEntry>& entries) {
    entries_ = entries;
    for (auto& e : entries_) e.picture = nullptr;
    exported_.Update(entries);
    // Set once the menu has its entries: a host asks for the layout as soon as the menu is there.
    if (tray_.contextMenu() != &exported_.Menu()) tray_.setContextMenu(&exported_.Menu());
}

LinuxTrayIcon::~LinuxTrayIcon() {
    qApp->removeEventFilter(&rightClicks_);
    tray_.setContextMenu(nullptr);
    queue_.Remove(id_);
    queue_.Remove(pickId_);
}

bool LinuxTrayIcon::RightClicks::eventFilter(QObject* watched, QEvent* e) {
    const bool press = e->type() == QEvent::MouseButtonPress, twice = e->type() == QEvent::MouseButtonDblClick;
    if (!(press || twice) || !watched->inherits("QSystemTrayIconSys")) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    // The icon's own widget, told apart from another icon's by where it is on the screen.
    if (m->button() != Qt::RightButton || !icon_.tray_.geometry().contains(m->globalPosition().toPoint())) return false;
    icon_.queue_.Post(plat::MessageKind::Other, icon_.id_, uint64_t(QSystemTrayIcon::Context));
    return true;
}

void LinuxTrayIcon::SetIcon(const plat::Picture& icon) { tray_.setIcon(ToIcon(icon)); }

}  // namespace kes::lnx
