// LinuxMenu.h - a Qt menu kept equal to the program's menu entries, changed only where they change.
#pragma once

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <vector>

#include "platform/platform.h"

namespace kes::lnx {

// Built once and updated in place: an icon is made when an entry's picture changes, not each time
// the menu opens (a new icon each time kept its images and their pixmap-cache keys, opening after
// opening). The same menu can be exported to a tray host over com.canonical.dbusmenu, which then
// hears of each change.
class MenuMirror {
public:
    void Update(const std::vector<plat::MenuEntry>& entries);
    QMenu& Menu() { return menu_; }
    // The entry an action of this menu stands for, or -1.
    int IndexOf(const QAction* action) const;

private:
    struct Shown {
        QAction* action = nullptr;
        bool separator = false;
        bool checked = false;
        plat::Picture picture;  // what `icon` was made from
        QIcon icon;
    };
    bool SameShape(const std::vector<plat::MenuEntry>& entries) const;
    void Rebuild(const std::vector<plat::MenuEntry>& entries);

    QMenu menu_;
    std::vector<Shown> shown_;
};

}  // namespace kes::lnx
