// LinuxNotice.h - the word a desktop without a notification area gets: one desktop notification.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "platform/platform.h"

namespace kes::lnx {

// Says once that there is no tray icon and how to reach Kestrune without one, as a notification
// (org.freedesktop.Notifications) whose actions are the menu's essential entries; a picked action
// is reported by the entry's index, as a pick in the menu is. With no notification server the
// word goes to stderr only.
class NoTrayNotice final : public QObject {
    Q_OBJECT
public:
    explicit NoTrayNotice(std::function<void(int index)> onPick);
    void Post(const std::vector<plat::MenuEntry>& entries);

private slots:
    void OnAction(uint id, const QString& key);

private:
    std::function<void(int)> onPick_;
    uint id_ = 0;
};

}  // namespace kes::lnx
