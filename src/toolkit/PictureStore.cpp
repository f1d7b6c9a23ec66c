// PictureStore.cpp - named pictures that designs refer to.
#include "toolkit/PictureStore.h"

#include <map>

#include "toolkit/SysUtils.h"

namespace kes {

namespace {
std::map<std::string, PictureSource>& Store() {
    static std::map<std::string, PictureSource> s;
    return s;
}
}  // namespace

void RegisterPicture(const std::string& name, PictureSource source) { Store()[LowerCase(name)] = source; }

const plat::Picture* FindPicture(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = Store().find(LowerCase(name));
    return it == Store().end() || !it->second ? nullptr : &it->second();
}

}  // namespace kes
