// SimPeers.cpp - timers, hotkey receivers, named mutexes and tray icons of the simulated platform.
#include "platform/sim/SimPeers.h"

namespace kes::sim {

// Every callback runs through a copy: it may destroy its peer.

// ---- timers ----

SimTimer::SimTimer(SimProcess& proc, std::function<void()> onTick)
    : proc_(proc), id_(proc.System().NewId()), onTick_(std::move(onTick)) {
    proc_.AddTimer(this);
}

SimTimer::~SimTimer() { proc_.RemoveTimer(this); }

void SimTimer::Start(uint32_t ms) {
    running_ = true;
    interval_ = ms;
    due_ = proc_.System().Now() + ms;
}

void SimTimer::Expire() {
    due_ += interval_;
    proc_.PostTick(id_);
}

void SimTimer::Deliver() {
    if (!running_) return;
    auto fn = onTick_;
    fn();
}

// ---- hotkeys ----

SimHotKey::SimHotKey(SimProcess& proc, std::function<void()> onHotKey)
    : proc_(proc), id_(proc.System().NewId()), onHotKey_(std::move(onHotKey)) {
    proc_.AddHotKey(this);
}

SimHotKey::~SimHotKey() {
    proc_.System().DropHotKeys(this);
    proc_.RemoveHotKey(this);
}

bool SimHotKey::Register(plat::Modifiers modifiers, uint8_t vk) {
    SimSystem& sys = proc_.System();
    bool ok = sys.ClaimHotKey(modifiers, vk, this);
    sys.hotkeyCalls.push_back({proc_.Pid(), true, modifiers, vk, ok});
    return ok;
}

void SimHotKey::Unregister() {
    SimSystem& sys = proc_.System();
    auto held = sys.HotKeyOf(this);
    sys.hotkeyCalls.push_back({proc_.Pid(), false, held ? held->first : plat::Modifiers::None,
                               held ? held->second : uint8_t(0), true});
    sys.DropHotKeys(this);
}

void SimHotKey::Pressed() {
    proc_.PostHotKey(id_);
    proc_.ProcessMessages();
}

void SimHotKey::Deliver() {
    auto fn = onHotKey_;
    fn();
}

// ---- named mutexes ----

SimMutex::SimMutex(SimProcess& proc, std::string name, bool valid)
    : proc_(proc), name_(std::move(name)), valid_(valid) {
    if (valid_) existed_ = proc_.System().OpenMutex(name_);
}

SimMutex::~SimMutex() {
    if (valid_) proc_.System().CloseMutex(name_, proc_.Pid());
}

plat::WaitResult SimMutex::Wait(uint32_t) {
    if (!valid_) return plat::WaitResult::Failed;
    return proc_.System().WaitMutex(name_, proc_.Pid()) ? plat::WaitResult::Signaled
                                                       : plat::WaitResult::Timeout;
}

void SimMutex::Release() {
    if (valid_) proc_.System().ReleaseMutex(name_, proc_.Pid());
}

// ---- tray icons ----

SimTray::SimTray(SimProcess& proc, const plat::Picture& icon, plat::TrayEvents events)
    : proc_(proc), picture_(icon), events_(std::move(events)) {
    proc_.AddTray(this);
}

SimTray::~SimTray() { proc_.RemoveTray(this); }

void SimTray::SetIcon(const plat::Picture& icon) {
    picture_ = icon;
    ++changes_;
}

void SimTray::SetMenu(const std::vector<plat::MenuEntry>& entries) {
    ++menuUpdates_;
    menu_ = entries;
    menuPictures_.clear();
    menuPictures_.reserve(entries.size());  // no reallocation: menu_ points into it
    for (auto& e : menu_) {
        if (!e.picture) continue;
        menuPictures_.push_back(*e.picture);
        e.picture = &menuPictures_.back();
    }
}

}  // namespace kes::sim
