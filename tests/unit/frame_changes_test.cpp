// What a presentation sends again: the rectangle around every changed pixel.
#include "platform/frame_changes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Pixels lie row by row, so x must stay below kFrameWidth or the write lands in the next row;
// nothing here checks it.
void Set(Frame& frame, int x, int y, uint8_t value) {
  frame.pixels[static_cast<std::size_t>(y) * kFrameWidth + static_cast<std::size_t>(x)] = value;
}

TEST(FrameChanges, TheRectangleAroundEveryChangedPixel) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> changed;
    ScreenRect area;
  };
  // Sizes count both end pixels: changes at x 20 and 600, y 10 and 300, give a width of 600 - 20 +
  // 1 = 581 and a height of 291.
  const std::vector<Case> cases = {
      {"one pixel", {{300, 200}}, {300, 200, 1, 1}},
      {"the first and the last pixel", {{0, 0}, {639, 479}}, {0, 0, 640, 480}},
      {"a cursor's underline",
       {{477, 406}, {478, 406}, {479, 406}, {480, 406}, {481, 406}},
       {477, 406, 5, 1}},
      {"two places on different rows", {{600, 10}, {20, 300}}, {20, 10, 581, 291}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame shown;
    Frame now;
    for (const auto& [x, y] : c.changed) Set(now, x, y, 9);
    ScreenRect area;
    ASSERT_TRUE(ChangedArea(now, shown, area));
    EXPECT_EQ(area, c.area);
  }
}

TEST(FrameChanges, NothingChangedOrEveryColour) {
  Frame shown;
  Frame now;
  Set(shown, 5, 5, 3);
  Set(now, 5, 5, 3);
  ScreenRect area{1, 2, 3, 4};
  EXPECT_FALSE(ChangedArea(now, shown, area));
  // The pixels still match, so this one palette entry must be enough to bring back the whole
  // frame, replacing the {1, 2, 3, 4} that area started with.
  now.palette[3] = 63;
  ASSERT_TRUE(ChangedArea(now, shown, area));
  EXPECT_EQ(area, (ScreenRect{0, 0, kFrameWidth, kFrameHeight}));
}

}  // namespace
}  // namespace platform
