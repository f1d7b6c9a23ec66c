// SimSystem.h - the simulated platform: a deterministic desktop that tests drive.
//
// One SimSystem is the shared world (clock, cursor, mutex names, hotkey table, files,
// logs of what programs did); each SimProcess is one program's view of it and
// implements plat::Platform. Time moves only when a test advances it; due timers fire
// in order, each as a message through the owning program's own loop.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sim/SimCanvas.h"
#include "platform/sim/SimFileSystem.h"

namespace kes::sim {

// Thrown out of ExitProcess; deliberately not a std::exception, so no handler guard
// swallows it on its way out to the test.
struct ProcessExit {
    int code = 0;
};

struct KeyEvent {
    int pid;
    uint8_t vk;
    uint32_t flags;
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};
struct ShellOpenRecord {
    int pid;
    uint64_t owner;
    std::string verb, file;
    int show;
};
struct SoundRecord {
    int pid;
    std::string name;
    uint32_t flags;
};
struct BoxRecord {
    int pid;
    bool error;
    std::string caption, text;
};

class SimProcess;
class SimWindow;
class SimEdit;
class SimControl;

class SimSystem {
public:
    SimSystem();
    ~SimSystem();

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
    bool PressHotKey(uint32_t modifiers, uint8_t vk);
    // Another program holds this combination: registrations of it fail.
    void ReserveHotKey(uint32_t modifiers, uint8_t vk);
    bool HotKeyRegistered(uint32_t modifiers, uint8_t vk) const;
    size_t HotKeyCount() const { return hotkeys_.size(); }

    // Power
    std::optional<uint8_t> acLine = uint8_t(1);  // nullopt: the query fails

    // Shell: decides the result code of an open (default: success, 42).
    std::function<intptr_t(const std::string& file)> shellResult;

    // Mutexes
    bool failMutexCreation = false;
    // Makes the named mutex owned by nobody's program (waits time out).
    void HoldMutexElsewhere(const std::string& name);
    // The next program to create this name finds it new, yet another thread takes it
    // between the creation and the program's wait (waits time out).
    void HoldMutexOnCreation(const std::string& name) { seizeOnCreation_.push_back(name); }

    // Screen
    plat::Point screen{1024, 768};

    // Logs
    std::vector<KeyEvent> keys;
    std::vector<ShellOpenRecord> shellOpens;
    std::vector<SoundRecord> sounds;
    std::vector<BoxRecord> boxes;
    std::vector<plat::Point> cursorSets;
    struct HotKeyCall {
        int pid;
        bool registering;  // false: unregister
        uint32_t mods;
        uint8_t vk;
        bool result;
    };
    std::vector<HotKeyCall> hotkeyCalls;

    SimFileSystem files;

private:
    friend class SimProcess;
    friend class SimHotKey;
    friend class SimMutex;
    friend class SimTimer;

    struct MutexState {
        int handles = 0;
        int ownerPid = 0;  // 0 free, -1 held elsewhere
        int count = 0;
    };
    struct HotKeyKey {
        uint32_t mods;
        uint8_t vk;
        bool operator<(const HotKeyKey& o) const {
            return mods != o.mods ? mods < o.mods : vk < o.vk;
        }
    };

    int64_t now_ = 0;
    int nextPid_ = 1;
    uint64_t nextId_ = 1;
    std::vector<SimProcess*> processes_;
    std::map<std::string, MutexState> mutexes_;
    std::vector<std::string> seizeOnCreation_;
    std::map<HotKeyKey, class SimHotKey*> hotkeys_;  // null value: reserved elsewhere
};

class SimProcess : public plat::Platform {
public:
    SimProcess(SimSystem& sys, std::string exePath, int pid);
    ~SimProcess() override;

    SimSystem& System() { return sys_; }
    int Pid() const { return pid_; }
    bool Exited() const { return exited_; }
    int ExitCode() const { return exitCode_; }

    // The program's way of handling queued messages without waiting; the test sets it.
    void SetPump(std::function<void()> pump) { pump_ = std::move(pump); }
    // Runs the pump; a process end inside it is recorded, not thrown on.
    void RunPump();

    // ---- the user at this program's windows ----
    // Tray icons currently shown, in creation order.
    int TrayIconCount() const;
    const plat::Picture& TrayIcon(int index = 0) const;
    void ClickTray(int index = 0);                // left press and release
    void DoubleClickTray(int index = 0);          // counts as one click
    // Right click; the menu that opens picks the entry with this caption ("" picks none).
    void RightClickTray(const std::string& choose, int index = 0);
    // The entries of the last menu shown.
    const std::vector<plat::MenuEntry>& LastMenu() const { return lastMenu_; }
    std::vector<const plat::Picture*> LastMenuPictures() const { return lastMenuPictures_; }
    int MenusShown() const { return menusShown_; }
    // A power broadcast as the system sends it.
    void PostPowerBroadcast();
    // The end of the session: the query, then the end.
    void EndSession();
    // Windows this program made, in creation order.
    std::vector<SimWindow*> Windows() const;
    SimWindow* WindowByCaption(const std::string& caption) const;
    std::vector<SimEdit*> Edits() const;
    // Native controls, in creation order; the first whose text is this.
    std::vector<SimControl*> Controls() const { return controls_; }
    SimControl* ControlByText(const std::string& text) const;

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
    std::unique_ptr<plat::TimerPeer> CreateTimer(std::function<void()> on_tick) override;
    std::unique_ptr<plat::HotKeyPeer> CreateHotKeyReceiver(std::function<void()> on_hotkey) override;
    std::unique_ptr<plat::MutexPeer> CreateMutex(const std::string& name) override;
    std::unique_ptr<plat::TrayIconPeer> CreateTrayIcon(const plat::Picture& icon,
                                                       plat::TrayEvents events) override;
    std::unique_ptr<plat::WindowPeer> CreateWindow(const plat::WindowDesc& desc,
                                                   plat::WindowEvents events) override;
    std::unique_ptr<plat::EditPeer> CreateEdit(plat::WindowPeer& parent, const plat::Rect& bounds,
                                               plat::EditEvents events) override;
    std::unique_ptr<plat::ControlPeer> CreateControl(uint64_t parent, const plat::ControlDesc& desc,
                                                     plat::ControlEvents events) override;
    int TrackPopupMenu(const std::vector<plat::MenuEntry>& entries, plat::Point at) override;
    plat::Point GetCursorPos() override { return sys_.cursor; }
    void SetCursorPos(plat::Point p) override;
    void InjectKey(uint8_t vk, uint32_t flags) override;
    intptr_t ShellOpen(uint64_t owner, const std::string& verb, const std::string& file,
                       int show) override;
    void PlaySound(const std::string& name, uint32_t flags) override;
    std::optional<uint8_t> ACLineStatus() override { return sys_.acLine; }
    plat::Point ScreenSize() override { return sys_.screen; }
    void ShowMessage(const std::string& caption, const std::string& text) override;
    void ShowErrorBox(const std::string& caption, const std::string& text) override;
    plat::FileSystem& Files() override { return sys_.files; }
    uint64_t WindowFromPoint(plat::Point screen) override;
    std::unique_ptr<plat::CanvasPeer> CreateCanvas(uint64_t window, const plat::Rect& area) override;

    // What the program has drawn on a window's or native control's client area.
    SimSurface& Surface(uint64_t window);

    // A paint message for a visible window that needs one; false when none does.
    bool TakePaint(plat::Message& m);
    void Paint(uint64_t window);

    // Queues a user action as a message and lets the program handle it.
    void Post(std::function<void()> action);
    void PostMessage(uint32_t id, uint64_t target, uint64_t wparam = 0, int64_t lparam = 0);

private:
    friend class SimSystem;
    friend class SimTimer;
    friend class SimHotKey;
    friend class SimTray;
    friend class SimWindow;
    friend class SimEdit;
    friend class SimMutex;
    friend class SimControl;

    SimSystem& sys_;
    std::string exePath_;
    int pid_;
    bool exited_ = false;
    int exitCode_ = 0;
    std::function<void()> pump_;
    std::deque<plat::Message> queue_;
    std::map<uint64_t, std::function<void()>> actions_;
    std::map<uint64_t, class SimTimer*> timers_;
    std::map<uint64_t, class SimHotKey*> hotkeyPeers_;
    std::vector<class SimTray*> trays_;
    std::vector<SimWindow*> windows_;
    std::vector<SimEdit*> edits_;
    std::vector<SimControl*> controls_;
    std::vector<plat::MenuEntry> lastMenu_;
    std::vector<const plat::Picture*> lastMenuPictures_;
    std::vector<plat::Picture> lastMenuPictureCopies_;
    std::string pendingMenuChoice_;
    int menusShown_ = 0;
    std::map<uint64_t, std::unique_ptr<SimSurface>> surfaces_;
    int64_t nextZ_ = 0;
};

class SimWindow : public plat::WindowPeer {
public:
    SimWindow(SimProcess& proc, const plat::WindowDesc& desc, plat::WindowEvents events, uint64_t id);
    ~SimWindow() override;

    uint64_t Handle() const override { return id_; }
    void Show() override;
    void Hide() override;
    bool Visible() const override { return visible_; }
    plat::Rect Bounds() const override { return bounds_; }
    void SetBounds(const plat::Rect& r) override { bounds_ = r; }
    plat::Point ClientOrigin() const override;
    void SetTopmost(bool on) override { topmost_ = on; }
    void SetCaption(const std::string& t) override { caption_ = t; }
    void SetColor(plat::Color c) override { color_ = c; }
    void SetTitleBar(bool on) override { titleBar_ = on; }
    void SetMaximized(bool on) override { maximized_ = on; }
    void Invalidate() override { ++paints_, dirty_ = true; }
    bool SetOpacity(std::optional<uint8_t> alpha) override;
    void SetMouseCapture(bool on) override { captured_ = on; }

    // The user's actions on this window. Mouse actions happen where the cursor is: they
    // move it to the point first.
    void MouseDown(int button, plat::Point client, bool doubleClick = false, uint32_t held = 0);
    void MouseMove(plat::Point client, uint32_t held = 0);
    void MouseUp(int button, plat::Point client);
    void KeyUp(uint8_t vk);
    void MoveByUser(const plat::Rect& r);

    bool topmost() const { return topmost_; }
    std::string caption() const { return caption_; }
    plat::Color color() const { return color_; }
    bool titleBar() const { return titleBar_; }
    bool maximized() const { return maximized_; }
    std::optional<uint8_t> opacity() const { return opacity_; }
    bool layeredSupported = true;
    const plat::WindowEvents& events() const { return events_; }
    bool captured() const { return captured_; }
    plat::Point ClientSize() const;
    // Shown later than the other, or topmost while the other is not.
    bool ZAbove(const SimWindow& other) const;

private:
    friend class SimProcess;
    SimProcess& proc_;
    plat::WindowEvents events_;
    uint64_t id_;
    bool visible_ = false;
    plat::Rect bounds_;
    bool topmost_;
    std::string caption_;
    plat::Color color_;
    bool titleBar_;
    bool maximized_ = false;
    std::optional<uint8_t> opacity_;
    int paints_ = 0;
    bool dirty_ = false;  // a paint message is due
    bool captured_ = false;
    int64_t z_ = 0;
};

// A native single-line edit as the user sees it: typing goes through the program's
// character filter; pasting does not.
class SimEdit : public plat::EditPeer {
public:
    SimEdit(SimProcess& proc, SimWindow* parent, const plat::Rect& bounds, plat::EditEvents events);
    ~SimEdit() override;

    void SetText(const std::string& text) override;
    std::string Text() const override { return text_; }
    int SelStart() const override { return selStart_; }
    int SelLength() const override { return selLength_; }
    void SetSel(int start, int length) override;
    void SetBounds(const plat::Rect& r) override { bounds_ = r; }
    void SetVisible(bool on) override { visible_ = on; }
    void Focus() override;
    void SetUnfocusedAlignment(int a) override { alignment_ = a; }
    void Invalidate() override { ++paints_; }

    // The user: each character typed at the caret (8 is backspace), a paste, a click
    // that puts the caret somewhere, the focus leaving.
    void Type(const std::string& chars);
    void Paste(const std::string& text);
    void PlaceCaret(int pos);
    void Blur();

    bool focused() const { return focused_; }
    int alignment() const { return alignment_; }
    int paints() const { return paints_; }
    plat::Rect bounds() const { return bounds_; }
    SimWindow* parent() const { return parent_; }

private:
    void ReplaceSelection(const std::string& with);

    SimProcess& proc_;
    SimWindow* parent_;
    plat::Rect bounds_;
    plat::EditEvents events_;
    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
    bool visible_ = true;
    bool focused_ = false;
    int alignment_ = 0;
    int paints_ = 0;
};

// A native control as the user sees it: its state mirrors what the program set; the
// user's actions arrive as messages.
class SimControl : public plat::ControlPeer {
public:
    SimControl(SimProcess& proc, uint64_t id, uint64_t parent, const plat::ControlDesc& desc,
               plat::ControlEvents events);
    ~SimControl() override;

    uint64_t Handle() const override { return id_; }
    void SetText(const std::string& t) override { desc_.text = t; }
    void SetChecked(bool on) override { desc_.checked = on; }
    void SetItems(const std::vector<std::string>& items) override { desc_.items = items; }
    void SetScroll(int min, int max, int position) override;
    void SetBounds(const plat::Rect& r) override { desc_.bounds = r; }
    void SetVisible(bool on) override { desc_.visible = on; }
    void SetEnabled(bool on) override { desc_.enabled = on; }
    void SetColor(plat::Color c) override { desc_.color = c; }
    void SetFont(const plat::FontDesc& f) override { desc_.font = f; }
    void Focus() override { focused_ = true; }

    // The user.
    void Click();
    void TypeText(const std::string& wholeText);  // the combo box's edit now holds this
    void Select(int index);
    void Scroll(int position);
    void MouseUp(int button, plat::Point client);

    const plat::ControlDesc& state() const { return desc_; }
    uint64_t parent() const { return parent_; }
    bool focused() const { return focused_; }

private:
    SimProcess& proc_;
    uint64_t id_;
    uint64_t parent_;
    plat::ControlDesc desc_;
    plat::ControlEvents events_;
    bool focused_ = false;
};

}  // namespace kes::sim
