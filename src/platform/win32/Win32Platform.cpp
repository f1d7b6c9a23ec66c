// Win32Platform.cpp - the Windows backend of the platform interface.
#include "platform/win32/Win32Platform.h"

#include <objbase.h>

#include <string>

#include "platform/win32/Win32Controls.h"
#include "platform/win32/Win32Peers.h"
#include "platform/win32/Win32Text.h"
#include "platform/win32/Win32Pictures.h"
#include "platform/win32/Win32Report.h"
#include "platform/win32/Win32Window.h"
#include "platform/win32/Win32WindowProc.h"

namespace kes::win32 {

namespace {

WNDCLASSEXW ClassOf(HINSTANCE inst, const wchar_t* name, WNDPROC proc, UINT style = 0) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = inst;
    wc.lpszClassName = name;
    return wc;
}

}  // namespace

// The queued message rides in Message::native as window, id, wParam, lParam, and its time
// with x and y as 16-bit values above it.
plat::Message Win32Platform::FromMSG(const MSG& msg) {
    plat::Message m;
    switch (msg.message) {
        case WM_QUIT: m.kind = plat::MessageKind::Quit; break;
        case WM_POWERBROADCAST: m.kind = plat::MessageKind::PowerChange; break;
        default: m.kind = plat::MessageKind::Other; break;
    }
    m.native = {reinterpret_cast<uintptr_t>(msg.hwnd), msg.message, msg.wParam, uint64_t(msg.lParam),
                uint64_t(msg.time) | (uint64_t(uint16_t(msg.pt.x)) << 32) |
                    (uint64_t(uint16_t(msg.pt.y)) << 48)};
    return m;
}

MSG Win32Platform::ToMSG(const plat::Message& m) {
    MSG msg{};
    msg.hwnd = reinterpret_cast<HWND>(uintptr_t(m.native[0]));
    msg.message = UINT(m.native[1]);
    msg.wParam = WPARAM(m.native[2]);
    msg.lParam = LPARAM(m.native[3]);
    msg.time = DWORD(m.native[4]);
    msg.pt.x = int16_t(uint16_t(m.native[4] >> 32));
    msg.pt.y = int16_t(uint16_t(m.native[4] >> 48));
    return msg;
}

bool LateLibrary::Load() {
    if (!tried_) {
        tried_ = true;
        module_.Reset(::LoadLibraryW(name_));
        if (!module_) ReportFailure(("LoadLibrary of " + Utf8(name_)).c_str());
    }
    return module_.Valid();
}

Win32Platform::Win32Platform() : instance_(::GetModuleHandleW(nullptr)) {
    // Asks for double clicks, so a double click on the tray icon is reported as one.
    hostClass_.Register(ClassOf(instance_, L"KestruneHost", &HostProc, CS_DBLCLKS));
    hotkeyClass_.Register(ClassOf(instance_, L"KestruneHotKey", &WindowProc<Win32HotKey>));
    // Double clicks too, for the controls drawn on a form.
    WNDCLASSEXW form = ClassOf(instance_, L"KestruneForm", &WindowProc<Win32Window>, CS_DBLCLKS);
    form.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    form.hIcon = ::LoadIconW(instance_, MAKEINTRESOURCEW(1));
    if (!form.hIcon) form.hIcon = ::LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    formClass_.Register(form);
    WNDCLASSEXW control = ClassOf(instance_, L"KestruneLabel", &WindowProc<Win32Control>);
    control.hCursor = form.hCursor;
    labelClass_.Register(control);
    control.lpszClassName = L"KestrunePanel";
    panelClass_.Register(control);

    // The host is top-level because broadcasts such as "TaskbarCreated" skip message-only windows.
    host_.Reset(::CreateWindowExW(WS_EX_TOOLWINDOW, hostClass_.Name(), L"", WS_POPUP, 0, 0, 0, 0,
                                  nullptr, nullptr, instance_, nullptr));
    timerWindow_.Reset(::CreateWindowExW(0, hostClass_.Name(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                          nullptr, instance_, nullptr));
    if (!host_ || !timerWindow_) ReportFailure("CreateWindowEx of the host windows");
    ::SetWindowLongPtrW(host_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(timerWindow_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    taskbarCreated_ = ::RegisterWindowMessageW(L"TaskbarCreated");

    uxtheme_.Reset(::LoadLibraryW(L"UXTHEME.DLL"));
    if (uxtheme_)
        windowTheme_ = reinterpret_cast<WindowThemeFn>(
            reinterpret_cast<void*>(::GetProcAddress(uxtheme_.Get(), "SetWindowTheme")));
}

Win32Platform::~Win32Platform() {
    if (host_) ::SetWindowLongPtrW(host_.Get(), GWLP_USERDATA, 0);
    if (timerWindow_) ::SetWindowLongPtrW(timerWindow_.Get(), GWLP_USERDATA, 0);
    host_.Reset();
    timerWindow_.Reset();
    if (comReady_)
        if (auto uninitialize = ole32_.Function<void(WINAPI*)()>("CoUninitialize")) uninitialize();
    // A sound still playing on the library's own thread ends before the library goes.
    if (winmm_.Loaded())
        if (auto play = winmm_.Function<PlaySoundFn>("PlaySoundW")) play(nullptr, nullptr, 0);
}

// The common controls are set up before the first native control or tooltip is made: a
// hidden program has none, and under Wine the library's start alone makes the tooltip
// icons, some 800 KB.
void Win32Platform::CommonControlsNeeded() {
    if (commonControlsReady_) return;
    commonControlsReady_ = true;
    using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    if (auto init = comctl32_.Function<InitFn>("InitCommonControlsEx")) init(&icc);
}

// The shell may hand an open request to extensions that expect COM on this thread, so COM
// is started before the first one.
void Win32Platform::ComNeeded() {
    if (comTried_) return;
    comTried_ = true;
    using InitFn = HRESULT(WINAPI*)(void*, DWORD);
    if (auto init = ole32_.Function<InitFn>("CoInitializeEx"))
        comReady_ = SUCCEEDED(init(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
}

// ---- process ----

std::string Win32Platform::ExeName() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD got = ::GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (got == 0) return {};
        if (got < path.size()) {
            path.resize(got);
            return Utf8(path);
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
    BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) {
        ReportFailure("GetMessage");
        return false;
    }
    m = FromMSG(msg);
    return got != 0;  // 0: the quit request, which is still reported in m
}

bool Win32Platform::PeekMessage(plat::Message& m) {
    MSG msg{};
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    m = FromMSG(msg);
    return true;
}

void Win32Platform::DispatchMessage(const plat::Message& m) {
    MSG msg = ToMSG(m);
    // Tab moves the focus between a form's controls, as the dialog manager would; the key
    // then makes no character.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && msg.hwnd &&
        (::GetKeyState(VK_CONTROL) & 0x8000) == 0 && (::GetKeyState(VK_MENU) & 0x8000) == 0) {
        HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
        bool back = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        if (root && ::SendMessageW(root, kTabKey, back ? 1 : 0, 0) == 1) return;
    }
    // A form sees a key released in its controls before they do (its key preview).
    if (msg.message == WM_KEYUP && msg.hwnd) {
        HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
        if (root && root != msg.hwnd) ::SendMessageW(root, kControlKeyUp, msg.wParam, msg.lParam);
    }
    ::TranslateMessage(&msg);  // makes the WM_CHAR of a key press
    ::DispatchMessageW(&msg);
}

void Win32Platform::PostQuit(int code) { ::PostQuitMessage(code); }

LRESULT CALLBACK Win32Platform::HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Win32Platform*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return ::DefWindowProcW(hwnd, msg, wp, lp);
    return self->OnHostMessage(hwnd, msg, wp, lp);
}

LRESULT Win32Platform::OnHostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_TIMER) {
        auto it = timers_.find(wp);
        if (it != timers_.end()) it->second->Tick();
        return 0;
    }
    if (msg == kTrayCallback) {
        auto it = trayIcons_.find(UINT(wp));
        if (it != trayIcons_.end()) it->second->OnCallback(UINT(lp));
        return 0;
    }
    if (msg == taskbarCreated_ && taskbarCreated_ != 0) {
        for (auto& [id, icon] : trayIcons_) icon->Readd();
        return 0;
    }
    if (msg == WM_MEASUREITEM) {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        if (item->CtlType == ODT_MENU) {
            item->itemWidth = menuPictureSize_;
            item->itemHeight = menuPictureSize_;
            return TRUE;
        }
    }
    if (msg == WM_DRAWITEM) {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        if (item->CtlType == ODT_MENU && item->itemData) {
            const RECT& r = item->rcItem;
            int x = r.left + (r.right - r.left - menuPictureSize_) / 2;
            int y = r.top + (r.bottom - r.top - menuPictureSize_) / 2;
            ::DrawIconEx(item->hDC, x, y, reinterpret_cast<HICON>(item->itemData), menuPictureSize_,
                         menuPictureSize_, 0, nullptr, DI_NORMAL);
            return TRUE;
        }
    }
    if (msg == WM_POWERBROADCAST) {
        // The system sends this one past the queue; queue it, so the loop's message hook,
        // which only sees queued messages, learns of the power change.
        if (::InSendMessage()) ::PostMessageW(hwnd, msg, wp, lp);
        return TRUE;
    }
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

// ---- peers ----

UINT_PTR Win32Platform::AddTimer(Win32Timer* timer) {
    UINT_PTR id = nextTimer_++;
    timers_[id] = timer;
    return id;
}

void Win32Platform::RemoveTimer(UINT_PTR id) { timers_.erase(id); }

UINT Win32Platform::AddTrayIcon(Win32TrayIcon* icon) {
    UINT id = nextTray_++;
    trayIcons_[id] = icon;
    return id;
}

void Win32Platform::RemoveTrayIcon(UINT id) { trayIcons_.erase(id); }

std::unique_ptr<plat::TimerPeer> Win32Platform::CreateTimer(std::function<void()> onTick) {
    return std::make_unique<Win32Timer>(*this, std::move(onTick));
}

std::unique_ptr<plat::HotKeyPeer> Win32Platform::CreateHotKeyReceiver(std::function<void()> onHotKey) {
    return std::make_unique<Win32HotKey>(*this, std::move(onHotKey));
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

std::unique_ptr<plat::EditPeer> Win32Platform::CreateEdit(uint64_t parent, const plat::EditDesc& desc,
                                                          plat::EditEvents events) {
    CommonControlsNeeded();
    return std::make_unique<Win32Edit>(*this, reinterpret_cast<HWND>(uintptr_t(parent)), desc,
                                       std::move(events));
}

std::unique_ptr<plat::ControlPeer> Win32Platform::CreateControl(uint64_t parent,
                                                                const plat::ControlDesc& desc,
                                                                plat::ControlEvents events) {
    CommonControlsNeeded();
    return std::make_unique<Win32Control>(*this, reinterpret_cast<HWND>(uintptr_t(parent)), desc,
                                          std::move(events));
}

std::unique_ptr<plat::ToolTipPeer> Win32Platform::CreateToolTip(uint64_t control, const std::string& text) {
    CommonControlsNeeded();
    return std::make_unique<Win32ToolTip>(*this, reinterpret_cast<HWND>(uintptr_t(control)), text);
}

plat::FrameInsets Win32Platform::FrameOf(const plat::WindowFrame& frame) {
    RECT r{0, 0, 0, 0};
    if (!::AdjustWindowRectEx(&r, FrameStyle(frame), FALSE, FrameExStyle(frame))) {
        ReportFailure("AdjustWindowRectEx");
        return {};
    }
    return {-r.left, -r.top, r.right, r.bottom};
}

plat::FrameInsets Win32Platform::FrameAtDpi(const plat::WindowFrame& frame, int dpi) {
    return screens_.FrameOfStyle(FrameStyle(frame), FrameExStyle(frame), dpi);
}

void Win32Platform::PlainLook(HWND hwnd) const {
    if (windowTheme_) windowTheme_(hwnd, L"", L"");
}

// ---- popup menu ----

int Win32Platform::TrackPopupMenu(const std::vector<plat::MenuEntry>& entries, plat::Point at) {
    OwnedMenu menu(::CreatePopupMenu());
    if (!menu) return -1;
    // The pictures are drawn by the owner (WM_DRAWITEM), as icons: a bitmap item would lose its
    // clear pixels on systems that draw menu bitmaps without their alpha.
    std::vector<OwnedIcon> pictures;  // must outlive the menu's use of them
    menuPictureSize_ = screens_.SmallIconSize(at);
    for (size_t i = 0; i < entries.size(); ++i) {
        const plat::MenuEntry& e = entries[i];
        UINT id = UINT(i + 1);  // 0 is "nothing chosen"
        ::AppendMenuW(menu.Get(), MF_STRING | (e.checked ? MF_CHECKED : MF_UNCHECKED), id,
                      Wide(e.caption).c_str());
        if (e.picture && !e.picture->Empty()) {
            OwnedIcon icon = MakeIcon(*e.picture, menuPictureSize_);
            if (!icon) continue;
            MENUITEMINFOW mii{};
            mii.cbSize = sizeof mii;
            mii.fMask = MIIM_BITMAP | MIIM_DATA;
            mii.hbmpItem = HBMMENU_CALLBACK;
            mii.dwItemData = reinterpret_cast<ULONG_PTR>(icon.Get());
            ::SetMenuItemInfoW(menu.Get(), id, FALSE, &mii);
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
    ::PostMessageW(owner, WM_NULL, 0, 0);
    return chosen == 0 ? -1 : int(chosen - 1);
}

// ---- input and output ----

plat::Point Win32Platform::GetCursorPos() {
    POINT p{};
    ::GetCursorPos(&p);
    return {p.x, p.y};
}

void Win32Platform::SetCursorPos(plat::Point p) { ::SetCursorPos(p.x, p.y); }

// The program's key names are the system's own virtual keys, so keys pass both ways unchanged.
static_assert(plat::key::kBackspace == VK_BACK);
static_assert(plat::key::kTab == VK_TAB);
static_assert(plat::key::kReturn == VK_RETURN);
static_assert(plat::key::kShift == VK_SHIFT);
static_assert(plat::key::kCtrl == VK_CONTROL);
static_assert(plat::key::kAlt == VK_MENU);
static_assert(plat::key::kPause == VK_PAUSE);
static_assert(plat::key::kEscape == VK_ESCAPE);
static_assert(plat::key::kSpace == VK_SPACE);
static_assert(plat::key::kPageUp == VK_PRIOR);
static_assert(plat::key::kPageDown == VK_NEXT);
static_assert(plat::key::kEnd == VK_END);
static_assert(plat::key::kHome == VK_HOME);
static_assert(plat::key::kLeft == VK_LEFT);
static_assert(plat::key::kUp == VK_UP);
static_assert(plat::key::kRight == VK_RIGHT);
static_assert(plat::key::kDown == VK_DOWN);
static_assert(plat::key::kInsert == VK_INSERT);
static_assert(plat::key::kDelete == VK_DELETE);
static_assert(plat::key::kNumpad0 == VK_NUMPAD0);
static_assert(plat::key::kNumpad9 == VK_NUMPAD9);
static_assert(plat::key::kMultiply == VK_MULTIPLY);
static_assert(plat::key::kAdd == VK_ADD);
static_assert(plat::key::kSubtract == VK_SUBTRACT);
static_assert(plat::key::kDecimal == VK_DECIMAL);
static_assert(plat::key::kDivide == VK_DIVIDE);
static_assert(plat::key::kF1 == VK_F1);
static_assert(plat::key::kF24 == VK_F24);
static_assert(plat::key::kScrollLock == VK_SCROLL);
static_assert(plat::key::kLeftShift == VK_LSHIFT);
static_assert(plat::key::kRightShift == VK_RSHIFT);
static_assert(plat::key::kLeftCtrl == VK_LCONTROL);
static_assert(plat::key::kRightCtrl == VK_RCONTROL);
static_assert(plat::key::kLeftAlt == VK_LMENU);
static_assert(plat::key::kRightAlt == VK_RMENU);
static_assert(plat::key::kSemicolon == VK_OEM_1);
static_assert(plat::key::kEquals == VK_OEM_PLUS);
static_assert(plat::key::kComma == VK_OEM_COMMA);
static_assert(plat::key::kMinus == VK_OEM_MINUS);
static_assert(plat::key::kPeriod == VK_OEM_PERIOD);
static_assert(plat::key::kSlash == VK_OEM_2);
static_assert(plat::key::kBackquote == VK_OEM_3);
static_assert(plat::key::kLeftBracket == VK_OEM_4);
static_assert(plat::key::kBackslash == VK_OEM_5);
static_assert(plat::key::kRightBracket == VK_OEM_6);
static_assert(plat::key::kQuote == VK_OEM_7);

void Win32Platform::InjectKey(uint8_t vk, plat::KeyAction action) {
    ::keybd_event(vk, 0, action == plat::KeyAction::Release ? KEYEVENTF_KEYUP : 0, 0);
}

bool Win32Platform::ShellOpen(uint64_t owner, const std::string& verb, const std::string& file) {
    ComNeeded();
    const std::wstring wideVerb = Wide(verb);
    HINSTANCE r = ::ShellExecuteW(reinterpret_cast<HWND>(uintptr_t(owner)),
                                  verb.empty() ? nullptr : wideVerb.c_str(), Wide(file).c_str(),
                                  nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<intptr_t>(r) > 32;  // the shell's codes up to 32 are errors
}

void Win32Platform::PlaySound(const std::string& name, plat::SoundMode) {
    // A bare name is the sound shipped beside the program, wherever it was started from;
    // the system would look in the working folder only.
    std::wstring file = Wide(name);
    if (name.find_first_of("\\/:") == std::string::npos) {
        std::string exe = ExeName();
        std::wstring beside = Wide(exe.substr(0, exe.find_last_of("\\/") + 1) + name);
        if (::GetFileAttributesW(beside.c_str()) != INVALID_FILE_ATTRIBUTES) file = beside;
    }
    if (auto play = winmm_.Function<PlaySoundFn>("PlaySoundW"))
        play(file.c_str(), nullptr, SND_ASYNC);
}

std::optional<uint8_t> Win32Platform::ACLineStatus() {
    SYSTEM_POWER_STATUS status{};
    if (!::GetSystemPowerStatus(&status)) return std::nullopt;
    return status.ACLineStatus;
}

plat::Point Win32Platform::ScreenSize() {
    return {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

namespace {
HWND AsWindow(uint64_t handle) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(handle)); }

class Win32OpacityLibrary final : public plat::OpacityLibraryPeer {
public:
    explicit Win32OpacityLibrary(HMODULE user32) { user32_.Reset(user32); }
    uint64_t OpacityFunction() override {
        return reinterpret_cast<uintptr_t>(
            reinterpret_cast<void*>(::GetProcAddress(user32_.Get(), "SetLayeredWindowAttributes")));
    }

private:
    OwnedModule user32_;
};
}  // namespace

std::unique_ptr<plat::OpacityLibraryPeer> Win32Platform::LoadOpacityLibrary() {
    // Looked up at run time: systems before Windows 2000 have no layered windows.
    HMODULE user32 = ::LoadLibraryA("USER32.DLL");
    if (!user32) {
        ReportFailure("LoadLibrary of USER32.DLL");
        return nullptr;
    }
    return std::make_unique<Win32OpacityLibrary>(user32);
}

bool Win32Platform::IsWindow(uint64_t window) { return ::IsWindow(AsWindow(window)) != 0; }

void Win32Platform::SetLayeredStyle(uint64_t window, bool on) {
    HWND hwnd = AsWindow(window);
    LONG ex = ::GetWindowLongA(hwnd, GWL_EXSTYLE);
    ::SetWindowLongA(hwnd, GWL_EXSTYLE, on ? (ex | WS_EX_LAYERED) : (ex & ~LONG(WS_EX_LAYERED)));
}

void Win32Platform::SetWindowAlpha(uint64_t function, uint64_t window, uint8_t alpha) {
    auto set_attributes = reinterpret_cast<LayeredAttributesFn>(
        reinterpret_cast<void*>(static_cast<uintptr_t>(function)));
    if (set_attributes) set_attributes(AsWindow(window), 0, alpha, LWA_ALPHA);
}

// The box belongs to the program's active window, if any: that window waits for it and,
// as the box closes, is given the front back at once, inside the call. Without an owner
// the system would hand the front to some other window first and give it back later.
void Win32Platform::ShowMessage(const std::string& caption, const std::string& text) {
    ::MessageBoxW(::GetActiveWindow(), Wide(text).c_str(), Wide(caption).c_str(), MB_OK);
}

void Win32Platform::ShowErrorBox(const std::string& caption, const std::string& text) {
    ::MessageBoxW(::GetActiveWindow(), Wide(text).c_str(), Wide(caption).c_str(),
                  MB_OK | MB_ICONERROR);
}

}  // namespace kes::win32

// The program takes no options on Windows: whatever the command line holds, it runs.
std::unique_ptr<kes::plat::Platform> kes::plat::CreatePlatform(int, char**, int&) {
    return std::make_unique<kes::win32::Win32Platform>();
}
