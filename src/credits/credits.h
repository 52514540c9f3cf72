// What the fonts and libraries the programs use ask to be named: the credits part of NOTICE,
// built in at build time.
#pragma once

#include <string_view>

namespace credits {

// Lines ending in '\n', ready to print after the version line.
std::string_view Text();

}  // namespace credits
