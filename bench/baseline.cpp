// baseline.cpp - the floor Kestrune is measured against: a bare Win32 program doing only its system work.
//
// One hidden window, one tray icon, one global hotkey (F4) that opens the screen-saver path through the
// shell, and a 59 s timer that reads the cursor and presses and releases a key. No C++ library, no
// toolkit: what is left is what Windows (here Wine) costs for that work.
//
//   baseline.exe [/key:VK] [path]     VK in hex (default 73, F4); path default C:\WINDOWS\System32\scrnsave.scr
#include <windows.h>
#include <shellapi.h>

namespace {

constexpr UINT kTrayMessage = WM_APP + 1;
constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMs = 59000;
constexpr int kHotKeyId = 1;
constexpr BYTE kKeepAwakeKey = 0x5F;

char g_saverPath[MAX_PATH] = "C:\\WINDOWS\\System32\\scrnsave.scr";
UINT g_hotKeyVk = VK_F4;
UINT g_taskbarCreated = 0;
POINT g_lastCursor = {};

NOTIFYICONDATAA TrayData(HWND hwnd) {
    NOTIFYICONDATAA nid = {};
    nid.cbSize = sizeof nid;
    nid.hWnd = hwnd;
    nid.uID = 1;
    nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    nid.uCallbackMessage = kTrayMessage;
    nid.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    lstrcpynA(nid.szTip, "baseline", sizeof nid.szTip);
    return nid;
}

void Tick() {
    POINT p;
    GetCursorPos(&p);
    g_lastCursor = p;
    keybd_event(kKeepAwakeKey, 0, 0, 0);
    keybd_event(kKeepAwakeKey, 0, KEYEVENTF_KEYUP, 0);
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_TIMER:
        if (wp == kTickTimer) Tick();
        return 0;
    case WM_HOTKEY:
        if (wp == kHotKeyId) ShellExecuteA(hwnd, "open", g_saverPath, nullptr, nullptr, SW_SHOWNORMAL);
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY: {
        NOTIFYICONDATAA nid = TrayData(hwnd);
        Shell_NotifyIconA(NIM_DELETE, &nid);
        UnregisterHotKey(hwnd, kHotKeyId);
        PostQuitMessage(0);
        return 0;
    }
    default:
        if (msg == g_taskbarCreated && msg != 0) {
            NOTIFYICONDATAA nid = TrayData(hwnd);
            Shell_NotifyIconA(NIM_ADD, &nid);
            return 0;
        }
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

// "/key:VK" and a path, in any order; anything else is ignored.
void ReadCommandLine(const char* line) {
    // Skip the program's own name, quoted or not.
    if (*line == '"') {
        ++line;
        while (*line && *line != '"') ++line;
        if (*line) ++line;
    } else {
        while (*line && *line != ' ') ++line;
    }
    while (*line) {
        while (*line == ' ') ++line;
        if (!*line) break;
        const char* end = line;
        while (*end && *end != ' ') ++end;
        if (end - line > 5 && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, line, 5, "/key:", 5) == CSTR_EQUAL) {
            UINT vk = 0;
            for (const char* c = line + 5; c < end; ++c) {
                char d = *c;
                int v = d >= '0' && d <= '9' ? d - '0' : d >= 'a' && d <= 'f' ? d - 'a' + 10
                      : d >= 'A' && d <= 'F' ? d - 'A' + 10 : -1;
                if (v < 0) break;
                vk = vk * 16 + UINT(v);
            }
            if (vk > 0 && vk < 256) g_hotKeyVk = vk;
        } else if (end - line < MAX_PATH) {
            lstrcpynA(g_saverPath, line, int(end - line) + 1);
        }
        line = end;
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ReadCommandLine(GetCommandLineA());

    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.lpszClassName = "KestruneBaseline";
    if (!RegisterClassA(&wc)) return 1;
    // A normal top-level window that is never shown, as the program's own hidden forms are.
    HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "baseline", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                200, 100, nullptr, nullptr, instance, nullptr);
    if (!hwnd) return 1;

    g_taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    GetCursorPos(&g_lastCursor);
    SetTimer(hwnd, kTickTimer, kTickMs, nullptr);
    RegisterHotKey(hwnd, kHotKeyId, 0, g_hotKeyVk);
    NOTIFYICONDATAA nid = TrayData(hwnd);
    Shell_NotifyIconA(NIM_ADD, &nid);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
