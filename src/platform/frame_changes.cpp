// Rows are compared whole; only the rows that differ are looked at pixel by pixel, from both
// ends.
#include "platform/frame_changes.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {

// `area` is written only when the result is true; on false it keeps what the caller had in it.
bool ChangedArea(const Frame& now, const Frame& shown, ScreenRect& area) {
  if (now.palette != shown.palette) {
    area = ScreenRect{0, 0, kFrameWidth, kFrameHeight};
    return true;
  }
  // The bounds start inside out, so the first differing row sets all four.
  int top = kFrameHeight;
  int bottom = -1;
  int left = kFrameWidth;
  int right = -1;
  for (int y = 0; y < kFrameHeight; ++y) {
    const std::size_t offset = static_cast<std::size_t>(y) * kFrameWidth;
    const uint8_t* a = now.pixels.data() + offset;
    const uint8_t* b = shown.pixels.data() + offset;
    if (std::memcmp(a, b, kFrameWidth) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    // Neither scan checks for the row's end: memcmp has found a difference in this row, so both
    // stop inside it.
    int first = 0;
    while (a[first] == b[first]) ++first;
    int last = kFrameWidth - 1;
    while (a[last] == b[last]) --last;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (bottom < 0) return false;
  // The edges are inclusive, hence the + 1: one changed pixel at x 5, y 7 gives {5, 7, 1, 1}.
  area = ScreenRect{left, top, right - left + 1, bottom - top + 1};
  return true;
}

}  // namespace platform
