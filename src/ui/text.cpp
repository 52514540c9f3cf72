// Drawing the stroked text: each glyph's strokes as 1-pixel lines, fitted to small sizes.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "ui/text.h"
#include "ui/text_glyphs.h"

namespace ui {

namespace {

struct BoxPoint {
  int u = 0;
  int v = 0;
};

// The box's top row stays blank even for the few glyphs that reach above the capitals
// ($, brackets): callers put text one row above a value box's inside.
BoxPoint Round(const BoxSpot& spot) {
  return BoxPoint{static_cast<int>(std::lround(spot.u)),
                  static_cast<int>(std::max(1L, std::lround(spot.v)))};
}

// Box coordinates to the screen for the style's direction.
struct Placement {
  int x = 0;
  int y = 0;
  bool vertical = false;
  int width_px = 0;

  PixelPoint ToScreen(const BoxPoint& b) const {
    if (vertical) return PixelPoint{x + b.v, y + width_px - 1 - b.u};
    return PixelPoint{x + b.u, y + b.v};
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

// A stroke whose points all lie within one pixel of each other is a dot (the i's, the
// period's, the colon's): one pixel at its middle, so that small dots neither grow into
// bars nor merge with their neighbours.
bool IsDot(const std::vector<BoxSpot>& spots) {
  double u_lo = spots.front().u;
  double u_hi = u_lo;
  double v_lo = spots.front().v;
  double v_hi = v_lo;
  for (const BoxSpot& b : spots) {
    u_lo = std::min(u_lo, b.u);
    u_hi = std::max(u_hi, b.u);
    v_lo = std::min(v_lo, b.v);
    v_hi = std::max(v_hi, b.v);
  }
  return u_hi - u_lo < 1.0 && v_hi - v_lo < 1.0;
}

BoxSpot MiddleOf(const std::vector<BoxSpot>& spots) {
  BoxSpot sum;
  for (const BoxSpot& b : spots) {
    sum.u += b.u;
    sum.v += b.v;
  }
  const double n = static_cast<double>(spots.size());
  return BoxSpot{sum.u / n, sum.v / n};
}

// The glyph's strokes as runs of unrounded box spots.
std::vector<std::vector<BoxSpot>> StrokesOf(const GlyphScale& s, const StrokeGlyph& g, int pen_px) {
  std::vector<std::vector<BoxSpot>> strokes;
  for (std::size_t i = 0; i < g.count; ++i) {
    const StrokePoint& p = s.strokes->points[g.first + i];
    if (!p.pen_down || strokes.empty()) strokes.emplace_back();
    strokes.back().push_back(SpotOf(s, g, pen_px, p));
  }
  return strokes;
}

// One stroke's pixels: the lines between its points, joined, corners thinned.
void StrokePixels(const std::vector<PixelPoint>& corners, const GlyphMiddle& middle,
                  std::vector<PixelPoint>& out) {
  std::vector<PixelPoint> path;
  if (corners.size() == 1) path.push_back(corners.front());
  for (std::size_t i = 1; i < corners.size(); ++i) {
    LinePixels(corners[i - 1].x, corners[i - 1].y, corners[i].x, corners[i].y, path);
  }
  ThinCorners(path, middle);
  out.insert(out.end(), path.begin(), path.end());
}

// A glyph's pixels in box coordinates (x along the text from the glyph's pen position, y down
// from the box's top). Placing them is a shift, or a turn for vertical text: rounding, the
// lines and the thinned corners all come out the same wherever the glyph stands.
std::vector<PixelPoint> GlyphPixels(const GlyphScale& s, const StrokeGlyph& g) {
  std::vector<std::vector<PixelPoint>> placed;
  PixelPoint low{INT_MAX, INT_MAX};
  PixelPoint high{INT_MIN, INT_MIN};
  for (const std::vector<BoxSpot>& stroke : StrokesOf(s, g, 0)) {
    std::vector<PixelPoint>& corners = placed.emplace_back();
    const auto add = [&corners](const BoxPoint& b) { corners.push_back(PixelPoint{b.u, b.v}); };
    if (IsDot(stroke)) {
      add(Round(MiddleOf(stroke)));
    } else {
      for (const BoxSpot& spot : stroke) add(Round(spot));
    }
    for (const PixelPoint& c : corners) {
      low = PixelPoint{std::min(low.x, c.x), std::min(low.y, c.y)};
      high = PixelPoint{std::max(high.x, c.x), std::max(high.y, c.y)};
    }
  }
  const GlyphMiddle middle{low.x + high.x, low.y + high.y};
  std::vector<PixelPoint> pixels;
  for (const std::vector<PixelPoint>& corners : placed) StrokePixels(corners, middle, pixels);
  return pixels;
}

// Every redraw writes the same few hundred texts: each glyph's pixels are worked out once per
// font and size.
const std::vector<PixelPoint>& CachedGlyph(const TextStyle& style, const GlyphScale& s,
                                           unsigned char c) {
  static std::unordered_map<uint32_t, std::vector<PixelPoint>> cache;
  const uint32_t key = (static_cast<uint32_t>(style.font) * 16u + static_cast<uint32_t>(style.size)) * 256u + c;
  auto found = cache.find(key);
  if (found == cache.end()) found = cache.emplace(key, GlyphPixels(s, GlyphOf(*s.strokes, c))).first;
  return found->second;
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
  const GlyphScale s = ScaleOf(style);
  int width = 0;
  for (const char c : text) width += AdvancePx(s, GlyphOf(*s.strokes, static_cast<unsigned char>(c)));
  return width;
}

int TextHeightPx(const TextStyle& style) { return ScaleOf(style).height_px; }

void DrawText(Canvas& canvas, const TextStyle& style, int x, int y, std::string_view text,
              uint8_t colour) {
  const GlyphScale s = ScaleOf(style);
  const int width_px = TextWidthPx(style, text);
  // Text that cannot reach the screen is not walked, which also keeps far-off places from
  // overflowing the pixel arithmetic.
  const int64_t reach = static_cast<int64_t>(width_px) + 4 * s.height_px + kScreenWidth;
  if (x < -reach || x > reach || y < -reach || y > reach) return;
  const Placement where{x, y, style.direction == kVertDir, width_px};
  int pen_px = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    for (const PixelPoint& p : CachedGlyph(style, s, byte)) {
      const PixelPoint at = where.ToScreen(BoxPoint{p.x + pen_px, p.y});
      RasterPixel(canvas, at.x, at.y, colour);
    }
    pen_px += AdvancePx(s, GlyphOf(*s.strokes, byte));
  }
}

}  // namespace ui
