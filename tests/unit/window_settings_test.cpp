// The window's arithmetic and texts: where the frame lands in each scale mode, which mode is the
// default, pointer positions both ways, the --window value, and the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/window_title.h"
#include "pilot/pilot_file.h"
#include "pilot/pilot_record.h"
#include "platform/scaling.h"

namespace unit {
namespace {

using platform::ScaleMode;
using platform::ScreenRect;

// One screen size with the result each scaling function must give for it. The integer and fit
// rectangles are both centred, with halves rounded down: 640 columns in 799 start at 79.
struct Output {
  int width_px;
  int height_px;
  // The whole number of times the frame fits on both sides, but at least 1: 1920x1080 holds
  // 640x480 three times across and twice down, so 2, and 300x200 still gives 1.
  int factor;  // IntegerFactor
  ScaleMode default_mode;
  ScreenRect integer;  // FrameRect(Integer)
  ScreenRect fit;      // FrameRect(Fit)
  // The fit width over 640, rounded up: 1440 / 640 = 2.25 gives 3, and 1024 / 640 = 1.6 gives 2.
  int prescale;        // PrescaleFactor(fit)
};

TEST(Scaling, FactorsRectanglesAndTheDefaultForCommonScreens) {
  const std::vector<Output> outputs = {
      {640, 480, 1, ScaleMode::Integer, {0, 0, 640, 480}, {0, 0, 640, 480}, 1},
      {1280, 960, 2, ScaleMode::Integer, {0, 0, 1280, 960}, {0, 0, 1280, 960}, 2},
      {1366, 768, 1, ScaleMode::Fit, {363, 144, 640, 480}, {171, 0, 1024, 768}, 2},
      {1920, 1080, 2, ScaleMode::Integer, {320, 60, 1280, 960}, {240, 0, 1440, 1080}, 3},
      {3840, 2160, 4, ScaleMode::Integer, {640, 120, 2560, 1920}, {480, 0, 2880, 2160}, 5},
      // 25% larger on both sides is where "fit" begins.
      {800, 600, 1, ScaleMode::Fit, {80, 60, 640, 480}, {0, 0, 800, 600}, 2},
      {799, 600, 1, ScaleMode::Integer, {79, 60, 640, 480}, {1, 1, 796, 597}, 2},
      {1000, 599, 1, ScaleMode::Integer, {180, 59, 640, 480}, {102, 1, 796, 597}, 2},
      // Smaller than the frame: both modes shrink it to the fit rectangle, nothing is cut.
      {300, 200, 1, ScaleMode::Integer, {18, 1, 264, 198}, {18, 1, 264, 198}, 1},
      {640, 200, 1, ScaleMode::Integer, {188, 1, 264, 198}, {188, 1, 264, 198}, 1},
  };
  for (const Output& o : outputs) {
    SCOPED_TRACE(std::to_string(o.width_px) + "x" + std::to_string(o.height_px));
    EXPECT_EQ(platform::IntegerFactor(o.width_px, o.height_px), o.factor);
    EXPECT_EQ(platform::DefaultScaleMode(o.width_px, o.height_px), o.default_mode);
    EXPECT_EQ(platform::FrameRect(ScaleMode::Integer, o.width_px, o.height_px), o.integer);
    const ScreenRect fit = platform::FrameRect(ScaleMode::Fit, o.width_px, o.height_px);
    EXPECT_EQ(fit, o.fit);
    // Exact 4:3 in whole pixels can leave a thin border even on the tighter side: 799x600 has room
    // for 199 units of 4x3, so the rectangle is 796x597 at (1, 1).
    EXPECT_EQ(fit.width_px * 3, fit.height_px * 4);  // always 4:3
    EXPECT_EQ(platform::PrescaleFactor(fit), o.prescale);
    // Default is no third layout: FrameRect must settle it the same way as DefaultScaleMode, or
    // the picture and the reported mode would differ.
    const ScreenRect by_default = platform::FrameRect(ScaleMode::Default, o.width_px, o.height_px);
    EXPECT_EQ(by_default, o.default_mode == ScaleMode::Fit ? o.fit : o.integer);
  }
}

// The first size fits the desktop's usable area less the window's frame: a laptop's 1366x768
// with a panel and a title bar leaves less than 768 rows, and the window must not reach below.
TEST(Scaling, TheWindowFitsTheRoomTheDesktopLeaves) {
  // An asked size of 0x0 stands for no wish, and a room of 0x0 for an unknown one. The last member
  // of the size is true just where the asked size had to be cut.
  struct Case {
    const char* name;
    ScaleMode mode;
    int asked_w, asked_h, room_w, room_h;
    platform::WindowSize size;
  };
  const std::vector<Case> cases = {
      {"no window manager", ScaleMode::Default, 0, 0, 1366, 768, {1024, 768, false}},
      {"a panel and a title bar", ScaleMode::Default, 0, 0, 1366, 706, {940, 705, false}},
      {"integer asked", ScaleMode::Integer, 0, 0, 1366, 706, {640, 480, false}},
      {"a large desktop", ScaleMode::Default, 0, 0, 2560, 1400, {1280, 960, false}},
      {"a room smaller than the frame", ScaleMode::Default, 0, 0, 600, 400, {640, 480, false}},
      {"no room known", ScaleMode::Default, 0, 0, 0, 0, {640, 480, false}},
      {"an asked size that fits", ScaleMode::Default, 800, 600, 1366, 706, {800, 600, false}},
      {"an asked size as large as the room",
       ScaleMode::Default,
       1366,
       706,
       1366,
       706,
       {1366, 706, false}},
      {"too wide and too high", ScaleMode::Default, 3840, 2160, 1366, 706, {1366, 706, true}},
      {"too high only", ScaleMode::Fit, 1000, 900, 1366, 706, {1000, 706, true}},
      {"too large, no room known", ScaleMode::Default, 3840, 2160, 0, 0, {3840, 2160, false}},
  };
  // Without a wish the result is not simply the fit rectangle: a room of 2560x1400 could hold
  // 1864x1398, yet the window is 1280x960. With a wish each side is cut on its own, so 1000x900 in
  // 1366x706 becomes 1000x706 and need not stay 4:3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::ChooseWindowSize(c.mode, c.asked_w, c.asked_h, c.room_w, c.room_h), c.size);
  }
}

TEST(Scaling, PointerPositionsMapToFramePixelsAndBack) {
  const ScreenRect fit{171, 0, 1024, 768};  // 1366x768, 1.6 output pixels a frame pixel
  int fx = 0;
  int fy = 0;
  struct Point {
    int x, y, frame_x, frame_y;
  };
  const std::vector<Point> points = {
      {171, 0, 0, 0},    {172, 1, 0, 0},        {173, 2, 1, 1}, {1194, 767, 639, 479},
      {0, 300, 0, 187},  {1365, 300, 639, 187},  // the bars clamp to the frame's edge
      {683, -5, 320, 0}, {683, 5000, 320, 479},
  };
  // Positions are taken relative to the rectangle and divided by 1.6: x = 1194 is 1023 into it,
  // which gives 639, the last column. At x = 1365 the same sum would give 746, so it is clamped to
  // 639.
  for (const Point& p : points) {
    platform::OutputToFrame(fit, p.x, p.y, fx, fy);
    EXPECT_EQ(fx, p.frame_x) << p.x;
    EXPECT_EQ(fy, p.frame_y) << p.y;
  }
  // The middle of a frame pixel maps back onto that pixel, at whole and broken factors.
  for (const ScreenRect& rect : {fit, ScreenRect{320, 60, 1280, 960}, ScreenRect{1, 1, 796, 597}}) {
    // Both ends and their neighbours are tried because rounding errors show there first. The round
    // trip needs a rectangle no smaller than the frame; in a shrunken one several frame pixels
    // share one output pixel and cannot all come back.
    for (int frame_x : {0, 1, 319, 638, 639}) {
      // Walks the frame's diagonal, so that column 639 meets row 479 and both corners are covered.
      const int frame_y = frame_x * 479 / 639;
      int x = 0;
      int y = 0;
      platform::FrameToOutput(rect, frame_x, frame_y, x, y);
      platform::OutputToFrame(rect, x, y, fx, fy);
      EXPECT_EQ(fx, frame_x);
      EXPECT_EQ(fy, frame_y);
    }
  }
}

// Both sides have their own lower limit, so 639x480 and 640x479 each fail. There is an upper limit
// too, since 20000x600 is refused though it would fit an int.
TEST(WindowOption, SizesAtLeastTheFrame) {
  struct Case {
    const char* text;
    bool ok;
    int width_px;
    int height_px;
  };
  const std::vector<Case> cases = {
      {"800x600", true, 800, 600},
      {"640x480", true, 640, 480},
      {"1920X1080", true, 1920, 1080},
      {"639x480", false, 0, 0},
      {"640x479", false, 0, 0},
      {"300x200", false, 0, 0},
      {"800", false, 0, 0},
      {"x600", false, 0, 0},
      {"800x", false, 0, 0},
      {"800x600x2", false, 0, 0},
      {"-800x600", false, 0, 0},
      {"800 x600", false, 0, 0},
      {"99999999999x600", false, 0, 0},
      {"20000x600", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting from 0 each time shows that a refused text leaves no half-read size behind:
    // "800x600x2" must not leave 800 in the width.
    int width = 0;
    int height = 0;
    EXPECT_EQ(app::ParseWindowSize(c.text, width, height), c.ok) << c.text;
    EXPECT_EQ(width, c.width_px) << c.text;
    EXPECT_EQ(height, c.height_px) << c.text;
  }
}

TEST(WindowTitle, NamesThePilotAndMarksChanges) {
  EXPECT_EQ(app::WindowTitle("", false), "TALMERON");
  EXPECT_EQ(app::WindowTitle("", true), "TALMERON *");
  EXPECT_EQ(app::WindowTitle("SMITH", false), "TALMERON - SMITH");
  EXPECT_EQ(app::WindowTitle("SMITH", true), "TALMERON - SMITH *");
  EXPECT_EQ(app::WindowTitle("\xC3\xA9t\xC3\xA9\t", false), "TALMERON - ??t???");
}

TEST(WindowTitle, ARecordIsChangedUntilItIsClearedReadOrWritten) {
  // The record is a global that other tests in the same process may have changed, so the test
  // first sets its own starting point.
  pilot::ClearPilotRecord();
  EXPECT_FALSE(pilot::RecordChangedSinceStored());
  pilot::Set(pilot::PilotRecord, pilot::kPilotRank, 3);
  EXPECT_TRUE(pilot::RecordChangedSinceStored());
  // The change mark comes from comparing contents, not from a flag that Set raises: a cleared
  // record has rank 0, so going 0, 3, 0 counts as unchanged.
  pilot::Set(pilot::PilotRecord, pilot::kPilotRank, 0);
  EXPECT_FALSE(pilot::RecordChangedSinceStored());  // as it was: nothing to lose
  pilot::Set(pilot::PilotRecord, pilot::kPilotRank, 2);
  // Clearing with an edit pending drops the edit and makes the empty record the new point of
  // comparison.
  pilot::ClearPilotRecord();
  EXPECT_FALSE(pilot::RecordChangedSinceStored());
}

}  // namespace
}  // namespace unit
