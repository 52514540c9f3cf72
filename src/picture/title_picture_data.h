// The stored title picture's bytes, in a source file that the build makes from title.gif.
// Internal to picture/.
#pragma once

#include <cstddef>
#include <cstdint>

namespace picture {

extern const uint8_t kTitlePictureData[];
extern const std::size_t kTitlePictureSize;

}  // namespace picture
