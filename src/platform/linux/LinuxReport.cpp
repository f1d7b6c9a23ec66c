// LinuxReport.cpp - what the backend says on stderr: each failure once, and the test hook's trace.
#include "platform/linux/LinuxReport.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace kes::lnx {

void ReportFailure(const std::string& what, const std::string& detail) {
    static std::set<std::string> reported;
    if (!reported.insert(what).second) return;
    std::string line = "kestrune: " + what + (detail.empty() ? "" : " " + detail) + "\n";
    std::fputs(line.c_str(), stderr);
}

void Trace(const std::string& line) {
    static const bool on = std::getenv("KESTRUNE_TRACE") != nullptr;
    if (on) std::fprintf(stderr, "kestrune: %s\n", line.c_str());
}

}  // namespace kes::lnx
