// main.cpp - the entry point of Kestrune: the program on the platform it was built for.
#include <cstdio>
#include <cstring>

#include "KestruneVersion.h"
#include "app/Program.h"

#ifdef KES_VERSION_OPTION
namespace kes::lnx {
int CallSaverNow();
}
#endif

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef KES_VERSION_OPTION
    // Package tools and bug reports ask a Linux program for its version, and a Wayland desktop's
    // key binding asks the running instance for its hotkey's action; nothing else is an option.
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("kestrune %s\n", KES_VERSION);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--saver-now") == 0) return kes::lnx::CallSaverNow();
#endif
    std::unique_ptr<kes::plat::Platform> platform = kes::plat::CreatePlatform();
    return kes::app::KestruneMain(*platform);
}
