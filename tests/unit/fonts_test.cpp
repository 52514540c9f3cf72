// The stroked fonts: the metrics the main screen's layout is built on, the extents of its
// labels, where drawn text lands, vertical text.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ui/baked_glyphs.h"
#include "ui/font.h"
#include "ui/glyph_shapes.h"
#include "ui/graphics.h"
#include "ui/text.h"
#include "ui/text_glyphs.h"

namespace {

constexpr int kInk = 15;

struct Extent {
  int left = INT_MAX;
  int top = INT_MAX;
  int right = INT_MIN;
  int bottom = INT_MIN;
  bool empty() const { return left > right; }
};

// The bounds of every pixel of `colour` on the screen.
Extent InkExtent(int colour = kInk) {
  Extent e;
  for (int y = 0; y < ui::kScreenHeight; ++y) {
    for (int x = 0; x < ui::kScreenWidth; ++x) {
      if (ui::GetPixel(x, y) != colour) continue;
      e.left = std::min(e.left, x);
      e.right = std::max(e.right, x);
      e.top = std::min(e.top, y);
      e.bottom = std::max(e.bottom, y);
    }
  }
  return e;
}

class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::InitOffscreen(); }

  static void Style(int font, int size, int direction = ui::kHorizDir) {
    ui::SetTextStyle(font, direction, size);
  }
  // Draws `text` alone on a cleared screen in the style in force.
  static Extent Draw(int x, int y, const std::string& text) {
    ui::ClearViewPort();
    ui::SetColor(kInk);
    ui::OutTextXY(x, y, text);
    return InkExtent();
  }
};

// The layout's cell: field 9 has 85 cells from x 107 and must end left of the frame, the
// statistics rows are 11 pixels apart.
TEST_F(FontsTest, SmallAtSizeFourHasTheLayoutsCell) {
  Style(ui::kSmallFont, 4);
  EXPECT_EQ(ui::TextWidth("m"), 6);
  EXPECT_GE(ui::TextHeight("m"), 7);
  EXPECT_LE(ui::TextHeight("m"), 8);
  for (const char* text : {"", "W", "gjpqy", "Homing Projectiles Fired"}) {
    EXPECT_EQ(ui::TextHeight(text), ui::TextHeight("m")) << text;
  }
  EXPECT_LT(107 + 85 * ui::TextWidth("m") + 3, 634);
}

struct SizeCase {
  int size;
  int num;
  int den;
};

class SizeTest : public FontsTest, public ::testing::WithParamInterface<SizeCase> {};

// Each size is the classic ratio of size 4, within the rounding of whole-pixel glyphs (half a
// pixel at the size itself, half a pixel of size 4 scaled up).
TEST_P(SizeTest, ScalesByTheClassicRatio) {
  const SizeCase c = GetParam();
  const std::string text = "TOUR OF DUTY";
  for (const int font : {ui::kSmallFont, ui::kTriplexFont}) {
    Style(font, 4);
    const double base_width = ui::TextWidth(text);
    const double base_height = ui::TextHeight("m");
    Style(font, c.size);
    const double ratio = static_cast<double>(c.num) / c.den;
    const double rounding = 0.5 + 0.5 * ratio;
    EXPECT_NEAR(ui::TextHeight("m"), base_height * ratio, 2 * rounding) << "font " << font;
    EXPECT_NEAR(ui::TextWidth(text), base_width * ratio, rounding * text.size()) << "font " << font;
  }
}

INSTANTIATE_TEST_SUITE_P(AllSizes, SizeTest,
                         ::testing::Values(SizeCase{1, 3, 5}, SizeCase{2, 2, 3}, SizeCase{3, 3, 4},
                                           SizeCase{5, 4, 3}, SizeCase{6, 5, 3}, SizeCase{7, 2, 1},
                                           SizeCase{8, 5, 2}, SizeCase{9, 3, 1},
                                           SizeCase{10, 4, 1}));

struct StyleCase {
  int font;
  int size;
};

class StyleTest : public FontsTest, public ::testing::WithParamInterface<StyleCase> {};

// Widths add up exactly, and the drawn text stays in its box: from x to before x + TextWidth
// across, from y down to two rows under y + TextHeight (the descenders).
TEST_P(StyleTest, DrawnTextStaysInsideItsWidthAndHeight) {
  const StyleCase c = GetParam();
  const std::vector<std::string> texts = {
      "Tour Of Duty Points", "gjpqy",         "ALIVE",     "Ver. 1.06",
      "Craft(s) Lost",       "< NEW PILOT >", "$7FFFFFFF", "M"};
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      Style(c.font, c.size);
      EXPECT_EQ(ui::TextWidth(a + b), ui::TextWidth(a) + ui::TextWidth(b)) << a << b;
    }
    Style(c.font, c.size);
    const int width = ui::TextWidth(a);
    const int height = ui::TextHeight(a);
    const Extent e = Draw(200, 100, a);
    ASSERT_FALSE(e.empty()) << a;
    EXPECT_GE(e.left, 200) << a;
    EXPECT_LT(e.right, 200 + width) << a;
    EXPECT_GE(e.top, 100) << a;
    EXPECT_LE(e.bottom, 100 + height + (height + 3) / 4) << a;
  }
}

// Capitals and digits fill the box from just under its top row down to its height.
TEST_P(StyleTest, CapitalsStandOnTheBoxHeight) {
  const StyleCase c = GetParam();
  Style(c.font, c.size);
  const int height = ui::TextHeight("m");
  const Extent e = Draw(50, 60, "HE1");
  EXPECT_EQ(e.bottom, 60 + height);
  EXPECT_GE(e.top, 61);
  EXPECT_LE(e.top, 60 + (height + 3) / 4);
}

INSTANTIATE_TEST_SUITE_P(StylesInUse, StyleTest,
                         ::testing::Values(StyleCase{ui::kSmallFont, 2},
                                           StyleCase{ui::kSmallFont, 4},
                                           StyleCase{ui::kSmallFont, 5},
                                           StyleCase{ui::kTriplexFont, 3}));

struct LabelCase {
  const char* text;
  int font;
  int size;
  int x;
  int limit;  // the first column of what stands to the right of the label
};

class LabelTest : public FontsTest, public ::testing::WithParamInterface<LabelCase> {};

// Every label of the main screen ends before its neighbour (value box, grid, heading, frame,
// next label), leaving at least the blank gap that ends each glyph.
TEST_P(LabelTest, EndsBeforeItsNeighbour) {
  const LabelCase c = GetParam();
  Style(c.font, c.size);
  EXPECT_LE(c.x + ui::TextWidth(c.text), c.limit) << c.text << " is " << ui::TextWidth(c.text);
}

constexpr int S = ui::kSmallFont;

INSTANTIATE_TEST_SUITE_P(PilotStrip, LabelTest,
                         ::testing::Values(LabelCase{"Pilot", S, 4, 17, 49},
                                           LabelCase{"Status", S, 4, 10, 49},
                                           LabelCase{"Rank", S, 4, 24, 49},
                                           LabelCase{"Kalidor Crescent", S, 4, 10, 106},
                                           LabelCase{"Tour Of Duty Points", S, 4, 200, 316},
                                           LabelCase{"Ace Points", S, 4, 252, 316},
                                           LabelCase{"Correlian Cross", S, 4, 421, 516},
                                           LabelCase{"Mantooine Medallion", S, 4, 400, 516},
                                           LabelCase{"Star Of Alderaan", S, 4, 416, 516}));

INSTANTIATE_TEST_SUITE_P(
    UpperBands, LabelTest,
    ::testing::Values(LabelCase{"X-Wing", S, 4, 10, 46}, LabelCase{"Y-Wing", S, 4, 10, 46},
                      LabelCase{"A-Wing", S, 4, 10, 46}, LabelCase{"High Score", S, 4, 48, 120},
                      LabelCase{"Level", S, 4, 120, 170}, LabelCase{"No. 1", S, 4, 170, 220},
                      LabelCase{"No. 6", S, 4, 420, 470}, LabelCase{"1", S, 4, 470, 490},
                      LabelCase{"6", S, 4, 570, 580},
                      // headings, with their shadow one pixel to the right
                      LabelCase{"MAZE", S, 4, 71, 153},
                      LabelCase{"HISTORICAL MISSIONS HIGH SCORES", S, 4, 201, 482},
                      LabelCase{"Battle Patches", S, 4, 483, 634},
                      LabelCase{"TOUR OF DUTY MISSION SCORES", S, 4, 151, 400},
                      LabelCase{"Mission", S, 4, 401, 634}, LabelCase{"Tour", S, 4, 11, 45},
                      LabelCase{"COMP", S, 2, 45, 81}, LabelCase{"1", S, 4, 25, 42},
                      LabelCase{"9", S, 4, 369, 405}, LabelCase{"10", S, 4, 405, 441},
                      LabelCase{"14", S, 4, 549, 570}));

// Kill labels end before the vertical heading at x 177, capture labels before the one at 360,
// the miscellaneous ones before the one at 621.
INSTANTIATE_TEST_SUITE_P(Statistics, LabelTest,
                         ::testing::Values(LabelCase{"Total", S, 4, 60, 177},
                                           LabelCase{"Surface", S, 4, 60, 177},
                                           LabelCase{"Tie-Interceptors", S, 4, 60, 177},
                                           LabelCase{"Assault Gunboats", S, 4, 60, 177},
                                           LabelCase{"Calamari Cruisers", S, 4, 60, 177},
                                           LabelCase{"Nebulon-B Frigates", S, 4, 60, 177},
                                           LabelCase{"Corellian Corvettes", S, 4, 60, 177},
                                           LabelCase{"Star Destroyers", S, 4, 60, 177},
                                           LabelCase{"Advanced Tie-Fighters", S, 4, 60, 177},
                                           LabelCase{"Advanced Tie-Fighters", S, 4, 243, 360},
                                           LabelCase{"Corellian Corvettes", S, 4, 243, 360},
                                           LabelCase{"Lasers Fired", S, 4, 450, 621},
                                           LabelCase{"Laser Ground Hits", S, 4, 450, 621},
                                           LabelCase{"Homing Projectiles Fired", S, 4, 426, 621},
                                           LabelCase{"Homing Projectile Hits", S, 4, 426, 621},
                                           LabelCase{"Homing Proj. Ground Hits", S, 4, 426, 621},
                                           LabelCase{"Craft(s) Lost", S, 4, 426, 621}));

// Captions end inside the faces of their buttons (the face's last column + 1), the chooser's
// texts inside its list and caption band, the entry lines inside the message panel.
INSTANTIATE_TEST_SUITE_P(
    ButtonsAndPanels, LabelTest,
    ::testing::Values(LabelCase{"QUIT", S, 4, 599, 627}, LabelCase{"NEW", S, 4, 557, 582},
                      LabelCase{"SAVE", S, 4, 509, 537}, LabelCase{"LOAD", S, 4, 464, 492},
                      LabelCase{"DELETE", S, 4, 410, 447}, LabelCase{"Continue", S, 4, 405, 467},
                      LabelCase{"ESC", S, 2, 20, 32}, LabelCase{"SELECT A PILOT", S, 5, 40, 150},
                      LabelCase{"< NEW PILOT >", S, 5, 20, 130},
                      LabelCase{"WWWWWWWWWWWWW", S, 5, 20, 130},
                      LabelCase{"Press <ESC> to retain old value.", S, 4, 380, 633},
                      LabelCase{"PILOT NAME EXISTS ON DISK!!!", S, 4, 385, 633},
                      LabelCase{"TALMERON", ui::kTriplexFont, 3, 430, 616}));

// Two labels 11 rows apart (the statistics rows) neither touch nor overlap, descenders and all.
TEST_F(FontsTest, StatisticsRowsDoNotTouch) {
  Style(ui::kSmallFont, 4);
  ui::SetColor(1);
  ui::OutTextXY(60, 261, "Space Probes gjpqy");
  ui::SetColor(2);
  ui::OutTextXY(60, 272, "TOTAL Tie-Fighters");
  for (int y = 262; y < 290; ++y) {
    for (int x = 55; x < 200; ++x) {
      if (ui::GetPixel(x, y) != 2) continue;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          EXPECT_NE(ui::GetPixel(x + dx, y + dy), 1) << x + dx << "," << y + dy;
        }
      }
    }
  }
}

// A value drawn the way a field shows it: the text one pixel inside and one row above the box
// at (x, y), whose outer frame is (x - 1, y - 1)-(x + width + 3, y + H + 1). Values without
// descenders never touch the frame.
TEST_F(FontsTest, ValuesStayInsideTheirBoxes) {
  Style(ui::kSmallFont, 4);
  const int w = ui::TextWidth("m");
  const int h = ui::TextHeight("m");
  for (const char* value : {"FLIGHT CADET", "65535", "-2147483648", "$7FFF", "ALIVE", "YES"}) {
    ui::InitOffscreen();
    Style(ui::kSmallFont, 4);
    const int x = 107;
    const int y = 55;
    const int cells = static_cast<int>(std::string(value).size());
    ui::SetColor(3);
    ui::Rectangle(x - 1, y - 1, x + cells * w + 3, y + h + 1);
    ui::SetFillStyle(ui::kSolidFill, 1);
    ui::FloodFill(x + 1, y + 1, 3);
    ui::SetColor(7);
    ui::OutTextXY(x + 1, y - 1, value);
    for (int i = x - 1; i <= x + cells * w + 3; ++i) {
      EXPECT_EQ(ui::GetPixel(i, y - 1), 3) << value << " top at " << i;
      EXPECT_EQ(ui::GetPixel(i, y + h + 1), 3) << value << " bottom at " << i;
    }
    for (int j = y - 1; j <= y + h + 1; ++j) {
      EXPECT_EQ(ui::GetPixel(x - 1, j), 3) << value << " left at " << j;
      EXPECT_EQ(ui::GetPixel(x + cells * w + 3, j), 3) << value << " right at " << j;
    }
  }
}

// The product name in Triplex 3 stays inside its box on the name button.
TEST_F(FontsTest, ProductNameFitsItsBox) {
  Style(ui::kTriplexFont, 3);
  const Extent e = Draw(430, 342, "TALMERON");
  ASSERT_FALSE(e.empty());
  EXPECT_GE(e.left, 430);
  EXPECT_LE(e.right, 615);
  EXPECT_GE(e.top, 342);
  EXPECT_LE(e.bottom, 366);
  // Large enough to read as the name: most of the box's height.
  EXPECT_GE(e.bottom - e.top + 1, 16);
}

// Vertical text is the horizontal text turned 90 degrees counter-clockwise: a pixel (u, v) of
// the horizontal box lands at (x + v, y + TextWidth - 1 - u).
TEST_F(FontsTest, VerticalTextIsTheHorizontalTextTurned) {
  const std::string text = "KILL STATISTICS";
  Style(ui::kSmallFont, 4);
  const int width = ui::TextWidth(text);
  const int height = ui::TextHeight(text);
  Draw(0, 0, text);
  std::vector<std::vector<bool>> across(static_cast<std::size_t>(height + 4),
                                        std::vector<bool>(static_cast<std::size_t>(width), false));
  for (int v = 0; v < height + 4; ++v) {
    for (int u = 0; u < width; ++u) {
      across[static_cast<std::size_t>(v)][static_cast<std::size_t>(u)] = ui::GetPixel(u, v) == kInk;
    }
  }

  Style(ui::kSmallFont, 4, ui::kVertDir);
  EXPECT_EQ(ui::TextWidth(text), width);
  EXPECT_EQ(ui::TextHeight(text), height);
  const Extent e = Draw(177, 261, text);
  EXPECT_GE(e.left, 177);
  EXPECT_LE(e.right, 177 + height + 2);
  EXPECT_GE(e.top, 261);
  EXPECT_LE(e.bottom, 261 + width);
  for (int v = 0; v < height + 4; ++v) {
    for (int u = 0; u < width; ++u) {
      EXPECT_EQ(ui::GetPixel(177 + v, 261 + width - 1 - u) == kInk,
                across[static_cast<std::size_t>(v)][static_cast<std::size_t>(u)])
          << "u " << u << " v " << v;
    }
  }
}

// Bytes outside the fonts' characters show as "?"; nothing is skipped or overrun.
TEST_F(FontsTest, CharactersOutsideTheFontShowAsQuestionMarks) {
  Style(ui::kSmallFont, 4);
  const Extent question = Draw(100, 100, "a?b");
  for (const char* odd : {"a\x01"
                          "b",
                          "a\x1F"
                          "b",
                          "a\xC3"
                          "b",
                          "a\xFF"
                          "b"}) {
    Style(ui::kSmallFont, 4);
    EXPECT_EQ(ui::TextWidth(odd), ui::TextWidth("a?b")) << odd;
  }
  Style(ui::kSmallFont, 4);
  const Extent odd = Draw(100, 100,
                          "a\xC3"
                          "b");
  EXPECT_EQ(odd.left, question.left);
  EXPECT_EQ(odd.right, question.right);
}

// Text placed far off the screen draws nothing and does not overflow.
TEST_F(FontsTest, TextFarOffTheScreenDrawsNothing) {
  for (const int direction : {ui::kHorizDir, ui::kVertDir}) {
    Style(ui::kTriplexFont, 10, direction);
    for (const std::pair<int, int>& at : {std::pair<int, int>{INT_MAX, 10},
                                          {INT_MIN, 10},
                                          {10, INT_MAX},
                                          {10, INT_MIN},
                                          {-100000, -100000}}) {
      EXPECT_TRUE(Draw(at.first, at.second, "TALMERON").empty()) << at.first << "," << at.second;
    }
  }
}

}  // namespace

// The glyphs baked at build time are the ones drawing would make now, point for point, and the
// other styles have none.
TEST(BakedGlyphs, AreTheGlyphsMadeAtRunTime) {
  for (const auto& [font, size] : ui::kBakedStyles) {
    SCOPED_TRACE("font " + std::to_string(font) + " size " + std::to_string(size));
    const ui::BakedStyle* baked = ui::BakedStyleOf(font, size);
    ASSERT_NE(baked, nullptr);
    const ui::GlyphScale scale = ui::ScaleOf(ui::TextStyle{font, ui::kHorizDir, size});
    for (int i = 0; i < ui::kGlyphCount; ++i) {
      const auto c = static_cast<unsigned char>(ui::kFirstGlyphChar + i);
      const std::vector<ui::PixelPoint> made =
          ui::GlyphPixels(scale, ui::GlyphOf(*scale.strokes, c));
      const ui::BakedGlyph& glyph = baked->glyphs[i];
      ASSERT_EQ(glyph.point_count, made.size()) << "char " << int{c};
      for (std::size_t k = 0; k < made.size(); ++k) {
        const int16_t* point = baked->points + 2 * (glyph.first_point + k);
        ASSERT_EQ(point[0], made[k].x) << "char " << int{c} << " point " << k;
        ASSERT_EQ(point[1], made[k].y) << "char " << int{c} << " point " << k;
      }
    }
  }
  EXPECT_EQ(ui::BakedStyleOf(ui::kGothicFont, 4), nullptr);
  EXPECT_EQ(ui::BakedStyleOf(ui::kSmallFont, 3), nullptr);
}
