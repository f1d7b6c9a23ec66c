// Designs.h - the stored designs of the two windows.
#pragma once

#include <string_view>

namespace kes::res {

std::string_view Form1Design();
std::string_view TransForm1Design();

}  // namespace kes::res
