// SimPeers.h - timers, hotkey receivers, named mutexes and tray icons of the simulated platform.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sim/SimSystem.h"

namespace kes::sim {

class SimProcess;

class SimTimer final : public plat::TimerPeer {
public:
    SimTimer(SimProcess& proc, std::function<void()> onTick);
    ~SimTimer() override;
    void Start(uint32_t ms) override;
    void Stop() override { running_ = false; }

    uint64_t Id() const { return id_; }
    bool Running() const { return running_; }
    int64_t Due() const { return due_; }
    SimProcess& Process() const { return proc_; }
    // Falls due now: queues its tick and counts the next interval from here.
    void Expire();
    void Deliver();  // a queued tick reaches the program (not once stopped)

private:
    SimProcess& proc_;
    uint64_t id_;
    std::function<void()> onTick_;
    bool running_ = false;
    uint32_t interval_ = 0;
    int64_t due_ = 0;
};

class SimHotKey final : public plat::HotKeyPeer {
public:
    SimHotKey(SimProcess& proc, std::function<void()> onHotKey);
    ~SimHotKey() override;
    bool Register(plat::Modifiers modifiers, uint8_t vk) override;
    void Unregister() override;

    uint64_t Id() const { return id_; }
    SimProcess& Process() const { return proc_; }
    void Pressed();  // the user pressed its combination
    void Deliver();

private:
    SimProcess& proc_;
    uint64_t id_;
    std::function<void()> onHotKey_;
};

class SimMutex final : public plat::MutexPeer {
public:
    // An invalid mutex stands for a creation the system refused.
    SimMutex(SimProcess& proc, std::string name, bool valid);
    ~SimMutex() override;
    bool Valid() const override { return valid_; }
    bool AlreadyExisted() const override { return existed_; }
    plat::WaitResult Wait(uint32_t ms) override;
    void Release() override;

private:
    SimProcess& proc_;
    std::string name_;
    bool valid_;
    bool existed_ = false;
};

class SimTray final : public plat::TrayIconPeer {
public:
    SimTray(SimProcess& proc, const plat::Picture& icon, plat::TrayEvents events);
    ~SimTray() override;
    void SetIcon(const plat::Picture& icon) override;
    void SetMenu(const std::vector<plat::MenuEntry>& entries) override;

    const plat::Picture& Picture() const { return picture_; }
    // The menu as the desktop's tray host would show it: a copy of the last SetMenu, its pictures
    // held by value (null where the entry has none).
    const std::vector<plat::MenuEntry>& Menu() const { return menu_; }
    int MenuUpdates() const { return menuUpdates_; }
    const plat::TrayEvents& Events() const { return events_; }
    int Changes() const { return changes_; }

private:
    SimProcess& proc_;
    plat::Picture picture_;
    plat::TrayEvents events_;
    int changes_ = 0;
    std::vector<plat::MenuEntry> menu_;
    std::vector<plat::Picture> menuPictures_;  // what menu_'s pictures point at
    int menuUpdates_ = 0;
};

}  // namespace kes::sim
