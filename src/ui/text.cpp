// The stroked fonts at their sizes: glyph advances, the text box, and the strokes as lines.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ui/font.h"
#include "ui/text.h"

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

constexpr double kSmallX = 0.2;
constexpr double kSmallY = 1.0 / 3.0;
constexpr double kTriplexX = 1.0;
constexpr double kTriplexY = 8.0 / 7.0;
constexpr double kLeadUnits = 3.0;
constexpr double kSmallGapUnits = 5.0;
constexpr double kTriplexGapUnits = 4.0;
// Real letters get at least the columns of a 15-unit glyph, wide ones (M, O, W, w) those of a
// 20-unit glyph, so that their strokes do not run together.
constexpr int kLetterInkUnits = 10;
constexpr double kLetterMinUnits = 15.0;
constexpr int kWideInkUnits = 16;
constexpr double kWideMinUnits = 20.0;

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
constexpr std::array<double, 10> kClassicRatio = {3.0 / 5.0, 2.0 / 3.0, 3.0 / 4.0, 1.0,
                                                  4.0 / 3.0, 5.0 / 3.0, 2.0,       5.0 / 2.0,
                                                  3.0,       4.0};

struct Scale {
  const StrokeFont* strokes = nullptr;
  double sx = 0.0;
  double sy = 0.0;
  double top_units = 0.0;  // the Hershey y at the box's top row
  int height_px = 0;
  int gap_px = 0;
  int letter_min_cols = 0;
  int wide_min_cols = 0;
};

Scale ScaleOf(const TextStyle& style) {
  const FontLook look = LookOf(style.font);
  const double ratio = look.classic_sizes ? kClassicRatio[static_cast<std::size_t>(style.size - 1)]
                                          : static_cast<double>(style.size);
  Scale s;
  s.strokes = look.strokes;
  s.sx = look.x_px_per_unit * ratio;
  s.sy = look.y_px_per_unit * ratio;
  s.top_units = look.strokes->cap_top - look.lead_units;
  const long baseline_px = std::lround((look.strokes->baseline - s.top_units) * s.sy);
  s.height_px = static_cast<int>(baseline_px);
  s.gap_px = std::max(1, static_cast<int>(std::lround(look.gap_units * s.sx)));
  s.letter_min_cols = static_cast<int>(std::lround(kLetterMinUnits * s.sx)) + 1;
  s.wide_min_cols = static_cast<int>(std::lround(kWideMinUnits * s.sx)) + 1;
  return s;
}

const StrokeGlyph& GlyphOf(const StrokeFont& font, unsigned char c) {
  const int index = (c < kFirstGlyphChar || c >= kFirstGlyphChar + kGlyphCount)
                        ? '?' - kFirstGlyphChar
                        : c - kFirstGlyphChar;
  return font.glyphs[static_cast<std::size_t>(index)];
}

// Columns of the glyph's ink, 0 for a blank.
int InkCols(const Scale& s, const StrokeGlyph& g) {
  if (g.count == 0) return 0;
  const int ink_units = g.ink_right - g.ink_left;
  int cols = static_cast<int>(std::lround(ink_units * s.sx)) + 1;
  if (ink_units >= kLetterInkUnits) cols = std::max(cols, s.letter_min_cols);
  if (ink_units >= kWideInkUnits) cols = std::max(cols, s.wide_min_cols);
  return cols;
}

int AdvancePx(const Scale& s, const StrokeGlyph& g) {
  if (g.count == 0) return static_cast<int>(std::lround((g.right - g.left) * s.sx));
  return InkCols(s, g) + s.gap_px;
}

// Where a glyph point lands, as (u along the text, v down from the box's top).
struct BoxPoint {
  int u = 0;
  int v = 0;
};

BoxPoint Place(const Scale& s, const StrokeGlyph& g, int pen_px, const StrokePoint& p) {
  const int ink_units = g.ink_right - g.ink_left;
  const double across =
      ink_units == 0 ? 0.0 : (p.x - g.ink_left) * (InkCols(s, g) - 1) / static_cast<double>(ink_units);
  return BoxPoint{pen_px + static_cast<int>(std::lround(across)),
                  static_cast<int>(std::lround((p.y - s.top_units) * s.sy))};
}

// Box coordinates to the screen for the style's direction.
struct Placement {
  int x = 0;
  int y = 0;
  bool vertical = false;
  int width_px = 0;

  void ToScreen(const BoxPoint& b, int& sx, int& sy) const {
    if (vertical) {
      sx = x + b.v;
      sy = y + width_px - 1 - b.u;
    } else {
      sx = x + b.u;
      sy = y + b.v;
    }
  }
};

// The middle of a glyph's placed points, in doubled pixels (so that it stays whole).
struct GlyphMiddle {
  int x2 = 0;
  int y2 = 0;
};

// Joined lines often turn through an L-shaped corner: one step across and one step down where
// a single diagonal step would do. At a few pixels high the inner pixels of such corners fill
// the counters of o, a and e, so an L's pixel is dropped when it lies nearer the glyph's middle
// than the corner's other pixel would; outer ones stay and keep round letters round.
void ThinCorners(std::vector<PixelPoint>& path, const GlyphMiddle& middle) {
  // Joined lines repeat their shared end point; drop the repeats first.
  std::vector<PixelPoint> unique;
  unique.reserve(path.size());
  for (const PixelPoint& p : path) {
    if (unique.empty() || unique.back().x != p.x || unique.back().y != p.y) unique.push_back(p);
  }
  const auto distance2 = [&middle](int x, int y) {
    const int dx = 2 * x - middle.x2;
    const int dy = 2 * y - middle.y2;
    return dx * dx + dy * dy;
  };
  path.clear();
  for (std::size_t i = 0; i < unique.size(); ++i) {
    const PixelPoint& p = unique[i];
    if (!path.empty() && i + 1 < unique.size()) {
      const PixelPoint& before = path.back();
      const PixelPoint& after = unique[i + 1];
      if (std::abs(before.x - after.x) == 1 && std::abs(before.y - after.y) == 1) {
        const int other_x = before.x + after.x - p.x;
        const int other_y = before.y + after.y - p.y;
        if (distance2(p.x, p.y) < distance2(other_x, other_y)) continue;
      }
    }
    path.push_back(p);
  }
}

struct PlacedPoint {
  PixelPoint at;
  bool pen_down = false;
};

// One stroke's pixels: the lines between its points, joined, corners thinned.
void DrawStroke(Canvas& canvas, const std::vector<PixelPoint>& corners, const GlyphMiddle& middle,
                uint8_t colour) {
  std::vector<PixelPoint> path;
  if (corners.size() == 1) path.push_back(corners.front());
  for (std::size_t i = 1; i < corners.size(); ++i) {
    LinePixels(corners[i - 1].x, corners[i - 1].y, corners[i].x, corners[i].y, path);
  }
  ThinCorners(path, middle);
  for (const PixelPoint& p : path) RasterPixel(canvas, p.x, p.y, colour);
}

void DrawGlyph(Canvas& canvas, const Scale& s, const StrokeGlyph& g, int pen_px,
               const Placement& where, uint8_t colour) {
  if (g.count == 0) return;
  std::vector<PlacedPoint> placed;
  placed.reserve(g.count);
  PixelPoint low{};
  PixelPoint high{};
  for (std::size_t i = 0; i < g.count; ++i) {
    const StrokePoint& p = s.strokes->points[g.first + i];
    PlacedPoint q;
    where.ToScreen(Place(s, g, pen_px, p), q.at.x, q.at.y);
    q.pen_down = p.pen_down;
    low = i == 0 ? q.at : PixelPoint{std::min(low.x, q.at.x), std::min(low.y, q.at.y)};
    high = i == 0 ? q.at : PixelPoint{std::max(high.x, q.at.x), std::max(high.y, q.at.y)};
    placed.push_back(q);
  }
  const GlyphMiddle middle{low.x + high.x, low.y + high.y};
  std::vector<PixelPoint> corners;
  for (const PlacedPoint& q : placed) {
    if (!q.pen_down && !corners.empty()) {
      DrawStroke(canvas, corners, middle, colour);
      corners.clear();
    }
    corners.push_back(q.at);
  }
  DrawStroke(canvas, corners, middle, colour);
}

}  // namespace

TextStyle NormalisedStyle(int font, int direction, int size) {
  TextStyle style;
  style.font = (font >= kDefaultFont && font <= kGothicFont) ? font : kDefaultFont;
  style.direction = direction == kVertDir ? kVertDir : kHorizDir;
  style.size = size < 1 ? 1 : (size > 10 ? 10 : size);
  return style;
}

int TextWidthPx(const TextStyle& style, std::string_view text) {
  const Scale s = ScaleOf(style);
  int width = 0;
  for (const char c : text) width += AdvancePx(s, GlyphOf(*s.strokes, static_cast<unsigned char>(c)));
  return width;
}

int TextHeightPx(const TextStyle& style) { return ScaleOf(style).height_px; }

void DrawText(Canvas& canvas, const TextStyle& style, int x, int y, std::string_view text,
              uint8_t colour) {
  const Scale s = ScaleOf(style);
  const Placement where{x, y, style.direction == kVertDir, TextWidthPx(style, text)};
  int pen_px = 0;
  for (const char c : text) {
    const StrokeGlyph& g = GlyphOf(*s.strokes, static_cast<unsigned char>(c));
    DrawGlyph(canvas, s, g, pen_px, where, colour);
    pen_px += AdvancePx(s, g);
  }
}

}  // namespace ui
