// LinuxNotice.cpp - the word a desktop without a notification area gets.
#include "platform/linux/LinuxNotice.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

#include "platform/linux/LinuxReport.h"
#include "platform/linux/LinuxText.h"

namespace kes::lnx {

namespace {
const QString kService = "org.freedesktop.Notifications";
const QString kPath = "/org/freedesktop/Notifications";

// A server that is running, or one the bus starts on the first call.
bool ServerThere(QDBusConnection& bus) {
    QDBusConnectionInterface* names = bus.interface();
    if (!names) return false;
    if (names->isServiceRegistered(kService)) return true;
    QDBusReply<QStringList> activatable = names->call("ListActivatableNames");
    return activatable.isValid() && activatable.value().contains(kService);
}
}  // namespace

NoTrayNotice::NoTrayNotice(std::function<void(int index)> onPick) : onPick_(std::move(onPick)) {}

void NoTrayNotice::Post(const std::vector<plat::MenuEntry>& entries) {
    ReportFailure("no notification area on this desktop; running without a tray icon");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !ServerThere(bus)) return;
    QDBusInterface server(kService, kPath, kService, bus);
    server.setTimeout(5000);
    QDBusReply<QStringList> caps = server.call("GetCapabilities");
    QStringList actions;
    if (caps.isValid() && caps.value().contains("actions")) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].essential && entries[i].enabled)
                actions << QString::number(i) << ToQString(entries[i].caption);
    }
    if (!actions.isEmpty())
        bus.connect(kService, kPath, kService, "ActionInvoked", this, SLOT(OnAction(uint, QString)));
    QVariantMap hints;
    hints["desktop-entry"] = QString("kestrune");
    hints["resident"] = true;  // kept after an action is picked: the other one stays at hand
    QDBusReply<uint> id = server.call(
        "Notify", QString("Kestrune"), uint(0), QString("kestrune"), QString("Kestrune runs without a tray icon"),
        QString("This desktop has no notification area. Open Kestrune's preferences with the command "
                "kestrune --prefs or from its entry in the applications menu."),
        actions, hints, int(0));
    if (!id.isValid()) {
        ReportFailure("cannot post the desktop notification", ToUtf8(id.error().message()));
        return;
    }
    id_ = id.value();
    Trace("notice posted with " + std::to_string(actions.size() / 2) + " actions");
}

void NoTrayNotice::OnAction(uint id, const QString& key) {
    if (id != id_ || !id_) return;
    bool ok = false;
    int index = key.toInt(&ok);
    if (ok && onPick_) onPick_(index);
}

}  // namespace kes::lnx
