// WaylandSession.h - the backend's own Wayland connection, for what Qt does not do on a Wayland desktop:
// input activity for the still ticks, keeping the session awake, the window-switching keys and the hotkey.
//
// It stands where the X11 connection stands on an X11 desktop (same interface). No Wayland type appears
// here; the protocol headers stay inside this folder's sources.
#pragma once

#include <memory>
#include <string>

#include "platform/linux/LinuxDesktop.h"

namespace kes::lnx {

class InstanceService;

// nullptr (and `error` says why) when the compositor cannot be reached. What the desktop cannot do is said
// once on stderr. KDE's global shortcuts are heard on `service`, which outlives the connection.
std::unique_ptr<DesktopConnection> OpenWaylandConnection(std::string& error, InstanceService& service);

}  // namespace kes::lnx
