// LinuxReport.h - what the backend says on stderr: each failure once, and the test hook's trace.
#pragma once

#include <string>

namespace kes::lnx {

// A system call failed and the backend carries on without what it would have made: written
// once per `what` as "kestrune: what detail", so the failure is never silent and never repeated.
void ReportFailure(const std::string& what, const std::string& detail = {});

// Test hook: KESTRUNE_TRACE set writes the sound and saver calls to stderr.
void Trace(const std::string& line);

}  // namespace kes::lnx
