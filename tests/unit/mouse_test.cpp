// The mouse module: hit tests, rectangles, WaitClick, the pointer counter, DrawButton, and its
// exit handler.
#include <array>
#include <cstdio>

#include "ui/exit_chain.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "unit/headless_fixture.h"

namespace unit {
namespace {

class MouseTest : public HeadlessTest {
 protected:
  void SetUp() override {
    UseScript("");
    ui::ClearClickRegions();
  }
  void TearDown() override {
    ui::ClearClickRegions();
    HeadlessTest::TearDown();
  }
  // The hit test takes no coordinates but reads the pointer, so the pointer is moved first. The
  // move clamps to the screen, so a probe must lie on it. A result of 0 means no region.
  static uint16_t HitAt(int x, int y) {
    ui::MouseSetPos(x, y);
    return ui::HitTestRegions();
  }
};

// A pointer position with the id expected there, 0 for none. The MouseInRect test uses the id as a
// flag, 1 for inside.
struct Probe {
  int x;
  int y;
  uint16_t id;
};

// Both ends of each range belong to the region: x 30 hits and 31 misses, y 20 hits and 19 misses.
TEST_F(MouseTest, ARegionsEdgesBelongToIt) {
  ui::AddClickRegion(7, 10, 20, 30, 40);
  const std::array<Probe, 12> probes = {{
      {10, 20, 7},
      {30, 20, 7},
      {10, 40, 7},
      {30, 40, 7},
      {20, 30, 7},
      {10, 30, 7},
      {9, 30, 0},
      {31, 30, 0},
      {20, 19, 0},
      {20, 41, 0},
      {9, 19, 0},
      {31, 41, 0},
  }};
  for (const Probe& p : probes) EXPECT_EQ(HitAt(p.x, p.y), p.id) << p.x << "," << p.y;
}

// The search runs from the newest record to the oldest. At 92,92 the record with id 0 matches
// first and is passed by, and the next older match gives 2, though region 1 covers the point as
// well.
TEST_F(MouseTest, TheNewestOfOverlappingRegionsWinsAndIdZeroIsPassedBy) {
  ui::AddClickRegion(1, 0, 0, 100, 100);
  ui::AddClickRegion(2, 50, 50, 150, 150);
  ui::AddClickRegion(0, 90, 90, 95, 95);  // matches, but gives nothing: the walk goes on
  ui::AddClickRegion(1, 0, 0, 10, 10);    // the same id again makes a second record
  const std::array<Probe, 6> probes = {{
      {5, 5, 1},
      {40, 40, 1},
      {60, 60, 2},
      {92, 92, 2},
      {120, 120, 2},
      {200, 200, 0},
  }};
  for (const Probe& p : probes) EXPECT_EQ(HitAt(p.x, p.y), p.id) << p.x << "," << p.y;

  ui::ClearClickRegions();
  EXPECT_EQ(ui::ClickRegionCount(), 0u);
  for (const Probe& p : probes) EXPECT_EQ(HitAt(p.x, p.y), 0) << p.x << "," << p.y;
}

// A release that made one nested call per record would exhaust the stack at this length, so the
// test would crash rather than report a failed check.
TEST_F(MouseTest, ALongListIsReleasedWithoutDeepRecursion) {
  for (int i = 0; i < 500000; ++i) ui::AddClickRegion(1, 0, 0, 1, 1);
  EXPECT_EQ(HitAt(0, 0), 1);
  ui::ClearClickRegions();
  EXPECT_EQ(HitAt(0, 0), 0);
}

TEST_F(MouseTest, MouseInRectTakesTheCornersInEitherOrder) {
  const std::array<Probe, 8> probes = {{
      {400, 246, 1},
      {469, 265, 1},
      {430, 250, 1},
      {469, 246, 1},
      {399, 250, 0},
      {470, 250, 0},
      {430, 245, 0},
      {430, 266, 0},
  }};
  for (const Probe& p : probes) {
    ui::MouseSetPos(p.x, p.y);
    const bool inside = p.id != 0;
    EXPECT_EQ(ui::MouseInRect(400, 246, 469, 265), inside) << p.x << "," << p.y;
    EXPECT_EQ(ui::MouseInRect(469, 265, 400, 246), inside) << p.x << "," << p.y;
    EXPECT_EQ(ui::MouseInRect(400, 265, 469, 246), inside) << p.x << "," << p.y;
  }
}

// Hides add up while shows stop at 0: from 0 two hides give -2, and one show brings the counter
// back to -1, not to 0.
TEST_F(MouseTest, ThePointerCounterFollowsTheDriver) {
  ui::MouseReset();
  EXPECT_EQ(ui::MousePointerCounter(), -1);
  EXPECT_EQ(ui::MouseX(), 320);
  EXPECT_EQ(ui::MouseY(), 240);
  ui::MouseShow();
  EXPECT_EQ(ui::MousePointerCounter(), 0);
  ui::MouseShow();  // never above 0
  EXPECT_EQ(ui::MousePointerCounter(), 0);
  ui::MouseHide();
  ui::MouseHide();
  EXPECT_EQ(ui::MousePointerCounter(), -2);
  ui::MouseShow();
  EXPECT_EQ(ui::MousePointerCounter(), -1);
  ui::MouseReset();
  EXPECT_EQ(ui::MousePointerCounter(), -1);
}

TEST_F(MouseTest, SetPosKeepsThePointerOnTheScreen) {
  ui::MouseSetPos(-5, 900);
  EXPECT_EQ(ui::MouseX(), 0);
  EXPECT_EQ(ui::MouseY(), 479);
}

class WaitClickTest : public HeadlessTest {};

// The press at 0 is held until 100, so the first call ends with that release and needs no new
// press. The second takes the right button, whose release at 180 is seen by the poll at 181.
TEST_F(WaitClickTest, AButtonHeldBeforeTheCallMustBeReleasedFirst) {
  UseScript("press\nwait 100\nrelease\nwait 50\npress right\nwait 30\nrelease right\n");
  ui::Delay(10);
  ui::WaitClick();
  EXPECT_EQ(Now(), 101u);  // the release at 100, seen by the poll that ends the wait
  EXPECT_EQ(ui::MouseButtons(), 0u);
  ui::WaitClick();
  EXPECT_EQ(Now(), 181u);  // pressed at 150, released at 180
}

TEST_F(WaitClickTest, AClickStatementEndsAWaitClick) {
  UseScript("wait 20\nclick 3 4\n");
  ui::WaitClick();
  EXPECT_EQ(ui::MouseX(), 3);
  EXPECT_EQ(Now(), 71u);  // read at 20, released 50 ms later
}

class DrawButtonTest : public HeadlessTest {
 protected:
  void SetUp() override {
    UseScript("");
    ui::InitOffscreen();
  }
};

struct Pixel {
  int x;
  int y;
  int colour;
};

// The bevel colours expected for a face. They are 15 and 0 unless the face has that colour itself;
// then 7 steps in, so that the bevel stands out.
struct ButtonColours {
  int face;
  int highlight;
  int shadow;
};

// From the outside in come a frame one pixel wide, two pixels of bevel and the face, here x 103 to
// 136 and y 53 to 66. At the lower left the change from highlight to shadow moves one pixel per
// row: after x + 1 on row y2 - 1, after x + 2 on row y2 - 2.
TEST_F(DrawButtonTest, FaceBevelsAndFrameTakeTheirColours) {
  constexpr int x = 100;
  constexpr int y = 50;
  constexpr int x2 = x + 40 - 1;
  constexpr int y2 = y + 20 - 1;
  const std::array<ButtonColours, 4> cases = {{{7, 15, 0}, {15, 7, 0}, {0, 15, 7}, {12, 15, 0}}};
  for (const ButtonColours& c : cases) {
    ui::SetColor(4);
    ui::DrawButton(x, y, 40, 20, c.face);
    EXPECT_EQ(ui::GetColor(), 4) << c.face;
    const std::array<Pixel, 14> pixels = {{
        {x, y, 0},
        {x2, y, 0},
        {x, y2, 0},
        {x2, y2, 0},  // the frame
        {x + 1, y + 1, c.highlight},
        {x2 - 1, y + 1, c.highlight},
        {x + 2, y2 - 2, c.highlight},
        {x + 1, y2 - 1, c.highlight},
        {x2 - 1, y + 2, c.shadow},
        {x2 - 2, y2 - 1, c.shadow},
        {x + 2, y2 - 1, c.shadow},
        {x + 3, y2 - 2, c.shadow},
        {x + 3, y + 3, c.face},
        {x2 - 3, y2 - 3, c.face},
    }};
    for (const Pixel& p : pixels) {
      EXPECT_EQ(ui::GetPixel(p.x, p.y), p.colour)
          << "face " << c.face << " at " << p.x << "," << p.y;
    }
    EXPECT_EQ(ui::GetPixel(x - 1, y), 0);
    EXPECT_EQ(ui::GetPixel(x2 + 1, y2), 0);
  }
}

TEST_F(DrawButtonTest, TheFaceIsSixPixelsSmallerAndThePointerCountIsKept) {
  ui::SetFillStyle(ui::kSolidFill, 9);
  ui::Bar(0, 0, 200, 100);
  ui::MouseReset();
  ui::MouseShow();
  ui::DrawButton(10, 10, 20, 12, 1);
  EXPECT_EQ(ui::MousePointerCounter(), 0);
  int face_pixels = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) face_pixels += ui::GetPixel(x, y) == 1;
  }
  EXPECT_EQ(face_pixels, (20 - 6) * (12 - 6));
  EXPECT_EQ(ui::GetPixel(9, 9), 9);  // nothing outside the button
  EXPECT_EQ(ui::GetPixel(30, 22), 9);
}

// Three pixels off each side of a height of 5 would put the face's top at 13 and its bottom at 11.
// Such crossed corners must draw nothing.
TEST_F(DrawButtonTest, AButtonTooLowForAFaceDrawsNoFaceRow) {
  ui::DrawButton(10, 10, 20, 5, 1);
  for (int y = 10; y < 15; ++y) {
    for (int x = 10; x < 30; ++x) EXPECT_NE(ui::GetPixel(x, y), 1) << x << "," << y;
  }
}

// Stands for a handler set before the mouse module's own. It prints the state it finds to stderr,
// where EXPECT_EXIT looks for its pattern.
void ReportAtExit() {
  std::fprintf(stderr, "earlier handler: %zu regions, counter %d\n", ui::ClickRegionCount(),
               ui::MousePointerCounter());
}

using MouseShutdownDeathTest = HeadlessTest;

// The body runs in a child process, so its exit handlers do not reach the other tests. MouseShow
// leaves the counter at 0 with one region listed; if the earlier handler ran first, it would print
// 1 regions, counter 0.
TEST_F(MouseShutdownDeathTest, ItRunsBeforeTheEarlierHandlerAndResetsThePresentDriver) {
  EXPECT_EXIT(
      {
        UseScript("");
        ui::SetExitHandler(ReportAtExit);
        ui::MouseStartup();
        ui::MouseReset();
        ui::MouseShow();
        ui::AddClickRegion(1000, 590, 448, 630, 473);
        ui::EndProgram();
      },
      ::testing::ExitedWithCode(0), "earlier handler: 0 regions, counter -1");
}

// The regions are still released but no reset follows, so the counter stays at the 0 that
// MouseShow left. This case ends through std::exit, so the handlers must run on that path too.
TEST_F(MouseShutdownDeathTest, WithoutAMouseTheDriverIsLeftAlone) {
  EXPECT_EXIT(
      {
        UseScript("", false);
        ui::SetExitHandler(ReportAtExit);
        ui::MouseStartup();
        ui::MouseReset();
        ui::MouseShow();
        ui::AddClickRegion(1000, 590, 448, 630, 473);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "earlier handler: 0 regions, counter 0");
}

}  // namespace
}  // namespace unit
