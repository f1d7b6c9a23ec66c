// Win32Platform.cpp - the Windows backend of the platform interface.
#include "platform/win32/Win32Platform.h"

#include <objbase.h>

#include "platform/win32/Win32Controls.h"
#include "platform/win32/Win32Peers.h"
#include "platform/win32/Win32Pictures.h"
#include "platform/win32/Win32Window.h"

namespace kes::win32 {

namespace {

constexpr int kMenuPictureSize = 16;

// The time and point of a queued message ride in Message::native: time in the low half,
// x and y as 16-bit values above it.
uint64_t PackNative(const MSG& msg) {
    return uint64_t(msg.time) | (uint64_t(uint16_t(msg.pt.x)) << 32) |
           (uint64_t(uint16_t(msg.pt.y)) << 48);
}

void FromMSG(const MSG& msg, plat::Message& m) {
    m.target = reinterpret_cast<uintptr_t>(msg.hwnd);
    m.id = msg.message;
    m.wparam = msg.wParam;
    m.lparam = msg.lParam;
    m.native = PackNative(msg);
}

MSG ToMSG(const plat::Message& m) {
    MSG msg{};
    msg.hwnd = reinterpret_cast<HWND>(uintptr_t(m.target));
    msg.message = m.id;
    msg.wParam = WPARAM(m.wparam);
    msg.lParam = LPARAM(m.lparam);
    msg.time = DWORD(m.native);
    msg.pt.x = int16_t(uint16_t(m.native >> 32));
    msg.pt.y = int16_t(uint16_t(m.native >> 48));
    return msg;
}

WNDCLASSEXA ClassOf(HINSTANCE inst, const char* name, WNDPROC proc, UINT style = 0) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = inst;
    wc.lpszClassName = name;
    return wc;
}

}  // namespace

Win32Platform::Win32Platform() : instance_(::GetModuleHandleA(nullptr)) {
    // The shell may hand an open request to extensions that expect COM on this thread.
    com_ready_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);

    // Asks for double clicks, so a double click on the tray icon is reported as one.
    host_class_.Register(ClassOf(instance_, "KestruneHost", &HostProc, CS_DBLCLKS));
    hotkey_class_.Register(ClassOf(instance_, "KestruneHotKey", &Win32HotKey::Proc));
    // Double clicks too, for the controls drawn on a form.
    WNDCLASSEXA form = ClassOf(instance_, "KestruneForm", &Win32Window::Proc, CS_DBLCLKS);
    form.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    form.hIcon = ::LoadIconA(instance_, MAKEINTRESOURCEA(1));
    if (!form.hIcon) form.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
    form_class_.Register(form);
    WNDCLASSEXA control = ClassOf(instance_, "KestruneLabel", &Win32Control::Proc);
    control.hCursor = form.hCursor;
    label_class_.Register(control);
    control.lpszClassName = "KestrunePanel";
    panel_class_.Register(control);

    // The host is top-level because broadcasts such as "TaskbarCreated" skip message-only windows.
    host_.Reset(::CreateWindowExA(WS_EX_TOOLWINDOW, host_class_.Name(), "", WS_POPUP, 0, 0, 0, 0,
                                  nullptr, nullptr, instance_, nullptr));
    timer_window_.Reset(::CreateWindowExA(0, host_class_.Name(), "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                          nullptr, instance_, nullptr));
    ::SetWindowLongPtrA(host_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrA(timer_window_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    taskbar_created_ = ::RegisterWindowMessageA("TaskbarCreated");

    user32_.Reset(::LoadLibraryA("USER32.DLL"));
    if (user32_)
        layered_attributes_ = reinterpret_cast<LayeredAttributesFn>(
            reinterpret_cast<void*>(::GetProcAddress(user32_.Get(), "SetLayeredWindowAttributes")));
    uxtheme_.Reset(::LoadLibraryA("UXTHEME.DLL"));
    if (uxtheme_)
        window_theme_ = reinterpret_cast<WindowThemeFn>(
            reinterpret_cast<void*>(::GetProcAddress(uxtheme_.Get(), "SetWindowTheme")));
}

Win32Platform::~Win32Platform() {
    if (host_) ::SetWindowLongPtrA(host_.Get(), GWLP_USERDATA, 0);
    if (timer_window_) ::SetWindowLongPtrA(timer_window_.Get(), GWLP_USERDATA, 0);
    host_.Reset();
    timer_window_.Reset();
    if (com_ready_) ::CoUninitialize();
}

// ---- process ----

std::string Win32Platform::ExeName() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        DWORD got = ::GetModuleFileNameA(nullptr, path.data(), DWORD(path.size()));
        if (got == 0) return {};
        if (got < path.size()) {
            path.resize(got);
            return path;
        }
        path.resize(path.size() * 2);  // truncated: try a longer buffer
    }
}

void Win32Platform::ExitProcess(int code) { ::ExitProcess(UINT(code)); }

void Win32Platform::SetPriority(plat::ProcessPriority p, plat::ThreadPriority t) {
    ::SetPriorityClass(::GetCurrentProcess(), p == plat::ProcessPriority::Realtime
                                                  ? REALTIME_PRIORITY_CLASS
                                                  : NORMAL_PRIORITY_CLASS);
    ::SetThreadPriority(::GetCurrentThread(), t == plat::ThreadPriority::TimeCritical
                                                  ? THREAD_PRIORITY_TIME_CRITICAL
                                                  : THREAD_PRIORITY_NORMAL);
}

// ---- message loop ----

bool Win32Platform::GetMessage(plat::Message& m) {
    MSG msg{};
    BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    if (got == -1) return false;
    FromMSG(msg, m);
    return got != 0;  // 0: the quit request, which is still reported in m
}

bool Win32Platform::PeekMessage(plat::Message& m) {
    MSG msg{};
    if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    FromMSG(msg, m);
    return true;
}

void Win32Platform::DispatchMessage(const plat::Message& m) {
    MSG msg = ToMSG(m);
    ::TranslateMessage(&msg);  // makes the WM_CHAR of a key press
    ::DispatchMessageA(&msg);
}

void Win32Platform::PostQuit(int code) { ::PostQuitMessage(code); }

LRESULT CALLBACK Win32Platform::HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Win32Platform*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self) return ::DefWindowProcA(hwnd, msg, wp, lp);
    return self->OnHostMessage(hwnd, msg, wp, lp);
}

LRESULT Win32Platform::OnHostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_TIMER) {
        auto it = timers_.find(wp);
        if (it != timers_.end()) it->second->Tick();
        return 0;
    }
    if (msg == kTrayCallback) {
        auto it = tray_icons_.find(UINT(wp));
        if (it != tray_icons_.end()) it->second->OnCallback(UINT(lp));
        return 0;
    }
    if (msg == taskbar_created_ && taskbar_created_ != 0) {
        for (auto& [id, icon] : tray_icons_) icon->Readd();
        return 0;
    }
    if (msg == WM_MEASUREITEM) {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        if (item->CtlType == ODT_MENU) {
            item->itemWidth = kMenuPictureSize;
            item->itemHeight = kMenuPictureSize;
            return TRUE;
        }
    }
    if (msg == WM_DRAWITEM) {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        if (item->CtlType == ODT_MENU && item->itemData) {
            const RECT& r = item->rcItem;
            int x = r.left + (r.right - r.left - kMenuPictureSize) / 2;
            int y = r.top + (r.bottom - r.top - kMenuPictureSize) / 2;
            ::DrawIconEx(item->hDC, x, y, reinterpret_cast<HICON>(item->itemData), kMenuPictureSize,
                         kMenuPictureSize, 0, nullptr, DI_NORMAL);
            return TRUE;
        }
    }
    if (msg == WM_POWERBROADCAST) {
        // The system sends this one past the queue; queue it, so the loop's message hook,
        // which only sees queued messages, learns of the power change.
        if (::InSendMessage()) ::PostMessageA(hwnd, msg, wp, lp);
        return TRUE;
    }
    return ::DefWindowProcA(hwnd, msg, wp, lp);
}

// ---- peers ----

UINT_PTR Win32Platform::AddTimer(Win32Timer* timer) {
    UINT_PTR id = next_timer_++;
    timers_[id] = timer;
    return id;
}

void Win32Platform::RemoveTimer(UINT_PTR id) { timers_.erase(id); }

UINT Win32Platform::AddTrayIcon(Win32TrayIcon* icon) {
    UINT id = next_tray_++;
    tray_icons_[id] = icon;
    return id;
}

void Win32Platform::RemoveTrayIcon(UINT id) { tray_icons_.erase(id); }

std::unique_ptr<plat::TimerPeer> Win32Platform::CreateTimer(std::function<void()> on_tick) {
    return std::make_unique<Win32Timer>(*this, std::move(on_tick));
}

std::unique_ptr<plat::HotKeyPeer> Win32Platform::CreateHotKeyReceiver(std::function<void()> on_hotkey) {
    return std::make_unique<Win32HotKey>(*this, std::move(on_hotkey));
}

std::unique_ptr<plat::MutexPeer> Win32Platform::CreateMutex(const std::string& name) {
    return std::make_unique<Win32Mutex>(name);
}

std::unique_ptr<plat::TrayIconPeer> Win32Platform::CreateTrayIcon(const plat::Picture& icon,
                                                                  plat::TrayEvents events) {
    return std::make_unique<Win32TrayIcon>(*this, icon, std::move(events));
}

std::unique_ptr<plat::WindowPeer> Win32Platform::CreateWindow(const plat::WindowDesc& desc,
                                                              plat::WindowEvents events) {
    return std::make_unique<Win32Window>(*this, desc, std::move(events));
}

std::unique_ptr<plat::EditPeer> Win32Platform::CreateEdit(plat::WindowPeer& parent,
                                                          const plat::Rect& bounds,
                                                          plat::EditEvents events) {
    HWND parent_hwnd = reinterpret_cast<HWND>(uintptr_t(parent.Handle()));
    return std::make_unique<Win32Edit>(*this, parent_hwnd, bounds, std::move(events));
}

std::unique_ptr<plat::ControlPeer> Win32Platform::CreateControl(uint64_t parent,
                                                                const plat::ControlDesc& desc,
                                                                plat::ControlEvents events) {
    return std::make_unique<Win32Control>(*this, reinterpret_cast<HWND>(uintptr_t(parent)), desc,
                                          std::move(events));
}

void Win32Platform::PlainLook(HWND hwnd) const {
    if (window_theme_) window_theme_(hwnd, L"", L"");
}

// ---- popup menu ----

int Win32Platform::TrackPopupMenu(const std::vector<plat::MenuEntry>& entries, plat::Point at) {
    OwnedMenu menu(::CreatePopupMenu());
    if (!menu) return -1;
    // The pictures are drawn by the owner (WM_DRAWITEM), as icons: a bitmap item would lose its
    // clear pixels on systems that draw menu bitmaps without their alpha.
    std::vector<OwnedIcon> pictures;  // must outlive the menu's use of them
    for (size_t i = 0; i < entries.size(); ++i) {
        const plat::MenuEntry& e = entries[i];
        UINT id = UINT(i + 1);  // 0 is "nothing chosen"
        ::AppendMenuA(menu.Get(), MF_STRING | (e.checked ? MF_CHECKED : MF_UNCHECKED), id,
                      e.caption.c_str());
        if (e.picture && !e.picture->Empty()) {
            OwnedIcon icon = MakeIcon(*e.picture);
            if (!icon) continue;
            MENUITEMINFOA mii{};
            mii.cbSize = sizeof mii;
            mii.fMask = MIIM_BITMAP | MIIM_DATA;
            mii.hbmpItem = HBMMENU_CALLBACK;
            mii.dwItemData = reinterpret_cast<ULONG_PTR>(icon.Get());
            ::SetMenuItemInfoA(menu.Get(), id, FALSE, &mii);
            pictures.push_back(std::move(icon));
        }
    }
    // Without the owner in the foreground the menu stays open when the user clicks elsewhere;
    // the posted WM_NULL lets a second opening work at once.
    HWND owner = host_.Get();
    ::SetForegroundWindow(owner);
    UINT chosen = UINT(::TrackPopupMenu(menu.Get(),
                                        TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON |
                                            TPM_RETURNCMD | TPM_NONOTIFY,
                                        at.x, at.y, 0, owner, nullptr));
    ::PostMessageA(owner, WM_NULL, 0, 0);
    return chosen == 0 ? -1 : int(chosen - 1);
}

// ---- input and output ----

plat::Point Win32Platform::GetCursorPos() {
    POINT p{};
    ::GetCursorPos(&p);
    return {p.x, p.y};
}

void Win32Platform::SetCursorPos(plat::Point p) { ::SetCursorPos(p.x, p.y); }

void Win32Platform::InjectKey(uint8_t vk, uint32_t flags) { ::keybd_event(vk, 0, flags, 0); }

intptr_t Win32Platform::ShellOpen(uint64_t owner, const std::string& verb, const std::string& file,
                                  int show) {
    HINSTANCE r = ::ShellExecuteA(reinterpret_cast<HWND>(uintptr_t(owner)),
                                  verb.empty() ? nullptr : verb.c_str(), file.c_str(), nullptr,
                                  nullptr, show);
    return reinterpret_cast<intptr_t>(r);
}

void Win32Platform::PlaySound(const std::string& name, uint32_t flags) {
    ::PlaySoundA(name.c_str(), nullptr, flags);
}

std::optional<uint8_t> Win32Platform::ACLineStatus() {
    SYSTEM_POWER_STATUS status{};
    if (!::GetSystemPowerStatus(&status)) return std::nullopt;
    return status.ACLineStatus;
}

plat::Point Win32Platform::ScreenSize() {
    return {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

void Win32Platform::ShowMessage(const std::string& caption, const std::string& text) {
    ::MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK);
}

void Win32Platform::ShowErrorBox(const std::string& caption, const std::string& text) {
    ::MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace kes::win32
