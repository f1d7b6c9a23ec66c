// LinuxScreens.h - points and rectangles between the program, Qt and the X server's pixels.
#pragma once

#include <QRect>

#include "platform/platform.h"

namespace kes::lnx {

QRect ToQRect(const plat::Rect& r);
plat::Rect FromQRect(const QRect& r);

// A point of the X server's (device pixels) in Qt's scaled pixels, which are the program's,
// and back; the same where nothing is scaled.
plat::Point FromDevice(plat::Point p);
plat::Point ToDevice(plat::Point p);

}  // namespace kes::lnx
