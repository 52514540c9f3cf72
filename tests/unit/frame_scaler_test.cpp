// The window surface's scaler: sharp pixels in both modes, and a change drawn alone leaves the
// output just as a drawing of the whole frame would.
#include "platform/frame_scaler.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
namespace {

// Colours with every channel apart, so that a mix shows in each.
constexpr std::array<uint32_t, 16> kColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A stand-alone surface of 32-bit pixels. It starts filled with 0xDEADBEEF, which is no entry of
// kColours, so a pixel the scaler never wrote can be told from a drawn one.
struct Output {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  Output(int w, int h)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0xDEADBEEFu) {}
  uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(pixels.data()); }
  // Bytes from one row to the next, not pixels: 4 for each uint32_t, with no padding, which is
  // what At's indexing relies on.
  int Pitch() const { return width * 4; }
};

// Noise that is the same for the same seed, so a failure repeats. The unsigned state wraps at 32
// bits, and its top four bits give 0 to 15, always a valid index into kColours.
std::vector<uint8_t> Pattern(unsigned seed) {
  std::vector<uint8_t> frame(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
  uint32_t state = seed;
  for (uint8_t& p : frame) {
    state = state * 1664525u + 1013904223u;
    p = static_cast<uint8_t>(state >> 28);
  }
  return frame;
}

uint8_t FrameAt(const std::vector<uint8_t>& frame, int x, int y) {
  return frame[static_cast<std::size_t>(y) * kFrameWidth + x];
}

const ScreenRect kWhole{0, 0, kFrameWidth, kFrameHeight};

struct Size {
  const char* name;
  int width;
  int height;
  ScaleMode mode;
};

// The mode decides which tests use a size: the whole-factor test skips Fit, the seam test skips
// Integer, the others take both. Some leave bars: 1280x1024 at 2x covers 1280x960, so 64 rows stay
// over.
const std::vector<Size> kSizes = {
    {"640x480 at 1x", 640, 480, ScaleMode::Integer},
    {"1280x1024 at 2x, letterboxed", 1280, 1024, ScaleMode::Integer},
    {"1024x768 fit (1.6x)", 1024, 768, ScaleMode::Fit},
    {"1366x768 fit, bars at the sides", 1366, 768, ScaleMode::Fit},
    {"800x600 fit (1.25x)", 800, 600, ScaleMode::Fit},
    {"2560x1920 at 4x", 2560, 1920, ScaleMode::Integer},
    {"2000x1600 fit (3.125x)", 2000, 1600, ScaleMode::Fit},
};

TEST(FrameScaler, WholeFactorsCopyNearestPixelsIntoTheRectAlone) {
  const std::vector<uint8_t> frame = Pattern(7);
  for (const Size& size : kSizes) {
    if (size.mode != ScaleMode::Integer) continue;
    SCOPED_TRACE(size.name);
    const ScreenRect rect = FrameRect(size.mode, size.width, size.height);
    // The division is exact for a whole factor: 1280 / 640 = 2.
    const int factor = rect.width_px / kFrameWidth;
    Output out(size.width, size.height);
    FrameScaler scaler;
    scaler.SetRect(rect);
    EXPECT_EQ(scaler.Draw(frame.data(), kColours, kWhole, out.Bytes(), out.Pitch()), rect);
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        const bool inside = x >= rect.x_px && x < rect.x_px + rect.width_px && y >= rect.y_px &&
                            y < rect.y_px + rect.height_px;
        // Dividing by the factor gives the nearest frame pixel: at 2x, columns 0 and 1 of the rect
        // both show frame column 0. FrameAt runs only for inside pixels, as a position in the bars
        // would index outside the frame.
        const uint32_t want =
            inside ? kColours[FrameAt(frame, (x - rect.x_px) / factor, (y - rect.y_px) / factor)]
                   : 0xDEADBEEFu;
        ASSERT_EQ(out.At(x, y), want) << "at " << x << "," << y;
      }
    }
  }
}

TEST(FrameScaler, FitIsSharpWithOnlyTheSeamsBlended) {
  const std::vector<uint8_t> random = Pattern(11);
  // Stripes: colour by column alone, then by row alone, so that the other axis mixes nothing.
  std::vector<uint8_t> columns(random.size());
  // Each row of columns repeats row 0 of the noise, and each column of rows repeats its column 0.
  std::vector<uint8_t> rows(random.size());
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      columns[static_cast<std::size_t>(y) * kFrameWidth + x] = FrameAt(random, x, 0);
      rows[static_cast<std::size_t>(y) * kFrameWidth + x] = FrameAt(random, 0, y);
    }
  }
  for (const Size& size : kSizes) {
    if (size.mode != ScaleMode::Fit) continue;
    SCOPED_TRACE(size.name);
    const ScreenRect rect = FrameRect(size.mode, size.width, size.height);
    FrameScaler scaler;
    scaler.SetRect(rect);
    // The frame pixel below an output pixel, as a pair so that one comparison covers both axes.
    const auto under = [&](int x, int y) {
      int fx = 0;
      int fy = 0;
      OutputToFrame(rect, x, y, fx, fy);
      return std::array<int, 2>{fx, fy};
    };
    // A pixel whose neighbours all lie on its frame pixel is that pixel's colour exactly.
    Output out(size.width, size.height);
    scaler.Draw(random.data(), kColours, kWhole, out.Bytes(), out.Pitch());
    // The outermost pixels are left out because a neighbour of theirs would lie outside the rect.
    for (int y = rect.y_px + 1; y < rect.y_px + rect.height_px - 1; ++y) {
      for (int x = rect.x_px + 1; x < rect.x_px + rect.width_px - 1; ++x) {
        const auto at = under(x, y);
        // To be compared, a pixel needs both neighbours on each axis to share its frame pixel;
        // those beside a seam may be blended and are skipped.
        if (under(x - 1, y) != at || under(x + 1, y) != at || under(x, y - 1) != at ||
            under(x, y + 1) != at) {
          continue;
        }
        ASSERT_EQ(out.At(x, y), kColours[FrameAt(random, at[0], at[1])]) << "at " << x << "," << y;
      }
    }
    // Along each axis at most one output pixel a seam is a mix: 639 seams.
    Output across(size.width, size.height);
    scaler.Draw(columns.data(), kColours, kWhole, across.Bytes(), across.Pitch());
    Output down(size.width, size.height);
    scaler.Draw(rows.data(), kColours, kWhole, down.Bytes(), down.Pitch());
    int mixed_across = 0;
    for (int x = rect.x_px; x < rect.x_px + rect.width_px; ++x) {
      // One row is enough, since every row of the stripes is the same.
      const int y = rect.y_px + rect.height_px / 2;
      // A seam between two columns of equal colour shows no mix and is not counted, so the count
      // can only be bounded by 639, not expected to equal it.
      if (across.At(x, y) != kColours[FrameAt(columns, under(x, y)[0], 0)]) ++mixed_across;
    }
    int mixed_down = 0;
    for (int y = rect.y_px; y < rect.y_px + rect.height_px; ++y) {
      const int x = rect.x_px + rect.width_px / 2;
      if (down.At(x, y) != kColours[FrameAt(rows, 0, under(x, y)[1])]) ++mixed_down;
    }
    EXPECT_LE(mixed_across, kFrameWidth - 1);
    EXPECT_LE(mixed_down, kFrameHeight - 1);
    // Copying nearest pixels would also meet the two upper bounds, with a count of 0; this line
    // rules that out.
    EXPECT_GT(mixed_across, 0) << "a smooth scale mixes the seams";
  }
}

// Blending a colour with itself must give it back, so weights that fall short of a full sum, or
// rounding that loses a step, would show here at the seams.
TEST(FrameScaler, AFrameOfOneColourStaysThatColourEverywhere) {
  const std::vector<uint8_t> frame(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, 12);
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.name);
    const ScreenRect rect = FrameRect(size.mode, size.width, size.height);
    Output out(size.width, size.height);
    FrameScaler scaler;
    scaler.SetRect(rect);
    scaler.Draw(frame.data(), kColours, kWhole, out.Bytes(), out.Pitch());
    for (int y = rect.y_px; y < rect.y_px + rect.height_px; ++y) {
      for (int x = rect.x_px; x < rect.x_px + rect.width_px; ++x)
        ASSERT_EQ(out.At(x, y), kColours[12]);
    }
  }
}

TEST(FrameScaler, AChangeDrawnAloneLeavesWhatAWholeDrawingWould) {
  struct Change {
    const char* name;
    ScreenRect area;
  };
  // Areas at the corners and the right edge have no neighbour on one side, where widening the area
  // for the seams must stop at the frame.
  const std::vector<Change> changes = {
      {"the first pixel", {0, 0, 1, 1}},
      {"the last pixel", {639, 479, 1, 1}},
      {"a cursor's underline", {477, 406, 8, 1}},
      {"a field", {100, 200, 61, 13}},
      {"a column at the right edge", {630, 0, 10, 480}},
  };
  const std::vector<uint8_t> before = Pattern(3);
  for (const Size& size : kSizes) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(size.name) + ", " + change.name);
      std::vector<uint8_t> after = before;
      const ScreenRect& a = change.area;
      for (int y = a.y_px; y < a.y_px + a.height_px; ++y) {
        for (int x = a.x_px; x < a.x_px + a.width_px; ++x) {
          uint8_t& p = after[static_cast<std::size_t>(y) * kFrameWidth + x];
          // Adding 5 modulo 16 changes every pixel in the area and keeps it a valid colour: 12
          // becomes 1.
          p = static_cast<uint8_t>((p + 5) & 0x0F);
        }
      }
      const ScreenRect rect = FrameRect(size.mode, size.width, size.height);
      FrameScaler scaler;
      scaler.SetRect(rect);
      Output step(size.width, size.height);
      scaler.Draw(before.data(), kColours, kWhole, step.Bytes(), step.Pitch());
      // The second drawing goes over the first in the same output, so whatever it leaves alone
      // still shows the old frame. It gets the whole new frame, with only the area to say what
      // changed.
      const ScreenRect drawn = scaler.Draw(after.data(), kColours, a, step.Bytes(), step.Pitch());
      EXPECT_EQ(drawn, scaler.OutputArea(a));
      Output whole(size.width, size.height);
      scaler.Draw(after.data(), kColours, kWhole, whole.Bytes(), whole.Pitch());
      // Covers the bars too: both outputs began with the same fill. A seam pixel mixed from a
      // changed and an unchanged pixel but not redrawn would differ here.
      ASSERT_TRUE(step.pixels == whole.pixels);
      // And the change reaches no further than a frame pixel and its seams.
      const int factor = PrescaleFactor(rect);
      // Allows one frame pixel on each side, scaled, plus twice the prescale factor. For the
      // underline at 1024x768, that is (8 + 2) * 1024 / 640 = 16 columns and (1 + 2) * 768 / 480 =
      // 4 rows, rounded down, before the factor is added.
      EXPECT_LE(drawn.width_px, (a.width_px + 2) * rect.width_px / kFrameWidth + 2 * factor);
      EXPECT_LE(drawn.height_px, (a.height_px + 2) * rect.height_px / kFrameHeight + 2 * factor);
    }
  }
}

}  // namespace
}  // namespace platform
