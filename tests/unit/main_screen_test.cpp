// The main screen drawn into the offscreen frame: colours at the places the layout fixes, the
// command regions, and the state it leaves behind.
#include "app/main_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "edit/editor_state.h"
#include "platform/backend.h"
#include "platform/headless/backend.h"
#include "platform/png_shot.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace app {
namespace {

// Draws the main screen into an offscreen frame, reads it back with GetPixel, and checks the
// command regions by moving the pointer and asking which one it hits. Colours, text style,
// viewport and click regions are state of ui, not of the fixture, so what one call sets holds for
// the next. SetUp installs a backend and opens the offscreen frame before a test draws; TearDown
// clears the regions and removes the backend. Texts are looked for by colour within a rectangle,
// other shapes at fixed points.
struct Pixel {
  const char* what;
  int x_px;
  int y_px;
  int colour;
};

class MainScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto backend = platform::MakeHeadless({}, error);
    ASSERT_NE(backend, nullptr) << error;
    platform::Install(std::move(backend));
    ui::InitOffscreen();
  }

  // A failing test leaves the frame beside the test's temporary files, to be looked at.
  void TearDown() override {
    if (HasFailure()) {
      platform::Frame frame;
      frame.pixels = ui::FramePixels();
      const ui::PaletteType palette = ui::DefaultPalette();
      for (std::size_t i = 0; i < frame.palette.size(); ++i) {
        frame.palette[i] = static_cast<uint8_t>(palette.colors[i]);
      }
      const std::string path = ::testing::TempDir() + "main_screen_actual.png";
      // The test has failed already, so ADD_FAILURE changes no verdict and just puts the path in
      // the report. The file name is fixed, so a later failing test overwrites the picture.
      if (platform::WriteIndexedPng(frame, path)) ADD_FAILURE() << "actual frame: " << path;
    }
    ui::ClearClickRegions();
    platform::Install(nullptr);
  }

  static void ExpectPixels(const std::vector<Pixel>& pixels) {
    for (const Pixel& p : pixels) {
      EXPECT_EQ(ui::GetPixel(p.x_px, p.y_px), p.colour)
          << p.what << " at (" << p.x_px << ", " << p.y_px << ")";
    }
  }

  static uint16_t HitAt(int x_px, int y_px) {
    ui::MouseSetPos(x_px, y_px);
    return ui::HitTestRegions();
  }

  // Whether colour `colour` occurs in the rectangle (inclusive).
  static bool ColourIn(int colour, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (ui::GetPixel(x, y) == colour) return true;
      }
    }
    return false;
  }
};

TEST_F(MainScreenTest, FrameAndBackground) {
  DrawMainScreen();
  // From the left edge inward the frame is blue at 0, light blue from 1 to 4 and blue again at 5.
  // The other sides mirror this: 639 - 4 = 635 and 479 - 5 = 474. The corner points lie in the
  // light blue band, where only the corner lines are blue.
  ExpectPixels({
      {"light blue frame, left", 1, 240, 9},
      {"light blue frame, left inner", 4, 240, 9},
      {"light blue frame, right", 638, 240, 9},
      {"light blue frame, right inner", 635, 240, 9},
      {"light blue frame, top", 320, 1, 9},
      {"light blue frame, bottom", 320, 478, 9},
      {"blue outer edge, left", 0, 240, 1},
      {"blue outer edge, top", 320, 0, 1},
      {"blue outer edge, right", 639, 240, 1},
      {"blue outer edge, bottom", 320, 479, 1},
      {"blue inner edge, left", 5, 240, 1},
      {"blue inner edge, bottom", 320, 474, 1},
      {"blue corner line, top left", 2, 2, 1},
      {"blue corner line, bottom left", 3, 476, 1},
      {"blue corner line, top right", 637, 2, 1},
      {"blue corner line, bottom right", 637, 477, 1},
      {"light grey background, pilot strip", 300, 50, 7},
      {"light grey background, statistics", 300, 470, 7},
      {"light grey inside a grid cell", 480, 140, 7},
  });
}

TEST_F(MainScreenTest, GridsSeparatorsAndDividers) {
  DrawMainScreen();
  ExpectPixels({
      {"battle patch grid corner", 464, 97, 0},
      {"battle patch grid corner", 580, 142, 0},
      {"battle patch row line", 470, 112, 0},
      {"MAZE and historical divider", 153, 80, 0},
      {"historical grid", 300, 97, 0},
      {"historical column line", 409, 120, 0},
      {"band separator", 300, 69, 0},
      {"band separator", 300, 146, 0},
      {"band separator", 300, 259, 0},
      {"tour grid row line", 300, 180, 0},
      {"tour grid column", 138, 200, 0},
      {"completion column", 42, 200, 0},
      {"kill and capture divider", 189, 400, 0},
      {"capture and misc divider", 372, 400, 0},
      {"panel's upper outer line", 500, 374, 0},
      {"panel's lower outer line", 500, 441, 0},
  });
}

TEST_F(MainScreenTest, MessagePanelIsBlackInsideAGreenBorder) {
  DrawMainScreen();
  ExpectPixels({
      {"border, left", 373, 400, 10},
      {"border, right", 633, 400, 10},
      {"border, top", 500, 375, 10},
      {"border, bottom", 500, 440, 10},
      {"interior, seed", 500, 400, 0},
      {"interior, top left", 374, 376, 0},
      {"interior, bottom right", 632, 439, 0},
  });
  // Whatever is written inside, clearing blackens it again up to the border.
  ui::SetColor(14);
  ui::OutTextXY(385, 392, "ARE YOU SURE???");
  // The line runs from corner to corner of the interior, so a clear that stops one pixel short
  // leaves colour 14 behind. Neither the interior nor the border has that colour.
  ui::Line(374, 376, 632, 439);
  ClearMessagePanel();
  EXPECT_FALSE(ColourIn(14, 374, 376, 632, 439));
  EXPECT_EQ(ui::GetPixel(373, 400), 10);
  EXPECT_EQ(ui::GetPixel(372, 400), 0);  // the divider outside the border
}

TEST_F(MainScreenTest, ButtonsAreBevelledWithTheirFaces) {
  DrawMainScreen();
  // Within its black frame a button is white along the top and left and black along the right and
  // bottom. QUIT's frame runs from x 590 to 629, so its highlight is at 591 and its shadow at 628.
  ExpectPixels({
      {"QUIT frame", 590, 448, 0},
      {"QUIT frame, bottom right", 629, 467, 0},
      {"QUIT highlight, top", 600, 449, 15},
      {"QUIT highlight, left", 591, 460, 15},
      {"QUIT shadow, right", 628, 460, 0},
      {"QUIT shadow, bottom", 600, 466, 0},
      {"QUIT face", 593, 451, 7},
      {"DELETE face, its right edge", 446, 464, 7},
      {"DELETE shadow, right", 448, 460, 0},
      {"below the buttons", 600, 470, 7},
      {"product box frame", 376, 341, 0},
      {"product box highlight", 377, 355, 15},
      {"product box face", 380, 355, 12},
      {"product box face, bottom left", 380, 366, 12},
      {"product box shadow", 616, 355, 0},
  });
  EXPECT_TRUE(ColourIn(4, 593, 451, 626, 464)) << "QUIT caption";
  EXPECT_TRUE(ColourIn(10, 379, 344, 614, 366)) << "product name";
}

TEST_F(MainScreenTest, EmblemFills) {
  DrawMainScreen();
  // The points sample the separate areas, so one left unfilled shows. The last lies outside the
  // outline and must still be background, which shows up a fill that ran out through a gap.
  ExpectPixels({
      {"outline", 595, 35, 0},
      {"brown flame", 591, 20, 6},
      {"white leg, left", 575, 42, 15},
      {"white leg, right", 585, 42, 15},
      {"yellow head", 580, 35, 14},
      {"yellow below the arc", 580, 47, 14},
      {"red eye, right", 585, 33, 4},
      {"red eye, left", 575, 33, 4},
      {"outside the emblem", 560, 35, 7},
  });
}

TEST_F(MainScreenTest, HeadingsStandOverTheirShadows) {
  DrawMainScreen();
  struct Heading {
    const char* text;
    int x_px;
    int y_px;
    bool vertical;
    int colour;
  };
  const std::vector<Heading> headings = {
      {"TOUR OF DUTY MISSION SCORES", 150, 147, false, 12},
      {"Tour", 10, 158, false, 12},
      {"Mission", 400, 147, false, 12},
      {"MAZE", 70, 70, false, 12},
      {"HISTORICAL MISSIONS HIGH SCORES", 200, 70, false, 12},
      {"Battle Patches", 482, 70, false, 11},
      {"KILL STATISTICS", 177, 261, true, 10},
      {"CAPTURE STATISTICS", 360, 261, true, 10},
      {"MISC. STATISTICS", 621, 261, true, 10},
  };
  // TextWidth and TextHeight measure in the style in force, so it must be set before the loop. It
  // stays horizontal for the vertical headings too, whose length and height are swapped when the
  // rectangle is worked out.
  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 4);
  for (const Heading& h : headings) {
    SCOPED_TRACE(h.text);
    const int along = ui::TextWidth(h.text);
    const int across = ui::TextHeight(h.text) + 2;
    const int x2 = h.x_px + (h.vertical ? across : along);
    const int y2 = h.y_px + (h.vertical ? along : across);
    EXPECT_TRUE(ColourIn(h.colour, h.x_px, h.y_px, x2, y2));
    EXPECT_TRUE(ColourIn(8, h.x_px, h.y_px, x2, y2));
  }
}

TEST_F(MainScreenTest, ExactlyTheSixCommandRegions) {
  ui::AddClickRegion(77, 0, 0, 639, 479);  // left over from an earlier screen
  DrawMainScreen();
  EXPECT_EQ(ui::ClickRegionCount(), 6u);
  struct Hit {
    const char* what;
    int x_px;
    int y_px;
    uint16_t id;
  };
  // Region 77 covers the whole screen, so the points that expect 0 would hit it if drawing had not
  // removed it. Edge points fix the inclusive bounds: QUIT answers at x 630 and y 473, beyond its
  // drawn frame, which ends at 629 and 467, but no longer at 474.
  const std::vector<Hit> hits = {
      {"QUIT, below its face", 600, 470, edit::kCmdQuit},
      {"QUIT, top left", 590, 448, edit::kCmdQuit},
      {"QUIT, bottom right", 630, 473, edit::kCmdQuit},
      {"NEW", 565, 458, edit::kCmdNew},
      {"SAVE", 500, 448, edit::kCmdSave},
      {"LOAD", 495, 473, edit::kCmdLoad},
      {"DELETE", 405, 460, edit::kCmdDelete},
      {"DELETE, right edge", 450, 460, edit::kCmdDelete},
      {"product box", 376, 341, edit::kCmdTitle},
      {"product box, bottom right", 618, 369, edit::kCmdTitle},
      {"between SAVE and NEW", 542, 460, 0},
      {"just below QUIT's region", 610, 474, 0},
      {"just left of DELETE", 404, 460, 0},
      {"just below the product box", 500, 370, 0},
      {"a field's place", 60, 13, 0},
  };
  for (const Hit& h : hits) EXPECT_EQ(HitAt(h.x_px, h.y_px), h.id) << h.what;
}

// Drawn again over a scribbled screen, the main screen comes out as the first time, with its
// regions and what it leaves in force; over a smaller viewport it is drawn inside it alone.
TEST_F(MainScreenTest, DrawnAgainOverAnythingItIsTheSame) {
  DrawMainScreen();
  // auto makes this a copy, so later drawing cannot change it even if FramePixels returns a
  // reference.
  const auto first = ui::FramePixels();
  for (int round = 0; round < 2; ++round) {
    ui::SetColor(13);
    ui::SetFillStyle(ui::kSolidFill, 3);
    ui::Bar(0, 0, 639, 479);
    ui::SetTextStyle(ui::kTriplexFont, ui::kVertDir, 7);
    ui::ClearClickRegions();
    ui::AddClickRegion(77, 0, 0, 639, 479);
    ui::SetViewPort(0, 0, 639, 479, round == 0);
    DrawMainScreen();
    EXPECT_TRUE(ui::FramePixels() == first) << "round " << round;
    EXPECT_EQ(ui::ClickRegionCount(), 6u);
    EXPECT_EQ(HitAt(600, 470), edit::kCmdQuit);
    EXPECT_EQ(HitAt(376, 341), edit::kCmdTitle);
    EXPECT_EQ(HitAt(10, 10), 0);
    EXPECT_EQ(ui::GetColor(), 4);
  }
  ui::SetFillStyle(ui::kSolidFill, 3);
  ui::Bar(0, 0, 639, 479);
  // The bar comes before the viewport shrinks, so colour 3 lies all round it. The points checked
  // are one column left of the viewport and one row below it; inside, no colour 3 may remain, so
  // all of it was painted over.
  ui::SetViewPort(100, 100, 300, 200, true);
  DrawMainScreen();
  EXPECT_EQ(ui::GetPixel(99, 150), 3);
  EXPECT_EQ(ui::GetPixel(200, 201), 3);
  EXPECT_FALSE(ColourIn(3, 100, 100, 300, 200));
  EXPECT_EQ(ui::ClickRegionCount(), 6u);
  // TearDown clears the click regions but not the viewport, so the test widens it again itself.
  ui::SetViewPort(0, 0, 639, 479, true);
}

// The style, colour and fill left behind: text drawn and an area filled afterwards come out as
// with Small horizontal 4, colour 4 and solid 14 set by hand.
TEST_F(MainScreenTest, LeavesSmallFontColourFourAndYellowFill) {
  // One probe shows all three settings: the text shows the style, the rectangle the colour and the
  // flood fill the fill. The fill stops at colour 4, so it stays in the square only if the
  // rectangle was drawn in that colour; with another it would spill over the screen.
  const auto draw_probe = [] {
    ui::ClearViewPort();
    ui::OutTextXY(100, 100, "Probe Mmm 123");
    ui::Rectangle(300, 300, 320, 320);
    ui::FloodFill(310, 310, 4);
    return ui::FramePixels();
  };
  DrawMainScreen();
  const auto left_behind = draw_probe();
  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 4);
  ui::SetColor(4);
  ui::SetFillStyle(ui::kSolidFill, 14);
  const auto by_hand = draw_probe();
  EXPECT_TRUE(left_behind == by_hand);
  // Two probes that both filled nothing would also be equal, so the fill colour is checked on its
  // own.
  EXPECT_EQ(ui::GetPixel(310, 310), 14);
}

}  // namespace
}  // namespace app
