// LinuxService.h - the running instance's service on the session bus (org.kestrune.Kestrune): what the
// command line asks of it, and KDE's global shortcuts pressed for the program's actions.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace kes::lnx {

class InstanceService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kestrune.Kestrune")
public:
    // A request is answered as taken once it is handed on; the program runs it from its queue.
    explicit InstanceService(std::function<void(plat::Request)> onRequest) : onRequest_(std::move(onRequest)) {}
    // The name on the session bus; false (and `why` says why) without a bus or when another holds it.
    bool Register(std::string& why);
    // A press of one of the program's actions in KDE's global shortcuts (kglobalaccel), by the action's name.
    std::function<void(const std::string& action)> onShortcut;

public slots:
    Q_SCRIPTABLE void Prefs();
    Q_SCRIPTABLE void Standby();
    Q_SCRIPTABLE void LockOut();
    Q_SCRIPTABLE void Quit();
    Q_SCRIPTABLE void SaverNow();
    void ShortcutPressed(const QString& component, const QString& action, qlonglong timestamp);

private:
    std::function<void(plat::Request)> onRequest_;
};

// A command-line option's request, by the option ("--prefs"); nothing for another text.
std::optional<plat::Request> RequestOfOption(const std::string& option);

// Hands the request to the running instance: true when it took it, false when none is reachable (`why` says
// why).
bool AskRunningInstance(plat::Request request, std::string& why);

}  // namespace kes::lnx
