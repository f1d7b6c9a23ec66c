// LinuxService.cpp - the instance's service on the session bus and the command line's call to it, over QtDBus.
#include "platform/linux/LinuxService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>

namespace kes::lnx {

namespace {
const char kService[] = "org.kestrune.Kestrune";
const char kPath[] = "/Kestrune";
// A running instance answers at once (it only queues the request); a hung one is taken as none.
constexpr int kAnswerMs = 5000;

struct Verb {
    plat::Request request;
    const char* option;
    const char* method;
};
constexpr Verb kVerbs[] = {
    {plat::Request::Prefs, "--prefs", "Prefs"},
    {plat::Request::Standby, "--standby", "Standby"},
    {plat::Request::LockOut, "--lock-out", "LockOut"},
    {plat::Request::Quit, "--quit", "Quit"},
    {plat::Request::SaverNow, "--saver-now", "SaverNow"},
};
}  // namespace

bool InstanceService::Register(std::string& why) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        why = "no session bus";
        return false;
    }
    if (!bus.registerService(kService)) {
        why = std::string("the name ") + kService + " is another's";
        return false;
    }
    if (!bus.registerObject(kPath, this, QDBusConnection::ExportScriptableSlots)) {
        why = std::string("the object ") + kPath + " is taken";
        return false;
    }
    return true;
}

void InstanceService::Prefs() { onRequest_(plat::Request::Prefs); }
void InstanceService::Standby() { onRequest_(plat::Request::Standby); }
void InstanceService::LockOut() { onRequest_(plat::Request::LockOut); }
void InstanceService::Quit() { onRequest_(plat::Request::Quit); }
void InstanceService::SaverNow() { onRequest_(plat::Request::SaverNow); }

void InstanceService::ShortcutPressed(const QString& component, const QString& action, qlonglong) {
    if (component == "kestrune" && onShortcut) onShortcut(action.toStdString());
}

std::optional<plat::Request> RequestOfOption(const std::string& option) {
    for (const Verb& v : kVerbs)
        if (option == v.option) return v.request;
    return std::nullopt;
}

bool AskRunningInstance(plat::Request request, std::string& why) {
    // A connection of its own, gone after the call: when none answers (--prefs), this process goes on to be the
    // instance, on the shared connection it makes then.
    const QString name = "kestrune-ask";
    bool taken = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        const char* method = "";
        for (const Verb& v : kVerbs)
            if (v.request == request) method = v.method;
        if (!bus.isConnected()) {
            why = "no session bus";
        } else {
            QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, method);
            QDBusReply<void> r = bus.call(call, QDBus::Block, kAnswerMs);
            taken = r.isValid();
            if (!taken) why = r.error().message().toStdString();
        }
    }
    QDBusConnection::disconnectFromBus(name);
    return taken;
}

}  // namespace kes::lnx
