// Session ender: stays running and, each time a request file appears, ends the session for one program as a
// log-off does (WM_QUERYENDSESSION, then WM_ENDSESSION to each of its top-level windows), with no Wine start
// per request. Before it sends, it writes "sent alpha=N" to SENT_FILE: the highest alpha of the program's layered
// windows ("-" for none), a setting the program can only have taken from its settings file.
// usage: sessionender EXE REQUEST_FILE SENT_FILE   (writes "ready" to SENT_FILE first)
#include <windows.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char *gExe = nullptr;

std::string exeName(DWORD pid) {
    HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!p) return "?";
    char buf[MAX_PATH] = "";
    DWORD n = MAX_PATH;
    std::string name = "?";
    if (QueryFullProcessImageNameA(p, 0, buf, &n)) {
        name = buf;
        auto slash = name.find_last_of("\\/");
        if (slash != std::string::npos) name = name.substr(slash + 1);
    }
    CloseHandle(p);
    return name;
}

// Named CALLBACK function, not a lambda: on i686 a WNDENUMPROC must be stdcall.
static BOOL CALLBACK collect(HWND w, LPARAM lp) {
    char cls[64] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (lstrcmpA(cls, "IME") == 0) return TRUE;  // Wine's own, in every process
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (lstrcmpiA(exeName(pid).c_str(), gExe) == 0) reinterpret_cast<std::vector<HWND> *>(lp)->push_back(w);
    return TRUE;
}

std::vector<HWND> windowsOfExe() {
    std::vector<HWND> out;
    EnumWindows(collect, reinterpret_cast<LPARAM>(&out));
    return out;
}

void writeFile(const char *path, const char *text) {
    HANDLE f = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(f, text, DWORD(lstrlenA(text)), &written, nullptr);
    CloseHandle(f);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: sessionender EXE REQUEST_FILE SENT_FILE\n");
        return 2;
    }
    gExe = argv[1];
    const char *request = argv[2], *sent = argv[3];
    writeFile(sent, "ready");
    for (;;) {
        if (GetFileAttributesA(request) == INVALID_FILE_ATTRIBUTES) {
            Sleep(2);
            continue;
        }
        // The program's first window, then its message loop waiting for input: it has built both
        // windows and read its settings by then.
        std::vector<HWND> ws;
        for (int i = 0; i < 15000 && (ws = windowsOfExe()).empty(); ++i) Sleep(2);
        if (!ws.empty()) {
            DWORD pid = 0;
            GetWindowThreadProcessId(ws[0], &pid);
            if (HANDLE p = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid)) {
                WaitForInputIdle(p, 30000);
                CloseHandle(p);
            }
            ws = windowsOfExe();
        }
        DeleteFileA(request);
        int alpha = -1;
        for (HWND w : ws) {
            BYTE a = 0;
            DWORD flags = 0;
            if ((GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_LAYERED) && GetLayeredWindowAttributes(w, nullptr, &a, &flags) &&
                (flags & LWA_ALPHA) && a > alpha)
                alpha = a;
        }
        char line[32];
        if (alpha < 0)
            lstrcpyA(line, "sent alpha=-");
        else
            wsprintfA(line, "sent alpha=%d", alpha);
        writeFile(sent, line);
        DWORD_PTR result = 0;
        for (HWND w : ws)
            SendMessageTimeoutA(w, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 30000, &result);
        for (HWND w : ws)
            SendMessageTimeoutA(w, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 30000, &result);
    }
}
