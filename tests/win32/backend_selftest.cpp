// backend_selftest.cpp - checks the Windows backend against a real system (run under Wine).
//
// Runs the conformance cases every backend passes, then the checks only Windows has words for
// (messages, window styles, GDI objects, wide paths, pixels). Prints one line per failed check
// and "N passed, N failed"; exits non-zero on any failure.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Conformance.h"
#include "RealHost.h"
#include "platform/canvas.h"
#include "platform/win32/Win32Peers.h"
#include "platform/win32/Win32Pictures.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32Text.h"
#include "platform/win32/Win32Window.h"
#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"
#include "toolkit/SysUtils.h"

using namespace kes;
using kes::win32::ToColorRef;
using kes::win32::Wide;
using kes::win32::Win32Platform;

namespace {

int g_passed = 0;
int g_failed = 0;
const char* g_group = "";

void Check(bool ok, const char* what, int line) {
    if (ok) {
        ++g_passed;
    } else {
        ++g_failed;
        std::printf("FAIL [%s] line %d: %s\n", g_group, line, what);
    }
}
#define CHECK(cond) Check((cond), #cond, __LINE__)

// The application's loop in small: take, let the caller look, dispatch; until `done` or time is up.
template <typename Done>
bool PumpUntil(Win32Platform& p, int ms, Done done, std::vector<plat::Message>* seen = nullptr) {
    const DWORD end = ::GetTickCount() + DWORD(ms);
    while (!done()) {
        plat::Message m;
        while (p.PeekMessage(m)) {
            if (seen) seen->push_back(m);
            p.DispatchMessage(m);
            if (done()) return true;
        }
        int left = int(end - ::GetTickCount());
        if (left <= 0) return done();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(left), QS_ALLINPUT);
    }
    return true;
}

plat::Picture Solid(plat::Color c, bool clear_corner) {
    plat::Picture pic{16, 16, std::vector<plat::Color>(256, c), {}};
    if (clear_corner) pic.pixels[0] = plat::kClear;
    return pic;
}

HWND AsHwnd(uint64_t h) { return reinterpret_cast<HWND>(uintptr_t(h)); }

// The keyboard as the user's: input the system takes as typed.
class Win32Host final : public conformance::RealHost {
public:
    bool PressHotKey(plat::Modifiers modifiers, uint8_t key) override {
        std::vector<WORD> held;
        if (plat::Has(modifiers, plat::Modifiers::Ctrl)) held.push_back(VK_CONTROL);
        if (plat::Has(modifiers, plat::Modifiers::Shift)) held.push_back(VK_SHIFT);
        if (plat::Has(modifiers, plat::Modifiers::Alt)) held.push_back(VK_MENU);
        std::vector<INPUT> in;
        auto add = [&](WORD vk, bool up) {
            INPUT i{};
            i.type = INPUT_KEYBOARD;
            i.ki.wVk = vk;
            i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            in.push_back(i);
        };
        for (WORD vk : held) add(vk, false);
        add(key, false);
        add(key, true);
        for (auto vk = held.rbegin(); vk != held.rend(); ++vk) add(*vk, true);
        return ::SendInput(UINT(in.size()), in.data(), sizeof(INPUT)) == in.size();
    }
};

// ---------------------------------------------------------------------------------------

// The temporary beside the settings file: its fixed name, a missing folder, wide paths.
void TestFiles(Win32Platform& p) {
    g_group = "files";
    plat::FileSystem& fs = p.Files();
    char base[MAX_PATH];
    ::GetTempPathA(MAX_PATH, base);
    std::string dir = std::string(base) + "kes_selftest_" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(dir.c_str(), nullptr);

    CHECK(!fs.ReplaceFile(dir + "\\missing\\x.ini", "x"));

    // A save cut short leaves one temporary of a fixed name: the next save takes it over and
    // leaves nothing beside the file. While another save holds it, a save fails whole.
    const std::string wide_dir = dir + "\\\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0 \xE6\x96\x87 \xF0\x9F\x98\x80";
    const std::wstring wide_dir_w = Wide(wide_dir);
    CHECK(::CreateDirectoryW(wide_dir_w.c_str(), nullptr) != 0);
    const std::string wide_file = wide_dir + "\\Kestrune.ini";
    CHECK(fs.ReplaceFile(wide_file, "first"));
    CHECK(::GetFileAttributesW(Wide(wide_file).c_str()) != INVALID_FILE_ATTRIBUTES);
    const std::wstring temp = Wide(wide_file) + L".tmp";
    {
        // Longer than the save that takes it over: none of its tail may stay.
        HANDLE stale = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ::WriteFile(stale, "half of a longer save", 21, nullptr, nullptr);
        ::CloseHandle(stale);
    }
    CHECK(fs.ReplaceFile(wide_file, "second"));
    CHECK(fs.ReadFile(wide_file) == std::string("second"));
    CHECK(::GetFileAttributesW(temp.c_str()) == INVALID_FILE_ATTRIBUTES);
    {
        HANDLE held = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        CHECK(held != INVALID_HANDLE_VALUE);
        CHECK(!fs.ReplaceFile(wide_file, "third"));
        CHECK(fs.ReadFile(wide_file) == std::string("second"));
        ::CloseHandle(held);
        ::DeleteFileW(temp.c_str());
    }
    ::DeleteFileW(Wide(wide_file).c_str());
    ::RemoveDirectoryW(wide_dir_w.c_str());
    ::RemoveDirectoryA(dir.c_str());
}

void TestMutex(Win32Platform& p) {
    g_group = "mutex";
    const std::string name = "KestruneSelftest" + std::to_string(::GetCurrentProcessId());
    // Ownership is per thread: a wait from the same thread on another handle would succeed.
    auto first = p.CreateMutex(name);
    auto second = p.CreateMutex(name);
    CHECK(first->Wait(100) == plat::WaitResult::Signaled);
    plat::WaitResult while_held{}, after_release{};
    std::atomic<bool> released{false};
    std::thread other([&] {
        while_held = second->Wait(100);
        while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        after_release = second->Wait(100);
        second->Release();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    first->Release();
    released = true;
    other.join();
    CHECK(while_held == plat::WaitResult::Timeout);
    CHECK(after_release == plat::WaitResult::Signaled);

    // The name is the exe's, which may hold any letter: the system knows the mutex by that
    // name itself, as every build and every code page spells it.
    const std::string greek = name + "\xce\x94\xce\xbf\xce\xba\xce\xb9\xce\xbc\xce\xae";  // Δοκιμή
    auto mine = p.CreateMutex(greek);
    HANDLE same = ::OpenMutexW(SYNCHRONIZE, FALSE, Wide(greek).c_str());
    CHECK(same != nullptr);
    if (same) ::CloseHandle(same);
}

void TestHotKeys(Win32Platform& p) {
    g_group = "hotkeys";
    int fired1 = 0, fired2 = 0;
    auto hk1 = p.CreateHotKeyReceiver([&] { ++fired1; });
    auto hk2 = p.CreateHotKeyReceiver([&] { ++fired2; });
    const plat::Modifiers mods = plat::Modifiers::Ctrl | plat::Modifiers::Alt | plat::Modifiers::Shift;
    const uint8_t vk = VK_F9;

    CHECK(hk2->Register(mods, vk));

    // WM_HOTKEY is queued to the receiver: the loop sees it, then the receiver reports it.
    HWND receiver = static_cast<win32::Win32HotKey&>(*hk2).Receiver();
    std::vector<plat::Message> seen;
    ::PostMessageA(receiver, WM_HOTKEY, 0, MAKELPARAM(MOD_CONTROL | MOD_ALT | MOD_SHIFT, vk));
    PumpUntil(p, 1000, [&] { return fired2 > 0; }, &seen);
    CHECK(fired2 == 1);
    CHECK(fired1 == 0);
    bool looped = false;
    for (const auto& m : seen)
        looped |= Win32Platform::ToMSG(m).message == WM_HOTKEY && Win32Platform::ToMSG(m).hwnd == receiver;
    CHECK(looped);
}

void TestTray(Win32Platform& p) {
    g_group = "tray";
    int left = 0, right = 0;
    plat::TrayEvents ev;
    ev.onLeftClick = [&](plat::Point) { ++left; };
    ev.onRightClick = [&](plat::Point) { ++right; };
    auto peer = p.CreateTrayIcon(Solid(plat::Rgb(0, 0, 255), true), ev);
    auto& tray = static_cast<win32::Win32TrayIcon&>(*peer);
    CHECK(tray.Added());
    peer->SetIcon(Solid(plat::Rgb(255, 0, 0), true));
    CHECK(tray.Modified());

    // The shell's callback messages, as they come for the user's clicks.
    struct Case {
        const char* name;
        std::vector<UINT> msgs;
        int left, right;
    };
    const Case cases[] = {
        {"click", {WM_LBUTTONDOWN, WM_LBUTTONUP}, 1, 0},
        {"double click counts once", {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}, 1, 0},
        {"click after a double click",
         {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP},
         2, 0},
        {"release without press", {WM_LBUTTONUP}, 0, 0},
        {"right click", {WM_RBUTTONDOWN, WM_RBUTTONUP}, 0, 1},
        {"mouse move", {WM_MOUSEMOVE}, 0, 0},
    };
    for (const Case& c : cases) {
        left = right = 0;
        for (UINT m : c.msgs) ::SendMessageA(p.HostWindow(), win32::kTrayCallback, tray.Id(), m);
        bool ok = left == c.left && right == c.right;
        if (!ok) std::printf("  case '%s': left %d right %d\n", c.name, left, right);
        CHECK(ok);
    }

    NOTIFYICONDATAA nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = p.HostWindow();
    nid.uID = tray.Id();
    // Lost with the taskbar, then put back when the new taskbar announces itself.
    CHECK(::Shell_NotifyIconA(NIM_DELETE, &nid));
    CHECK(!::Shell_NotifyIconA(NIM_MODIFY, &nid));
    ::SendMessageA(p.HostWindow(), ::RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    CHECK(tray.Added());
    CHECK(::Shell_NotifyIconA(NIM_MODIFY, &nid));

    peer.reset();  // destruction removes the icon
    CHECK(!::Shell_NotifyIconA(NIM_MODIFY, &nid));
}

void TestTimers(Win32Platform& p) {
    g_group = "timers";
    // Ticks are WM_TIMER messages to the timer window, seen by the loop before dispatch.
    int fast = 0;
    auto t1 = p.CreateTimer([&] { ++fast; });
    t1->Start(30);
    std::vector<plat::Message> seen;
    CHECK(PumpUntil(p, 3000, [&] { return fast >= 3; }, &seen));
    bool looped = false;
    for (const auto& m : seen)
        looped |= Win32Platform::ToMSG(m).message == WM_TIMER && Win32Platform::ToMSG(m).hwnd == p.TimerWindow();
    CHECK(looped);
}

struct WindowLog {
    bool agree = true;
    int queries = 0;
    std::vector<bool> ends;
    std::vector<std::pair<int, plat::Point>> mouse_ups;
    std::vector<uint8_t> key_ups;
    int bounds_changes = 0;
    plat::Rect last_bounds;
    int closes = 0;
};

void TestWindow(Win32Platform& p) {
    g_group = "window";
    WindowLog log;
    plat::WindowEvents ev;
    ev.onQueryEndSession = [&] {
        ++log.queries;
        return log.agree;
    };
    ev.onEndSession = [&](bool ending) { log.ends.push_back(ending); };
    ev.onMouseUp = [&](int b, plat::Point pt) { log.mouse_ups.push_back({b, pt}); };
    ev.onKeyUp = [&](uint8_t vk, bool) { log.key_ups.push_back(vk); };
    ev.onBoundsChanged = [&](plat::Rect r) {
        ++log.bounds_changes;
        log.last_bounds = r;
    };
    ev.onClose = [&] { ++log.closes; };
    plat::WindowDesc desc;
    desc.caption = "Selftest";
    desc.bounds = {100, 100, 500, 400};
    desc.color = plat::Rgb(0, 0, 128);
    auto w = p.CreateWindow(desc, ev);
    HWND hwnd = AsHwnd(w->Handle());
    CHECK(::IsWindow(hwnd));
    w->Show();
    // A move that does not come from the peer is reported.
    ::SetWindowPos(hwnd, nullptr, 70, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CHECK(log.bounds_changes == 1);

    CHECK(::SendMessageA(hwnd, WM_QUERYENDSESSION, 0, 0) == 1);
    log.agree = false;
    CHECK(::SendMessageA(hwnd, WM_QUERYENDSESSION, 0, 0) == 0);
    CHECK(log.queries == 2);
    ::SendMessageA(hwnd, WM_ENDSESSION, TRUE, 0);
    ::SendMessageA(hwnd, WM_ENDSESSION, FALSE, 0);
    CHECK(log.ends == (std::vector<bool>{true, false}));

    ::SendMessageA(hwnd, WM_RBUTTONUP, 0, MAKELPARAM(10, 20));
    ::SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
    CHECK(log.mouse_ups.size() == 2);
    if (log.mouse_ups.size() == 2) {
        CHECK(log.mouse_ups[0].first == 1 && log.mouse_ups[0].second == (plat::Point{10, 20}));
        CHECK(log.mouse_ups[1].first == 0 && log.mouse_ups[1].second == (plat::Point{3, 4}));
    }
    ::SendMessageA(hwnd, WM_KEYUP, VK_ESCAPE, 0);
    CHECK(log.key_ups == (std::vector<uint8_t>{VK_ESCAPE}));

    ::SendMessageA(hwnd, WM_CLOSE, 0, 0);
    CHECK(log.closes == 1);
    CHECK(::IsWindow(hwnd));  // the owner decides; the window is not destroyed

    plat::WindowFrame frame;
    frame.titleBar = false;
    w->SetFrame(frame);
    CHECK((::GetWindowLongA(hwnd, GWL_STYLE) & WS_CAPTION) == 0);
    CHECK((::GetWindowLongA(hwnd, GWL_STYLE) & WS_THICKFRAME) != 0);  // the sizing border stays
    frame.titleBar = true;
    w->SetFrame(frame);
    CHECK((::GetWindowLongA(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION);

    {
        // The opacity library is held by its peer; its function works on any window by handle.
        auto library = p.LoadOpacityLibrary();
        CHECK(library != nullptr);
        uint64_t fn = library ? library->OpacityFunction() : 0;
        CHECK(fn != 0);
        CHECK(!p.IsWindow(0x12345678));
        ::SetWindowLongA(hwnd, GWL_EXSTYLE, ::GetWindowLongA(hwnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
        p.SetLayeredStyle(w->Handle(), true);
        p.SetWindowAlpha(fn, w->Handle(), 229);
        BYTE alpha = 0;
        DWORD flags = 0;
        CHECK((::GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0);
        CHECK(::GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags) && alpha == 229 &&
              flags == LWA_ALPHA);
        p.SetLayeredStyle(w->Handle(), false);
        CHECK((::GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) == 0);
        CHECK((::GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0);  // other bits kept
        ::SetWindowLongA(hwnd, GWL_EXSTYLE, ::GetWindowLongA(hwnd, GWL_EXSTYLE) & ~WS_EX_TOOLWINDOW);
    }

    w->SetTopmost(true);
    CHECK((::GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
    w->SetTopmost(false);
    CHECK((::GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0);

    // Maximized: the client area over every monitor (the virtual screen; Wine here has one),
    // the frame outside, and the owner told where the window went; back to the normal
    // rectangle, told too, when no longer maximized.
    frame.titleBar = false;
    w->SetFrame(frame);
    const plat::Rect normal = w->Bounds();
    const int changes = log.bounds_changes;
    w->SetMaximized(true);
    w->Show();
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const plat::Rect all = Win32Platform::VirtualScreen();
    CHECK(all.left == ::GetSystemMetrics(SM_XVIRTUALSCREEN) && all.top == ::GetSystemMetrics(SM_YVIRTUALSCREEN));
    CHECK(all.Width() == ::GetSystemMetrics(SM_CXVIRTUALSCREEN) && all.Height() == ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    CHECK((w->ClientOrigin() == plat::Point{all.left, all.top}));
    CHECK(client.right == all.Width() && client.bottom == all.Height());
    CHECK(log.bounds_changes == changes + 1 && log.last_bounds == w->Bounds());
    w->SetMaximized(false);
    CHECK(w->Bounds() == normal);
    CHECK(log.bounds_changes == changes + 2 && log.last_bounds == normal);

    // Scaling: the frame at the system's own scaling is the plain one.
    const int dpi = w->Dpi();
    CHECK(dpi >= 96 && dpi == p.DpiAt(w->Bounds()));
    CHECK(p.FrameAtDpi(frame, dpi) == p.FrameOf(frame));

    w.reset();
    CHECK(!::IsWindow(hwnd));
}

// Columns of the edit's client area that hold text ink (dark on the light edit background).
std::pair<int, int> InkColumns(HWND edit) {
    RECT r;
    ::GetClientRect(edit, &r);
    HDC dc = ::GetDC(edit);
    int lo = -1, hi = -1;
    for (int x = 0; x < r.right; ++x)
        for (int y = 0; y < r.bottom; ++y) {
            COLORREF c = ::GetPixel(dc, x, y);
            if (c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 300) {
                if (lo < 0) lo = x;
                hi = x;
                break;
            }
        }
    ::ReleaseDC(edit, dc);
    return {lo, hi};
}

void TestEdit(Win32Platform& p) {
    g_group = "edit";
    plat::WindowDesc desc;
    desc.caption = "Edit selftest";
    desc.bounds = {200, 200, 500, 350};
    desc.color = plat::Rgb(192, 192, 192);
    auto w = p.CreateWindow(desc, {});
    w->Show();

    std::vector<uint8_t> chars;
    std::vector<std::string> changes;
    int enters = 0, exits = 0;
    plat::EditEvents ev;
    ev.onChar = [&](uint8_t ch) {
        chars.push_back(ch);
        return (ch >= '0' && ch <= '9') || ch == 8;
    };
    ev.onUserChange = [&](const std::string& t) { changes.push_back(t); };
    ev.onFocusEnter = [&] { ++enters; };
    ev.onFocusExit = [&] { ++exits; };
    plat::EditDesc ed;
    ed.bounds = {10, 10, 130, 31};
    auto e = p.CreateEdit(w->Handle(), ed, ev);
    HWND edit = static_cast<win32::Win32Edit&>(*e).Hwnd();
    CHECK(::IsWindow(edit) && ::GetParent(edit) == AsHwnd(w->Handle()));

    e->SetText("12");
    e->Focus();
    CHECK(enters == 1);
    e->SetSel(2, 0);
    ::SendMessageA(edit, WM_CHAR, '5', 0);
    CHECK(e->Text() == "125");
    CHECK(changes == (std::vector<std::string>{"125"}));
    ::SendMessageA(edit, WM_CHAR, 'a', 0);  // refused by the filter
    CHECK(e->Text() == "125");
    CHECK(changes.size() == 1);
    CHECK(chars == (std::vector<uint8_t>{'5', 'a'}));
    ::SendMessageA(edit, WM_CHAR, 8, 0);
    CHECK(e->Text() == "12");
    CHECK(changes.size() == 2 && changes.back() == "12");

    // A key press taken from the queue becomes a character on its way through the loop.
    ::PostMessageA(edit, WM_KEYDOWN, '7', 1);
    ::PostMessageA(edit, WM_KEYUP, '7', 0xC0000001);
    PumpUntil(p, 1000, [&] { return e->Text() == "127"; });
    CHECK(e->Text() == "127");
    CHECK(!chars.empty() && chars.back() == '7');

    e->SetSel(1, 2);
    CHECK(e->SelStart() == 1);
    CHECK(e->SelLength() == 2);

    // Unfocused, the text is drawn at the chosen side; focused, natively at the left.
    RECT client;
    ::GetClientRect(edit, &client);
    const int width = client.right;
    const int margin = LOWORD(::SendMessageA(edit, EM_GETMARGINS, 0, 0));
    e->SetText("8");
    e->SetSel(0, 0);
    ::SetFocus(AsHwnd(w->Handle()));
    CHECK(exits == 1);
    e->SetUnfocusedAlignment(plat::TextAlign::Right);
    ::UpdateWindow(edit);
    auto [rlo, rhi] = InkColumns(edit);
    const int right_end = width - margin - 2;  // where a right-aligned text ends
    CHECK(rhi < right_end && rhi >= right_end - 8);
    CHECK(rlo > width / 2);
    e->SetUnfocusedAlignment(plat::TextAlign::Center);
    ::UpdateWindow(edit);
    auto [clo, chi] = InkColumns(edit);
    CHECK(clo > width / 2 - 10 && chi < width / 2 + 10);
    e->Focus();
    ::UpdateWindow(edit);
    auto [flo, fhi] = InkColumns(edit);
    CHECK(flo >= 0 && flo < width / 4);
    (void)fhi;

    // The window going first takes the edit with it; the edit peer copes.
    w.reset();
    CHECK(!::IsWindow(edit));
    e.reset();
}

// ---- native controls ----

struct ControlLog {
    int clicks = 0;
    std::vector<std::string> texts;
    std::vector<int> selects;
    std::vector<int> scrolls;
    std::vector<std::pair<int, plat::Point>> mouse_ups;
    size_t Total() const {
        return size_t(clicks) + texts.size() + selects.size() + scrolls.size() + mouse_ups.size();
    }
};

plat::ControlEvents Logging(ControlLog& log) {
    plat::ControlEvents ev;
    ev.onClick = [&log] { ++log.clicks; };
    ev.onUserText = [&log](const std::string& t) { log.texts.push_back(t); };
    ev.onUserSelect = [&log](int i) { log.selects.push_back(i); };
    ev.onUserScroll = [&log](int pos) { log.scrolls.push_back(pos); };
    ev.onMouseUp = [&log](int b, plat::Point pt) { log.mouse_ups.push_back({b, pt}); };
    return ev;
}

plat::ControlDesc ControlOf(plat::ControlKind kind, plat::Rect bounds, const std::string& text = "") {
    plat::ControlDesc d;
    d.kind = kind;
    d.bounds = bounds;
    d.text = text;
    return d;
}

HWND Hwnd(const plat::ControlPeer& c) { return AsHwnd(c.Handle()); }

plat::Rect BoundsInParent(HWND child) {
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
}

std::string ClassOf(HWND hwnd) {
    char name[64] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    return name;
}

std::string TextOf(HWND hwnd) {
    char text[256] = {};
    ::GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

// Paints the window and its children now, so the pixels below are current.
void Repaint(HWND hwnd) {
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

COLORREF PixelAt(HWND hwnd, int x, int y) {
    HDC dc = ::GetDC(hwnd);
    COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(hwnd, dc);
    return c;
}

int CountPixels(HWND hwnd, COLORREF wanted) {
    RECT r;
    ::GetClientRect(hwnd, &r);
    HDC dc = ::GetDC(hwnd);
    int n = 0;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x) n += ::GetPixel(dc, x, y) == wanted;
    ::ReleaseDC(hwnd, dc);
    return n;
}

LOGFONTA FontOf(HWND hwnd) {
    LOGFONTA lf{};
    auto font = reinterpret_cast<HFONT>(::SendMessageA(hwnd, WM_GETFONT, 0, 0));
    if (font) ::GetObjectA(font, sizeof lf, &lf);
    return lf;
}

plat::WindowDesc TestForm(const char* caption, plat::Color color) {
    plat::WindowDesc d;
    d.caption = caption;
    d.bounds = {100, 100, 400, 450};
    d.color = color;
    return d;
}

// Every kind, in the form and in a panel: made where asked, changed by code without a single
// event, answering the user's action with its own event, gone with its peer.
// Run first, before anything else has made a control: a hidden program loads neither the common
// controls (under Wine their start alone makes 256-pixel tooltip icons), COM nor the sound library.
void TestLateLibraries(Win32Platform& p) {
    g_group = "late libraries";
    CHECK(::GetModuleHandleW(L"comctl32.dll") == nullptr);
    CHECK(::GetModuleHandleW(L"ole32.dll") == nullptr);
    CHECK(::GetModuleHandleW(L"winmm.dll") == nullptr);
    auto form = p.CreateWindow(TestForm("Late libraries selftest", plat::Rgb(224, 200, 120)), {});
    CHECK(::GetModuleHandleW(L"comctl32.dll") == nullptr);
    ControlLog log;
    auto box = p.CreateControl(form->Handle(), ControlOf(plat::ControlKind::CheckBox, {8, 8, 120, 25}, "Box"),
                               Logging(log));
    CHECK(::GetModuleHandleW(L"comctl32.dll") != nullptr);
}

void TestControls(Win32Platform& p) {
    g_group = "controls";
    using K = plat::ControlKind;
    auto form = p.CreateWindow(TestForm("Controls selftest", plat::Rgb(224, 200, 120)), {});
    form->Show();
    HWND form_hwnd = AsHwnd(form->Handle());
    ControlLog holder_log;
    plat::ControlDesc holder_desc = ControlOf(K::Panel, {10, 150, 270, 330});
    holder_desc.color = plat::Rgb(192, 176, 144);
    auto holder = p.CreateControl(form->Handle(), holder_desc, Logging(holder_log));
    CHECK(::IsWindow(Hwnd(*holder)) && ::GetParent(Hwnd(*holder)) == form_hwnd);

    struct Kind {
        K kind;
        const char* window_class;
        plat::Rect bounds;
    };
    const Kind kinds[] = {
        {K::Label, "KestruneLabel", {8, 3, 273, 16}},
        {K::Panel, "KestrunePanel", {94, 10, 176, 32}},
        {K::CheckBox, "Button", {8, 40, 257, 57}},
        {K::RadioButton, "Button", {8, 60, 120, 77}},
        {K::ComboBox, "ComboBox", {8, 80, 81, 101}},
        {K::ScrollBar, "ScrollBar", {8, 110, 200, 127}},
        {K::Button, "Button", {8, 130, 82, 145}},
    };
    for (uint64_t parent : {form->Handle(), holder->Handle()}) {
        const bool in_panel = parent == holder->Handle();
        for (const Kind& k : kinds) {
            ControlLog log;
            plat::ControlDesc d = ControlOf(k.kind, k.bounds, "Caption");
            d.items = {"F1", "F2", "F4"};
            d.min = 3, d.max = 70, d.position = 10;
            d.flat = true;
            auto c = p.CreateControl(parent, d, Logging(log));
            HWND h = Hwnd(*c);
            const bool ok_made = ::IsWindow(h) && ::GetParent(h) == AsHwnd(parent) &&
                                 ClassOf(h) == k.window_class && BoundsInParent(h) == k.bounds;
            if (!ok_made)
                std::printf("  %s in %s: class %s, bounds %d,%d,%d,%d\n", k.window_class,
                            in_panel ? "panel" : "form", ClassOf(h).c_str(), BoundsInParent(h).left,
                            BoundsInParent(h).top, BoundsInParent(h).right, BoundsInParent(h).bottom);
            CHECK(ok_made);

            // Changes by code: applied, never reported.
            c->SetText("F2");
            c->SetChecked(true);
            c->SetItems({"F1", "F2", "F4", "F5"});
            c->SetScroll(3, 70, 20);
            c->SetBounds({k.bounds.left + 1, k.bounds.top, k.bounds.right + 1, k.bounds.bottom});
            c->SetColor(plat::Rgb(1, 2, 3));
            c->SetFont({});
            c->SetEnabled(false);
            c->SetEnabled(true);
            c->SetVisible(false);
            CHECK(!::IsWindowVisible(h));
            c->SetVisible(true);
            CHECK(::IsWindowVisible(h));
            CHECK(TextOf(h) == "F2");
            CHECK(BoundsInParent(h).left == k.bounds.left + 1);

            // The user's own action.
            switch (k.kind) {
                case K::Label:
                case K::Panel:
                    ::SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
                    ::SendMessageA(h, WM_RBUTTONUP, 0, MAKELPARAM(1, 2));
                    CHECK(log.mouse_ups.size() == 2);
                    if (log.mouse_ups.size() == 2) {
                        CHECK(log.mouse_ups[0].first == 0 && log.mouse_ups[0].second == (plat::Point{5, 6}));
                        CHECK(log.mouse_ups[1].first == 1 && log.mouse_ups[1].second == (plat::Point{1, 2}));
                    }
                    CHECK(holder_log.mouse_ups.empty());  // not passed on to the holder
                    break;
                case K::CheckBox:
                case K::RadioButton:
                case K::Button:
                    CHECK(k.kind == K::Button || ::SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED);
                    ::SendMessageA(h, BM_CLICK, 0, 0);
                    CHECK(log.clicks == 1);
                    // The program owns the state: a click does not change it.
                    CHECK(k.kind == K::Button || ::SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED);
                    break;
                case K::ComboBox: {
                    CHECK(::SendMessageA(h, CB_GETCOUNT, 0, 0) == 4);
                    HWND edit = ::FindWindowExA(h, nullptr, "Edit", nullptr);
                    ::SendMessageA(edit, EM_SETSEL, 2, 2);
                    ::SendMessageA(edit, WM_CHAR, 'x', 0);
                    CHECK(log.texts == (std::vector<std::string>{"F2x"}));
                    // Picking from the list with the arrow key, as the user can in the edit.
                    ::SendMessageA(h, CB_SETCURSEL, 1, 0);
                    CHECK(log.selects.empty());
                    ::SendMessageA(edit, WM_KEYDOWN, VK_DOWN, 0);
                    CHECK(log.selects == (std::vector<int>{2}));
                    CHECK(log.texts.size() == 1);
                    break;
                }
                case K::ScrollBar:
                    CHECK(::GetScrollPos(h, SB_CTL) == 20);
                    ::SendMessageA(AsHwnd(parent), WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(h));
                    CHECK(log.scrolls == (std::vector<int>{21}));
                    CHECK(::GetScrollPos(h, SB_CTL) == 21);
                    break;
            }
            c.reset();
            CHECK(!::IsWindow(h));
        }
    }
    CHECK(holder_log.Total() == 0);
}

// The user's scrolling: each request moves the thumb within the range and reports only a
// real move.
void TestScrolling(Win32Platform& p) {
    g_group = "scrolling";
    auto form = p.CreateWindow(TestForm("Scroll selftest", plat::Rgb(0, 0, 128)), {});
    form->Show();
    ControlLog log;
    plat::ControlDesc d = ControlOf(plat::ControlKind::ScrollBar, {10, 10, 250, 27});
    d.min = 3, d.max = 70, d.position = 10;
    auto bar = p.CreateControl(form->Handle(), d, Logging(log));
    HWND h = Hwnd(*bar);
    CHECK(::GetScrollPos(h, SB_CTL) == 10);

    struct Case {
        const char* name;
        int start;
        WORD code;
        WORD thumb;
        std::vector<int> reported;
    };
    const Case cases[] = {
        {"line left", 10, SB_LINELEFT, 0, {9}},
        {"line right", 10, SB_LINERIGHT, 0, {11}},
        {"page left", 10, SB_PAGELEFT, 0, {9}},
        {"page right", 10, SB_PAGERIGHT, 0, {11}},
        {"thumb track", 10, SB_THUMBTRACK, 40, {40}},
        {"thumb position", 10, SB_THUMBPOSITION, 70, {70}},
        {"thumb to where it is", 40, SB_THUMBPOSITION, 40, {}},
        {"to the left end", 40, SB_LEFT, 0, {3}},
        {"to the right end", 40, SB_RIGHT, 0, {70}},
        {"past the minimum", 3, SB_LINELEFT, 0, {}},
        {"past the maximum", 70, SB_LINERIGHT, 0, {}},
        {"end of scrolling", 10, SB_ENDSCROLL, 0, {}},
    };
    for (const Case& c : cases) {
        bar->SetScroll(3, 70, c.start);
        log = {};
        ::SendMessageA(AsHwnd(form->Handle()), WM_HSCROLL, MAKEWPARAM(c.code, c.thumb),
                       reinterpret_cast<LPARAM>(h));
        int expected = c.reported.empty() ? c.start : c.reported.back();
        bool ok = log.scrolls == c.reported && ::GetScrollPos(h, SB_CTL) == expected;
        if (!ok) std::printf("  case '%s': %zu events, position %d\n", c.name, log.scrolls.size(),
                             ::GetScrollPos(h, SB_CTL));
        CHECK(ok);
    }
}

// Backgrounds, edges, text colours and fonts as they reach the screen.
void TestControlLooks(Win32Platform& p) {
    g_group = "control looks";
    using K = plat::ControlKind;
    const plat::Color form_color = plat::Rgb(224, 200, 120);
    const plat::Color navy = plat::Rgb(0, 0, 128);
    auto form = p.CreateWindow(TestForm("Looks selftest", form_color), {});
    form->Show();
    HWND form_hwnd = AsHwnd(form->Handle());

    // Background everywhere outside the text; the text in the font's colour.
    struct Look {
        K kind;
        plat::Rect bounds;
        const char* text;
        plat::Point background;  // a point outside the text
    };
    const Look looks[] = {
        {K::Label, {8, 3, 273, 29}, "Two lines:\r\nthe second", {200, 20}},
        {K::Panel, {8, 40, 120, 62}, "Panel1", {3, 3}},
        {K::CheckBox, {8, 70, 257, 87}, "Take program out of standby", {240, 8}},
        {K::RadioButton, {8, 90, 120, 107}, "Navy", {100, 8}},
        {K::Button, {8, 110, 82, 125}, "Hide", {1, 1}},
    };
    for (const Look& l : looks) {
        plat::ControlDesc d = ControlOf(l.kind, l.bounds, l.text);
        d.color = plat::Rgb(224, 208, 168);
        d.font.color = navy;
        d.flat = true;
        auto c = p.CreateControl(form->Handle(), d, {});
        HWND h = Hwnd(*c);
        Repaint(form_hwnd);
        COLORREF back = PixelAt(h, l.background.x, l.background.y);
        int ink = CountPixels(h, ToColorRef(navy));
        bool ok = back == ToColorRef(d.color) && ink > 5;
        if (!ok) std::printf("  %s: background %06lx, %d text pixels\n", l.text, back, ink);
        CHECK(ok);
        if (l.kind == K::Label) {
            // Both lines drawn: text in the upper and the lower half.
            int upper = 0, lower = 0;
            HDC dc = ::GetDC(h);
            for (int y = 0; y < l.bounds.Height(); ++y)
                for (int x = 0; x < 80; ++x)
                    if (::GetPixel(dc, x, y) == ToColorRef(navy)) ++(y < l.bounds.Height() / 2 ? upper : lower);
            ::ReleaseDC(h, dc);
            CHECK(upper > 5 && lower > 5);
        }
        // A new colour shows at once.
        c->SetColor(plat::Rgb(10, 20, 30));
        Repaint(form_hwnd);
        CHECK(PixelAt(h, l.background.x, l.background.y) == RGB(10, 20, 30));
    }

    // Panel edges: one pixel, light above and left when raised, dark when lowered.
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT), dark = ::GetSysColor(COLOR_BTNSHADOW);
    struct Edge {
        int bevel;
        COLORREF top_left, bottom_right;
    };
    const COLORREF fill = RGB(192, 176, 144);
    const Edge edges[] = {{0, fill, fill}, {1, dark, light}, {2, light, dark}};
    for (const Edge& e : edges) {
        plat::ControlDesc d = ControlOf(K::Panel, {8, 140, 275, 142});  // a separator line
        d.color = plat::Rgb(192, 176, 144);
        d.bevel = plat::Bevel(e.bevel);
        auto c = p.CreateControl(form->Handle(), d, {});
        Repaint(form_hwnd);
        HWND h = Hwnd(*c);
        bool ok = PixelAt(h, 5, 0) == e.top_left && PixelAt(h, 5, 1) == e.bottom_right;
        if (!ok) std::printf("  bevel %d: %06lx %06lx\n", e.bevel, PixelAt(h, 5, 0), PixelAt(h, 5, 1));
        CHECK(ok);
    }

    // A system colour is the system's current value of it.
    {
        plat::ControlDesc d = ControlOf(K::Panel, {8, 150, 60, 170});
        d.color = 0x8000000F;
        auto c = p.CreateControl(form->Handle(), d, {});
        Repaint(form_hwnd);
        CHECK(PixelAt(Hwnd(*c), 10, 10) == ::GetSysColor(COLOR_BTNFACE));
    }

    // Fonts: as described; a new font replaces the old one, which is then freed.
    {
        plat::ControlDesc d = ControlOf(K::CheckBox, {8, 180, 200, 197}, "Font");
        d.font.name = "Arial";
        d.font.height = -13;
        d.font.bold = true;
        auto c = p.CreateControl(form->Handle(), d, {});
        HWND h = Hwnd(*c);
        LOGFONTA lf = FontOf(h);
        CHECK(lf.lfHeight == -13 && lf.lfWeight == FW_BOLD && !lf.lfItalic &&
              std::string(lf.lfFaceName) == "Arial");
        auto first = reinterpret_cast<HFONT>(::SendMessageA(h, WM_GETFONT, 0, 0));
        c->SetFont({"MS Sans Serif", -11, 0, false, true, true});
        lf = FontOf(h);
        CHECK(lf.lfHeight == -11 && lf.lfWeight == FW_NORMAL && lf.lfItalic && lf.lfUnderline &&
              std::string(lf.lfFaceName) == "MS Sans Serif");
        CHECK(::GetObjectType(first) == 0);
    }

    // A control made later covers the ones it overlaps, on the screen and for the mouse.
    {
        auto radio = p.CreateControl(form->Handle(), ControlOf(K::RadioButton, {8, 200, 100, 217}, "Gray"), {});
        plat::ControlDesc d = ControlOf(K::Panel, {0, 195, 150, 225});
        d.color = plat::Rgb(0, 0, 128);
        auto cover = p.CreateControl(form->Handle(), d, {});
        Repaint(form_hwnd);
        POINT inside{20, 208};
        CHECK(::ChildWindowFromPointEx(form_hwnd, inside, CWP_SKIPINVISIBLE) == Hwnd(*cover));
        CHECK(CountPixels(Hwnd(*cover), RGB(0, 0, 128)) == 150 * 30);
        cover->SetVisible(false);
        CHECK(::ChildWindowFromPointEx(form_hwnd, inside, CWP_SKIPINVISIBLE) == Hwnd(*radio));
    }
}

// A flat button follows the press itself: a click counts only when released over it, and the
// control the user was in keeps the focus.
void TestFlatButton(Win32Platform& p) {
    g_group = "flat button";
    using K = plat::ControlKind;
    auto form = p.CreateWindow(TestForm("Flat button selftest", plat::Rgb(224, 200, 120)), {});
    form->Show();
    auto box = p.CreateControl(form->Handle(), ControlOf(K::CheckBox, {8, 8, 200, 25}, "Focused"), {});
    ControlLog log;
    plat::ControlDesc d = ControlOf(K::Button, {8, 40, 82, 55}, "Hide");
    d.flat = true;
    auto button = p.CreateControl(form->Handle(), d, Logging(log));
    HWND h = Hwnd(*button);

    struct Mouse {
        UINT msg;
        int x, y;
    };
    struct Case {
        const char* name;
        std::vector<Mouse> moves;
        int clicks;
    };
    const Case cases[] = {
        {"click", {{WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 5, 5}}, 1},
        {"released outside", {{WM_LBUTTONDOWN, 5, 5}, {WM_MOUSEMOVE, 200, 5}, {WM_LBUTTONUP, 200, 5}}, 0},
        {"back inside before the release",
         {{WM_LBUTTONDOWN, 5, 5}, {WM_MOUSEMOVE, 200, 5}, {WM_MOUSEMOVE, 6, 6}, {WM_LBUTTONUP, 6, 6}}, 1},
        {"release without press", {{WM_LBUTTONUP, 5, 5}}, 0},
        {"double click", {{WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 5, 5}, {WM_LBUTTONDBLCLK, 5, 5}, {WM_LBUTTONUP, 5, 5}}, 2},
    };
    for (const Case& c : cases) {
        ::SetFocus(Hwnd(*box));
        log = {};
        for (const Mouse& m : c.moves)
            ::SendMessageA(h, m.msg, m.msg == WM_MOUSEMOVE ? MK_LBUTTON : 0, MAKELPARAM(m.x, m.y));
        bool ok = log.clicks == c.clicks && ::GetFocus() == Hwnd(*box) && ::GetCapture() == nullptr &&
                  (::SendMessageA(h, BM_GETSTATE, 0, 0) & BST_PUSHED) == 0;
        if (!ok) std::printf("  case '%s': %d clicks, focus %s\n", c.name, log.clicks,
                             ::GetFocus() == h ? "on the button" : "elsewhere");
        CHECK(ok);
    }
}

// Peers and windows go together, whichever goes first; brushes and fonts go with them.
void TestControlLifetime(Win32Platform& p) {
    g_group = "control lifetime";
    using K = plat::ControlKind;
    auto form = p.CreateWindow(TestForm("Lifetime selftest", plat::Rgb(224, 200, 120)), {});
    form->Show();
    HWND form_hwnd = AsHwnd(form->Handle());

    // Panel22 holds Panel23, which holds the flat "Hide" button.
    auto outer = p.CreateControl(form->Handle(), ControlOf(K::Panel, {94, 310, 176, 332}), {});
    auto inner = p.CreateControl(outer->Handle(), ControlOf(K::Panel, {4, 3, 78, 19}), {});
    ControlLog log;
    plat::ControlDesc d = ControlOf(K::Button, {0, 0, 74, 15}, "Hide");
    d.flat = true;
    auto hide = p.CreateControl(inner->Handle(), d, Logging(log));
    HWND hide_hwnd = Hwnd(*hide);
    CHECK(::GetParent(::GetParent(::GetParent(hide_hwnd))) == form_hwnd);
    ::SendMessageA(hide_hwnd, BM_CLICK, 0, 0);
    CHECK(log.clicks == 1);  // through two panels
    auto font = reinterpret_cast<HFONT>(::SendMessageA(hide_hwnd, WM_GETFONT, 0, 0));
    HDC dc = ::GetDC(hide_hwnd);
    auto brush = reinterpret_cast<HBRUSH>(
        ::SendMessageA(Hwnd(*inner), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hide_hwnd)));
    ::ReleaseDC(hide_hwnd, dc);
    CHECK(::GetObjectType(font) == OBJ_FONT && ::GetObjectType(brush) == OBJ_BRUSH);

    // The outer panel going first takes the others' windows; their peers cope.
    HWND inner_hwnd = Hwnd(*inner);
    outer.reset();
    CHECK(!::IsWindow(inner_hwnd) && !::IsWindow(hide_hwnd));
    CHECK(inner->Handle() == 0 && hide->Handle() == 0);
    hide->SetText("x");  // harmless on a peer without a window
    hide.reset();
    inner.reset();
    CHECK(::GetObjectType(font) == 0 && ::GetObjectType(brush) == 0);

    // A handler may destroy its own control.
    std::unique_ptr<plat::ControlPeer> self_ending;
    plat::ControlEvents ev;
    int clicks = 0;
    ev.onClick = [&] {
        ++clicks;
        self_ending.reset();
    };
    self_ending = p.CreateControl(form->Handle(), ControlOf(K::CheckBox, {8, 8, 100, 25}, "Go"), ev);
    HWND going = Hwnd(*self_ending);
    ::SendMessageA(going, BM_CLICK, 0, 0);
    CHECK(clicks == 1 && !self_ending && !::IsWindow(going));

    // The form going first.
    auto label = p.CreateControl(form->Handle(), ControlOf(K::Label, {8, 30, 100, 43}, "Label"), {});
    HWND label_hwnd = Hwnd(*label);
    form.reset();
    CHECK(!::IsWindow(label_hwnd) && label->Handle() == 0);
    label.reset();
}

// The popup menu, operated from a helper thread as a user would from the keyboard.
void TestMenu(Win32Platform& p) {
    g_group = "menu";
    // Red with a clear frame: what shows around the red must be the menu, not black.
    plat::Picture pic = Solid(plat::Rgb(255, 0, 0), false);
    for (int i = 0; i < 16; ++i)
        pic.pixels[i] = pic.pixels[240 + i] = pic.pixels[i * 16] = pic.pixels[i * 16 + 15] = plat::kClear;
    std::vector<plat::MenuEntry> entries = {
        {"Quit", false, &pic}, {"Prefs", false, nullptr}, {"Lock out", true, &pic}};

    struct Seen {
        bool checked0 = true, checked2 = false, bitmap0 = false;
        int items = 0;
        bool red_found = false, clear_shows_menu = false;
    };
    auto drive = [](std::vector<WPARAM> keys, Seen* seen) {
        return std::thread([keys, seen] {
            HWND menu = nullptr;
            for (int i = 0; i < 300 && !menu; ++i) {
                HWND h = ::FindWindowA(MAKEINTATOM(0x8000), nullptr);
                if (h && ::IsWindowVisible(h)) menu = h;
                else ::Sleep(10);
            }
            if (!menu) return;
            if (seen) {
                HMENU hm = reinterpret_cast<HMENU>(::SendMessageA(menu, MN_GETHMENU, 0, 0));
                seen->items = ::GetMenuItemCount(hm);
                seen->checked0 = (::GetMenuState(hm, 0, MF_BYPOSITION) & MF_CHECKED) != 0;
                seen->checked2 = (::GetMenuState(hm, 2, MF_BYPOSITION) & MF_CHECKED) != 0;
                MENUITEMINFOA mii{};
                mii.cbSize = sizeof mii;
                mii.fMask = MIIM_BITMAP;
                ::GetMenuItemInfoA(hm, 0, TRUE, &mii);
                seen->bitmap0 = mii.hbmpItem != nullptr;
                ::Sleep(300);  // drawn by now
                RECT r;
                ::GetClientRect(menu, &r);
                HDC dc = ::GetDC(menu);
                for (int y = 0; y < r.bottom && !seen->red_found; ++y)
                    for (int x = 1; x < r.right; ++x) {
                        COLORREF c = ::GetPixel(dc, x, y);
                        if (GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60) {
                            COLORREF before = ::GetPixel(dc, x - 1, y);
                            seen->red_found = true;
                            seen->clear_shows_menu =
                                GetRValue(before) + GetGValue(before) + GetBValue(before) > 150;
                            break;
                        }
                    }
                ::ReleaseDC(menu, dc);
            }
            for (WPARAM k : keys) {
                ::PostMessageA(menu, WM_KEYDOWN, k, 0);
                ::PostMessageA(menu, WM_KEYUP, k, 0xC0000000);
            }
        });
    };

    Seen seen;
    std::thread helper = drive({VK_DOWN, VK_DOWN, VK_RETURN}, &seen);
    int chosen = p.TrackPopupMenu(entries, {300, 300});
    helper.join();
    CHECK(chosen == 1);
    CHECK(seen.items == 3);
    CHECK(!seen.checked0);
    CHECK(seen.checked2);
    CHECK(seen.bitmap0);
    CHECK(seen.red_found);
    CHECK(seen.clear_shows_menu);

    helper = drive({VK_ESCAPE}, nullptr);
    CHECK(p.TrackPopupMenu(entries, {300, 300}) == -1);
    helper.join();
}

// Keys injected by the platform, seen by a low-level hook as any other program would see them.
std::vector<std::pair<DWORD, DWORD>> g_injected;  // vk, flags

LRESULT CALLBACK KeyWatch(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION) {
        auto* k = reinterpret_cast<KBDLLHOOKSTRUCT*>(lp);
        if (k->vkCode == 0x88) g_injected.push_back({k->vkCode, k->flags});
    }
    return ::CallNextHookEx(nullptr, code, wp, lp);
}

void TestInjectedKeys(Win32Platform& p) {
    g_group = "keys";
    auto& seen = g_injected;
    std::atomic<DWORD> hook_thread{0};
    std::atomic<bool> ready{false};
    std::thread watcher([&] {
        hook_thread = ::GetCurrentThreadId();
        HHOOK hook = ::SetWindowsHookExA(WH_KEYBOARD_LL, &KeyWatch, ::GetModuleHandleA(nullptr), 0);
        MSG msg;
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue
        ready = true;
        while (::GetMessageA(&msg, nullptr, 0, 0) > 0) ::DispatchMessageA(&msg);
        ::UnhookWindowsHookEx(hook);
    });
    while (!ready) ::Sleep(5);
    p.InjectKey(0x88, plat::KeyAction::Press);
    p.InjectKey(0x88, plat::KeyAction::Release);
    ::Sleep(200);
    ::PostThreadMessageA(hook_thread, WM_QUIT, 0, 0);
    watcher.join();
    CHECK(seen.size() == 2);
    if (seen.size() == 2) {
        CHECK((seen[0].second & LLKHF_UP) == 0 && (seen[0].second & LLKHF_INJECTED) != 0);
        CHECK((seen[1].second & LLKHF_UP) != 0);
    }
}

// A form of the toolkit on this backend, with one control to be laid out again.
class TDpiForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
    std::string DesignText() const override {
        return "object DpiForm: TDpiForm\n  Left = 100\n  Top = 100\n  ClientWidth = 283\n  ClientHeight = 335\n"
               "  object Edit1: TEdit\n    Left = 8\n    Top = 163\n    Width = 266\n    Height = 21\n  end\nend\n";
    }
};

// Moved to a monitor of 144 DPI, the system sends WM_DPICHANGED with the new DPI and the
// place it suggests: the form takes both.
void TestDpiChange(Win32Platform& p) {
    g_group = "dpi change";
    RegisterStandardClasses();
    TApplication app(p);
    auto* form = app.CreateForm<TDpiForm>();
    form->Show();
    HWND hwnd = AsHwnd(form->Window().Handle());
    const int32_t was = form->PixelsPerInch();
    auto* edit = dynamic_cast<TWinControl*>(form->FindComponent("Edit1"));
    CHECK(edit != nullptr);
    if (!edit || was == 144) return;
    const plat::Rect design = edit->BoundsRect();
    RECT suggested{150, 60, 150 + 437, 60 + 543};
    ::SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    CHECK(form->PixelsPerInch() == 144);
    RECT now{};
    ::GetWindowRect(hwnd, &now);
    CHECK(now.left == 150 && now.top == 60 && now.right == 587 && now.bottom == 603);
    CHECK(form->BoundsRect() == (plat::Rect{150, 60, 587, 603}));
    auto scaled = [was](int32_t v) { return kes::MulDiv(v, 144, was); };
    CHECK(edit->BoundsRect() == (plat::Rect{scaled(design.left), scaled(design.top), scaled(design.right),
                                            scaled(design.bottom)}));
    RECT r{};
    CHECK(::GetWindowRect(AsHwnd(edit->FocusHandle()), &r) &&
          r.right - r.left == scaled(design.right) - scaled(design.left));
}

void TestMisc(Win32Platform& p) {
    g_group = "misc";
    std::string exe = p.ExeName();
    CHECK(exe.size() > 20 && exe.substr(exe.size() - 20) == "backend_selftest.exe");
    CHECK(p.ACLineStatus().has_value());
    CHECK(!p.ShellOpen(0, "open", "C:\\no such folder\\nothing.scr"));

    p.SetPriority(plat::ProcessPriority::Realtime, plat::ThreadPriority::TimeCritical);
    CHECK(::GetThreadPriority(::GetCurrentThread()) == THREAD_PRIORITY_TIME_CRITICAL);
    p.SetPriority(plat::ProcessPriority::Normal, plat::ThreadPriority::Normal);
    CHECK(::GetPriorityClass(::GetCurrentProcess()) == NORMAL_PRIORITY_CLASS);
    CHECK(::GetThreadPriority(::GetCurrentThread()) == THREAD_PRIORITY_NORMAL);

    // A power notification sent past the queue is queued once more for the loop's hook;
    // one that is posted is seen once as it is.
    std::vector<plat::Message> seen;
    auto powers = [&] {
        int n = 0;
        for (const auto& msg : seen) n += msg.kind == plat::MessageKind::PowerChange;
        return n;
    };
    std::thread sender([&] { ::SendMessageA(p.HostWindow(), WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, 0); });
    PumpUntil(p, 1000, [&] { return powers() > 0; }, &seen);
    sender.join();
    ::PostMessageA(p.HostWindow(), WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, 0);
    PumpUntil(p, 300, [] { return false; }, &seen);
    CHECK(powers() == 2);

    // The quit request ends GetMessage and still says which message it was.
    // (Messages already queued come first.)
    p.PostQuit(3);
    plat::Message m;
    int taken = 0;
    while (p.GetMessage(m) && ++taken < 1000) p.DispatchMessage(m);
    CHECK(m.kind == plat::MessageKind::Quit && Win32Platform::ToMSG(m).wParam == 3);
}

}  // namespace

int main() {
    Win32Platform platform;
    TestLateLibraries(platform);
    {
        Win32Host host;
        g_failed += conformance::RunAll(platform, host);
    }
    TestFiles(platform);
    TestMutex(platform);
    TestHotKeys(platform);
    TestTray(platform);
    TestTimers(platform);
    TestWindow(platform);
    TestEdit(platform);
    TestControls(platform);
    TestScrolling(platform);
    TestControlLooks(platform);
    TestFlatButton(platform);
    TestControlLifetime(platform);
    TestMenu(platform);
    TestInjectedKeys(platform);
    TestDpiChange(platform);
    TestMisc(platform);
    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    return g_failed == 0 ? 0 : 1;
}
