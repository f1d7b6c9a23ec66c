// Pictures.h - the program's own icons and menu pictures, drawn in code.
#pragma once

#include "platform/platform.h"

namespace kes::res {

// Each is 16 x 16 and carries the same drawn at 20, 24 and 32 pixels in its `sizes`.

// Mode icons: a small monitor with a plain blue screen, the same with a red
// prohibition sign, the same with a yellow padlock, and a spare one nothing shows.
const plat::Picture& NormalIcon();
const plat::Picture& StandbyIcon();
const plat::Picture& LockIcon();
const plat::Picture& SpareIcon();

// Menu-item pictures.
const plat::Picture& QuitPicture();          // a red X
const plat::Picture& PrefsPicture();         // tools
const plat::Picture& WinLoopPicture();       // four blue arrows in a circle
const plat::Picture& PowerPicture();         // a yellow lightning bolt
const plat::Picture& TransparencyPicture();  // a red screen crossed by dark lines
const plat::Picture& LockoutPicture();       // a yellow badge, red rim, red bar

// Makes the pictures known to designs by name ("Normal", "Standby", "Lock", "Spare",
// "Quit", "Prefs", "WinLoop", "Power", "Transparency", "Lockout").
void RegisterPictures();

}  // namespace kes::res
