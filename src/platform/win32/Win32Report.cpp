// Win32Report.cpp - what the backend says to the debugger's output: each failure once.
#include "platform/win32/Win32Report.h"

#include <set>
#include <string>

#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Text.h"

namespace kes::win32 {

void ReportFailure(const char* what) {
    static std::set<std::string> reported;
    if (!reported.insert(what).second) return;
    std::string line = "Kestrune: " + std::string(what) + " failed (error " +
                       std::to_string(::GetLastError()) + ")\n";
    ::OutputDebugStringW(Wide(line).c_str());
}

}  // namespace kes::win32
