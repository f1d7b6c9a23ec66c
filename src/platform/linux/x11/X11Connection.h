// X11Connection.h - the backend's own Xlib connection on an X11 desktop.
//
// No X11 type appears here: the headers stay inside X11Connection.cpp (their macros break other code).
#pragma once

#include <memory>
#include <string>

#include "platform/linux/LinuxDesktop.h"

namespace kes::lnx {

// nullptr (and `error` says why) when the display cannot be opened.
std::unique_ptr<DesktopConnection> OpenX11Connection(std::string& error);

}  // namespace kes::lnx
