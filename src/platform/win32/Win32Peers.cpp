// Win32Peers.cpp - timers, hotkey receivers, named mutexes and tray icons on Windows.
#include "platform/win32/Win32Peers.h"

#include <cstring>

#include "platform/win32/Win32Pictures.h"

namespace kes::win32 {

// ---- timers ----

Win32Timer::Win32Timer(Win32Platform& platform, std::function<void()> on_tick)
    : platform_(platform), on_tick_(std::move(on_tick)), id_(platform.AddTimer(this)) {}

Win32Timer::~Win32Timer() {
    Stop();
    platform_.RemoveTimer(id_);
}

void Win32Timer::Start(uint32_t ms) {
    // SetTimer on an id that runs replaces it, which restarts the countdown.
    running_ = ::SetTimer(platform_.TimerWindow(), id_, ms, nullptr) != 0;
}

void Win32Timer::Stop() {
    if (running_) ::KillTimer(platform_.TimerWindow(), id_);  // also drops a queued WM_TIMER
    running_ = false;
}

void Win32Timer::Tick() {
    // A copy: the handler may destroy this timer.
    if (auto fn = on_tick_) fn();
}

// ---- hotkeys ----

Win32HotKey::Win32HotKey(Win32Platform& platform, std::function<void()> on_hotkey)
    : platform_(platform), on_hotkey_(std::move(on_hotkey)) {}

Win32HotKey::~Win32HotKey() {
    Unregister();
    if (window_) ::SetWindowLongPtrA(window_.Get(), GWLP_USERDATA, 0);
}

bool Win32HotKey::Register(uint32_t modifiers, uint8_t vk) {
    // Made on first use, so the receiver belongs to the thread that runs the message loop.
    if (!window_) {
        window_.Reset(::CreateWindowExA(0, platform_.HotKeyClass(), "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                        nullptr, platform_.Instance(), nullptr));
        if (!window_) return false;
        ::SetWindowLongPtrA(window_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    Unregister();
    registered_ = ::RegisterHotKey(window_.Get(), 0, modifiers, vk) != 0;
    return registered_;
}

void Win32HotKey::Unregister() {
    if (registered_ && window_) ::UnregisterHotKey(window_.Get(), 0);
    registered_ = false;
}

LRESULT CALLBACK Win32HotKey::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_HOTKEY) {
        auto* self = reinterpret_cast<Win32HotKey*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (self) {
            if (auto fn = self->on_hotkey_) fn();  // may destroy self
        }
    }
    return ::DefWindowProcA(hwnd, msg, wp, lp);
}

// ---- named mutexes ----

Win32Mutex::Win32Mutex(const std::string& name) {
    handle_.Reset(::CreateMutexA(nullptr, FALSE, name.c_str()));
    already_existed_ = ::GetLastError() == ERROR_ALREADY_EXISTS;  // read before anything else
}

plat::WaitResult Win32Mutex::Wait(uint32_t ms) {
    switch (::WaitForSingleObject(handle_.Get(), ms)) {
        case WAIT_OBJECT_0: return plat::WaitResult::Signaled;
        case WAIT_TIMEOUT: return plat::WaitResult::Timeout;
        case WAIT_ABANDONED: return plat::WaitResult::Abandoned;
        default: return plat::WaitResult::Failed;
    }
}

void Win32Mutex::Release() { ::ReleaseMutex(handle_.Get()); }

// ---- tray icons ----

Win32TrayIcon::Win32TrayIcon(Win32Platform& platform, const plat::Picture& icon,
                             plat::TrayEvents events)
    : platform_(platform), events_(std::move(events)), id_(platform.AddTrayIcon(this)),
      icon_(MakeIcon(icon)) {
    NOTIFYICONDATAA nid = Data(NIF_MESSAGE | NIF_ICON);
    added_ = ::Shell_NotifyIconA(NIM_ADD, &nid) != 0;
}

Win32TrayIcon::~Win32TrayIcon() {
    NOTIFYICONDATAA nid = Data(0);
    ::Shell_NotifyIconA(NIM_DELETE, &nid);
    platform_.RemoveTrayIcon(id_);
}

NOTIFYICONDATAA Win32TrayIcon::Data(UINT flags) const {
    NOTIFYICONDATAA nid;
    std::memset(&nid, 0, sizeof nid);
    nid.cbSize = sizeof nid;
    nid.hWnd = platform_.HostWindow();
    nid.uID = id_;
    nid.uFlags = flags;
    nid.uCallbackMessage = kTrayCallback;
    nid.hIcon = icon_.Get();
    return nid;
}

void Win32TrayIcon::SetIcon(const plat::Picture& icon) {
    OwnedIcon fresh = MakeIcon(icon);
    if (!fresh) return;
    // The shell copies the icon, so the old one may go once the new one is in place.
    std::swap(icon_, fresh);
    NOTIFYICONDATAA nid = Data(NIF_ICON);
    modified_ = ::Shell_NotifyIconA(NIM_MODIFY, &nid) != 0;
}

void Win32TrayIcon::Readd() {
    NOTIFYICONDATAA nid = Data(NIF_MESSAGE | NIF_ICON);
    added_ = ::Shell_NotifyIconA(NIM_ADD, &nid) != 0;
}

void Win32TrayIcon::OnCallback(UINT mouse_msg) {
    switch (mouse_msg) {
        case WM_LBUTTONDOWN:
            left_down_ = true;
            break;
        case WM_LBUTTONDBLCLK:
            // The second press of a double click: its release must not count again.
            swallow_next_up_ = true;
            left_down_ = false;
            break;
        case WM_LBUTTONUP: {
            bool click = left_down_ && !swallow_next_up_;
            left_down_ = false;
            swallow_next_up_ = false;
            if (click) {
                if (auto fn = events_.on_left_click) fn(platform_.GetCursorPos());  // may destroy this
            }
            break;
        }
        case WM_RBUTTONUP:
            if (auto fn = events_.on_right_click) fn(platform_.GetCursorPos());  // may destroy this
            break;
        default:
            break;
    }
}

}  // namespace kes::win32
