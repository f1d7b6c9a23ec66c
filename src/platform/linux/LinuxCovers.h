// LinuxCovers.h - an overlay made of ordinary top-level windows, one window per screen.
//
// For desktops that give a program no layer above the panels (GNOME on Wayland) and window managers that will
// not let one window span the monitors (openbox on X11): each screen gets a window of its own in the window
// manager's full-screen state, see-through where the display blends. The primary screen's is the main one (the
// window's picture); the others show the bare colour. On Wayland the main one is an ordinary window as large as
// its screen instead, since GNOME Shell draws black behind a see-through full-screen window: there it blends,
// the others show the colour opaque, and it lies where the compositor puts it (GNOME: on the screen with the
// pointer, below the top bar).
#pragma once

#include <memory>
#include <string>

#include "platform/linux/LinuxDesktop.h"

namespace kes::lnx {

// Null when Qt knows no screen. Events are delivered from the event loop after the window's own event handling
// is over, as LinuxDesktop.h asks of every overlay: a handler may hide the window and so end the overlay. The
// windows carry `title` (UTF-8), the caption of the window they stand for, where the desktop lists windows.
std::unique_ptr<Overlay> CreateCoverWindows(OverlayEvents events, const std::string& title = {});

}  // namespace kes::lnx
