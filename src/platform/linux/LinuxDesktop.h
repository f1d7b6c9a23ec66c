// LinuxDesktop.h - the backend's own second connection to the desktop: cursor, injected keys, global hotkeys.
//
// Qt has its own connection for windows; this second one does what Qt does not: Xlib on an X11
// desktop (x11/), libwayland and the session bus on a Wayland one (wayland/). No system type
// appears here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace kes::lnx {

// Input on an overlay, in the pixels of the output it came from; `main`: the output that shows the window's
// picture (the others show its bare colour). Buttons: 0 left, 1 right, 2 middle.
struct OverlayEvents {
    std::function<void(plat::Point at, int button, bool down, bool main)> onButton;
    std::function<void(plat::Point at, bool main)> onMotion;
    std::function<void(uint8_t key, bool down, plat::Modifiers held)> onKey;
};

// One surface over each output, above every window and panel, blended with what lies below: how a
// full-screen see-through window is shown where a window can neither span the outputs nor blend.
class Overlay {
public:
    virtual ~Overlay() = default;  // gone from every output
    // The main output's size; empty when the compositor gave it none.
    virtual plat::Point MainSize() const = 0;
    // Device pixels per pixel of MainSize there: the picture is best drawn that much larger.
    virtual int MainScale() const = 0;
    // `picture` (premultiplied ARGB, `width` by `height`, rows packed) on the main output, scaled to cover it;
    // `fill` on the others.
    virtual void Present(const uint32_t* picture, int width, int height, uint32_t fill) = 0;
};

class DesktopConnection {
public:
    virtual ~DesktopConnection() = default;

    virtual int Fd() const = 0;
    // Reads every waiting event; a hotkey press calls onHotKey with its receiver.
    virtual void Process() = 0;
    std::function<void(uint64_t receiver)> onHotKey;

    virtual plat::Point Cursor() = 0;
    virtual void Warp(plat::Point p) = 0;
    // Where the X server has the window's corner now. Qt learns of a window manager's move
    // only later, so a form that places the cursor on activation asks here.
    virtual bool ScreenOrigin(uint64_t window, plat::Point& out) = 0;
    // Waits, at most `ms`, until the window is on screen where the window manager put it.
    virtual bool WaitMapped(uint64_t window, int ms) = 0;
    // What the window manager would draw around this window, not yet shown, in the server's
    // pixels; false when it does not say within `ms` (or has no such request).
    virtual bool RequestFrame(uint64_t window, int ms, plat::FrameInsets& out) = 0;
    // Whether the window manager keeps a window in its full-screen state above docks and panels (it lists that
    // state); false with no such window manager.
    virtual bool FullScreenAbovePanels() { return false; }
    // Whether it stretches a full-screen window over several monitors when asked (SpanMonitors).
    virtual bool SpansMonitors() { return false; }
    // Asks the window manager to stretch the full-screen window over every monitor, and waits, at most `ms`,
    // until the window covers them all; false when it did not (or there is only one monitor).
    virtual bool SpanMonitors(uint64_t window, int ms) {
        (void)window, (void)ms;
        return false;
    }
    // Alt and Tab as themselves; every other code as the spare key (see the .cpp).
    virtual void Key(uint8_t vk, plat::KeyAction action) = 0;
    // Grabs the combination on the root window; false when another client holds it.
    virtual bool Grab(uint64_t receiver, plat::Modifiers mods, uint8_t vk) = 0;
    virtual void Ungrab(uint64_t receiver) = 0;
    // Null where the desktop offers no overlay. Its events come from the event loop afterwards, never from
    // inside this connection's reading: a handler may hide the window and so end the overlay.
    virtual std::unique_ptr<Overlay> CreateOverlay(OverlayEvents events) {
        (void)events;
        return nullptr;
    }
};

}  // namespace kes::lnx
