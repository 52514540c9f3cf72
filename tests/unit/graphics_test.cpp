// The raster operations of the graphics layer over an offscreen frame: lines, circles, arcs,
// flood fills, clipping, image blocks, the palette and the graph results.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "ui/graphics.h"

namespace {

using Pixels = std::array<uint8_t, ui::kScreenWidth * ui::kScreenHeight>;

// Coordinates are screen coordinates even while a viewport is set. The clipping tests and the
// random mazes count on this when they scan the whole frame with a viewport in place.
int At(int x, int y) { return ui::GetPixel(x, y); }

struct Point {
  int x = 0;
  int y = 0;
};

// Every pixel of `colour` on the screen, row by row.
std::vector<Point> PixelsOf(int colour) {
  // Rows go top to bottom and pixels left to right, so two lists taken from equal pictures match
  // index by index. The full-circle arc test relies on that order.
  std::vector<Point> found;
  for (int y = 0; y < ui::kScreenHeight; ++y) {
    for (int x = 0; x < ui::kScreenWidth; ++x) {
      if (At(x, y) == colour) found.push_back(Point{x, y});
    }
  }
  return found;
}

class GraphicsTest : public ::testing::Test {
 protected:
  // A fresh frame holds colour 0 everywhere, which the tests read as "not drawn". Several tests
  // call InitOffscreen again halfway for the same reason: to drop the earlier picture before
  // drawing the next.
  void SetUp() override { ui::InitOffscreen(); }
};

// --- Lines -------------------------------------------------------------------------------

struct LineCase {
  int x1, y1, x2, y2;
};

class LineTest : public GraphicsTest, public ::testing::WithParamInterface<LineCase> {};

// Both ends are drawn, and the line is 8-connected with one pixel per step of its major axis.
TEST_P(LineTest, DrawsBothEndsAndOnePixelPerMajorStep) {
  const LineCase c = GetParam();
  ui::SetColor(12);
  ui::Line(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(At(c.x1, c.y1), 12);
  EXPECT_EQ(At(c.x2, c.y2), 12);

  // The major axis is the one with the longer extent, and a tie counts as x. From (300, 200) to
  // (290, 231) the extents are 10 and 31, so y is major and the line must have 32 pixels, one in
  // each row 200..231.
  const bool x_major = std::abs(c.x2 - c.x1) >= std::abs(c.y2 - c.y1);
  const int major_lo = x_major ? std::min(c.x1, c.x2) : std::min(c.y1, c.y2);
  const int major_hi = x_major ? std::max(c.x1, c.x2) : std::max(c.y1, c.y2);
  // One slot per step of the major axis, holding the other coordinate of the pixel found there; -1
  // means none yet. A line of a single point gives one slot.
  std::vector<int> minor_at(static_cast<std::size_t>(major_hi - major_lo + 1), -1);
  for (const Point& p : PixelsOf(12)) {
    const int major = x_major ? p.x : p.y;
    const int minor = x_major ? p.y : p.x;
    // These two must be ASSERTs: a stray pixel beyond the ends would otherwise index outside
    // minor_at.
    ASSERT_GE(major, major_lo);
    ASSERT_LE(major, major_hi);
    int& slot = minor_at[static_cast<std::size_t>(major - major_lo)];
    EXPECT_EQ(slot, -1) << "two pixels at major coordinate " << major;
    slot = minor;
  }
  // A second pass finds what the first cannot: steps with no pixel at all, and neighbours whose
  // minor coordinates differ by more than 1, which would break the 8-connected chain.
  for (std::size_t i = 0; i < minor_at.size(); ++i) {
    ASSERT_NE(minor_at[i], -1) << "gap at step " << i;
    if (i > 0) {
      EXPECT_LE(std::abs(minor_at[i] - minor_at[i - 1]), 1) << "jump at step " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EverySlope, LineTest,
                         ::testing::Values(LineCase{100, 100, 100, 100},  // one point
                                           LineCase{10, 20, 200, 20},     // horizontal
                                           LineCase{50, 300, 50, 10},     // vertical, upwards
                                           LineCase{0, 0, 479, 479},      // 45 degrees
                                           LineCase{300, 200, 310, 203},  // shallow
                                           LineCase{300, 200, 290, 231},  // steep, leftwards
                                           LineCase{620, 470, 5, 400},    // shallow, up-left
                                           LineCase{577, 38, 573, 42},    // the emblem's legs
                                           LineCase{592, 17, 599, 10},
                                           LineCase{639, 479, 634, 474}));

TEST_F(GraphicsTest, LineFarOutsideTheScreenDrawsOnlyItsVisiblePart) {
  ui::SetColor(9);
  // Both ends are about a million pixels off the screen, so the visible row has to come out
  // complete although neither end point can be plotted. The rows above and below show that the
  // line stays one pixel thick.
  ui::Line(-1000000, 240, 1000000, 240);
  for (int x = 0; x < ui::kScreenWidth; ++x) ASSERT_EQ(At(x, 240), 9) << x;
  EXPECT_EQ(At(320, 239), 0);
  EXPECT_EQ(At(320, 241), 0);

  // The whole int range: no overflow, and the exact diagonal through the screen.
  ui::InitOffscreen();
  ui::SetColor(9);
  // The extent here is INT_MAX - (INT_MIN + 1) = 4294967294, which does not fit an int, so the
  // line code needs wider arithmetic for its differences. Both ends have x equal to y, hence the
  // exact diagonal.
  ui::Line(INT_MIN + 1, INT_MIN + 1, INT_MAX, INT_MAX);
  for (int i = 0; i < ui::kScreenHeight; ++i) ASSERT_EQ(At(i, i), 9) << i;
  EXPECT_EQ(At(1, 0), 0);
}

TEST_F(GraphicsTest, RectangleIsTheOutlineOnly) {
  ui::SetColor(4);
  ui::Rectangle(100, 50, 110, 60);
  // Steps 0 to 10 cover the 11 pixels of a side with both corners included, since the corner
  // coordinates are inclusive.
  for (int i = 0; i <= 10; ++i) {
    EXPECT_EQ(At(100 + i, 50), 4);
    EXPECT_EQ(At(100 + i, 60), 4);
    EXPECT_EQ(At(100, 50 + i), 4);
    EXPECT_EQ(At(110, 50 + i), 4);
  }
  EXPECT_EQ(At(105, 55), 0);
  EXPECT_EQ(At(111, 55), 0);
}

// --- Circles and arcs --------------------------------------------------------------------

TEST_F(GraphicsTest, CirclePixelsLieOnTheRadius) {
  for (const int radius : {0, 1, 2, 10, 15, 100}) {
    ui::InitOffscreen();
    ui::SetColor(14);
    ui::Circle(320, 240, radius);
    const std::vector<Point> ring = PixelsOf(14);
    ASSERT_FALSE(ring.empty()) << radius;
    for (const Point& p : ring) {
      // The strict limit of 1.0 also settles radius 0: the nearest neighbours of the centre are
      // exactly 1 away, so only the centre itself passes.
      const double d = std::hypot(p.x - 320, p.y - 240);
      EXPECT_LT(std::fabs(d - radius), 1.0) << "radius " << radius << " at " << p.x << "," << p.y;
    }
    // The four compass points are on every circle.
    EXPECT_EQ(At(320 + radius, 240), 14);
    EXPECT_EQ(At(320 - radius, 240), 14);
    EXPECT_EQ(At(320, 240 + radius), 14);
    EXPECT_EQ(At(320, 240 - radius), 14);
  }
}

// Degrees counter-clockwise from 3 o'clock of a pixel around (cx, cy).
double AngleAround(const Point& p, int cx, int cy) {
  // Screen y grows downwards, so it is negated to make angles run counter-clockwise. atan2 gives
  // -180..180 and negative results move up by 360: the pixel (570, 38) around (580, 35) gives
  // atan2(-3, -10), about -163.3, which becomes 196.7.
  double deg = std::atan2(-(p.y - cy), p.x - cx) * 180.0 / std::numbers::pi;
  return deg < 0 ? deg + 360.0 : deg;
}

TEST_F(GraphicsTest, ArcOfTheEmblemHasItsEndPointsAndOnlyItsLowerPart) {
  // The arc is drawn in colour 0, the colour of a cleared frame, so the screen is first painted 7.
  // Without that ground PixelsOf(0) would return the background too.
  ui::SetColor(0);
  ui::SetFillStyle(ui::kSolidFill, 7);
  ui::Bar(0, 0, 639, 479);
  ui::Arc(580, 35, 195, 345, 10);
  // The pixels nearest to the end points (10 cos, -10 sin of 195 and 345 degrees).
  EXPECT_EQ(At(570, 38), 0);
  EXPECT_EQ(At(590, 38), 0);
  EXPECT_EQ(At(580, 45), 0);  // 270 degrees, the middle of the arc
  EXPECT_EQ(At(580, 25), 7);  // 90 degrees
  EXPECT_EQ(At(570, 35), 7);  // 180 degrees
  EXPECT_EQ(At(590, 35), 7);  // 0 degrees
  for (const Point& p : PixelsOf(0)) {
    // The 6 degrees of slack are about one pixel at this radius: 1/10 of a radian is 5.7 degrees,
    // so rounding an end point to the grid may move it that far past 195 or 345.
    const double a = AngleAround(p, 580, 35);
    EXPECT_GE(a, 195.0 - 6.0) << p.x << "," << p.y;
    EXPECT_LE(a, 345.0 + 6.0) << p.x << "," << p.y;
  }
}

TEST_F(GraphicsTest, ArcIsPartOfItsCircleAndMayPassThreeOClock) {
  ui::SetColor(3);
  ui::Circle(200, 200, 30);
  const std::vector<Point> circle = PixelsOf(3);

  ui::InitOffscreen();
  ui::SetColor(3);
  // The start is greater than the end, so the arc runs from 300 through 360 to 60, a span of 120
  // degrees, instead of being empty or covering the other 240.
  ui::Arc(200, 200, 300, 60, 30);
  EXPECT_EQ(At(230, 200), 3);  // 0 degrees lies between 300 and 60
  EXPECT_EQ(At(170, 200), 0);  // 180 degrees does not
  for (const Point& p : PixelsOf(3)) {
    bool on_circle = false;
    for (const Point& q : circle) on_circle = on_circle || (q.x == p.x && q.y == p.y);
    EXPECT_TRUE(on_circle) << p.x << "," << p.y;
  }

  ui::InitOffscreen();
  ui::SetColor(3);
  ui::Arc(200, 200, 0, 360, 30);
  const std::vector<Point> full = PixelsOf(3);
  // The sizes are compared first with an ASSERT because the loop below indexes both lists with one
  // counter.
  ASSERT_EQ(full.size(), circle.size());
  for (std::size_t i = 0; i < full.size(); ++i) {
    EXPECT_EQ(full[i].x, circle[i].x);
    EXPECT_EQ(full[i].y, circle[i].y);
  }
}

// --- FloodFill ---------------------------------------------------------------------------

// Inside a ring (a row between its leftmost and rightmost ring pixels) everything is filled;
// outside nothing is.
TEST_F(GraphicsTest, FloodFillStaysInsideAnEightConnectedCircle) {
  for (const int radius : {1, 2, 5, 10, 15, 60}) {
    ui::InitOffscreen();
    ui::SetColor(4);
    ui::Circle(300, 200, radius);
    ui::SetFillStyle(ui::kSolidFill, 14);
    ui::FloodFill(300, 200, 4);
    for (int y = 0; y < ui::kScreenHeight; ++y) {
      // Both stay -1 in a row the ring does not touch, which makes `inside` false for the whole
      // row. With radius 10, row 200 gives left 290 and right 310, so 291..309 must be filled.
      int left = -1;
      int right = -1;
      for (int x = 0; x < ui::kScreenWidth; ++x) {
        if (At(x, y) == 4) {
          if (left < 0) left = x;
          right = x;
        }
      }
      for (int x = 0; x < ui::kScreenWidth; ++x) {
        if (At(x, y) == 4) continue;
        const bool inside = left >= 0 && x > left && x < right;
        ASSERT_EQ(At(x, y), inside ? 14 : 0) << "radius " << radius << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(GraphicsTest, FloodFillInsideAndOutsideARectangle) {
  ui::SetColor(10);
  ui::Rectangle(373, 375, 633, 440);
  ui::SetFillStyle(ui::kSolidFill, 2);
  ui::FloodFill(500, 400, 10);
  ui::SetFillStyle(ui::kSolidFill, 7);
  // The second fill starts outside and uses the same border colour, so the outline alone has to
  // keep the two areas apart. Its bounds are checked over the full screen, not just near the
  // frame.
  ui::FloodFill(5, 5, 10);
  for (int y = 0; y < ui::kScreenHeight; ++y) {
    for (int x = 0; x < ui::kScreenWidth; ++x) {
      const bool frame = (x == 373 || x == 633) ? (y >= 375 && y <= 440)
                                                : ((y == 375 || y == 440) && x >= 373 && x <= 633);
      const bool inside = x > 373 && x < 633 && y > 375 && y < 440;
      ASSERT_EQ(At(x, y), frame ? 10 : (inside ? 2 : 7)) << x << "," << y;
    }
  }
}

// A 4-connected fill cannot pass an 8-connected diagonal.
TEST_F(GraphicsTest, FloodFillDoesNotLeakThroughADiagonal) {
  ui::SetColor(1);
  ui::Rectangle(100, 100, 160, 140);
  ui::Line(100, 100, 160, 140);
  ui::SetFillStyle(ui::kSolidFill, 12);
  // At x = 150 the diagonal lies near y = 133 and at x = 110 near y = 107, so (150, 105) is above
  // it and (110, 135), read below, is under it.
  ui::FloodFill(150, 105, 1);  // above the diagonal
  EXPECT_EQ(At(150, 105), 12);
  EXPECT_EQ(At(110, 135), 0);  // below it
  EXPECT_EQ(At(50, 50), 0);
}

// The area is every pixel that is not the border, so pixels already of the fill colour do not
// stop the fill.
TEST_F(GraphicsTest, FloodFillPassesThroughPixelsOfTheFillColour) {
  ui::SetColor(1);
  ui::Rectangle(100, 100, 200, 150);
  ui::SetColor(14);
  // The line runs from y = 101 to 149, the full inner height, leaving no way round it. A fill that
  // stopped at its own colour would leave (180, 120) at 0.
  ui::Line(150, 101, 150, 149);  // splits the inside, in the fill colour
  ui::SetFillStyle(ui::kSolidFill, 14);
  ui::FloodFill(120, 120, 1);
  EXPECT_EQ(At(120, 120), 14);
  EXPECT_EQ(At(180, 120), 14);
  EXPECT_EQ(At(250, 120), 0);
}

TEST_F(GraphicsTest, FloodFillFromTheBorderColourOrOutsideTheViewportDoesNothing) {
  ui::SetColor(5);
  ui::Rectangle(10, 10, 50, 50);
  // This copies the frame, so later drawing does not change it and one comparison at the end
  // covers all four refused seeds.
  const Pixels before = ui::FramePixels();
  ui::SetFillStyle(ui::kSolidFill, 9);
  ui::FloodFill(10, 30, 5);   // on the outline itself
  ui::FloodFill(-1, 30, 5);   // off the screen
  ui::FloodFill(30, 480, 5);  // off the screen
  // The viewport comes after the off-screen seeds so that those are tried against the screen's
  // edge, and only the last seed is tried against the viewport's.
  ui::SetViewPort(0, 0, 100, 100, true);
  ui::FloodFill(200, 200, 5);  // on the screen, outside the viewport
  EXPECT_EQ(ui::FramePixels(), before);
}

TEST_F(GraphicsTest, FloodFillOfTheWholeScreen) {
  ui::ClearViewPort();
  ui::SetFillStyle(ui::kSolidFill, 7);
  // Colour 15 is nowhere on the cleared screen, so nothing but the screen's edge bounds the area
  // and all 640 * 480 = 307200 pixels must change.
  ui::FloodFill(319, 239, 15);
  EXPECT_EQ(PixelsOf(7).size(), static_cast<std::size_t>(ui::kScreenWidth * ui::kScreenHeight));
}

// What a fill from (seed_x, seed_y) must leave, by a plain 4-connected search inside the
// screen rectangle left..right, top..bottom.
Pixels FourConnectedFill(int seed_x, int seed_y, int left, int top, int right, int bottom,
                         int border, int fill) {
  // The result starts as a copy of the current frame, so this has to run before the ui::FloodFill
  // it is compared with. The seed must lie inside the given rectangle, as it is used as an index
  // unchecked.
  Pixels expected = ui::FramePixels();
  auto index = [](int x, int y) { return static_cast<std::size_t>(y * ui::kScreenWidth + x); };
  if (expected[index(seed_x, seed_y)] == border) return expected;
  // Visited pixels need their own marks because colour cannot show them: a pixel may have had the
  // fill colour from the start. Marking on push rather than on pop puts a pixel on the stack at
  // most once.
  std::vector<bool> seen(expected.size(), false);
  std::vector<Point> todo = {{seed_x, seed_y}};
  seen[index(seed_x, seed_y)] = true;
  while (!todo.empty()) {
    const Point p = todo.back();
    todo.pop_back();
    expected[index(p.x, p.y)] = static_cast<uint8_t>(fill);
    for (const Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
      const Point q{p.x + d.x, p.y + d.y};
      // The range test comes before any indexing. An x of -1 would otherwise turn into the last
      // pixel of the row above.
      if (q.x < left || q.x > right || q.y < top || q.y > bottom) continue;
      // Walls are read from the untouched frame, not from `expected`. When fill and border are the
      // same colour, pixels already filled in `expected` would look like walls.
      if (seen[index(q.x, q.y)] || ui::FramePixels()[index(q.x, q.y)] == border) continue;
      seen[index(q.x, q.y)] = true;
      todo.push_back(q);
    }
  }
  return expected;
}

// Mazes of random walls against a plain 4-connected search: the same pixels change, whatever
// the walls, the seed, the viewport and where the fill colour already lies.
TEST_F(GraphicsTest, FloodFillTakesExactlyTheFourConnectedArea) {
  // A fixed seed gives the same 40 mazes on every run, so the round number in a failure is enough
  // to reproduce it. Adding or moving a call of `next` changes all the values drawn after it.
  uint32_t random = 12;
  auto next = [&random](uint32_t n) {
    // Unsigned arithmetic wraps modulo 2^32 by definition. The low 8 bits are dropped because in a
    // generator of this form they repeat after short periods. `n` must not be 0.
    random = random * 1664525u + 1013904223u;
    return (random >> 8) % n;
  };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    ui::InitOffscreen();
    // Border and fill are drawn independently and can be equal, a case the fill has to handle as
    // well.
    const int border = static_cast<int>(next(16));
    const int fill = static_cast<int>(next(16));
    const uint32_t wall_percent = 20 + next(45);  // about where such areas stop percolating
    for (int y = 0; y < ui::kScreenHeight; ++y) {
      for (int x = 0; x < ui::kScreenWidth; ++x) {
        // A pixel that is not a wall takes any of 16 colours, the border's included, so walls are
        // denser than wall_percent: at 20 the share is about 20 + 80/16 = 25 percent.
        ui::PutPixel(x, y, next(100) < wall_percent ? border : static_cast<int>(next(16)));
      }
    }
    const int x1 = static_cast<int>(next(600));
    const int y1 = static_cast<int>(next(440));
    // x2 and y2 cannot leave the screen or fall below x1 and y1, which SetViewPort would refuse.
    // With x1 = 599, next(41) yields 0..40 and x2 is at most 639.
    const int x2 = x1 + static_cast<int>(next(static_cast<uint32_t>(ui::kScreenWidth - x1)));
    const int y2 = y1 + static_cast<int>(next(static_cast<uint32_t>(ui::kScreenHeight - y1)));
    // Rounds 0, 4, 8 and so on, 10 of the 40, use the full screen. They set no viewport and depend
    // on InitOffscreen having undone the one from the round before.
    const bool whole_screen = round % 4 == 0;
    if (!whole_screen) ui::SetViewPort(x1, y1, x2, y2, true);
    const int left = whole_screen ? 0 : x1;
    const int top = whole_screen ? 0 : y1;
    const int right = whole_screen ? ui::kScreenWidth - 1 : x2;
    const int bottom = whole_screen ? ui::kScreenHeight - 1 : y2;
    const int seed_x = left + static_cast<int>(next(static_cast<uint32_t>(right - left + 1)));
    const int seed_y = top + static_cast<int>(next(static_cast<uint32_t>(bottom - top + 1)));

    // The expected picture is worked out first, since it reads the frame that FloodFill is about
    // to change.
    const Pixels expected =
        FourConnectedFill(seed_x, seed_y, left, top, right, bottom, border, fill);
    ui::SetFillStyle(ui::kSolidFill, fill);
    ui::FloodFill(seed_x, seed_y, border);
    ASSERT_EQ(ui::FramePixels(), expected);
  }
}

// Boxes and shapes that are almost boxes: a fill of a plain rectangle is taken at once, and
// any that only looks like one still takes exactly its 4-connected area.
TEST_F(GraphicsTest, FloodFillOfBoxesAndNearBoxes) {
  struct Case {
    const char* name;
    std::function<void()> draw;  // in colour 3 on a screen of colour 5 and 0 stripes
    int seed_x;
    int seed_y;
  };
  // The inside is x 101..199, y 101..149. The cases below start from this outline and spoil it in
  // one place, so that a shortcut for rectangles has to notice the difference.
  const auto box = [] { ui::Rectangle(100, 100, 200, 150); };
  const std::vector<Case> cases = {
      {"a closed box", box, 150, 125},
      {"a box with a gap in its top",
       [&] {
         box();
         // A gap takes the stripe colour of its row: 100 % 7 is 2, so 5 here, and 140 % 7 is 0, so
         // 0 in the left side. Through the one missing pixel the fill spreads over the screen
         // outside.
         ui::PutPixel(150, 100, 5);
       },
       150, 125},
      {"a box with a gap in its left side",
       [&] {
         box();
         ui::PutPixel(100, 140, 0);
       },
       150, 125},
      {"a box with a wall pixel inside",
       [&] {
         box();
         // The border of the box is whole, so looking at the edges alone is not enough: this pixel
         // must keep colour 3 while all around it is filled.
         ui::PutPixel(180, 140, 3);
       },
       150, 125},
      {"a box with a notch in its corner",
       [&] {
         box();
         // The two lines cut off the corner x 101..109, y 101..109. The fill has to stay out of it
         // although it lies within the outline's bounds.
         ui::Line(101, 110, 110, 110);
         ui::Line(110, 101, 110, 110);
       },
       150, 125},
      {"a box split by a wall",
       [&] {
         box();
         ui::Line(150, 101, 150, 149);
       },
       120, 125},
      {"a box open at the screen's edge",
       [] {
         // No wall is drawn at x = 0. The screen's edge closes the box there, and the area is x
         // 0..49, y 101..149.
         ui::Line(0, 100, 50, 100);
         ui::Line(0, 150, 50, 150);
         ui::Line(50, 100, 50, 150);
       },
       10, 125},
      {"a box one pixel high", [] { ui::Rectangle(100, 100, 200, 102); }, 150, 101},
      {"a box one pixel wide", [] { ui::Rectangle(100, 100, 102, 200); }, 101, 150},
      {"the whole screen", [] {}, 319, 239},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::InitOffscreen();
    for (int y = 0; y < ui::kScreenHeight; ++y) {
      // Every seventh row is 0 and the others are 5, so the area to fill has more than one colour
      // and cannot be recognised by matching the seed's.
      ui::SetColor(y % 7 == 0 ? 0 : 5);
      ui::Line(0, y, ui::kScreenWidth - 1, y);
    }
    ui::SetColor(3);
    c.draw();
    const Pixels expected = FourConnectedFill(c.seed_x, c.seed_y, 0, 0, ui::kScreenWidth - 1,
                                              ui::kScreenHeight - 1, 3, 9);
    ui::SetFillStyle(ui::kSolidFill, 9);
    ui::FloodFill(c.seed_x, c.seed_y, 3);
    ASSERT_EQ(ui::FramePixels(), expected);
  }
}

TEST_F(GraphicsTest, BarFillsBetweenCornersGivenInEitherOrder) {
  ui::SetFillStyle(ui::kSolidFill, 6);
  ui::Bar(20, 30, 10, 25);
  // The loops reach one pixel past the bar on all sides, which catches a bar that is one too large
  // as well as one too small.
  for (int y = 24; y <= 31; ++y) {
    for (int x = 9; x <= 21; ++x) {
      const bool inside = x >= 10 && x <= 20 && y >= 25 && y <= 30;
      EXPECT_EQ(At(x, y), inside ? 6 : 0) << x << "," << y;
    }
  }
}

// --- Viewport and clipping ---------------------------------------------------------------

struct ClipCase {
  const char* name;
  // It runs after the test has set the viewport, colour 12, a solid fill of 12 and the text style,
  // and may override these.
  std::function<void()> draw;
};

class ClipTest : public GraphicsTest, public ::testing::WithParamInterface<ClipCase> {};

// With the viewport (100, 100)-(199, 199), drawing that runs over its edges changes pixels
// inside it and none outside.
TEST_P(ClipTest, DrawsOnlyInsideTheViewport) {
  ui::SetViewPort(100, 100, 199, 199, true);
  ui::SetColor(12);
  ui::SetFillStyle(ui::kSolidFill, 12);
  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 4);
  GetParam().draw();
  bool inside_changed = false;
  for (int y = 0; y < ui::kScreenHeight; ++y) {
    for (int x = 0; x < ui::kScreenWidth; ++x) {
      const bool inside = x >= 100 && x <= 199 && y >= 100 && y <= 199;
      if (inside) {
        // Without this check, an operation that drew nothing at all would pass as perfectly
        // clipped. One changed pixel inside is enough.
        inside_changed = inside_changed || At(x, y) != 0;
      } else {
        ASSERT_EQ(At(x, y), 0) << GetParam().name << " at " << x << "," << y;
      }
    }
  }
  EXPECT_TRUE(inside_changed) << GetParam().name;
}

// Takes the block from the screen itself, so it resets the frame and all drawing state. A caller
// that needs a viewport must set it again afterwards, as the PutImage case does.
std::vector<uint8_t> SolidBlock(int width, int height, uint8_t colour) {
  std::vector<uint8_t> block(ui::ImageSize(0, 0, width - 1, height - 1));
  ui::InitOffscreen();
  ui::SetFillStyle(ui::kSolidFill, colour);
  ui::Bar(0, 0, width - 1, height - 1);
  // The block has to be read before ClearViewPort wipes the bar. Corners are inclusive, hence
  // width - 1 and height - 1.
  ui::GetImage(0, 0, width - 1, height - 1, block.data());
  ui::ClearViewPort();
  return block;
}

INSTANTIATE_TEST_SUITE_P(
    EveryOperation, ClipTest,
    ::testing::Values(ClipCase{"Line", [] { ui::Line(0, 0, 639, 479); }},
                      ClipCase{"Rectangle", [] { ui::Rectangle(50, 150, 250, 180); }},
                      ClipCase{"Circle", [] { ui::Circle(100, 100, 50); }},
                      ClipCase{"Arc", [] { ui::Arc(199, 150, 90, 270, 40); }},
                      ClipCase{"Bar", [] { ui::Bar(0, 0, 639, 479); }},
                      ClipCase{"FloodFill", [] { ui::FloodFill(150, 150, 15); }},
                      ClipCase{"PutPixel",
                               [] {
                                 // This pixel is one column left of the viewport and must be
                                 // dropped. The next one lies inside and satisfies the check that
                                 // something was drawn.
                                 ui::PutPixel(99, 150, 12);
                                 ui::PutPixel(150, 150, 12);
                               }},
                      ClipCase{"OutTextXY",
                               [] { ui::OutTextXY(60, 150, "Tour Of Duty Points and more"); }},
                      ClipCase{"OutTextXY vertical",
                               [] {
                                 ui::SetTextStyle(ui::kSmallFont, ui::kVertDir, 4);
                                 ui::OutTextXY(150, 90, "CAPTURE STATISTICS AND MORE");
                               }},
                      ClipCase{"PutImage",
                               [] {
                                 const std::vector<uint8_t> block = SolidBlock(40, 40, 12);
                                 ui::SetViewPort(100, 100, 199, 199, true);
                                 // The 40 by 40 block covers x 180..219, y 80..119, so only x
                                 // 180..199, y 100..119 may arrive: it is cut at the top and the
                                 // right.
                                 ui::PutImage(180, 80, block.data(), ui::kCopyPut);
                               }}),
    [](const ::testing::TestParamInfo<ClipCase>& info) {
      std::string name = info.param.name;
      // googletest accepts only letters, digits and underscores in a parameter's name, so
      // "OutTextXY vertical" becomes "OutTextXY_vertical".
      for (char& c : name) c = (c == ' ') ? '_' : c;
      return name;
    });

TEST_F(GraphicsTest, ViewportWithoutClippingDrawsOverTheWholeScreen) {
  ui::SetViewPort(100, 100, 199, 199, false);
  ui::SetColor(3);
  // The line lands on row 10, not 110: setting a viewport does not shift the origin.
  ui::Line(0, 10, 639, 10);
  EXPECT_EQ(At(0, 10), 3);
  EXPECT_EQ(At(639, 10), 3);
}

TEST_F(GraphicsTest, ClearViewPortClearsTheViewportOnly) {
  ui::SetFillStyle(ui::kSolidFill, 5);
  ui::Bar(0, 0, 639, 479);
  ui::SetViewPort(10, 20, 30, 40, true);
  ui::ClearViewPort();
  // Both corners belong to the viewport and are cleared, while the pixels one step left, right and
  // below keep colour 5.
  EXPECT_EQ(At(10, 20), 0);
  EXPECT_EQ(At(30, 40), 0);
  EXPECT_EQ(At(9, 20), 5);
  EXPECT_EQ(At(31, 40), 5);
  EXPECT_EQ(At(20, 41), 5);
}

TEST_F(GraphicsTest, ViewportSettingsComeBackAndBadOnesAreRefused) {
  ui::SetViewPort(10, 20, 30, 40, true);
  ui::ViewPortType saved;
  ui::GetViewSettings(saved);
  EXPECT_EQ(saved.x1, 10);
  EXPECT_EQ(saved.y1, 20);
  EXPECT_EQ(saved.x2, 30);
  EXPECT_EQ(saved.y2, 40);
  EXPECT_TRUE(saved.clip);

  // Each entry breaks one rule: a negative left edge, a right edge one past 639, a bottom edge one
  // past 479, left beyond right, top beyond bottom. A refused call must leave the earlier viewport
  // in force.
  for (const std::array<int, 4>& bad : {std::array<int, 4>{-1, 0, 10, 10},
                                        {0, 0, 640, 10},
                                        {0, 0, 10, 480},
                                        {20, 0, 10, 10},
                                        {0, 20, 10, 10}}) {
    ui::SetViewPort(bad[0], bad[1], bad[2], bad[3], true);
    EXPECT_LT(ui::GraphResult(), 0);
    ui::ViewPortType now;
    ui::GetViewSettings(now);
    EXPECT_EQ(now.x1, saved.x1);
    EXPECT_EQ(now.x2, saved.x2);
  }
  ui::SetViewPort(saved.x1, saved.y1, saved.x2, saved.y2, saved.clip);
  EXPECT_EQ(ui::GraphResult(), ui::grOk);
}

TEST_F(GraphicsTest, GetPixelOutsideTheScreenIsZero) {
  ui::SetFillStyle(ui::kSolidFill, 9);
  ui::Bar(0, 0, 639, 479);
  EXPECT_EQ(At(-1, 0), 0);
  EXPECT_EQ(At(0, -1), 0);
  EXPECT_EQ(At(640, 0), 0);
  EXPECT_EQ(At(0, 480), 0);
  EXPECT_EQ(At(639, 479), 9);
}

// --- Image blocks ------------------------------------------------------------------------

TEST_F(GraphicsTest, ImageSizeHoldsTheHeaderAndOneBytePerPixel) {
  const std::size_t sprite = ui::ImageSize(557, 299, 586, 317);
  EXPECT_EQ(sprite, ui::ImageSize(586, 317, 557, 299));
  // Subtracting the size of a 1 by 1 block cancels the header, so its length need not be known
  // here. The block is 586 - 557 + 1 = 30 wide and 317 - 299 + 1 = 19 high.
  EXPECT_EQ(sprite - ui::ImageSize(0, 0, 0, 0), 30u * 19u - 1u);
  EXPECT_EQ(ui::ImageSize(0, 0, 639, 479) - ui::ImageSize(5, 5, 5, 5), 640u * 480u - 1u);
}

// A block with four colours: 1 2 / 4 0.
std::vector<uint8_t> TakeChecker(int x, int y) {
  ui::PutPixel(x, y, 1);
  ui::PutPixel(x + 1, y, 2);
  ui::PutPixel(x, y + 1, 4);
  ui::PutPixel(x + 1, y + 1, 0);
  std::vector<uint8_t> block(ui::ImageSize(x, y, x + 1, y + 1));
  ui::GetImage(x, y, x + 1, y + 1, block.data());
  return block;
}

struct PutCase {
  int mode;
  // Order is top left, top right, bottom left, bottom right, for block values 1, 2, 4, 0. XOR with
  // 9 gives 8, 11, 13, 9; OR gives 9, 11, 13, 9; AND gives 1, 0, 0, 0. NOT ignores the ground and
  // gives 15 minus the value.
  std::array<int, 4> expected;  // over a ground of colour 9 (binary 1001)
};

class PutImageTest : public GraphicsTest, public ::testing::WithParamInterface<PutCase> {};

TEST_P(PutImageTest, CombinesTheBlockWithTheScreen) {
  const std::vector<uint8_t> block = TakeChecker(10, 10);
  ui::SetFillStyle(ui::kSolidFill, 9);
  // The ground is exactly the size of the block, so the two reads at 102 still expect 0 and reveal
  // a block drawn too wide or too high.
  ui::Bar(100, 100, 101, 101);
  ui::PutImage(100, 100, block.data(), GetParam().mode);
  EXPECT_EQ(At(100, 100), GetParam().expected[0]);
  EXPECT_EQ(At(101, 100), GetParam().expected[1]);
  EXPECT_EQ(At(100, 101), GetParam().expected[2]);
  EXPECT_EQ(At(101, 101), GetParam().expected[3]);
  EXPECT_EQ(At(102, 100), 0);
  EXPECT_EQ(At(100, 102), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, PutImageTest,
                         ::testing::Values(PutCase{ui::kCopyPut, {1, 2, 4, 0}},
                                           PutCase{1, {8, 11, 13, 9}},  // XOR
                                           PutCase{ui::kOrPut, {9, 11, 13, 9}},
                                           PutCase{3, {1, 0, 0, 0}},     // AND
                                           PutCase{4, {14, 13, 11, 15}}  // NOT
                                           ));

TEST_F(GraphicsTest, PutImageWithAnUnknownModeOrNoBufferDrawsNothing) {
  const std::vector<uint8_t> block = TakeChecker(10, 10);
  const Pixels before = ui::FramePixels();
  // The modes run from 0 to 4, so 5 and -1 are the nearest values on either side.
  ui::PutImage(100, 100, block.data(), 5);
  ui::PutImage(100, 100, block.data(), -1);
  ui::PutImage(100, 100, nullptr, ui::kCopyPut);
  EXPECT_EQ(ui::FramePixels(), before);
}

TEST_F(GraphicsTest, BlocksRoundTripAndAreClippedAtTheScreenEdge) {
  ui::SetColor(11);
  ui::Circle(300, 300, 8);
  // The block is 21 by 21 with the circle's centre at (10, 10) inside it.
  std::vector<uint8_t> block(ui::ImageSize(290, 290, 310, 310));
  ui::GetImage(290, 290, 310, 310, block.data());
  ui::PutImage(10, 20, block.data(), ui::kCopyPut);
  for (int dy = 0; dy <= 20; ++dy) {
    for (int dx = 0; dx <= 20; ++dx) ASSERT_EQ(At(10 + dx, 20 + dy), At(290 + dx, 290 + dy));
  }
  // Half off the screen on every side: the part on the screen arrives, nothing is written
  // outside the frame (the sanitizers watch). The circle's ring lies 2 and 18 pixels into
  // the block.
  for (const Point& p : {Point{-10, 100}, Point{630, 100}, Point{100, -10}, Point{100, 470}}) {
    ui::PutImage(p.x, p.y, block.data(), ui::kOrPut);
  }
  // With the block at x = -10, its column 18 lands on x = 8; at x = 630, column 2 lands on 632.
  // The centre row 10 lands on y = 110. The vertical pair works the same way with x and y
  // exchanged.
  EXPECT_EQ(At(8, 110), 11);
  EXPECT_EQ(At(632, 110), 11);
  EXPECT_EQ(At(110, 8), 11);
  EXPECT_EQ(At(110, 472), 11);
}

TEST_F(GraphicsTest, GetImageReadsZeroOffTheScreen) {
  ui::SetFillStyle(ui::kSolidFill, 5);
  ui::Bar(0, 0, 639, 479);
  // The block spans -2..1 both ways: columns and rows 0 and 1 lie off the screen, 2 and 3 on it.
  // Drawn at (100, 100), the screen's corner pixel therefore appears at (102, 102).
  std::vector<uint8_t> block(ui::ImageSize(-2, -2, 1, 1));
  ui::GetImage(-2, -2, 1, 1, block.data());
  ui::ClearViewPort();
  ui::PutImage(100, 100, block.data(), ui::kCopyPut);
  EXPECT_EQ(At(100, 100), 0);
  EXPECT_EQ(At(101, 103), 0);
  EXPECT_EQ(At(102, 102), 5);
  EXPECT_EQ(At(103, 103), 5);
}

// --- Palette -----------------------------------------------------------------------------

TEST_F(GraphicsTest, PaletteStartsAsTheEgaDefault) {
  ui::PaletteType palette;
  ui::GetPalette(palette);
  const std::array<int8_t, 16> ega = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  EXPECT_EQ(palette.size, 16);
  EXPECT_EQ(palette.colors, ega);
  EXPECT_EQ(ui::DefaultPalette().colors, ega);
}

TEST_F(GraphicsTest, PaletteChangesRecolourWithoutTouchingPixels) {
  ui::SetColor(3);
  ui::Line(0, 0, 100, 0);
  const Pixels before = ui::FramePixels();

  ui::SetPalette(3, 42);
  ui::SetPalette(4, 0xFF);  // held to six bits
  ui::PaletteType palette;
  ui::GetPalette(palette);
  EXPECT_EQ(palette.colors[3], 42);
  EXPECT_EQ(palette.colors[4], 63);

  ui::PaletteType all = ui::DefaultPalette();
  all.colors[0] = 9;
  // A negative entry means "leave this colour as it is", so 3 keeps its 42, while 4 goes from 63
  // back to the default 4.
  all.colors[3] = -1;  // keeps 42
  ui::SetAllPalette(all);
  ui::GetPalette(palette);
  EXPECT_EQ(palette.colors[0], 9);
  EXPECT_EQ(palette.colors[3], 42);
  EXPECT_EQ(palette.colors[4], 4);

  // Entries are numbered 0..15. GraphResult is read after each bad call because reading it clears
  // the error, so the second check cannot pass on the first one's.
  ui::SetPalette(16, 1);
  EXPECT_LT(ui::GraphResult(), 0);
  ui::SetPalette(-1, 1);
  EXPECT_LT(ui::GraphResult(), 0);
  EXPECT_EQ(ui::FramePixels(), before);
}

// --- Opening the screen ------------------------------------------------------------------

class FakeScreen : public platform::Backend {
 public:
  // The record is kept outside the backend, whose ownership passes to platform::Install, so a test
  // can see which calls arrived without holding a pointer to it.
  struct Log {
    bool opened = false;
    bool closed = false;
    platform::Frame* frame = nullptr;
  };
  FakeScreen(bool opens, std::string reason, Log& log)
      : opens_(opens), reason_(std::move(reason)), log_(log) {}

  bool OpenScreen(platform::Frame* frame, std::string& error) override {
    if (!opens_) {
      // The reason given here is the text GraphErrorMsg later returns for the failed opening. The
      // log stays untouched, so `opened` means a successful opening.
      error = reason_;
      return false;
    }
    log_.opened = true;
    log_.frame = frame;
    return true;
  }
  void CloseScreen() override { log_.closed = true; }
  bool ScreenOpen() const override { return log_.opened && !log_.closed; }
  void Pump() override {}
  platform::PointerState Pointer(bool) override { return {}; }
  bool PointerAvailable() const override { return false; }
  void SetPointerVisible(bool) override {}
  void SetPointerPos(int, int) override {}
  bool PollKey(int&, bool) override { return false; }
  void WaitForKey() override {}
  uint64_t NowMs() override { return 0; }
  void Delay(uint32_t) override {}
  void IdleWait() override {}

 private:
  bool opens_ = false;
  std::string reason_;
  Log& log_;
};

class InitGraphTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ui::CloseGraph();
    platform::Install(nullptr);
  }
  static int Open(int driver, int mode) {
    ui::InitGraph(driver, mode, "");
    // InitGraph reports through GraphResult, and this read consumes the code: a second GraphResult
    // right after a failure would give grOk.
    return ui::GraphResult();
  }
};

TEST_F(InitGraphTest, OpensTheBackendScreenOnTheFrameItDrawsOn) {
  FakeScreen::Log log;
  platform::Install(std::make_unique<FakeScreen>(true, "", log));
  ASSERT_EQ(Open(ui::kVgaDriver, ui::kVgaHiMode), ui::grOk);
  EXPECT_EQ(ui::GraphResult(), ui::grOk);
  EXPECT_TRUE(ui::GraphOpen());
  ASSERT_NE(log.frame, nullptr);

  // The flag is cleared by hand before each change, so that finding it set afterwards is due to
  // that one call and not to the opening.
  log.frame->dirty = false;
  ui::PutPixel(5, 6, 13);
  // Pixels lie row by row, one byte each: (5, 6) is at 6 * 640 + 5 = 3845.
  EXPECT_EQ(log.frame->pixels[6 * 640 + 5], 13);
  EXPECT_TRUE(log.frame->dirty);
  log.frame->dirty = false;
  ui::SetPalette(1, 7);
  EXPECT_EQ(log.frame->palette[1], 7);
  EXPECT_TRUE(log.frame->dirty);

  ui::CloseGraph();
  EXPECT_TRUE(log.closed);
  EXPECT_FALSE(ui::GraphOpen());
}

TEST_F(InitGraphTest, StartsFromTheDefaultState) {
  FakeScreen::Log log;
  platform::Install(std::make_unique<FakeScreen>(true, "", log));
  // Colour, palette, viewport and a pixel are all moved off their defaults first; otherwise an
  // InitGraph that reset nothing could pass.
  ui::InitOffscreen();
  ui::SetColor(3);
  ui::SetPalette(0, 63);
  ui::SetViewPort(1, 1, 2, 2, true);
  ui::PutPixel(1, 1, 9);
  ASSERT_EQ(Open(ui::kVgaDriver, ui::kVgaHiMode), ui::grOk);
  EXPECT_EQ(ui::GetColor(), 15);
  EXPECT_EQ(At(1, 1), 0);
  ui::ViewPortType view;
  ui::GetViewSettings(view);
  EXPECT_EQ(view.x2, 639);
  EXPECT_EQ(view.y2, 479);
  ui::PaletteType palette;
  ui::GetPalette(palette);
  EXPECT_EQ(palette.colors, ui::DefaultPalette().colors);
}

TEST_F(InitGraphTest, RefusesOtherDriversAndModes) {
  FakeScreen::Log log;
  platform::Install(std::make_unique<FakeScreen>(true, "", log));
  EXPECT_EQ(Open(1, ui::kVgaHiMode), ui::grInvalidDriver);
  EXPECT_EQ(Open(ui::kVgaDriver, 0), ui::grInvalidMode);
  // Driver and mode are checked before the backend is asked, so a refused request never opens a
  // screen.
  EXPECT_FALSE(log.opened);
  EXPECT_STRNE(ui::GraphErrorMsg(ui::grInvalidDriver), "");
  EXPECT_STRNE(ui::GraphErrorMsg(ui::grInvalidMode), "");
}

TEST_F(InitGraphTest, FailureGivesTheBackendsReason) {
  FakeScreen::Log log;
  platform::Install(std::make_unique<FakeScreen>(false, "No available video device", log));
  const int result = Open(ui::kVgaDriver, ui::kVgaHiMode);
  EXPECT_EQ(result, ui::grNotDetected);
  EXPECT_STREQ(ui::GraphErrorMsg(result), "No available video device");
  EXPECT_FALSE(ui::GraphOpen());

  // Having no backend at all gives the same code as one that fails to open, and there must still
  // be some message to show.
  platform::Install(nullptr);
  EXPECT_EQ(Open(ui::kVgaDriver, ui::kVgaHiMode), ui::grNotDetected);
  EXPECT_STRNE(ui::GraphErrorMsg(ui::grNotDetected), "");
}

TEST(RegisterTest, BuiltInDriversAndFontsRegister) {
  for (const ui::BgiDriver d : {ui::BgiDriver::Cga, ui::BgiDriver::EgaVga, ui::BgiDriver::Herc,
                                ui::BgiDriver::Att, ui::BgiDriver::Pc3270}) {
    EXPECT_GE(ui::RegisterBGIdriver(d), 0);
  }
  for (const ui::BgiFont f :
       {ui::BgiFont::Gothic, ui::BgiFont::SansSerif, ui::BgiFont::Small, ui::BgiFont::Triplex}) {
    EXPECT_GE(ui::RegisterBGIfont(f), 0);
  }
  // 99 names no driver, and the call must report that with a negative result rather than a valid
  // one.
  EXPECT_LT(ui::RegisterBGIdriver(static_cast<ui::BgiDriver>(99)), 0);
  EXPECT_LT(ui::RegisterBGIfont(static_cast<ui::BgiFont>(99)), 0);
  // Two failed calls leave one pending error: the first read returns and clears it, the second
  // finds grOk.
  EXPECT_LT(ui::GraphResult(), 0);
  EXPECT_EQ(ui::GraphResult(), ui::grOk);
}

}  // namespace
