// LinuxCovers.h - an overlay made of ordinary top-level windows, one full-screen window per screen.
//
// For desktops that give a program no layer above the panels (GNOME on Wayland) and window managers that will
// not let one window span the monitors (openbox on X11): each screen gets a window of its own in the window
// manager's full-screen state, see-through where the display blends. The first screen Qt names primary is the
// main one (the window's picture); the others show the bare colour.
#pragma once

#include <memory>

#include "platform/linux/LinuxDesktop.h"

namespace kes::lnx {

// Null when Qt knows no screen. Events are delivered from the event loop after the window's own event handling
// is over, as LinuxDesktop.h asks of every overlay: a handler may hide the window and so end the overlay.
std::unique_ptr<Overlay> CreateCoverWindows(OverlayEvents events);

}  // namespace kes::lnx
