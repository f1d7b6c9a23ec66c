// Win32Report.h - what the backend says to the debugger's output: each failure once.
#pragma once

namespace kes::win32 {

// A system call failed and the backend carries on without what it would have made:
// written once per `what` to the debugger's output, so the failure is never silent.
void ReportFailure(const char* what);

}  // namespace kes::win32
