// Glyph metrics of the stroked fonts at each size.
#include <algorithm>
#include <array>
#include <cmath>

#include "ui/text_glyphs.h"

namespace ui {

namespace {

// How a font looks at its base size (size 4 for the stroked fonts, size 1 for the default
// font). The two axes scale separately: the main screen's layout wants Small's "m" 6 pixels
// wide and its box 8 high. Across, each glyph is fitted to whole pixels: its ink gets a whole
// number of columns, with a floor for letters (below), and the glyphs stand a fixed gap apart.
// At 5 pixels high that keeps a, e, o and s apart, which plain scaling squeezes into the same
// three columns.
struct FontLook {
  const StrokeFont* strokes = nullptr;
  double x_px_per_unit = 0.0;
  double y_px_per_unit = 0.0;
  double lead_units = 0.0;  // space above the capitals inside the box
  double gap_units = 0.0;   // space between glyphs
  bool classic_sizes = true;
};

// Small at size 4: capitals 8 rows (one unit is a third of a row), lower case 6 rows, the
// fewest that keep the bar of the e and the curves of the s apart.
constexpr double kSmallX = 0.2;
constexpr double kSmallY = 1.0 / 3.0;
constexpr double kTriplexX = 1.0;
constexpr double kTriplexY = 8.0 / 7.0;
constexpr double kLeadUnits = 3.0;
constexpr double kSmallGapUnits = 5.0;
constexpr double kTriplexGapUnits = 4.0;
// Glyphs of real width get at least the columns of a wider glyph, so that their strokes do not
// run together at small sizes: the lower case that of a 15-unit glyph, capitals and digits
// that of an 18-unit one, the widest (M, O, W, m, w) that of a 20-unit one.
struct InkFloor {
  int ink_units = 0;  // from this ink width on
  double as_units = 0.0;
};
constexpr std::array<InkFloor, kInkFloorCount> kInkFloors = {{{10, 15.0}, {14, 18.0}, {16, 20.0}}};

FontLook LookOf(int font) {
  switch (font) {
    case kSmallFont:
      return FontLook{&kSmallStrokes, kSmallX, kSmallY, kLeadUnits, kSmallGapUnits, true};
    case kTriplexFont:
      return FontLook{&kTriplexStrokes, kTriplexX, kTriplexY, kLeadUnits, kTriplexGapUnits, true};
    case kSansSerifFont:
      return FontLook{&kSansSerifStrokes, kTriplexX, kTriplexY, kLeadUnits, kTriplexGapUnits, true};
    case kGothicFont:
      return FontLook{&kGothicStrokes, kTriplexX, kTriplexY, kLeadUnits, kTriplexGapUnits, true};
    default:
      // The initial style only: Small's glyphs, size 1 as big as Small at size 4.
      return FontLook{&kSmallStrokes, kSmallX, kSmallY, kLeadUnits, kSmallGapUnits, false};
  }
}

// The classic size ratios against size 4, for sizes 1..10.
constexpr std::array<double, 10> kClassicRatio = {3.0 / 5.0, 2.0 / 3.0, 3.0 / 4.0, 1.0, 4.0 / 3.0,
                                                  5.0 / 3.0, 2.0,       5.0 / 2.0, 3.0, 4.0};

// Columns of the glyph's ink, 0 for a blank.
int InkCols(const GlyphScale& s, const StrokeGlyph& g) {
  if (g.count == 0) return 0;
  const int ink_units = g.ink_right - g.ink_left;
  int cols = static_cast<int>(std::lround(ink_units * s.sx + s.pen_px));
  for (std::size_t i = 0; i < kInkFloors.size(); ++i) {
    if (ink_units >= kInkFloors[i].ink_units) cols = std::max(cols, s.floor_cols[i]);
  }
  return cols;
}

}  // namespace

GlyphScale ScaleOf(const TextStyle& style) {
  const FontLook look = LookOf(style.font);
  const double ratio = look.classic_sizes ? kClassicRatio[static_cast<std::size_t>(style.size - 1)]
                                          : static_cast<double>(style.size);
  GlyphScale s;
  s.strokes = look.strokes;
  s.sx = look.x_px_per_unit * ratio;
  s.sy = look.y_px_per_unit * ratio;
  s.top_units = look.strokes->cap_top - look.lead_units;
  const long baseline_px = std::lround((look.strokes->baseline - s.top_units) * s.sy);
  s.height_px = static_cast<int>(baseline_px);
  s.gap_px = std::max(1, static_cast<int>(std::lround(look.gap_units * s.sx)));
  s.pen_px = std::max(1.0, ratio);
  for (std::size_t i = 0; i < kInkFloors.size(); ++i) {
    s.floor_cols[i] = static_cast<int>(std::lround(kInkFloors[i].as_units * s.sx + s.pen_px));
  }
  return s;
}

std::size_t GlyphIndex(unsigned char c) {
  const int index = (c < kFirstGlyphChar || c >= kFirstGlyphChar + kGlyphCount)
                        ? '?' - kFirstGlyphChar
                        : c - kFirstGlyphChar;
  return static_cast<std::size_t>(index);
}

const StrokeGlyph& GlyphOf(const StrokeFont& font, unsigned char c) {
  return font.glyphs[GlyphIndex(c)];
}

int AdvancePx(const GlyphScale& s, const StrokeGlyph& g) {
  if (g.count == 0) return static_cast<int>(std::lround((g.right - g.left) * s.sx));
  return InkCols(s, g) + s.gap_px;
}

BoxSpot SpotOf(const GlyphScale& s, const StrokeGlyph& g, int pen_px, const StrokePoint& p) {
  const int ink_units = g.ink_right - g.ink_left;
  const double across = ink_units == 0 ? 0.0
                                       : (p.x - g.ink_left) * (InkCols(s, g) - 1) /
                                             static_cast<double>(ink_units);
  return BoxSpot{pen_px + across, (p.y - s.top_units) * s.sy};
}

}  // namespace ui
