// WaylandBus.cpp - screen-saver inhibition, GNOME's idle time and KDE's global shortcuts over QtDBus.
#include "platform/linux/wayland/WaylandBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <cstdio>

namespace kes::lnx {

namespace {
const char kSaver[] = "org.freedesktop.ScreenSaver";
const char kPortal[] = "org.freedesktop.portal.Desktop";
const char kPortalPath[] = "/org/freedesktop/portal/desktop";
const char kPortalInhibit[] = "org.freedesktop.portal.Inhibit";
// A desktop service that does not answer in this time is taken as absent.
constexpr int kAskMs = 2000;

QDBusInterface ScreenSaver() {
    return QDBusInterface(kSaver, "/org/freedesktop/ScreenSaver", kSaver, QDBusConnection::sessionBus());
}
}  // namespace

bool BusInhibit::Offered(Service s) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface* names = bus.interface();
    if (!names) return false;
    if (s == Service::ScreenSaver) return names->isServiceRegistered(kSaver).value();
    if (!names->isServiceRegistered(kPortal).value() &&
        !names->activatableServiceNames().value().contains(kPortal))
        return false;
    // The portal offers Inhibit only where a backend of the desktop's carries it out.
    QDBusMessage ask = QDBusMessage::createMethodCall(kPortal, kPortalPath, "org.freedesktop.DBus.Introspectable",
                                                      "Introspect");
    QDBusReply<QString> r = bus.call(ask, QDBus::Block, kAskMs);
    return r.isValid() && r.value().contains(kPortalInhibit);
}

void BusInhibit::Arm(uint32_t holdMs) {
    if (!held_) held_ = Take();
    lapse_.setSingleShot(true);
    QObject::disconnect(&lapse_, nullptr, nullptr, nullptr);
    QObject::connect(&lapse_, &QTimer::timeout, [this] { Release(); });
    lapse_.start(int(holdMs));
}

bool BusInhibit::Take() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusError error;
    if (service_ == Service::ScreenSaver) {
        QDBusReply<uint32_t> r = ScreenSaver().call("Inhibit", "kestrune", "keeping the session awake");
        if (r.isValid()) cookie_ = r.value();
        else error = r.error();
    } else {
        QDBusMessage m = QDBusMessage::createMethodCall(kPortal, kPortalPath, kPortalInhibit, "Inhibit");
        m << QString() << uint32_t(8) /* idle */ << QVariantMap{{"reason", "keeping the session awake"}};
        QDBusReply<QDBusObjectPath> r = bus.call(m, QDBus::Block, kAskMs);
        if (r.isValid()) request_ = r.value().path();
        else error = r.error();
    }
    if (!error.isValid()) return true;
    // Said once: the next presses try again, and a lasting refusal would fill the log.
    if (!told_)
        std::fprintf(stderr, "kestrune: the screen saver refused to be held off: %s\n", qPrintable(error.message()));
    told_ = true;
    return false;
}

void BusInhibit::Release() {
    if (!held_) return;
    held_ = false;
    if (service_ == Service::ScreenSaver) {
        ScreenSaver().call("UnInhibit", cookie_);
        cookie_ = 0;
    } else {
        QDBusMessage m = QDBusMessage::createMethodCall(kPortal, request_, "org.freedesktop.portal.Request", "Close");
        QDBusConnection::sessionBus().call(m, QDBus::Block, kAskMs);
        request_.clear();
    }
}

std::optional<uint64_t> MutterIdleTime() {
    QDBusInterface monitor("org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
                           "org.gnome.Mutter.IdleMonitor", QDBusConnection::sessionBus());
    QDBusReply<qulonglong> r = monitor.call("GetIdletime");
    if (!r.isValid()) return std::nullopt;
    return uint64_t(r.value());
}

namespace GlobalAccel {

namespace {
const char kAccel[] = "org.kde.kglobalaccel";

QDBusInterface Accel() {
    return QDBusInterface(kAccel, "/kglobalaccel", "org.kde.KGlobalAccel", QDBusConnection::sessionBus());
}

QStringList ActionId(const std::string& action, const std::string& title) {
    return {"kestrune", QString::fromStdString(action), "Kestrune", QString::fromStdString(title)};
}

// The program's key codes as Qt's keys; 0 for a code without one.
int QtKeyOf(uint8_t vk) {
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
    if (vk >= plat::key::kF1 && vk <= plat::key::kF24) return Qt::Key_F1 + (vk - plat::key::kF1);
    if (vk >= plat::key::kNumpad0 && vk <= plat::key::kNumpad9)
        return int(Qt::Key_0 + (vk - plat::key::kNumpad0)) | int(Qt::KeypadModifier);
    switch (vk) {
        case plat::key::kBackspace: return Qt::Key_Backspace;
        case plat::key::kTab: return Qt::Key_Tab;
        case plat::key::kReturn: return Qt::Key_Return;
        case plat::key::kPause: return Qt::Key_Pause;
        case plat::key::kEscape: return Qt::Key_Escape;
        case plat::key::kSpace: return Qt::Key_Space;
        case plat::key::kPageUp: return Qt::Key_PageUp;
        case plat::key::kPageDown: return Qt::Key_PageDown;
        case plat::key::kEnd: return Qt::Key_End;
        case plat::key::kHome: return Qt::Key_Home;
        case plat::key::kLeft: return Qt::Key_Left;
        case plat::key::kUp: return Qt::Key_Up;
        case plat::key::kRight: return Qt::Key_Right;
        case plat::key::kDown: return Qt::Key_Down;
        case plat::key::kInsert: return Qt::Key_Insert;
        case plat::key::kDelete: return Qt::Key_Delete;
        case plat::key::kScrollLock: return Qt::Key_ScrollLock;
        default: return 0;
    }
}

// kglobalaccel's flags: the action is there now, and the key given is the one to set.
constexpr uint kSetPresentNoAutoload = 2 | 4;
}  // namespace

bool Available() {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return bus && bus->isServiceRegistered(kAccel).value();
}

void Listen(InstanceService& service) {
    QDBusConnection::sessionBus().connect(kAccel, "/component/kestrune", "org.kde.kglobalaccel.Component",
                                          "globalShortcutPressed", &service,
                                          SLOT(ShortcutPressed(QString, QString, qlonglong)));
}

bool Set(const std::string& action, const std::string& title, uint8_t vk, bool shift, bool ctrl, bool alt) {
    int key = QtKeyOf(vk);
    if (!key) return false;
    if (shift) key |= Qt::ShiftModifier;
    if (ctrl) key |= Qt::ControlModifier;
    if (alt) key |= Qt::AltModifier;
    QDBusInterface accel = Accel();
    accel.call("doRegister", ActionId(action, title));
    QDBusReply<QList<int>> r =
        accel.call("setShortcut", ActionId(action, title), QVariant::fromValue(QList<int>{key}), kSetPresentNoAutoload);
    // Another program's key comes back unset.
    return r.isValid() && r.value().contains(key);
}

void Clear(const std::string& action, const std::string& title) {
    Accel().call("setShortcut", ActionId(action, title), QVariant::fromValue(QList<int>{}), kSetPresentNoAutoload);
}

}  // namespace GlobalAccel

}  // namespace kes::lnx
