// SimSystem.cpp - the simulated world: clock, hotkey table, named mutexes.
#include "platform/sim/SimSystem.h"

#include <algorithm>

namespace kes::sim {

SimSystem::SimSystem() = default;
SimSystem::~SimSystem() = default;

std::unique_ptr<SimProcess> SimSystem::NewProcess(const std::string& exePath) {
    return std::make_unique<SimProcess>(*this, exePath, nextPid_++);
}

void SimSystem::RemoveProcess(SimProcess* p) {
    processes_.erase(std::remove(processes_.begin(), processes_.end(), p), processes_.end());
}

void SimSystem::Advance(int64_t ms) {
    const int64_t target = now_ + ms;
    for (;;) {
        SimTimer* next = nullptr;
        for (SimProcess* p : processes_) {
            if (p->Exited()) continue;
            SimTimer* t = p->NextDueTimer(target);
            if (t && (!next || t->Due() < next->Due() || (t->Due() == next->Due() && t->Id() < next->Id())))
                next = t;
        }
        if (!next) break;
        now_ = next->Due();
        SimProcess& proc = next->Process();
        next->Expire();
        proc.ProcessMessages();
    }
    now_ = target;
}

// ---- hotkeys ----

bool SimSystem::PressHotKey(plat::Modifiers modifiers, uint8_t vk) {
    auto it = hotkeys_.find({modifiers, vk});
    if (it == hotkeys_.end() || !it->second) return false;
    it->second->Pressed();
    return true;
}

void SimSystem::ReserveHotKey(plat::Modifiers modifiers, uint8_t vk) { hotkeys_[{modifiers, vk}] = nullptr; }

bool SimSystem::HotKeyRegistered(plat::Modifiers modifiers, uint8_t vk) const {
    auto it = hotkeys_.find({modifiers, vk});
    return it != hotkeys_.end() && it->second;
}

void SimSystem::InjectedKey(uint8_t vk, plat::KeyAction action) {
    plat::Modifiers mod = plat::Modifiers::None;
    using namespace plat::key;
    switch (vk) {
        case kShift: case kLeftShift: case kRightShift: mod = plat::Modifiers::Shift; break;
        case kCtrl: case kLeftCtrl: case kRightCtrl: mod = plat::Modifiers::Ctrl; break;
        case kAlt: case kLeftAlt: case kRightAlt: mod = plat::Modifiers::Alt; break;
        default: break;
    }
    const bool press = action == plat::KeyAction::Press;
    if (mod != plat::Modifiers::None) {
        injectedHeld_ = press ? injectedHeld_ | mod : plat::Without(injectedHeld_, mod);
        return;
    }
    if (!press) return;
    auto it = hotkeys_.find({injectedHeld_, vk});
    // Queued only: the injecting program is inside a handler and sees it after that returns.
    if (it != hotkeys_.end() && it->second) it->second->Process().PostHotKey(it->second->Id());
}

size_t SimSystem::HotKeyCount() const { return hotkeys_.size(); }

bool SimSystem::ClaimHotKey(plat::Modifiers modifiers, uint8_t vk, SimHotKey* receiver) {
    if (hotkeys_.count({modifiers, vk})) return false;
    DropHotKeys(receiver);
    hotkeys_[{modifiers, vk}] = receiver;
    return true;
}

void SimSystem::DropHotKeys(SimHotKey* receiver) {
    std::erase_if(hotkeys_, [receiver](const auto& entry) { return entry.second == receiver; });
}

std::optional<std::pair<plat::Modifiers, uint8_t>> SimSystem::HotKeyOf(const SimHotKey* receiver) const {
    for (const auto& [key, holder] : hotkeys_)
        if (holder == receiver) return key;
    return std::nullopt;
}

// ---- mutexes ----

void SimSystem::HoldMutexElsewhere(const std::string& name) {
    auto& m = mutexes_[name];
    ++m.handles;
    m.ownerPid = -1;
    m.count = 1;
}

bool SimSystem::OpenMutex(const std::string& name) {
    MutexState& m = mutexes_[name];
    const bool existed = m.handles++ > 0;
    auto seize = std::find(seizeOnCreation_.begin(), seizeOnCreation_.end(), name);
    if (!existed && seize != seizeOnCreation_.end()) {
        seizeOnCreation_.erase(seize);
        ++m.handles;  // the other thread's handle
        m.ownerPid = -1;
        m.count = 1;
    }
    return existed;
}

void SimSystem::CloseMutex(const std::string& name, int pid) {
    auto it = mutexes_.find(name);
    if (it == mutexes_.end()) return;
    MutexState& m = it->second;
    if (m.ownerPid == pid) {  // abandoned
        m.ownerPid = 0;
        m.count = 0;
    }
    if (--m.handles <= 0) mutexes_.erase(it);
}

bool SimSystem::WaitMutex(const std::string& name, int pid) {
    MutexState& m = mutexes_[name];
    if (m.ownerPid != 0 && m.ownerPid != pid) return false;
    m.ownerPid = pid;
    ++m.count;
    return true;
}

void SimSystem::ReleaseMutex(const std::string& name, int pid) {
    MutexState& m = mutexes_[name];
    if (m.ownerPid == pid && --m.count <= 0) {
        m.ownerPid = 0;
        m.count = 0;
    }
}

plat::Rect SimSystem::VirtualScreen() const {
    plat::Rect r{0, 0, screen.x, screen.y};
    for (const plat::Rect& m : otherMonitors) {
        r.left = std::min(r.left, m.left), r.top = std::min(r.top, m.top);
        r.right = std::max(r.right, m.right), r.bottom = std::max(r.bottom, m.bottom);
    }
    return r;
}

}  // namespace kes::sim
