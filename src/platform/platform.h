// platform.h - the one narrow interface between the toolkit and the operating system.
//
// Everything here is in the program's own terms: virtual-key codes, colours as
// red + 256*green + 65536*blue, screen points, message ids. A backend (sim, win32,
// later a Linux desktop one) maps them to its system. No system type crosses this line.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kes::plat {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// red + 256*green + 65536*blue; a value with the top bit set names a system colour by
// the index in its low byte (the backend resolves it: 15 is the button face).
using Color = uint32_t;
constexpr Color Rgb(uint8_t r, uint8_t g, uint8_t b) { return r | (g << 8) | (uint32_t(b) << 16); }
// A pixel value that is not drawn (transparent in icons and menu pictures).
constexpr Color kClear = 0xFF000000u;

// A small picture held by value: icons and menu-item pictures.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;  // row-major, top row first; kClear = transparent
    bool Empty() const { return width == 0 || height == 0; }
    Color At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    friend bool operator==(const Picture&, const Picture&) = default;
};

// Left edge of a one-line text in a client area clientWidth pixels wide: alignment 0
// starts it insetX from the left, 1 ends it insetX + 1 short of the right edge, 2 centres
// it (halving toward zero). Every backend draws aligned edits by this rule.
inline int AlignedTextLeft(int alignment, int clientWidth, int textWidth, int insetX) {
    switch (alignment) {
        case 1: return clientWidth - textWidth - insetX - 1;
        case 2: return (clientWidth - textWidth) / 2;
        default: return insetX;
    }
}

// Message ids the program looks at; the numbers are the classic desktop ones.
namespace msg {
constexpr uint32_t kNull = 0x0000;
constexpr uint32_t kPaint = 0x000F;
constexpr uint32_t kQueryEndSession = 0x0011;
constexpr uint32_t kEndSession = 0x0016;
constexpr uint32_t kTimer = 0x0113;
constexpr uint32_t kPowerBroadcast = 0x0218;  // 536
constexpr uint32_t kHotKey = 0x0312;          // 786
constexpr uint32_t kQuit = 0x0012;
constexpr uint32_t kSimCallback = 0x8001;  // sim only: a queued user action
}  // namespace msg

// A message as the loop takes it from the queue. `target` and `native` are opaque.
struct Message {
    uint64_t target = 0;
    uint32_t id = 0;
    uint64_t wparam = 0;
    int64_t lparam = 0;
    uint64_t native = 0;  // backend bookkeeping (time, point); never read above
};

// Key-event flags for InjectKey.
constexpr uint32_t kKeyEventKeyUp = 2;

// Hotkey modifier flags.
constexpr uint32_t kModAlt = 1;
constexpr uint32_t kModControl = 2;
constexpr uint32_t kModShift = 4;

// Results of waiting on a named mutex.
enum class WaitResult { Signaled, Timeout, Abandoned, Failed };

// Sound flags.
constexpr uint32_t kSoundAsync = 1;

// Priority levels for the process and its GUI thread.
enum class ProcessPriority { Normal, Realtime };
enum class ThreadPriority { Normal, TimeCritical };

// ---- peers: system objects owned by toolkit components (RAII: destroy = release) ----

class TimerPeer {
public:
    virtual ~TimerPeer() = default;
    // (Re)starts the countdown with this interval; ms > 0.
    virtual void Start(uint32_t ms) = 0;
    virtual void Stop() = 0;
};

class HotKeyPeer {
public:
    virtual ~HotKeyPeer() = default;
    // Registers the one hotkey of this receiver (id 0). True on success.
    virtual bool Register(uint32_t modifiers, uint8_t vk) = 0;
    virtual void Unregister() = 0;
};

class MutexPeer {
public:
    virtual ~MutexPeer() = default;
    virtual bool Valid() const = 0;          // false: creation failed (null handle)
    virtual bool AlreadyExisted() const = 0;  // the name existed before this creation
    virtual WaitResult Wait(uint32_t ms) = 0;
    virtual void Release() = 0;
};

struct TrayEvents {
    std::function<void(Point)> on_left_click;   // left release after a press on the icon
    std::function<void(Point)> on_right_click;  // right release: open the menu at this point
};

class TrayIconPeer {
public:
    virtual ~TrayIconPeer() = default;  // removes the icon
    virtual void SetIcon(const Picture& icon) = 0;
};

struct MenuEntry {
    std::string caption;
    bool checked = false;
    const Picture* picture = nullptr;  // may be null; valid during the call
};

class CanvasPeer;  // platform/canvas.h

// Keys and buttons held during a mouse event.
namespace held {
constexpr uint32_t kShift = 1;
constexpr uint32_t kCtrl = 2;
constexpr uint32_t kAlt = 4;
constexpr uint32_t kLeft = 8;
constexpr uint32_t kRight = 16;
constexpr uint32_t kMiddle = 32;
}  // namespace held

// Events a top-level window reports.
struct WindowEvents {
    std::function<bool()> on_query_end_session;  // true: agree to end the session
    std::function<void(bool ending)> on_end_session;
    std::function<void()> on_activate;
    std::function<void()> on_deactivate;
    std::function<void(int button, Point client)> on_mouse_up;
    std::function<void(uint8_t vk)> on_key_up;
    std::function<void(Rect outer)> on_bounds_changed;  // moved or sized by the user
    std::function<void()> on_closed_by_user;
    // Buttons 0 left, 1 right, 2 middle; `held` is a set of held:: flags; a press that the
    // system counts as the second of a double click says so.
    std::function<void(int button, Point client, uint32_t held, bool double_click)> on_mouse_down;
    std::function<void(Point client, uint32_t held)> on_mouse_move;
    // This part of the client area must be drawn again (its background is filled already).
    std::function<void(Rect dirty)> on_paint;
    // The mouse capture went elsewhere without the program's asking.
    std::function<void()> on_capture_lost;
};

struct WindowDesc {
    std::string caption;
    Rect bounds;               // outer bounds, screen pixels
    int client_width = 0;      // 0: take the outer bounds as given
    int client_height = 0;
    Color color = 0;
    bool title_bar = true;
    bool sizeable = true;
    bool stay_on_top = false;
    const Picture* icon = nullptr;
};

class WindowPeer {
public:
    virtual ~WindowPeer() = default;
    virtual uint64_t Handle() const = 0;
    virtual void Show() = 0;  // visible and in front
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;
    virtual Rect Bounds() const = 0;
    virtual void SetBounds(const Rect& outer) = 0;
    virtual Point ClientOrigin() const = 0;  // screen coordinates of the client area's corner
    virtual void SetTopmost(bool on) = 0;
    virtual void SetCaption(const std::string& text) = 0;
    virtual void SetColor(Color c) = 0;
    virtual void SetTitleBar(bool on) = 0;
    virtual void SetMaximized(bool on) = 0;
    virtual void Invalidate() = 0;
    // Constant opacity 0..255 with the layered style; nullopt removes the layered style.
    // Returns false where the system has no layered windows.
    virtual bool SetOpacity(std::optional<uint8_t> alpha) = 0;
    // While on, every mouse event goes to this window, wherever the cursor is.
    virtual void SetMouseCapture(bool on) = 0;
};

// A single-line native edit inside a window.
struct EditEvents {
    std::function<void(const std::string& text)> on_user_change;  // the user changed the text
    std::function<bool(uint8_t ch)> on_char;  // a typed character; false drops it
    std::function<void()> on_focus_enter;
    std::function<void()> on_focus_exit;
};

class EditPeer {
public:
    virtual ~EditPeer() = default;
    virtual void SetText(const std::string& text) = 0;  // raises no user change
    virtual std::string Text() const = 0;
    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;
    virtual void SetSel(int start, int length) = 0;
    virtual void SetBounds(const Rect& in_parent) = 0;
    virtual void SetVisible(bool on) = 0;
    virtual void Focus() = 0;
    // 0 left, 1 right, 2 centre: how the text is drawn while the edit has no focus.
    virtual void SetUnfocusedAlignment(int alignment) = 0;
    virtual void Invalidate() = 0;
};

// Native controls other than the edit: static texts, panels, check boxes, radio buttons,
// editable combo boxes, horizontal scroll bars and flat push buttons.
enum class ControlKind { Label, Panel, CheckBox, RadioButton, ComboBox, ScrollBar, Button };

struct FontDesc {
    std::string name = "MS Sans Serif";
    int height = -11;  // negative: character height in pixels
    Color color = 0x80000008;  // window text
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const FontDesc&, const FontDesc&) = default;
};

struct ControlDesc {
    ControlKind kind = ControlKind::Label;
    Rect bounds;       // in the parent's client area
    std::string text;  // caption; the combo box's edit text
    FontDesc font;
    Color color = 0x8000000F;  // background
    bool visible = true;
    bool enabled = true;
    bool checked = false;                 // check box, radio button
    std::vector<std::string> items;       // combo box
    int min = 0, max = 100, position = 0;  // scroll bar
    bool flat = false;                    // button
    int bevel = 0;                        // panel: 0 none, 1 lowered, 2 raised
};

// What the user did to a control. Changes made through the peer raise none of these.
struct ControlEvents {
    std::function<void()> on_click;                           // check box, radio button, button
    std::function<void(const std::string& text)> on_user_text;  // combo box: typed
    std::function<void(int index)> on_user_select;            // combo box: picked from the list
    std::function<void(int position)> on_user_scroll;         // scroll bar: moved
    std::function<void(int button, Point client)> on_mouse_up;  // panel, label
};

class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual uint64_t Handle() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetChecked(bool on) = 0;
    virtual void SetItems(const std::vector<std::string>& items) = 0;
    virtual void SetScroll(int min, int max, int position) = 0;
    virtual void SetBounds(const Rect& in_parent) = 0;
    virtual void SetVisible(bool on) = 0;
    virtual void SetEnabled(bool on) = 0;
    virtual void SetColor(Color background) = 0;
    virtual void SetFont(const FontDesc& font) = 0;
    virtual void Focus() = 0;
};

// Files, for the settings file. Paths are the system's own.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // nullopt: missing or unreadable.
    virtual std::optional<std::string> ReadFile(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // Writes the whole content beside the target, then replaces the target with it in one
    // step, so a reader sees the old file or the new one, never a half-written one.
    // False (and the old file untouched) when the system refuses.
    virtual bool ReplaceFile(const std::string& path, const std::string& content) = 0;
};

// ---- the platform ----

class Platform {
public:
    virtual ~Platform() = default;

    // Process
    virtual std::string ExeName() = 0;  // full path of the running executable
    [[noreturn]] virtual void ExitProcess(int code) = 0;
    virtual void SetPriority(ProcessPriority p, ThreadPriority t) = 0;

    // Message queue and loop
    virtual bool GetMessage(Message& m) = 0;   // waits; false when the quit request is taken
    virtual bool PeekMessage(Message& m) = 0;  // false when the queue is empty
    virtual void DispatchMessage(const Message& m) = 0;
    virtual void PostQuit(int code) = 0;

    // Peers
    virtual std::unique_ptr<TimerPeer> CreateTimer(std::function<void()> on_tick) = 0;
    virtual std::unique_ptr<HotKeyPeer> CreateHotKeyReceiver(std::function<void()> on_hotkey) = 0;
    virtual std::unique_ptr<MutexPeer> CreateMutex(const std::string& name) = 0;
    virtual std::unique_ptr<TrayIconPeer> CreateTrayIcon(const Picture& icon, TrayEvents events) = 0;
    virtual std::unique_ptr<WindowPeer> CreateWindow(const WindowDesc& desc, WindowEvents events) = 0;
    virtual std::unique_ptr<EditPeer> CreateEdit(WindowPeer& parent, const Rect& bounds,
                                                 EditEvents events) = 0;
    // A native control inside a window or a panel, given by its Handle().
    virtual std::unique_ptr<ControlPeer> CreateControl(uint64_t parent, const ControlDesc& desc,
                                                       ControlEvents events) = 0;

    // A modal popup menu at a screen point; the chosen entry's index, or -1.
    virtual int TrackPopupMenu(const std::vector<MenuEntry>& entries, Point at) = 0;

    // Input and output
    virtual Point GetCursorPos() = 0;
    virtual void SetCursorPos(Point p) = 0;
    virtual void InjectKey(uint8_t vk, uint32_t flags) = 0;
    // Opens a file through the shell; the shell's result code (> 32 is success).
    virtual intptr_t ShellOpen(uint64_t owner, const std::string& verb, const std::string& file,
                               int show) = 0;
    virtual void PlaySound(const std::string& name, uint32_t flags) = 0;
    // The mains line status: 0 offline, 1 online, 255 unknown; nullopt when the query fails.
    virtual std::optional<uint8_t> ACLineStatus() = 0;
    virtual Point ScreenSize() = 0;
    // The window or native control under a screen point (0: none of this program's).
    virtual uint64_t WindowFromPoint(Point screen) = 0;
    // Draws at once on the client area of a window or native control, inside `area`.
    virtual std::unique_ptr<CanvasPeer> CreateCanvas(uint64_t window, const Rect& area) = 0;

    // Modal boxes
    virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
    virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;

    virtual FileSystem& Files() = 0;
};

}  // namespace kes::plat
