// linux_conformance.cpp - runs the backend conformance cases on the Linux backend (under Xvfb:
// tests/conformance/run_linux.sh).
#include <cstdio>

#include "Conformance.h"
#include "RealHost.h"

int main() {
    auto platform = kes::plat::CreatePlatform();
    int failed = 0;
    {
        kes::conformance::RealHost host;
        failed = kes::conformance::RunAll(*platform, host);
    }
    // As the program ends: the X server takes what is left with the connection.
    platform->ExitProcess(failed == 0 ? 0 : 1);
}
