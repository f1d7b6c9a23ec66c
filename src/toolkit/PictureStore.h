// PictureStore.h - named pictures that designs refer to (icons, menu-item pictures).
#pragma once

#include <string>

#include "platform/platform.h"

namespace kes {

// Gives its picture, made when first asked for; the picture lives for the whole program.
using PictureSource = const plat::Picture& (*)();

// The store keeps the sources only, so a picture nobody shows is never made.
void RegisterPicture(const std::string& name, PictureSource source);
const plat::Picture* FindPicture(const std::string& name);

}  // namespace kes
