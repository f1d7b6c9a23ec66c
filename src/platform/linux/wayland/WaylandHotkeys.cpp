// WaylandHotkeys.cpp - the hotkeys on Wayland: KDE's kglobalaccel, GNOME's custom shortcut for the activation key,
// else `kestrune --saver-now` bound by the user.
#include "platform/linux/LinuxReport.h"
#include "platform/linux/wayland/WaylandConnection.h"

namespace kes::lnx::wl {

// The compositor owns the keys. On KDE kglobalaccel gives them to programs; on GNOME the activation key is a
// custom shortcut running `kestrune --saver-now`; elsewhere the user binds that command. The instance's service
// hands it to the program as a request.
bool WaylandConnection::Grab(uint64_t receiver, plat::Modifiers mods, uint8_t vk) {
    Ungrab(receiver);
    grabs_[receiver] = {mods, vk};
    if (gnome_ && IsSaver(receiver, mods, vk)) {
        bool taken = gnome_->Bind(mods, vk);
        std::string key = !taken ? "not taken" : vk == 0 ? "on no key" : gnome_->Accelerator();
        Trace("wayland: hotkey saver " + key + " as GNOME's custom shortcut");
        return taken;
    }
    if (vk == 0) return true;
    std::string action = ActionOf(receiver);
    if (!accel_) {
        Trace("wayland: hotkey " + action + " noted (the compositor has the keys)");
        return true;
    }
    bool taken = GlobalAccel::Set(action, TitleOf(action), vk, plat::Has(mods, plat::Modifiers::Shift),
                                  plat::Has(mods, plat::Modifiers::Ctrl), plat::Has(mods, plat::Modifiers::Alt));
    Trace("wayland: hotkey " + action + (taken ? " given to kglobalaccel" : " refused by kglobalaccel"));
    return taken;
}

void WaylandConnection::Ungrab(uint64_t receiver) {
    auto it = grabs_.find(receiver);
    if (it == grabs_.end()) return;
    if (accel_ && it->second.second != 0) {
        std::string action = ActionOf(receiver);
        GlobalAccel::Clear(action, TitleOf(action));
    }
    grabs_.erase(it);
}

// The program's two hotkeys are told apart by their keys: Shift+Del is WinLoop's; the first receiver made
// with another key is the activation key's.
bool WaylandConnection::IsWinLoop(uint64_t receiver) const {
    auto it = grabs_.find(receiver);
    return it != grabs_.end() && it->second.second == plat::key::kDelete && plat::Has(it->second.first, plat::Modifiers::Shift);
}

// The activation key's receiver is the first to take a key other than WinLoop's (its stored F4, before WinLoop's
// receiver takes its key 0); from then on its every key, 0 included, is the activation key's.
bool WaylandConnection::IsSaver(uint64_t receiver, plat::Modifiers mods, uint8_t vk) {
    bool winLoop = vk == plat::key::kDelete && plat::Has(mods, plat::Modifiers::Shift);
    if (saver_ == 0 && vk != 0 && !winLoop) saver_ = receiver;
    return receiver == saver_;
}

std::string WaylandConnection::TitleOf(const std::string& action) {
    return action == "winloop" ? "Move between windows" : "Activate the screen saver";
}

void WaylandConnection::ShortcutPressed(const std::string& action) {
    Trace("wayland: kglobalaccel pressed " + action);
    for (const auto& [receiver, combo] : grabs_)
        if (combo.second != 0 && ActionOf(receiver) == action) {
            if (onHotKey) onHotKey(receiver);
            return;
        }
}

}  // namespace kes::lnx::wl
