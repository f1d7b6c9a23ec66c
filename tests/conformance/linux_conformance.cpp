// linux_conformance.cpp - runs the backend conformance cases on the Linux backend (under Xvfb:
// tests/conformance/run_linux.sh).
#include <vector>

#include "Conformance.h"
#include "RealHost.h"

// After the platform's header: Xlib's macros (None, Bool) would rename its words.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// The keyboard through a connection of its own, as another client's typing would come.
class LinuxHost final : public kes::conformance::RealHost {
public:
    LinuxHost() : dpy_(XOpenDisplay(nullptr)) {}
    ~LinuxHost() override {
        if (dpy_) XCloseDisplay(dpy_);
    }
    bool PressHotKey(kes::plat::Modifiers modifiers, uint8_t key) override {
        using kes::plat::Modifiers;
        // F1..F12 are all the cases press.
        if (!dpy_ || key < kes::plat::key::kF1 || key > kes::plat::key::F(12)) return false;
        std::vector<KeySym> held;
        if (Has(modifiers, Modifiers::Ctrl)) held.push_back(XK_Control_L);
        if (Has(modifiers, Modifiers::Shift)) held.push_back(XK_Shift_L);
        if (Has(modifiers, Modifiers::Alt)) held.push_back(XK_Alt_L);
        for (KeySym s : held) Send(s, true);
        Send(XK_F1 + (key - kes::plat::key::kF1), true);
        Send(XK_F1 + (key - kes::plat::key::kF1), false);
        for (auto s = held.rbegin(); s != held.rend(); ++s) Send(*s, false);
        XSync(dpy_, False);
        return true;
    }

private:
    void Send(KeySym sym, bool down) { XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, sym), down, 0); }
    Display* dpy_;
};

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    auto platform = kes::plat::CreatePlatform(argc, argv, status);
    if (!platform) return status;
    int failed = 0;
    {
        LinuxHost host;
        failed = kes::conformance::RunAll(*platform, host);
    }
    // As the program ends: the X server takes what is left with the connection.
    platform->ExitProcess(failed == 0 ? 0 : 1);
}
