// platform.h - the one narrow interface between the toolkit and the operating system.
//
// Everything here is in the program's own terms: key codes, modifier sets, colours as
// red + 256*green + 65536*blue, screen points, kinds of message. A backend (sim, win32,
// linux) translates between these and its system in one place per idea; no system type or
// constant crosses this line. A few calls keep the names and values of the Windows calls the
// program was designed around (ACLineStatus, IsWindow, the opacity function looked up in a
// library), on purpose: the program's code reads as its design does.
//
// What a backend must do, in short:
// - Run one message queue on the GUI thread. GetMessage/PeekMessage hand the program one
//   message at a time; the program may look at its kind, then gives it back to
//   DispatchMessage, which delivers it to the peer it belongs to.
// - Post, never call directly: timer ticks (TimerPeer), hotkey presses (HotKeyPeer), tray
//   clicks and picks in a menu the desktop shows for the tray icon (TrayEvents), a change of
//   the power supply (a message of kind PowerChange, which the program's hook
//   sees before dispatch), the quit request after PostQuit (kind Quit), and a window's
//   need to be painted.
// - Call a peer's events only while the program is inside GetMessage, PeekMessage,
//   DispatchMessage or a modal call (TrackPopupMenu, ShowMessage, ShowErrorBox), and
//   never on another thread. An event handler may destroy the peer that called it.
// - Report the end of the session to every top-level window: first the query (any window
//   may refuse), then the end; the process may be ended soon after the last handler returns.
// - Own every system object through a peer: destroying the peer releases it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
// the index in its low byte (the backend resolves it).
using Color = uint32_t;
constexpr Color Rgb(uint8_t r, uint8_t g, uint8_t b) { return r | (g << 8) | (uint32_t(b) << 16); }

// The system colours by their classic indexes (the numbers settings files hold); a backend
// maps each onto its own palette.
enum class SysColor : uint8_t {
    ScrollBar = 0,
    Background = 1,
    ActiveCaption = 2,
    InactiveCaption = 3,
    Menu = 4,
    Window = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    CaptionText = 9,
    ActiveBorder = 10,
    InactiveBorder = 11,
    AppWorkSpace = 12,
    Highlight = 13,
    HighlightText = 14,
    BtnFace = 15,
    BtnShadow = 16,
    GrayText = 17,
    BtnText = 18,
    InactiveCaptionText = 19,
    BtnHighlight = 20,
    DkShadow3D = 21,
    Light3D = 22,
    InfoText = 23,
    InfoBk = 24,
};
constexpr Color kSystemColorBit = 0x80000000u;
constexpr Color SystemColor(SysColor c) { return kSystemColorBit | uint8_t(c); }
constexpr bool IsSystemColor(Color c) { return (c & kSystemColorBit) != 0; }
// The index a system colour value names (any low byte, also one with no name above).
constexpr SysColor SystemColorOf(Color c) { return SysColor(c & 0xFF); }

// A pixel value that is not drawn (transparent in icons and menu pictures).
constexpr Color kClear = 0xFF000000u;

// A small picture held by value: icons and menu-item pictures.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;  // row-major, top row first; kClear = transparent
    std::vector<Picture> sizes;  // the same picture drawn larger, smallest first (pixels.h picks)
    bool Empty() const { return width == 0 || height == 0; }
    Color At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    friend bool operator==(const Picture&, const Picture&) = default;
};

// ---- the program's key vocabulary ----

// Key codes are the classic PC virtual-key numbers (letters and digits are their capital
// ASCII codes, 'A' and '7'); a backend maps its own key events onto them. These are the
// ones the program names.
namespace key {
constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kTab = 0x09;
constexpr uint8_t kReturn = 0x0D;
constexpr uint8_t kShift = 0x10;
constexpr uint8_t kCtrl = 0x11;
constexpr uint8_t kAlt = 0x12;
constexpr uint8_t kPause = 0x13;
constexpr uint8_t kEscape = 0x1B;
constexpr uint8_t kSpace = 0x20;
constexpr uint8_t kPageUp = 0x21;
constexpr uint8_t kPageDown = 0x22;
constexpr uint8_t kEnd = 0x23;
constexpr uint8_t kHome = 0x24;
constexpr uint8_t kLeft = 0x25;
constexpr uint8_t kUp = 0x26;
constexpr uint8_t kRight = 0x27;
constexpr uint8_t kDown = 0x28;
constexpr uint8_t kInsert = 0x2D;
constexpr uint8_t kDelete = 0x2E;
// The keypad's digits run from kNumpad0 to kNumpad9.
constexpr uint8_t kNumpad0 = 0x60;
constexpr uint8_t kNumpad9 = 0x69;
constexpr uint8_t kMultiply = 0x6A;
constexpr uint8_t kAdd = 0x6B;
constexpr uint8_t kSubtract = 0x6D;
constexpr uint8_t kDecimal = 0x6E;
constexpr uint8_t kDivide = 0x6F;
// The function keys run from kF1 to kF24.
constexpr uint8_t kF1 = 0x70;
constexpr uint8_t kF24 = 0x87;
constexpr uint8_t F(int n) { return uint8_t(kF1 + n - 1); }  // F(4) is F4
constexpr uint8_t kScrollLock = 0x91;
// The left and right keys of each modifier, as a keyboard hook sees them.
constexpr uint8_t kLeftShift = 0xA0;
constexpr uint8_t kRightShift = 0xA1;
constexpr uint8_t kLeftCtrl = 0xA2;
constexpr uint8_t kRightCtrl = 0xA3;
constexpr uint8_t kLeftAlt = 0xA4;
constexpr uint8_t kRightAlt = 0xA5;
// Punctuation, named after the US layout's keys.
constexpr uint8_t kSemicolon = 0xBA;
constexpr uint8_t kEquals = 0xBB;
constexpr uint8_t kComma = 0xBC;
constexpr uint8_t kMinus = 0xBD;
constexpr uint8_t kPeriod = 0xBE;
constexpr uint8_t kSlash = 0xBF;
constexpr uint8_t kBackquote = 0xC0;
constexpr uint8_t kLeftBracket = 0xDB;
constexpr uint8_t kBackslash = 0xDC;
constexpr uint8_t kRightBracket = 0xDD;
constexpr uint8_t kQuote = 0xDE;
}  // namespace key

enum class KeyAction : uint8_t { Press, Release };

// A set of modifier keys held with a hotkey, and of the keys and mouse buttons held during
// a mouse event.
enum class Modifiers : uint8_t { None = 0, Shift = 1, Ctrl = 2, Alt = 4, Left = 8, Right = 16, Middle = 32 };
constexpr Modifiers operator|(Modifiers a, Modifiers b) { return Modifiers(uint8_t(a) | uint8_t(b)); }
constexpr Modifiers& operator|=(Modifiers& a, Modifiers b) { return a = a | b; }
constexpr bool Has(Modifiers set, Modifiers m) { return (uint8_t(set) & uint8_t(m)) == uint8_t(m); }
// The set without m.
constexpr Modifiers Without(Modifiers set, Modifiers m) { return Modifiers(uint8_t(set) & ~uint8_t(m)); }

// How a sound is played: Async returns at once and a later sound replaces it.
enum class SoundMode : uint8_t { Async };

// Left edge of a one-line text in a client area clientWidth pixels wide: Left starts it
// insetX from the left, Right ends it insetX + 1 short of the right edge, Center centres
// it (halving toward zero). Every backend draws aligned edits by this rule.
enum class TextAlign : uint8_t { Left, Right, Center };
inline int AlignedTextLeft(TextAlign align, int clientWidth, int textWidth, int insetX) {
    switch (align) {
        case TextAlign::Right: return clientWidth - textWidth - insetX - 1;
        case TextAlign::Center: return (clientWidth - textWidth) / 2;
        default: return insetX;
    }
}

// ---- messages ----

// What the program may learn of a queued message before it is dispatched.
enum class MessageKind : uint8_t {
    Other,        // anything else: dispatch it
    Quit,         // the quit request posted by PostQuit; the loop ends
    PowerChange,  // the power supply changed; ACLineStatus tells how it is now
};

struct Message {
    MessageKind kind = MessageKind::Other;
    // The backend's own record of the message, handed back to DispatchMessage untouched.
    std::array<uint64_t, 5> native{};
};

// Results of waiting on a named mutex.
enum class WaitResult { Signaled, Timeout, Abandoned, Failed };

// What another process may ask of the running program (on Linux, the command line handed to the
// instance already running): each is what a tray menu item or the activation hotkey does.
enum class Request : uint8_t { Prefs, Standby, LockOut, Quit, SaverNow };

// Priority levels for the process and its GUI thread.
enum class ProcessPriority { Normal, Realtime };
enum class ThreadPriority { Normal, TimeCritical };

// ---- peers: system objects owned by toolkit components (destroying one releases it) ----

class TimerPeer {
public:
    virtual ~TimerPeer() = default;
    // (Re)starts the countdown with this interval (ms > 0); each expiry posts one tick,
    // and a stopped timer delivers no tick still queued.
    virtual void Start(uint32_t ms) = 0;
    virtual void Stop() = 0;
};

class HotKeyPeer {
public:
    virtual ~HotKeyPeer() = default;
    // Makes this combination, pressed anywhere, post a press to this receiver; gives up the
    // receiver's previous one. False when the system refuses (another program holds it).
    virtual bool Register(Modifiers modifiers, uint8_t key) = 0;
    virtual void Unregister() = 0;
};

class MutexPeer {
public:
    virtual ~MutexPeer() = default;
    virtual bool Valid() const = 0;          // false: creation failed
    virtual bool AlreadyExisted() const = 0;  // the name existed before this creation
    virtual WaitResult Wait(uint32_t ms) = 0;
    virtual void Release() = 0;
};

struct TrayEvents {
    std::function<void(Point)> onLeftClick;   // left release after a press on the icon;
                                              // a double click reports one click
    std::function<void(Point)> onRightClick;  // right release: open the menu at this point
    // An entry of the menu last given to SetMenu was picked where the desktop shows that menu
    // itself: its index in that list. Posted through the queue like the clicks; a desktop that
    // shows the menu so opens it without an onRightClick.
    std::function<void(int index)> onMenuPick;
};

struct MenuEntry {
    std::string caption;  // "-" is a separator
    bool checked = false;
    const Picture* picture = nullptr;  // may be null; valid during the call
    bool enabled = true;               // shown greyed and not pickable when false
    // One of the few entries a user needs even where no menu can be shown (the settings, the
    // way out); a desktop without a notification area offers these another way.
    bool essential = false;
};

class TrayIconPeer {
public:
    virtual ~TrayIconPeer() = default;  // removes the icon
    virtual void SetIcon(const Picture& icon) = 0;
    // The popup menu as TrackPopupMenu would show it, given once the icon is made and again
    // after every change, so that a desktop which shows the menu itself (and may keep it) never
    // shows a stale one. A backend whose desktop opens the program's own menu ignores it.
    virtual void SetMenu(const std::vector<MenuEntry>& entries) { (void)entries; }
};

// ---- top-level windows ----

class CanvasPeer;  // platform/canvas.h

enum class BorderStyle : uint8_t { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWindow };

// The buttons of a window's title bar; the close box comes with the system menu.
struct BorderIcons {
    bool systemMenu = true;
    bool minimize = true;
    bool maximize = true;
    bool help = false;
    friend bool operator==(const BorderIcons&, const BorderIcons&) = default;
};

// How a window is framed. Without the title bar the border stays as the style says.
struct WindowFrame {
    BorderStyle border = BorderStyle::Sizeable;
    BorderIcons icons;
    bool titleBar = true;
    friend bool operator==(const WindowFrame&, const WindowFrame&) = default;
};

// Events a top-level window reports.
struct WindowEvents {
    std::function<bool()> onQueryEndSession;  // true: agree to end the session
    std::function<void(bool ending)> onEndSession;
    // Became the active window: shown, clicked, or given back the front when a modal box
    // of the program's own closes (reported inside ShowMessage/ShowErrorBox then).
    std::function<void()> onActivate;
    std::function<void(int button, Point client)> onMouseUp;  // 0 left, 1 right, 2 middle
    // Buttons as above; `held` is the keys and buttons held; a press that the system counts as
    // the second of a double click says so.
    std::function<void(int button, Point client, Modifiers held, bool doubleClick)> onMouseDown;
    std::function<void(Point client, Modifiers held)> onMouseMove;
    // A key released in this window; `inControl` when one of its controls had the focus.
    std::function<void(uint8_t key, bool inControl)> onKeyUp;
    // Moved or sized by the user, or placed by the system (covering the screens when
    // maximized, a new monitor's scaling).
    std::function<void(Rect outer)> onBoundsChanged;
    // The system closed or hid the window (close box, Alt+F4, a close request from another
    // program): the window stays as it is and the owner hides it its own way, so both
    // agree. Unset, the backend hides it.
    std::function<void()> onClose;
    // This part of the client area must be drawn again (its background is filled already).
    // It comes through the queue, after the input already waiting there.
    std::function<void(Rect dirty)> onPaint;
    // The mouse capture went elsewhere without the program's asking.
    std::function<void()> onCaptureLost;
    // Tab (backward: Shift+Tab) pressed in this window or one of its controls. True when the
    // program moved the focus itself; the key then goes no further.
    std::function<bool(bool backward)> onTabKey;
    // The window's monitor scaling changed (moved to another monitor, or the setting
    // changed): the new pixels per inch and the outer bounds the system suggests for it.
    std::function<void(int dpi, Rect suggested)> onDpiChanged;
};

struct WindowDesc {
    std::string caption;
    Rect bounds;  // outer bounds, screen pixels
    Color color = 0;
    WindowFrame frame;
    bool topmost = false;
    bool maximized = false;
    const Picture* icon = nullptr;
};

class WindowPeer {
public:
    virtual ~WindowPeer() = default;
    // Children are placed in this window by passing it as their parent.
    virtual uint64_t Handle() const = 0;
    // Visible, in front and with the keyboard; reports activation. On a visible window it
    // brings the window to the front again.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;
    virtual Rect Bounds() const = 0;
    virtual void SetBounds(const Rect& outer) = 0;
    virtual Point ClientOrigin() const = 0;  // screen coordinates of the client area's corner
    virtual void SetTopmost(bool on) = 0;    // also brings it to the front of its layer
    virtual void SetCaption(const std::string& text) = 0;
    virtual void SetColor(Color c) = 0;
    virtual void SetFrame(const WindowFrame& frame) = 0;
    // Maximized, the client area covers every monitor (the virtual screen, which may start
    // at negative coordinates) and the frame lies outside it; the covering bounds are
    // reported through onBoundsChanged like any other move. While hidden: takes effect at
    // the next Show.
    virtual void SetMaximized(bool on) = 0;
    // Pixels per inch of the monitor the window is on; 96 where the system scales the
    // program's windows itself.
    virtual int Dpi() const = 0;
    virtual void Invalidate() = 0;
    // While on, every mouse event goes to this window, wherever the cursor is.
    virtual void SetMouseCapture(bool on) = 0;
    // A control of this window that has the keyboard gives it to the window itself, whose
    // key handlers then hear the keys as with nothing focused; otherwise nothing changes
    // (no window is activated).
    virtual void Focus() = 0;
};

// The thickness of a window's frame on each side (title bar included in `top`).
struct FrameInsets {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const FrameInsets&, const FrameInsets&) = default;
};

// ---- child controls: every kind is placed the same way, in a parent's client area ----

struct FontDesc {
    std::string name = "MS Sans Serif";
    int height = -11;  // negative: character height in pixels
    Color color = SystemColor(SysColor::WindowText);
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const FontDesc&, const FontDesc&) = default;
};

// What every child control has. `bounds` is in the parent's client area; the parent is a
// window's or a container control's Handle().
struct ChildDesc {
    Rect bounds;
    FontDesc font;
    Color color = SystemColor(SysColor::BtnFace);  // background
    bool visible = true;
    bool enabled = true;
};

// A single-line native edit.
struct EditDesc : ChildDesc {
    std::string text;
    TextAlign unfocusedAlign = TextAlign::Left;
};

struct EditEvents {
    std::function<void(const std::string& text)> onUserChange;  // the user changed the text
    // A typed character (a code point; 8 is backspace); false drops it.
    std::function<bool(char32_t ch)> onChar;
    std::function<void()> onFocusEnter;
    std::function<void()> onFocusExit;
};

class EditPeer {
public:
    virtual ~EditPeer() = default;
    virtual uint64_t Handle() const = 0;
    virtual void SetText(const std::string& text) = 0;  // raises no user change
    virtual std::string Text() const = 0;
    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;
    virtual void SetSel(int start, int length) = 0;
    virtual void SetBounds(const Rect& inParent) = 0;
    virtual void SetVisible(bool on) = 0;
    virtual void Focus() = 0;
    // How the text is drawn while the edit has no focus; with the focus it is left-aligned.
    virtual void SetUnfocusedAlignment(TextAlign align) = 0;
    virtual void Invalidate() = 0;
};

// Native controls other than the edit: static texts, panels, check boxes, radio buttons,
// editable combo boxes, horizontal scroll bars and flat push buttons. Labels and panels
// are containers: their Handle() may be a parent.
enum class ControlKind { Label, Panel, CheckBox, RadioButton, ComboBox, ScrollBar, Button };

enum class Bevel : uint8_t { None, Lowered, Raised };

struct ControlDesc : ChildDesc {
    ControlKind kind = ControlKind::Label;
    std::string text;                      // caption; the combo box's edit text
    bool checked = false;                  // check box, radio button
    std::vector<std::string> items;        // combo box
    int min = 0, max = 100, position = 0;  // scroll bar
    bool flat = false;                     // button
    Bevel bevel = Bevel::None;             // panel
};

// What the user did to a control. Changes made through the peer raise none of these.
struct ControlEvents {
    std::function<void()> onClick;                            // check box, radio button, button
    std::function<void(const std::string& text)> onUserText;  // combo box: typed
    std::function<void(int index)> onUserSelect;              // combo box: picked from the list
    std::function<void(int position)> onUserScroll;           // scroll bar: moved
    std::function<void(int button, Point client)> onMouseUp;  // panel, label
};

// A hint shown in a small popup while the mouse rests on a control. Lines are split at
// CR LF.
class ToolTipPeer {
public:
    virtual ~ToolTipPeer() = default;
    virtual void SetText(const std::string& text) = 0;
};

class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual uint64_t Handle() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetChecked(bool on) = 0;
    virtual void SetItems(const std::vector<std::string>& items) = 0;
    virtual void SetScroll(int min, int max, int position) = 0;
    virtual void SetBounds(const Rect& inParent) = 0;
    virtual void SetVisible(bool on) = 0;
    virtual void SetEnabled(bool on) = 0;
    virtual void SetColor(Color background) = 0;
    virtual void SetFont(const FontDesc& font) = 0;
    virtual void Focus() = 0;
};

// The system's library for see-through windows, held loaded while the peer lives.
class OpacityLibraryPeer {
public:
    virtual ~OpacityLibraryPeer() = default;  // releases the library
    // The library's function for a window's constant opacity, 0 when it has none. The
    // value may be kept: it stays callable while any peer holds the library.
    virtual uint64_t OpacityFunction() = 0;
};

// Files, for the settings file. Paths are the system's own.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // nullopt: missing or unreadable.
    virtual std::optional<std::string> ReadFile(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // Writes the whole content beside the target, then replaces the target with it in one
    // step, so a reader sees the old file or the new one, never a half-written one. What it
    // writes first is "<path>.tmp", which a save cut short leaves and the next takes over.
    // False (and the old file untouched) when the system refuses.
    virtual bool ReplaceFile(const std::string& path, const std::string& content) = 0;
    // Text that is no UTF-8, read as the system's older encoding (Windows: the ANSI code
    // page, in which earlier versions wrote the settings), as UTF-8.
    virtual std::string LegacyText(std::string_view bytes) = 0;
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
    virtual bool GetMessage(Message& m) = 0;   // waits; false once the quit request is taken
    virtual bool PeekMessage(Message& m) = 0;  // false when the queue is empty
    virtual void DispatchMessage(const Message& m) = 0;
    virtual void PostQuit(int code) = 0;

    // Peers
    virtual std::unique_ptr<TimerPeer> CreateTimer(std::function<void()> onTick) = 0;
    virtual std::unique_ptr<HotKeyPeer> CreateHotKeyReceiver(std::function<void()> onHotKey) = 0;
    virtual std::unique_ptr<MutexPeer> CreateMutex(const std::string& name) = 0;
    // The icon is in the notification area from creation until the peer goes.
    virtual std::unique_ptr<TrayIconPeer> CreateTrayIcon(const Picture& icon, TrayEvents events) = 0;
    // A hidden top-level window with no taskbar button of its own.
    virtual std::unique_ptr<WindowPeer> CreateWindow(const WindowDesc& desc, WindowEvents events) = 0;
    // Child controls inside `parent` (a WindowPeer's or a container ControlPeer's Handle()),
    // at desc.bounds in its client area. A child goes with its parent's window.
    virtual std::unique_ptr<EditPeer> CreateEdit(uint64_t parent, const EditDesc& desc,
                                                 EditEvents events) = 0;
    virtual std::unique_ptr<ControlPeer> CreateControl(uint64_t parent, const ControlDesc& desc,
                                                       ControlEvents events) = 0;

    // A hint for a control (a ControlPeer's Handle()); gone with the peer or the control.
    virtual std::unique_ptr<ToolTipPeer> CreateToolTip(uint64_t control, const std::string& text) = 0;
    // The frame the system draws around a window's client area for this frame style.
    virtual FrameInsets FrameOf(const WindowFrame& frame) = 0;
    // The same on a monitor of this many pixels per inch.
    virtual FrameInsets FrameAtDpi(const WindowFrame& frame, int dpi) {
        (void)dpi;
        return FrameOf(frame);
    }
    // Pixels per inch of the monitor holding most of this rectangle; 96 where the system
    // scales the program's windows itself.
    virtual int DpiAt(const Rect& area) {
        (void)area;
        return 96;
    }

    // A modal popup menu at a screen point; the chosen entry's index, or -1.
    virtual int TrackPopupMenu(const std::vector<MenuEntry>& entries, Point at) = 0;

    // Input and output
    virtual Point GetCursorPos() = 0;
    virtual void SetCursorPos(Point p) = 0;
    // A key event as if typed, seen by whichever program has the keyboard.
    virtual void InjectKey(uint8_t key, KeyAction action) = 0;
    // Opens a file through the system's shell (a program is started), shown normally.
    // True when the shell accepted the request; the started program may still fail.
    virtual bool ShellOpen(uint64_t owner, const std::string& verb, const std::string& file) = 0;
    // Plays a sound file; a missing file plays nothing (or the system's default sound).
    virtual void PlaySound(const std::string& name, SoundMode mode) = 0;
    // The mains line status: 0 offline, 1 online, 255 unknown; nullopt when the query fails.
    virtual std::optional<uint8_t> ACLineStatus() = 0;
    virtual Point ScreenSize() = 0;

    // See-through windows, for any window by its handle (this program's or another's).
    // Null when the library cannot be loaded.
    virtual std::unique_ptr<OpacityLibraryPeer> LoadOpacityLibrary() = 0;
    virtual bool IsWindow(uint64_t window) = 0;
    // The layered style (drawn with a constant opacity) on or off; other style bits kept.
    virtual void SetLayeredStyle(uint64_t window, bool on) = 0;
    // Constant opacity 0 (invisible) .. 255 (opaque) for a layered window, through a
    // function an OpacityLibraryPeer gave.
    virtual void SetWindowAlpha(uint64_t function, uint64_t window, uint8_t alpha) = 0;
    // The window or native control under a screen point (0: none of this program's).
    virtual uint64_t WindowFromPoint(Point screen) = 0;
    // The window or control that has the keyboard focus, by its peer's Handle() (the
    // edit inside a combo box counts as the combo box); 0: none of this program's.
    virtual uint64_t FocusedWindow() = 0;
    // Draws at once on the client area of a window or native control, inside `area`.
    virtual std::unique_ptr<CanvasPeer> CreateCanvas(uint64_t window, const Rect& area) = 0;

    // Modal boxes; the program's windows stay usable only after they close. As a box
    // closes, the window that was active before it becomes active again.
    virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
    virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;

    virtual FileSystem& Files() = 0;

    // The program's handler of requests from outside. Each comes through the queue as a message of
    // its own, like a menu command; a backend that takes none never calls it.
    virtual void SetRequestHandler(std::function<void(Request)> onRequest) { (void)onRequest; }

    // The system's rules for the program's own files
    // Full path of the settings file called `fileName` (made from the application title).
    virtual std::string SettingsFile(const std::string& fileName) = 0;
    // The file read in its place while the settings file does not exist: defaults the system's
    // administrator or package gave. Empty: none (the designs' values apply).
    virtual std::string SettingsDefaults(const std::string& settingsFile) { (void)settingsFile; return ""; }
    // The screen saver offered when the stored entry is not one this system can open.
    virtual std::string DefaultSaverPath() = 0;
    // Whether a stored screen-saver entry is kept at start-up.
    virtual bool IsSaverPath(const std::string& text) = 0;
    // The two entries the preferences offer at a click, for the older and the newer system
    // (the buttons "98" and "XP").
    virtual std::array<std::string, 2> SaverPresets() = 0;
};

// Made by the backend linked into the executable; the program's entry point calls it once with its
// command line, which is the backend's to read. Null when the command line was answered without
// running the program (the version asked for, a request taken by the running instance, bad
// usage): the process then ends with `exitStatus`.
std::unique_ptr<Platform> CreatePlatform(int argc, char** argv, int& exitStatus);

}  // namespace kes::plat
