// Win32ShellCases.cpp - the Windows backend's own cases on the shell's parts: the tray icon and
// its callback messages, the popup menu with its pictures.
#include <thread>
#include <vector>

#include "Win32Cases.h"
#include "platform/win32/Win32Peers.h"

namespace kes::win32::selftest {

namespace {

void TrayIconClicksAndTheTaskbarsReturn(plat::Platform& platform, Host&, Reporter& r) {
    Win32Platform& p = Win32(platform);
    int left = 0, right = 0;
    plat::TrayEvents ev;
    ev.onLeftClick = [&](plat::Point) { ++left; };
    ev.onRightClick = [&](plat::Point) { ++right; };
    auto peer = p.CreateTrayIcon(Solid(plat::Rgb(0, 0, 255), true), ev);
    auto& tray = static_cast<win32::Win32TrayIcon&>(*peer);
    KES_EXPECT(r, tray.Added());
    peer->SetIcon(Solid(plat::Rgb(255, 0, 0), true));
    KES_EXPECT(r, tray.Modified());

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
        KES_EXPECT(r, ok);
    }

    NOTIFYICONDATAA nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = p.HostWindow();
    nid.uID = tray.Id();
    // Lost with the taskbar, then put back when the new taskbar announces itself.
    KES_EXPECT(r, ::Shell_NotifyIconA(NIM_DELETE, &nid));
    KES_EXPECT(r, !::Shell_NotifyIconA(NIM_MODIFY, &nid));
    ::SendMessageA(p.HostWindow(), ::RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    KES_EXPECT(r, tray.Added());
    KES_EXPECT(r, ::Shell_NotifyIconA(NIM_MODIFY, &nid));

    peer.reset();  // destruction removes the icon
    KES_EXPECT(r, !::Shell_NotifyIconA(NIM_MODIFY, &nid));
}

// The popup menu, operated from a helper thread as a user would from the keyboard.
void PopupMenuByKeyboard(plat::Platform& platform, Host&, Reporter& r) {
    Win32Platform& p = Win32(platform);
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
    KES_EXPECT(r, chosen == 1);
    KES_EXPECT(r, seen.items == 3);
    KES_EXPECT(r, !seen.checked0);
    KES_EXPECT(r, seen.checked2);
    KES_EXPECT(r, seen.bitmap0);
    KES_EXPECT(r, seen.red_found);
    KES_EXPECT(r, seen.clear_shows_menu);

    helper = drive({VK_ESCAPE}, nullptr);
    KES_EXPECT(r, p.TrackPopupMenu(entries, {300, 300}) == -1);
    helper.join();
}

}  // namespace

std::vector<Case> ShellCases() {
    return {
        {"tray_icon_clicks_and_the_taskbars_return", TrayIconClicksAndTheTaskbarsReturn},
        {"popup_menu_by_keyboard", PopupMenuByKeyboard},
    };
}

}  // namespace kes::win32::selftest
