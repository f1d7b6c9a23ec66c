// LinuxPictures.h - the program's pictures, colours and fonts as Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>

#include "platform/platform.h"

namespace kes::lnx {

QImage ToImage(const plat::Picture& p);
// The picture with every size it is drawn at, so Qt picks the one for the device pixel ratio.
QIcon ToIcon(const plat::Picture& p);
// Plain colours, and the system colours the program's designs name, from the desktop's palette.
QColor ToQColor(plat::Color c);
QFont ToQFont(const plat::FontDesc& f);

}  // namespace kes::lnx
