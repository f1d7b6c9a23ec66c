// SimPlatform.h - one program on the simulated desktop: its process, message queue,
// menus, input and output, and the test's hands at its tray icon.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sim/SimCanvas.h"
#include "platform/sim/SimSystem.h"

namespace kes::sim {

// Thrown out of ExitProcess; deliberately not a std::exception, so no handler guard
// swallows it on its way out to the test.
struct ProcessExit {
    int code = 0;
};

class SimTimer;
class SimHotKey;
class SimTray;
class SimWindow;
class SimEdit;
class SimControl;

// The frame of a simulated window: 4 px on every side, and a 19 px title bar on top, at
// 96 DPI; it grows with the monitor's scaling.
plat::FrameInsets SimFrame(const plat::WindowFrame& frame, int dpi = 96);

class SimProcess : public plat::Platform {
public:
    SimProcess(SimSystem& sys, std::string exePath, int pid);
    ~SimProcess() override;

    SimSystem& System() { return sys_; }
    int Pid() const { return pid_; }
    bool Exited() const { return exited_; }
    int ExitCode() const { return exitCode_; }

    // How the program handles its queued messages without waiting; the test sets it
    // (usually to TApplication::ProcessMessages).
    void SetProcessMessages(std::function<void()> fn) { processMessages_ = std::move(fn); }
    // Lets the program handle what is queued; a process end inside is recorded, not thrown.
    void ProcessMessages();

    // ---- the user at this program's windows ----
    // Tray icons currently shown, in creation order.
    int TrayIconCount() const { return int(trays_.size()); }
    const plat::Picture& TrayIcon(int index = 0) const;
    void ClickTray(int index = 0);                // left press and release
    void DoubleClickTray(int index = 0);          // counts as one click
    // Right click; the menu that opens picks the entry with this caption ("" picks none).
    void RightClickTray(const std::string& choose, int index = 0);
    // The tray icon's menu as a desktop that shows it itself has it (the peer's mirror), and a pick
    // there of the entry with this caption; false when the mirror has no such entry.
    const std::vector<plat::MenuEntry>& TrayMenu(int index = 0) const;
    bool PickTrayMenu(const std::string& caption, int index = 0);
    // The entries of the last menu shown.
    const std::vector<plat::MenuEntry>& LastMenu() const { return lastMenu_; }
    std::vector<const plat::Picture*> LastMenuPictures() const { return lastMenuPictures_; }
    int MenusShown() const { return menusShown_; }
    // A power broadcast as the system sends it.
    void PostPowerBroadcast();
    // Another process asks this program (a command-line request), through the queue.
    void PostRequest(plat::Request r);
    // The end of the session: the query, then the end.
    void EndSession();
    // Windows this program made, in creation order.
    std::vector<SimWindow*> Windows() const { return windows_; }
    SimWindow* WindowByCaption(const std::string& caption) const;
    SimWindow* WindowById(uint64_t id) const;
    // The top-level window a window or control handle lies in.
    SimWindow* RootWindow(uint64_t handle) const;
    std::vector<SimEdit*> Edits() const { return edits_; }
    // Native controls, in creation order; the first whose text is this.
    std::vector<SimControl*> Controls() const { return controls_; }
    SimControl* ControlByText(const std::string& text) const;
    // The hint of a control (by its handle), as its tooltip would show it; null: none.
    const std::string* ToolTipOf(uint64_t control) const;
    // The window that is active now (null: none of this program's).
    SimWindow* ActiveWindow() const { return active_; }
    // Tab (or Shift+Tab) pressed where the focus is; without a focused control, in the
    // active window.
    void PressTab(bool backward = false);
    // An arrow key (plat::key::kLeft, kUp, kRight, kDown) pressed and released where the focus is: the
    // focused control takes it (SimControl::Arrow), then the window hears the release.
    void PressArrow(uint8_t vk);

    plat::ProcessPriority processPriority = plat::ProcessPriority::Normal;
    plat::ThreadPriority threadPriority = plat::ThreadPriority::Normal;

    // ---- plat::Platform ----
    std::string ExeName() override { return exePath_; }
    [[noreturn]] void ExitProcess(int code) override;
    void SetPriority(plat::ProcessPriority p, plat::ThreadPriority t) override;
    bool GetMessage(plat::Message& m) override;
    bool PeekMessage(plat::Message& m) override;
    void DispatchMessage(const plat::Message& m) override;
    void PostQuit(int code) override;
    std::unique_ptr<plat::TimerPeer> CreateTimer(std::function<void()> onTick) override;
    std::unique_ptr<plat::HotKeyPeer> CreateHotKeyReceiver(std::function<void()> onHotKey) override;
    std::unique_ptr<plat::MutexPeer> CreateMutex(const std::string& name) override;
    std::unique_ptr<plat::TrayIconPeer> CreateTrayIcon(const plat::Picture& icon,
                                                       plat::TrayEvents events) override;
    std::unique_ptr<plat::WindowPeer> CreateWindow(const plat::WindowDesc& desc,
                                                   plat::WindowEvents events) override;
    std::unique_ptr<plat::EditPeer> CreateEdit(uint64_t parent, const plat::EditDesc& desc,
                                               plat::EditEvents events) override;
    std::unique_ptr<plat::ControlPeer> CreateControl(uint64_t parent, const plat::ControlDesc& desc,
                                                     plat::ControlEvents events) override;
    std::unique_ptr<plat::ToolTipPeer> CreateToolTip(uint64_t control, const std::string& text) override;
    plat::FrameInsets FrameOf(const plat::WindowFrame& frame) override { return SimFrame(frame); }
    plat::FrameInsets FrameAtDpi(const plat::WindowFrame& frame, int dpi) override {
        return SimFrame(frame, dpi);
    }
    int DpiAt(const plat::Rect&) override { return sys_.dpi; }
    int TrackPopupMenu(const std::vector<plat::MenuEntry>& entries, plat::Point at) override;
    plat::Point GetCursorPos() override { return sys_.cursor; }
    void SetCursorPos(plat::Point p) override;
    void InjectKey(uint8_t vk, plat::KeyAction action) override;
    bool ShellOpen(uint64_t owner, const std::string& verb, const std::string& file) override;
    void PlaySound(const std::string& name, plat::SoundMode mode) override;
    std::optional<uint8_t> ACLineStatus() override { return sys_.acLine; }
    std::string SettingsFile(const std::string& fileName) override {
        std::string exe = ExeName();
        return exe.substr(0, exe.find_last_of("\\/") + 1) + fileName;  // beside the exe
    }
    std::string SettingsDefaults(const std::string&) override {
        return sys_.files.Exists(sys_.settingsDefaults) ? sys_.settingsDefaults : "";
    }
    std::string DefaultSaverPath() override { return "C:\\WINDOWS\\System32\\scrnsave.scr"; }
    // A drive-letter path; anything else is replaced by the default.
    bool IsSaverPath(const std::string& text) override { return text.find(":\\") != std::string::npos; }
    std::array<std::string, 2> SaverPresets() override {
        return {"C:\\Windows\\System\\blank screen.scr", "C:\\WINDOWS\\System32\\scrnsave.scr"};
    }
    plat::Point ScreenSize() override { return sys_.screen; }
    std::unique_ptr<plat::OpacityLibraryPeer> LoadOpacityLibrary() override;
    bool IsWindow(uint64_t window) override { return WindowById(window) != nullptr; }
    void SetLayeredStyle(uint64_t window, bool on) override;
    void SetWindowAlpha(uint64_t function, uint64_t window, uint8_t alpha) override;
    void ShowMessage(const std::string& caption, const std::string& text) override;
    void ShowErrorBox(const std::string& caption, const std::string& text) override;
    plat::FileSystem& Files() override { return sys_.files; }
    void SetRequestHandler(std::function<void(plat::Request)> onRequest) override {
        onRequest_ = std::move(onRequest);
    }
    uint64_t WindowFromPoint(plat::Point screen) override;  // SimCanvas.cpp
    uint64_t FocusedWindow() override { return focus_; }
    std::unique_ptr<plat::CanvasPeer> CreateCanvas(uint64_t window, const plat::Rect& area) override;

    // What the program has drawn on a window's or native control's client area.
    SimSurface& Surface(uint64_t window);

    // ---- for the peers of this program ----
    // Queues a user action as a message and lets the program handle it.
    void Post(std::function<void()> action);
    // Queues a timer's tick or a hotkey's press for the peer with this id.
    void PostTick(uint64_t timerId);
    void PostHotKey(uint64_t receiverId);
    void AddTimer(SimTimer* t);
    void RemoveTimer(SimTimer* t);
    // The running timer due first, not later than `until` (ties: the older timer).
    SimTimer* NextDueTimer(int64_t until) const;
    void AddHotKey(SimHotKey* h);
    void RemoveHotKey(SimHotKey* h);
    void AddTray(SimTray* t);
    void RemoveTray(SimTray* t);
    void AddWindow(SimWindow* w);
    void RemoveWindow(SimWindow* w);
    void AddEdit(SimEdit* e);
    void RemoveEdit(SimEdit* e);
    void AddControl(SimControl* c);
    void RemoveControl(SimControl* c);
    void AddToolTip(uint64_t control, const std::string* text) { toolTips_[control] = text; }
    void RemoveToolTip(uint64_t control) { toolTips_.erase(control); }
    // The keyboard focus moves to this window or control (0: nowhere); an edit losing it
    // hears of it at once, as the system tells it inside the call.
    void MoveFocus(uint64_t id);
    // Stacking: a window shown later lies above the others of its layer.
    int64_t NextZ() { return ++nextZ_; }
    // A window became active or stopped being active.
    void Activated(SimWindow* w);
    void Deactivated(SimWindow* w);

private:
    // What a queued message is, in native[0]; the peer's id or the action's in native[1].
    enum Code : uint64_t { kTick = 1, kHotKey, kAction, kQuit, kPower, kPaint };
    void Enqueue(plat::MessageKind kind, Code code, uint64_t id = 0);
    // A modal box was answered: the window active before it is active again.
    void BoxClosed();
    // A paint message for a visible window that needs one, once the queue is empty.
    bool TakePaint(plat::Message& m);
    void Paint(const plat::Message& m);

    SimSystem& sys_;
    std::string exePath_;
    int pid_;
    bool exited_ = false;
    int exitCode_ = 0;
    std::function<void()> processMessages_;
    std::function<void(plat::Request)> onRequest_;
    std::deque<plat::Message> queue_;
    std::map<uint64_t, std::function<void()>> actions_;
    std::map<uint64_t, SimTimer*> timers_;
    std::map<uint64_t, SimHotKey*> hotkeys_;
    std::vector<SimTray*> trays_;
    std::vector<SimWindow*> windows_;
    std::vector<SimEdit*> edits_;
    std::vector<SimControl*> controls_;
    std::map<uint64_t, const std::string*> toolTips_;
    SimWindow* active_ = nullptr;
    uint64_t focus_ = 0;
    std::map<uint64_t, std::unique_ptr<SimSurface>> surfaces_;
    int64_t nextZ_ = 0;
    int boxDepth_ = 0;
    std::vector<plat::MenuEntry> lastMenu_;
    std::vector<const plat::Picture*> lastMenuPictures_;
    std::vector<plat::Picture> lastMenuPictureCopies_;
    std::string pendingMenuChoice_;
    int menusShown_ = 0;
};

}  // namespace kes::sim
