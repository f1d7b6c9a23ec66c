// Win32Peers.cpp - timers, hotkey receivers, named mutexes and tray icons on Windows.
#include "platform/win32/Win32Peers.h"

#include <cstring>

#include "platform/win32/Win32Pictures.h"
#include "platform/win32/Win32Report.h"
#include "platform/win32/Win32Text.h"

namespace kes::win32 {

// ---- timers ----

Win32Timer::Win32Timer(Win32Platform& platform, std::function<void()> onTick)
    : platform_(platform), onTick_(std::move(onTick)), id_(platform.AddTimer(this)) {}

Win32Timer::~Win32Timer() {
    Stop();
    platform_.RemoveTimer(id_);
}

void Win32Timer::Start(uint32_t ms) {
    // SetTimer on an id that runs replaces it, which restarts the countdown.
    running_ = ::SetTimer(platform_.TimerWindow(), id_, ms, nullptr) != 0;
    if (!running_) ReportFailure("SetTimer");
}

void Win32Timer::Stop() {
    if (running_) ::KillTimer(platform_.TimerWindow(), id_);  // also drops a queued WM_TIMER
    running_ = false;
}

void Win32Timer::Tick() {
    // A copy: the handler may destroy this timer.
    if (auto fn = onTick_) fn();
}

// ---- hotkeys ----

Win32HotKey::Win32HotKey(Win32Platform& platform, std::function<void()> onHotKey)
    : platform_(platform), onHotKey_(std::move(onHotKey)) {}

Win32HotKey::~Win32HotKey() {
    Unregister();
    if (window_) ::SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
}

namespace {
UINT ToModFlags(plat::Modifiers m) {
    UINT flags = 0;
    if (plat::Has(m, plat::Modifiers::Shift)) flags |= MOD_SHIFT;
    if (plat::Has(m, plat::Modifiers::Ctrl)) flags |= MOD_CONTROL;
    if (plat::Has(m, plat::Modifiers::Alt)) flags |= MOD_ALT;
    return flags;
}
}  // namespace

bool Win32HotKey::Register(plat::Modifiers modifiers, uint8_t vk) {
    // Made on first use, so the receiver belongs to the thread that runs the message loop.
    if (!window_) {
        ::CreateWindowExW(0, platform_.HotKeyClass(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                          platform_.Instance(), this);  // Adopt takes it
        if (!window_) {
            ReportFailure("CreateWindowEx of a hotkey receiver");
            return false;
        }
    }
    Unregister();
    registered_ = ::RegisterHotKey(window_.Get(), 0, ToModFlags(modifiers), vk) != 0;
    return registered_;
}

void Win32HotKey::Unregister() {
    if (registered_ && window_) ::UnregisterHotKey(window_.Get(), 0);
    registered_ = false;
}

LRESULT Win32HotKey::Forget(UINT msg, WPARAM wp, LPARAM lp) {
    HWND hwnd = window_.Release();
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    registered_ = false;
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT Win32HotKey::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    HWND hwnd = window_.Get();
    if (msg == WM_HOTKEY) {
        if (auto fn = onHotKey_) fn();  // may destroy this
    }
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

// ---- named mutexes ----

Win32Mutex::Win32Mutex(const std::string& name) {
    // The title comes from the wide exe name: the wide call keeps every letter of it.
    handle_.Reset(::CreateMutexW(nullptr, FALSE, Wide(name).c_str()));
    alreadyExisted_ = ::GetLastError() == ERROR_ALREADY_EXISTS;  // read before anything else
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

namespace {
// The notification area sits on the primary monitor's taskbar, whose top left is (0, 0). The
// size is asked at every change of picture, which so follows a change of scaling.
int TraySize(Win32Platform& platform) { return platform.Screens().SmallIconSize({0, 0}); }
}  // namespace

Win32TrayIcon::Win32TrayIcon(Win32Platform& platform, const plat::Picture& icon,
                             plat::TrayEvents events)
    : platform_(platform), events_(std::move(events)), id_(platform.AddTrayIcon(this)),
      icon_(MakeIcon(icon, TraySize(platform))) {
    NOTIFYICONDATAW nid = Data(NIF_MESSAGE | NIF_ICON);
    added_ = ::Shell_NotifyIconW(NIM_ADD, &nid) != 0;
    if (!added_) ReportFailure("Shell_NotifyIcon NIM_ADD");
}

Win32TrayIcon::~Win32TrayIcon() {
    NOTIFYICONDATAW nid = Data(0);
    ::Shell_NotifyIconW(NIM_DELETE, &nid);
    platform_.RemoveTrayIcon(id_);
}

NOTIFYICONDATAW Win32TrayIcon::Data(UINT flags) const {
    NOTIFYICONDATAW nid;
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
    OwnedIcon fresh = MakeIcon(icon, TraySize(platform_));
    if (!fresh) return;
    // The shell copies the icon, so the old one may go once the new one is in place.
    std::swap(icon_, fresh);
    NOTIFYICONDATAW nid = Data(NIF_ICON);
    modified_ = ::Shell_NotifyIconW(NIM_MODIFY, &nid) != 0;
}

void Win32TrayIcon::Readd() {
    NOTIFYICONDATAW nid = Data(NIF_MESSAGE | NIF_ICON);
    added_ = ::Shell_NotifyIconW(NIM_ADD, &nid) != 0;
}

void Win32TrayIcon::OnCallback(UINT mouse_msg) {
    switch (mouse_msg) {
        case WM_LBUTTONDOWN:
            leftDown_ = true;
            break;
        case WM_LBUTTONDBLCLK:
            // The second press of a double click: its release must not count again.
            swallowNextUp_ = true;
            leftDown_ = false;
            break;
        case WM_LBUTTONUP: {
            bool click = leftDown_ && !swallowNextUp_;
            leftDown_ = false;
            swallowNextUp_ = false;
            if (click) {
                if (auto fn = events_.onLeftClick) fn(platform_.GetCursorPos());  // may destroy this
            }
            break;
        }
        case WM_RBUTTONUP:
            if (auto fn = events_.onRightClick) fn(platform_.GetCursorPos());  // may destroy this
            break;
        default:
            break;
    }
}

}  // namespace kes::win32
