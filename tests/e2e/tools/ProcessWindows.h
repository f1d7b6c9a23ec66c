// ProcessWindows.h - the test tools' view of another program: its executable's name and its top-level windows.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace tools {

// The file name of a process's executable, "?" when it cannot be read.
inline std::string exeName(DWORD pid) {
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

inline bool ownedByExe(HWND w, const char *exe) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    return lstrcmpiA(exeName(pid).c_str(), exe) == 0;
}

struct ExeWindows {
    const char *exe;
    std::vector<HWND> windows;
};

// Named CALLBACK function, not a lambda: on i686 a WNDENUMPROC must be stdcall.
inline BOOL CALLBACK collectExeWindows(HWND w, LPARAM lp) {
    auto *c = reinterpret_cast<ExeWindows *>(lp);
    char cls[64] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (lstrcmpA(cls, "IME") == 0) return TRUE;  // Wine's own, in every process
    if (ownedByExe(w, c->exe)) c->windows.push_back(w);
    return TRUE;
}

// Every top-level window (hidden ones too) of the processes running this executable.
inline std::vector<HWND> windowsOfExe(const char *exe) {
    ExeWindows c{exe, {}};
    EnumWindows(collectExeWindows, reinterpret_cast<LPARAM>(&c));
    return c.windows;
}

}  // namespace tools
