// SimSystem.h - the simulated platform: a deterministic desktop that tests drive.
//
// One SimSystem is the shared world (clock, cursor, mutex names, hotkey table, files,
// logs of what programs did); each SimProcess is one program's view of it and
// implements plat::Platform. Time moves only when a test advances it; due timers fire
// in order, each as a message through the owning program's own loop.
//
// The backend is split by topic as the Windows one is: SimSystem (the world),
// SimPlatform (one program: process, loop, menus, input and output), SimPeers (timers,
// hotkeys, mutexes, tray icons), SimWindow (windows and the edit), SimControls, SimCanvas
// (what is drawn, as pictures) and SimFiles. Including this header gives a test all of them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sim/SimFiles.h"

namespace kes::sim {

struct KeyEvent {
    int pid;
    uint8_t vk;
    plat::KeyAction action;
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};
struct ShellOpenRecord {
    int pid;
    uint64_t owner;
    std::string verb, file;
};
struct SoundRecord {
    int pid;
    std::string name;
    plat::SoundMode mode;
};
struct BoxRecord {
    int pid;
    bool error;
    std::string caption, text;
};

class SimProcess;
class SimHotKey;

class SimSystem {
public:
    SimSystem();
    ~SimSystem();
    SimSystem(const SimSystem&) = delete;
    SimSystem& operator=(const SimSystem&) = delete;

    // A new program instance with this executable path.
    std::unique_ptr<SimProcess> NewProcess(
        const std::string& exePath = "C:\\Program Files\\Kestrune\\Kestrune.exe");

    // Clock
    int64_t Now() const { return now_; }
    // Moves time on, firing every timer that falls due on the way, in order.
    void Advance(int64_t ms);

    // Cursor
    plat::Point cursor{};
    void MoveCursor(plat::Point p) { cursor = p; }

    // Keyboard: a combination the user presses. A registered hotkey takes it.
    // True when some program's hotkey took it.
    bool PressHotKey(plat::Modifiers modifiers, uint8_t vk);
    // Another program holds this combination: registrations of it fail.
    void ReserveHotKey(plat::Modifiers modifiers, uint8_t vk);
    bool HotKeyRegistered(plat::Modifiers modifiers, uint8_t vk) const;
    // A key event a program injects is typed input too: a press with the modifiers it
    // holds down fires a registered hotkey, as on a real desktop.
    void InjectedKey(uint8_t vk, plat::KeyAction action);
    size_t HotKeyCount() const;

    // See-through windows: whether the library loads and has its opacity function, how
    // many peers hold it, and calls of a kept function made while none held it (a fault).
    bool opacityLibraryLoads = true;
    bool opacityFunctionExported = true;
    int opacityLibraryHolders = 0;
    int opacityCallsUnheld = 0;

    // Power
    std::optional<uint8_t> acLine = uint8_t(1);  // nullopt: the query fails

    // Shell: decides whether an open is accepted (default: yes).
    std::function<bool(const std::string& file)> shellResult;

    // Mutexes
    bool failMutexCreation = false;
    // Makes the named mutex owned by nobody's program (waits time out).
    void HoldMutexElsewhere(const std::string& name);
    // The next program to create this name finds it new, yet another thread takes it
    // between the creation and the program's wait (waits time out).
    void HoldMutexOnCreation(const std::string& name) { seizeOnCreation_.push_back(name); }

    // Screen: the primary monitor's size (its corner at 0, 0), the other monitors, and the
    // pixels per inch every monitor has.
    plat::Point screen{1024, 768};
    std::vector<plat::Rect> otherMonitors;
    int dpi = 96;
    // The rectangle around every monitor.
    plat::Rect VirtualScreen() const;

    // Logs
    std::vector<KeyEvent> keys;
    std::vector<ShellOpenRecord> shellOpens;
    std::vector<SoundRecord> sounds;
    std::vector<BoxRecord> boxes;
    std::vector<plat::Point> cursorSets;
    struct HotKeyCall {
        int pid;
        bool registering;  // false: unregister
        plat::Modifiers mods;
        uint8_t vk;
        bool result;
    };
    std::vector<HotKeyCall> hotkeyCalls;

    SimFileSystem files;
    // The system's defaults, read while a program's settings file is missing (empty: none).
    std::string settingsDefaults;

    // ---- for the peers and processes of this world ----
    uint64_t NewId() { return nextId_++; }
    void AddProcess(SimProcess* p) { processes_.push_back(p); }
    void RemoveProcess(SimProcess* p);
    // The hotkey table: a combination belongs to one receiver (or to another program).
    bool ClaimHotKey(plat::Modifiers modifiers, uint8_t vk, SimHotKey* receiver);
    void DropHotKeys(SimHotKey* receiver);
    // The combination a receiver holds, if any.
    std::optional<std::pair<plat::Modifiers, uint8_t>> HotKeyOf(const SimHotKey* receiver) const;
    // Named mutexes: handles open on a name, and the owning process (0 none, -1 elsewhere).
    bool OpenMutex(const std::string& name);  // true: the name existed already
    void CloseMutex(const std::string& name, int pid);
    bool WaitMutex(const std::string& name, int pid);  // false: owned by someone else
    void ReleaseMutex(const std::string& name, int pid);

private:
    struct MutexState {
        int handles = 0;
        int ownerPid = 0;
        int count = 0;
    };
    using HotKeyKey = std::pair<plat::Modifiers, uint8_t>;

    int64_t now_ = 0;
    int nextPid_ = 1;
    uint64_t nextId_ = 1;
    std::vector<SimProcess*> processes_;
    std::map<std::string, MutexState> mutexes_;
    std::vector<std::string> seizeOnCreation_;
    plat::Modifiers injectedHeld_ = plat::Modifiers::None;
    std::map<HotKeyKey, SimHotKey*> hotkeys_;  // null value: reserved elsewhere
};

}  // namespace kes::sim

#include "platform/sim/SimControls.h"
#include "platform/sim/SimPeers.h"
#include "platform/sim/SimPlatform.h"
#include "platform/sim/SimWindow.h"
