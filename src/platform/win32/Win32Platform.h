// Win32Platform.h - the Windows backend of the platform interface.
#pragma once

#include <map>

#include "platform/platform.h"
#include "platform/win32/Win32Files.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Screens.h"

namespace kes::win32 {

class Win32Timer;
class Win32TrayIcon;

using LayeredAttributesFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
using WindowThemeFn = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
using PlaySoundFn = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);

// The tray icons' callback message to the host window; wParam is the icon's id.
constexpr UINT kTrayCallback = WM_APP + 1;
// A key released in one of a form's controls, told to the form first; wParam is the key.
constexpr UINT kControlKeyUp = WM_APP + 2;
// Tab pressed in a form or its controls (wParam: 1 for Shift+Tab); 1 when the form moved
// the focus.
constexpr UINT kTabKey = WM_APP + 3;
// WM_DPICHANGED, which older headers lack: the new pixels per inch, the suggested rectangle.
constexpr UINT kDpiChanged = 0x02E0;

class Win32Platform final : public plat::Platform {
public:
    Win32Platform();
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    std::string ExeName() override;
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
    plat::FrameInsets FrameOf(const plat::WindowFrame& frame) override;
    plat::FrameInsets FrameAtDpi(const plat::WindowFrame& frame, int dpi) override;
    int DpiAt(const plat::Rect& area) override { return screens_.DpiAt(area); }

    int TrackPopupMenu(const std::vector<plat::MenuEntry>& entries, plat::Point at) override;

    plat::Point GetCursorPos() override;
    void SetCursorPos(plat::Point p) override;
    void InjectKey(uint8_t vk, plat::KeyAction action) override;
    bool ShellOpen(uint64_t owner, const std::string& verb, const std::string& file) override;
    void PlaySound(const std::string& name, plat::SoundMode mode) override;
    std::optional<uint8_t> ACLineStatus() override;
    std::string SettingsFile(const std::string& fileName) override {
        std::string exe = ExeName();
        return exe.substr(0, exe.find_last_of("\\/") + 1) + fileName;  // beside the exe
    }
    std::string DefaultSaverPath() override { return "C:\\WINDOWS\\System32\\scrnsave.scr"; }
    // A drive-letter path; anything else is replaced by the default.
    bool IsSaverPath(const std::string& text) override { return text.find(":\\") != std::string::npos; }
    std::array<std::string, 2> SaverPresets() override {
        return {"C:\\Windows\\System\\blank screen.scr", "C:\\WINDOWS\\System32\\scrnsave.scr"};
    }
    plat::Point ScreenSize() override;
    std::unique_ptr<plat::OpacityLibraryPeer> LoadOpacityLibrary() override;
    bool IsWindow(uint64_t window) override;
    void SetLayeredStyle(uint64_t window, bool on) override;
    void SetWindowAlpha(uint64_t function, uint64_t window, uint8_t alpha) override;
    uint64_t WindowFromPoint(plat::Point screen) override;  // Win32Canvas.cpp
    uint64_t FocusedWindow() override;                       // Win32Canvas.cpp
    std::unique_ptr<plat::CanvasPeer> CreateCanvas(uint64_t window, const plat::Rect& area) override;

    void ShowMessage(const std::string& caption, const std::string& text) override;
    void ShowErrorBox(const std::string& caption, const std::string& text) override;

    plat::FileSystem& Files() override { return files_; }

    // The system's message behind a queued one, and back.
    static MSG ToMSG(const plat::Message& m);
    static plat::Message FromMSG(const MSG& msg);

    // ---- shared with the peers ----
    HINSTANCE Instance() const { return instance_; }
    // Hidden top-level window: tray callbacks, menu owner, system broadcasts.
    HWND HostWindow() const { return host_.Get(); }
    // Message-only window that owns every timer.
    HWND TimerWindow() const { return timerWindow_.Get(); }
    LPCWSTR HotKeyClass() const { return hotkeyClass_.Name(); }
    LPCWSTR FormClass() const { return formClass_.Name(); }
    LPCWSTR LabelClass() const { return labelClass_.Name(); }
    LPCWSTR PanelClass() const { return panelClass_.Name(); }
    const Win32Screens& Screens() const { return screens_; }
    // Takes the visual style off one window, where the system has visual styles.
    void PlainLook(HWND hwnd) const;

    UINT_PTR AddTimer(Win32Timer* timer);
    void RemoveTimer(UINT_PTR id);
    UINT AddTrayIcon(Win32TrayIcon* icon);
    void RemoveTrayIcon(UINT id);

private:
    static LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void CommonControlsNeeded();
    void ComNeeded();
    LRESULT OnHostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    HINSTANCE instance_;
    // Loaded at first use (LateLibrary says why); ole32 goes last, after COM has ended.
    LateLibrary ole32_{L"ole32.dll"};
    LateLibrary comctl32_{L"comctl32.dll"};
    LateLibrary winmm_{L"winmm.dll"};
    bool comTried_ = false;
    bool comReady_ = false;
    bool commonControlsReady_ = false;
    WindowClass hostClass_;
    WindowClass hotkeyClass_;
    WindowClass formClass_;
    WindowClass labelClass_;
    WindowClass panelClass_;
    OwnedWindow host_;
    OwnedWindow timerWindow_;
    OwnedModule uxtheme_;
    WindowThemeFn windowTheme_ = nullptr;
    Win32Screens screens_;
    UINT taskbarCreated_ = 0;
    std::map<UINT_PTR, Win32Timer*> timers_;
    UINT_PTR nextTimer_ = 1;
    std::map<UINT, Win32TrayIcon*> trayIcons_;
    UINT nextTray_ = 1;
    int menuPictureSize_ = 16;  // of the menu being shown
    Win32FileSystem files_;
};

}  // namespace kes::win32
