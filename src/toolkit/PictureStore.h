// PictureStore.h - named pictures that designs refer to (icons, menu-item pictures).
#pragma once

#include <string>

#include "platform/platform.h"

namespace kes {

// Pictures live for the whole program; the store keeps pointers only.
void RegisterPicture(const std::string& name, const plat::Picture* picture);
const plat::Picture* FindPicture(const std::string& name);

}  // namespace kes
