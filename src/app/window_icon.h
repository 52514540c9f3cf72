// The window icon: the main screen's emblem, made at build time by tools/generators/make_icons.
#pragma once

#include <array>
#include <cstdint>

namespace app {

inline constexpr int kWindowIconSizePx = 64;

// Rows from the top, four bytes a pixel: red, green, blue, alpha (not premultiplied).
extern const std::array<std::uint8_t, kWindowIconSizePx * kWindowIconSizePx * 4> kWindowIconRgba;

}  // namespace app
