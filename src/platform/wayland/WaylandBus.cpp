// WaylandBus.cpp - screen-saver inhibition, GNOME's idle time and the instance's service over QtDBus.
#include "platform/wayland/WaylandBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <cstdio>

namespace kes::lnx {

namespace {
// Talks to the session bus through QtDBus in both directions. Outgoing, Arm takes a screen-saver
// inhibition and starts a timer that gives it back through Release, so presses that follow in time
// share one cookie. Incoming, Register puts an object under the name and path below, and
// CallSaverNow, which sets up its own application object, reaches that object through the same
// constants.
const char kService[] = "org.kestrune.Kestrune";
const char kPath[] = "/Kestrune";
const char kSaver[] = "org.freedesktop.ScreenSaver";

QDBusInterface ScreenSaver() {
    return QDBusInterface(kSaver, "/org/freedesktop/ScreenSaver", kSaver, QDBusConnection::sessionBus());
}
}  // namespace

bool BusInhibit::Available() {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return bus && bus->isServiceRegistered(kSaver).value();
}

void BusInhibit::Arm(uint32_t holdMs) {
    // A cookie of 0 means nothing is held, so a refused Inhibit is tried again at the next press.
    if (!cookie_) {
        QDBusReply<uint32_t> r = ScreenSaver().call("Inhibit", "kestrune", "keeping the session awake");
        if (r.isValid()) cookie_ = r.value();
        else std::fprintf(stderr, "kestrune: the screen saver refused to be held off: %s\n",
                          qPrintable(r.error().message()));
    }
    lapse_.setSingleShot(true);
    // Each call connects a new lambda; without dropping the old one first, connections would pile
    // up with every press.
    QObject::disconnect(&lapse_, nullptr, nullptr, nullptr);
    QObject::connect(&lapse_, &QTimer::timeout, [this] { Release(); });
    lapse_.start(int(holdMs));
}

void BusInhibit::Release() {
    if (!cookie_) return;
    ScreenSaver().call("UnInhibit", cookie_);
    cookie_ = 0;
}

std::optional<uint64_t> MutterIdleTime() {
    QDBusInterface monitor("org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
                           "org.gnome.Mutter.IdleMonitor", QDBusConnection::sessionBus());
    QDBusReply<qulonglong> r = monitor.call("GetIdletime");
    if (!r.isValid()) return std::nullopt;
    return uint64_t(r.value());
}

bool InstanceService::Register() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.registerService(kService)) return false;
    // Exports just the slots marked Q_SCRIPTABLE: SaverNow can be called from the bus,
    // ShortcutPressed cannot.
    return bus.registerObject(kPath, this, QDBusConnection::ExportScriptableSlots);
}

void InstanceService::SaverNow() {
    if (onSaverNow_) onSaverNow_();
}

int CallSaverNow() {
    int argc = 1;
    char arg0[] = "kestrune";
    char* argv[] = {arg0, nullptr};
    // QCoreApplication keeps references to argc and argv, so both are locals that outlive it.
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "kestrune: no session bus to reach the running Kestrune on\n");
        return 2;
    }
    QDBusInterface running(kService, kPath, kService, bus);
    QDBusReply<void> r = running.call("SaverNow");
    if (!r.isValid()) {
        std::fprintf(stderr, "kestrune: no running Kestrune took the request (%s)\n", qPrintable(r.error().message()));
        return 1;
    }
    return 0;
}

}  // namespace kes::lnx
