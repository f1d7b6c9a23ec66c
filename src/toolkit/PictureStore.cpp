// PictureStore.cpp - named pictures that designs refer to.
#include "toolkit/PictureStore.h"

#include <map>

#include "toolkit/SysUtils.h"

namespace kes {

namespace {
std::map<std::string, const plat::Picture*>& Store() {
    static std::map<std::string, const plat::Picture*> s;
    return s;
}
}  // namespace

void RegisterPicture(const std::string& name, const plat::Picture* picture) {
    Store()[LowerCase(name)] = picture;
}

const plat::Picture* FindPicture(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = Store().find(LowerCase(name));
    return it == Store().end() ? nullptr : it->second;
}

}  // namespace kes
