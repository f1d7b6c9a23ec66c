// Win32MessageCases.cpp - the Windows backend's own cases on messages through the loop: the
// hotkey's and the timers' messages, injected keys, power notifications, the quit request.
#include <atomic>
#include <thread>
#include <utility>

#include "Win32Cases.h"
#include "platform/win32/Win32Peers.h"

namespace kes::win32::selftest {

namespace {

void HotKeyMessageThroughTheLoop(plat::Platform& platform, Host& h, Reporter& r) {
    Win32Platform& p = Win32(platform);
    int fired1 = 0, fired2 = 0;
    auto hk1 = p.CreateHotKeyReceiver([&] { ++fired1; });
    auto hk2 = p.CreateHotKeyReceiver([&] { ++fired2; });
    const plat::Modifiers mods = plat::Modifiers::Ctrl | plat::Modifiers::Alt | plat::Modifiers::Shift;
    const uint8_t vk = VK_F9;

    KES_EXPECT(r, hk2->Register(mods, vk));

    // WM_HOTKEY is queued to the receiver: the loop sees it, then the receiver reports it.
    HWND receiver = static_cast<win32::Win32HotKey&>(*hk2).Receiver();
    std::vector<plat::Message> seen;
    ::PostMessageA(receiver, WM_HOTKEY, 0, MAKELPARAM(MOD_CONTROL | MOD_ALT | MOD_SHIFT, vk));
    PumpUntil(p, h, 1000, [&] { return fired2 > 0; }, &seen);
    KES_EXPECT(r, fired2 == 1);
    KES_EXPECT(r, fired1 == 0);
    bool looped = false;
    for (const auto& m : seen)
        looped |= Win32Platform::ToMSG(m).message == WM_HOTKEY && Win32Platform::ToMSG(m).hwnd == receiver;
    KES_EXPECT(r, looped);
}

void TimerTicksThroughTheLoop(plat::Platform& platform, Host& h, Reporter& r) {
    Win32Platform& p = Win32(platform);
    // Ticks are WM_TIMER messages to the timer window, seen by the loop before dispatch.
    int fast = 0;
    auto t1 = p.CreateTimer([&] { ++fast; });
    t1->Start(30);
    std::vector<plat::Message> seen;
    KES_EXPECT(r, PumpUntil(p, h, 3000, [&] { return fast >= 3; }, &seen));
    bool looped = false;
    for (const auto& m : seen)
        looped |= Win32Platform::ToMSG(m).message == WM_TIMER && Win32Platform::ToMSG(m).hwnd == p.TimerWindow();
    KES_EXPECT(r, looped);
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

void InjectedKeysSeenAsTyped(plat::Platform& platform, Host&, Reporter& r) {
    Win32Platform& p = Win32(platform);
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
    KES_EXPECT(r, seen.size() == 2);
    if (seen.size() == 2) {
        KES_EXPECT(r, (seen[0].second & LLKHF_UP) == 0 && (seen[0].second & LLKHF_INJECTED) != 0);
        KES_EXPECT(r, (seen[1].second & LLKHF_UP) != 0);
    }
}

void PowerNotificationQueuedOnce(plat::Platform& platform, Host& h, Reporter& r) {
    Win32Platform& p = Win32(platform);
    // A power notification sent past the queue is queued once more for the loop's hook;
    // one that is posted is seen once as it is.
    std::vector<plat::Message> seen;
    auto powers = [&] {
        int n = 0;
        for (const auto& msg : seen) n += msg.kind == plat::MessageKind::PowerChange;
        return n;
    };
    std::thread sender([&] { ::SendMessageA(p.HostWindow(), WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, 0); });
    PumpUntil(p, h, 1000, [&] { return powers() > 0; }, &seen);
    sender.join();
    ::PostMessageA(p.HostWindow(), WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, 0);
    PumpUntil(p, h, 300, [] { return false; }, &seen);
    KES_EXPECT(r, powers() == 2);
}

void QuitSaysItsCode(plat::Platform& platform, Host&, Reporter& r) {
    Win32Platform& p = Win32(platform);
    // The quit request ends GetMessage and still says which message it was.
    // (Messages already queued come first.)
    p.PostQuit(3);
    plat::Message m;
    int taken = 0;
    while (p.GetMessage(m) && ++taken < 1000) p.DispatchMessage(m);
    KES_EXPECT(r, m.kind == plat::MessageKind::Quit && Win32Platform::ToMSG(m).wParam == 3);
}

}  // namespace

std::vector<Case> MessageCases() {
    return {
        {"hotkey_message_through_the_loop", HotKeyMessageThroughTheLoop},
        {"timer_ticks_through_the_loop", TimerTicksThroughTheLoop},
        {"injected_keys_seen_as_typed", InjectedKeysSeenAsTyped},
        {"power_notification_queued_once", PowerNotificationQueuedOnce},
        {"quit_says_its_code", QuitSaysItsCode},
    };
}

}  // namespace kes::win32::selftest
