// Window spy: lists top-level windows (owner process, class, title, visibility, layering), waits for them, reads and answers message boxes.
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ProcessWindows.h"

namespace {

struct Filter {
    const char *title = nullptr;     // exact title
    const char *titleHas = nullptr;  // part of the title
    const char *cls = nullptr;       // exact class name
    const char *exe = nullptr;       // owner's file name, any case
    bool visibleOnly = false;
};

std::string windowText(HWND w) {
    char buf[1024] = "";
    GetWindowTextA(w, buf, sizeof buf);
    return buf;
}

std::string className(HWND w) {
    char buf[256] = "";
    GetClassNameA(w, buf, sizeof buf);
    return buf;
}

bool matches(HWND w, const Filter &f) {
    if (f.visibleOnly && !IsWindowVisible(w)) return false;
    if (f.cls && className(w) != f.cls) return false;
    if (f.title && windowText(w) != f.title) return false;
    if (f.titleHas && windowText(w).find(f.titleHas) == std::string::npos) return false;
    if (f.exe && !tools::ownedByExe(w, f.exe)) return false;
    return true;
}

struct FindContext {
    const Filter *f;
    std::vector<HWND> out;
};

// Named CALLBACK functions, not lambdas: on i686 a WNDENUMPROC must be stdcall.
static BOOL CALLBACK collectMatching(HWND w, LPARAM lp) {
    auto *c = reinterpret_cast<FindContext *>(lp);
    if (matches(w, *c->f)) c->out.push_back(w);
    return TRUE;
}

std::vector<HWND> findAll(const Filter &f) {
    FindContext ctx{&f, {}};
    EnumWindows(collectMatching, reinterpret_cast<LPARAM>(&ctx));
    return ctx.out;
}

void printWindow(HWND w) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    LONG ex = GetWindowLongA(w, GWL_EXSTYLE);
    bool layered = (ex & WS_EX_LAYERED) != 0;
    char alpha[16] = "-";
    BYTE a = 0;
    DWORD flags = 0;
    if (layered && GetLayeredWindowAttributes(w, nullptr, &a, &flags) && (flags & LWA_ALPHA))
        std::snprintf(alpha, sizeof alpha, "%u", a);
    RECT r{};
    GetWindowRect(w, &r);
    // The client area in screen coordinates.
    RECT c{};
    GetClientRect(w, &c);
    const long clientW = c.right - c.left, clientH = c.bottom - c.top;
    MapWindowPoints(w, nullptr, reinterpret_cast<POINT *>(&c), 2);
    LONG style = GetWindowLongA(w, GWL_STYLE);
    // The owner process's priority class (0x20 normal, 0x100 real-time); 0 when unreadable.
    DWORD priority = 0;
    if (HANDLE p = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid)) {
        priority = GetPriorityClass(p);
        CloseHandle(p);
    }
    std::printf("hwnd=%p pid=%lu exe=%s class=%s visible=%d topmost=%d layered=%d alpha=%s rect=%ld,%ld,%ld,%ld "
                "client=%ld,%ld,%ld,%ld clientsize=%ldx%ld caption=%d sysmenu=%d style=0x%08lx priority=0x%lx "
                "foreground=%d title=%s\n",
                static_cast<void *>(w), pid, tools::exeName(pid).c_str(), className(w).c_str(), IsWindowVisible(w) ? 1 : 0,
                (ex & WS_EX_TOPMOST) ? 1 : 0, layered ? 1 : 0, alpha, r.left, r.top, r.right, r.bottom, c.left,
                c.top, c.right, c.bottom, clientW, clientH, (style & WS_CAPTION) == WS_CAPTION ? 1 : 0,
                (style & WS_SYSMENU) ? 1 : 0, static_cast<unsigned long>(style), priority,
                GetForegroundWindow() == w ? 1 : 0, windowText(w).c_str());
}

static BOOL CALLBACK printChild(HWND c, LPARAM) {
    RECT r{};
    GetWindowRect(c, &r);
    // A scroll bar's position; -1 for other controls.
    int pos = lstrcmpiA(className(c).c_str(), "ScrollBar") == 0 ? GetScrollPos(c, SB_CTL) : -1;
    std::printf("  child id=%d pos=%d class=%s visible=%d rect=%ld,%ld,%ld,%ld text=%s\n", GetDlgCtrlID(c), pos,
                className(c).c_str(), IsWindowVisible(c) ? 1 : 0, r.left, r.top, r.right, r.bottom,
                windowText(c).c_str());
    return TRUE;
}

void printChildren(HWND w) { EnumChildWindows(w, printChild, 0); }

// The control with the keyboard focus on the window's thread, read from outside as a screen reader does.
void printFocus(HWND w) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    HWND focus = GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &info) ? info.hwndFocus : nullptr;
    // The edit inside a combo box stands for the combo box.
    if (focus && lstrcmpiA(className(GetParent(focus)).c_str(), "ComboBox") == 0) focus = GetParent(focus);
    RECT r{};
    if (focus) GetWindowRect(focus, &r);
    std::printf("  focus class=%s rect=%ld,%ld,%ld,%ld text=%s\n", focus ? className(focus).c_str() : "-", r.left,
                r.top, r.right, r.bottom, focus ? windowText(focus).c_str() : "");
}

int usage() {
    std::fprintf(stderr,
                 "usage: winspy [--title T] [--title-has T] [--class C] [--exe NAME] [--visible]\n"
                 "              [--wait | --wait-gone] [--timeout SECONDS] [--children] [--focus] [--press-ok] [--close]\n"
                 "Prints the matching top-level windows, one line each; exit 0 when the condition holds.\n");
    return 2;
}

}  // namespace

int main(int argc, char **argv) {
    Filter f;
    bool wait = false, waitGone = false, children = false, focus = false, pressOk = false, close = false;
    double timeout = 10;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--title" && hasValue) f.title = argv[++i];
        else if (a == "--title-has" && hasValue) f.titleHas = argv[++i];
        else if (a == "--class" && hasValue) f.cls = argv[++i];
        else if (a == "--exe" && hasValue) f.exe = argv[++i];
        else if (a == "--timeout" && hasValue) timeout = std::atof(argv[++i]);
        else if (a == "--visible") f.visibleOnly = true;
        else if (a == "--wait") wait = true;
        else if (a == "--wait-gone") waitGone = true;
        else if (a == "--children") children = true;
        else if (a == "--focus") focus = true;
        else if (a == "--press-ok") pressOk = true;
        else if (a == "--close") close = true;
        else return usage();
    }

    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout * 1000);
    std::vector<HWND> found = findAll(f);
    while ((wait && found.empty()) || (waitGone && !found.empty())) {
        if (GetTickCount64() >= deadline) {
            std::fprintf(stderr, "winspy: timed out after %.1f s waiting for windows to %s\n", timeout,
                         wait ? "appear" : "go");
            for (HWND w : found) printWindow(w);
            return 1;
        }
        Sleep(100);
        found = findAll(f);
    }

    for (HWND w : found) {
        printWindow(w);
        if (children) printChildren(w);
        if (focus) printFocus(w);
    }
    std::fflush(stdout);

    if (pressOk) {
        if (found.empty()) {
            std::fprintf(stderr, "winspy: no window to press OK in\n");
            return 1;
        }
        // The dialog's own IDOK command is what a click on its OK button sends; posting it avoids blocking on the box.
        HWND dlg = found.front();
        HWND ok = GetDlgItem(dlg, IDOK);
        PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
    }
    // The close request the system sends for Alt+F4 or a close box, posted so as not to wait on the window.
    if (close) {
        if (found.empty()) {
            std::fprintf(stderr, "winspy: no window to close\n");
            return 1;
        }
        PostMessageA(found.front(), WM_CLOSE, 0, 0);
    }
    return (waitGone || !found.empty()) ? 0 : 1;
}
