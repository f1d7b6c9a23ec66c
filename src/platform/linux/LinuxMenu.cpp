// LinuxMenu.cpp - a Qt menu kept equal to the program's menu entries.
#include "platform/linux/LinuxMenu.h"

#include "platform/linux/LinuxPictures.h"
#include "platform/linux/LinuxText.h"

namespace kes::lnx {

namespace {
bool IsSeparator(const plat::MenuEntry& e) { return e.caption == "-"; }
}  // namespace

// A tray host keeps the items it has built: one that made a check item of an entry keeps showing its
// mark after the check is gone (xfce4-panel does), and a plain one gets none. An entry whose check
// comes or goes is therefore a new item, and the host builds it afresh; the icons made before are kept.
bool MenuMirror::SameShape(const std::vector<plat::MenuEntry>& entries) const {
    if (entries.size() != shown_.size()) return false;
    for (size_t i = 0; i < entries.size(); ++i)
        if (IsSeparator(entries[i]) != shown_[i].separator || entries[i].checked != shown_[i].checked) return false;
    return true;
}

void MenuMirror::Rebuild(const std::vector<plat::MenuEntry>& entries) {
    std::vector<Shown> old = std::move(shown_);
    menu_.clear();
    shown_.clear();
    for (const auto& e : entries) {
        Shown s;
        s.separator = IsSeparator(e);
        s.checked = e.checked;
        s.action = s.separator ? menu_.addSeparator() : menu_.addAction(QString());
        if (!s.separator) {
            s.action->setCheckable(e.checked);  // checkable only while checked, as the program's popup shows it
            s.action->setChecked(e.checked);
        }
        const plat::Picture none;
        const plat::Picture& picture = e.picture ? *e.picture : none;
        for (const Shown& o : old)
            if (!o.separator && !picture.Empty() && o.picture == picture) {
                s.picture = o.picture;
                s.icon = o.icon;
                break;
            }
        shown_.push_back(std::move(s));
    }
}

void MenuMirror::Update(const std::vector<plat::MenuEntry>& entries) {
    if (!SameShape(entries)) Rebuild(entries);
    for (size_t i = 0; i < entries.size(); ++i) {
        const plat::MenuEntry& e = entries[i];
        Shown& s = shown_[i];
        if (s.separator) continue;
        QAction* a = s.action;
        // Each setter of QAction compares first, so an unchanged entry tells a tray host nothing.
        a->setText(ToQString(e.caption));
        a->setEnabled(e.enabled);
        const plat::Picture none;
        const plat::Picture& picture = e.picture ? *e.picture : none;
        if (picture != s.picture) {
            s.picture = picture;
            s.icon = picture.Empty() ? QIcon() : ToIcon(picture);
        }
        if (a->icon().cacheKey() != s.icon.cacheKey()) a->setIcon(s.icon);
    }
}

int MenuMirror::IndexOf(const QAction* action) const {
    for (size_t i = 0; i < shown_.size(); ++i)
        if (shown_[i].action == action && action) return int(i);
    return -1;
}

}  // namespace kes::lnx
