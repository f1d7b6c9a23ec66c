// LinuxCommandLine.cpp - the program's command line on Linux, read before anything touches a display: the
// options, the usage, the requests handed to the running instance, and the entry into the backend.
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "KestruneVersion.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/LinuxReport.h"
#include "platform/linux/LinuxService.h"
#include "platform/linux/x11/X11Connection.h"

namespace kes::lnx {

namespace {

const char kUsage[] =
    "Usage: kestrune [OPTION]\n"
    "Keeps the desktop awake and starts the screen saver once the mouse has rested.\n"
    "Without an option Kestrune starts in the notification area (one instance at a time).\n"
    "An option asks the Kestrune already running:\n"
    "  --prefs      open Prefs (starts Kestrune first when none runs)\n"
    "  --standby    switch standby on or off, as the tray menu's Standby\n"
    "  --lock-out   switch lock-out on or off, as the tray menu's Lock out\n"
    "  --saver-now  start the screen saver, as the activation hotkey does\n"
    "  --quit       end Kestrune, saving its settings\n"
    "  --help       show this help and end\n"
    "  --version    show the version and end\n"
    "Exit status: 0 done or taken, 1 no Kestrune runs to take the request, 2 bad usage.\n";

// Exit statuses of an option answered without running the program.
constexpr int kTaken = 0, kNoInstance = 1, kBadUsage = 2;

int BadUsage(const std::string& what) {
    std::fprintf(stderr, "kestrune: %s\n%s", what.c_str(), kUsage);
    return kBadUsage;
}

// Hands the request on; false when no instance took it (said, but for Prefs, which then starts one).
bool Ask(plat::Request request, const std::string& option) {
    int argc = 1;
    char arg0[] = "kestrune";
    char* argv[] = {arg0, nullptr};
    QCoreApplication app(argc, argv);  // no display: a request works from a terminal too
    std::string why;
    if (AskRunningInstance(request, why)) return true;
    if (request != plat::Request::Prefs)
        std::fprintf(stderr, "kestrune: no Kestrune runs to take %s (%s)\n", option.c_str(), why.c_str());
    return false;
}

}  // namespace

}  // namespace kes::lnx

namespace kes::plat {

std::unique_ptr<Platform> CreatePlatform(int argc, char** argv, int& exitStatus) {
    using namespace kes::lnx;
    std::optional<Request> first;
    if (argc > 2) {
        exitStatus = BadUsage("one option at most");
        return nullptr;
    }
    if (argc == 2) {
        std::string option = argv[1];
        if (option == "--help") {
            std::fputs(kUsage, stdout);
            exitStatus = kTaken;
            return nullptr;
        }
        if (option == "--version") {
            std::printf("kestrune %s\n", KES_VERSION);
            exitStatus = kTaken;
            return nullptr;
        }
        std::optional<Request> request = RequestOfOption(option);
        if (!request) {
            exitStatus = BadUsage("unknown option " + option);
            return nullptr;
        }
        if (Ask(*request, option)) {
            exitStatus = kTaken;
            return nullptr;
        }
        if (*request != Request::Prefs) {
            exitStatus = kNoInstance;
            return nullptr;
        }
        // A desktop's action always does something: with none running, Kestrune starts and opens Prefs.
        first = Request::Prefs;
    }
    std::string error;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland && *wayland) {
        // Qt picks its connection (Wayland, else Xwayland) and the backend follows it.
        ::setenv("QT_QPA_PLATFORM", "wayland;xcb", 0);
        return std::make_unique<LinuxPlatform>(nullptr, first);
    }
    // An X11 session: the hotkeys, injected keys and pointer go through Xlib.
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    auto desktop = OpenX11Connection(error);
    if (!desktop) {
        ReportFailure(error + ". Kestrune needs an X11 desktop session (is DISPLAY set?).");
        std::exit(2);
    }
    return std::make_unique<LinuxPlatform>(std::move(desktop), first);
}

}  // namespace kes::plat
