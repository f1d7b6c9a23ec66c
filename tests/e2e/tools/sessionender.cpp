// Session ender: stays running and, each time a request file appears, ends the session for one program as a
// log-off does (WM_QUERYENDSESSION, then WM_ENDSESSION to each of its top-level windows), with no Wine start
// per request. Before it sends, it writes "sent alpha=N" to SENT_FILE: the highest alpha of the program's layered
// windows ("-" for none), a setting the program can only have taken from its settings file.
// usage: sessionender EXE REQUEST_FILE SENT_FILE   (writes "ready" to SENT_FILE first)
#include <windows.h>
#include <cstdio>
#include <string>
#include <vector>

#include "ProcessWindows.h"

namespace {

const char *gExe = nullptr;

std::vector<HWND> windowsOfExe() { return tools::windowsOfExe(gExe); }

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
