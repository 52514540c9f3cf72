// Drawing the stroked text: each glyph's strokes as 1-pixel lines, fitted to small sizes.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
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
void ThinCorners(std::vector<PixelPoint>& path, const GlyphMiddle& middle,
                 std::vector<PixelPoint>& unique) {
  // Joined lines repeat their shared end point; drop the repeats first.
  unique.clear();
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

// Working room for making glyphs, kept from glyph to glyph: a glyph is made without allocating.
struct GlyphScratch {
  std::vector<BoxSpot> spots;       // one stroke's unrounded spots
  std::vector<PixelPoint> corners;  // every stroke's rounded corners, one after another
  std::vector<std::size_t> ends;    // where each stroke's corners end
  std::vector<PixelPoint> path;     // one stroke's pixels
  std::vector<PixelPoint> unique;   // for ThinCorners
};

// One stroke's pixels: the lines between its points, joined, corners thinned.
void StrokePixels(const PixelPoint* corners, std::size_t count, const GlyphMiddle& middle,
                  GlyphScratch& w, std::vector<PixelPoint>& out) {
  std::vector<PixelPoint>& path = w.path;
  path.clear();
  if (count == 1) path.push_back(corners[0]);
  for (std::size_t i = 1; i < count; ++i) {
    LinePixels(corners[i - 1].x, corners[i - 1].y, corners[i].x, corners[i].y, path);
  }
  ThinCorners(path, middle, w.unique);
  out.insert(out.end(), path.begin(), path.end());
}

// A glyph's pixels in box coordinates (x along the text from the glyph's pen position, y down
// from the box's top). Placing them is a shift, or a turn for vertical text: rounding, the
// lines and the thinned corners all come out the same wherever the glyph stands.
std::vector<PixelPoint> GlyphPixels(const GlyphScale& s, const StrokeGlyph& g) {
  static GlyphScratch w;
  w.corners.clear();
  w.ends.clear();
  PixelPoint low{INT_MAX, INT_MAX};
  PixelPoint high{INT_MIN, INT_MIN};
  const auto add = [&](const BoxPoint& b) {
    w.corners.push_back(PixelPoint{b.u, b.v});
    low = PixelPoint{std::min(low.x, b.u), std::min(low.y, b.v)};
    high = PixelPoint{std::max(high.x, b.u), std::max(high.y, b.v)};
  };
  // The strokes are runs of points, each begun with the pen up.
  const auto end_stroke = [&] {
    if (w.spots.empty()) return;
    if (IsDot(w.spots)) {
      add(Round(MiddleOf(w.spots)));
    } else {
      for (const BoxSpot& spot : w.spots) add(Round(spot));
    }
    w.ends.push_back(w.corners.size());
    w.spots.clear();
  };
  w.spots.clear();
  for (std::size_t i = 0; i < g.count; ++i) {
    const StrokePoint& p = s.strokes->points[g.first + i];
    if (!p.pen_down) end_stroke();
    w.spots.push_back(SpotOf(s, g, 0, p));
  }
  end_stroke();
  const GlyphMiddle middle{low.x + high.x, low.y + high.y};
  std::vector<PixelPoint> pixels;
  std::size_t begin = 0;
  for (const std::size_t end : w.ends) {
    StrokePixels(w.corners.data() + begin, end - begin, middle, w, pixels);
    begin = end;
  }
  return pixels;
}

// Every redraw writes the same few hundred texts: each font and size's scale and advances are
// worked out once, and each glyph's pixels the first time it is drawn.
struct SizedFont {
  bool ready = false;
  GlyphScale scale;
  std::array<int, 256> advance_px{};
  std::array<bool, 256> drawn{};
  std::array<std::vector<PixelPoint>, 256> pixels;
  std::array<std::array<int, 4>, 256> bounds{};  // the pixels' left, top, right, bottom
};

SizedFont& FontOf(const TextStyle& style) {
  constexpr std::size_t kSizes = 10;
  static std::array<SizedFont, (kGothicFont + 1) * kSizes> fonts;
  SizedFont& f = fonts[static_cast<std::size_t>(style.font) * kSizes +
                       static_cast<std::size_t>(style.size - 1)];
  if (!f.ready) {
    f.scale = ScaleOf(style);
    for (std::size_t c = 0; c < f.advance_px.size(); ++c) {
      f.advance_px[c] =
          AdvancePx(f.scale, GlyphOf(*f.scale.strokes, static_cast<unsigned char>(c)));
    }
    f.ready = true;
  }
  return f;
}

const std::vector<PixelPoint>& GlyphPixelsOf(SizedFont& f, unsigned char c) {
  if (!f.drawn[c]) {
    f.pixels[c] = GlyphPixels(f.scale, GlyphOf(*f.scale.strokes, c));
    std::array<int, 4> b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const PixelPoint& p : f.pixels[c])
      b = {std::min(b[0], p.x), std::min(b[1], p.y), std::max(b[2], p.x), std::max(b[3], p.y)};
    f.bounds[c] = f.pixels[c].empty() ? std::array<int, 4>{0, 0, 0, 0} : b;
    f.drawn[c] = true;
  }
  return f.pixels[c];
}

int WidthPx(const SizedFont& f, std::string_view text) {
  int width = 0;
  for (const char c : text) width += f.advance_px[static_cast<unsigned char>(c)];
  return width;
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
  return WidthPx(FontOf(style), text);
}

int TextHeightPx(const TextStyle& style) { return FontOf(style).scale.height_px; }

void DrawText(Canvas& canvas, const TextStyle& style, int x, int y, std::string_view text,
              uint8_t colour) {
  SizedFont& f = FontOf(style);
  const GlyphScale& s = f.scale;
  const int width_px = WidthPx(f, text);
  // Text that cannot reach the screen is not walked, which also keeps far-off places from
  // overflowing the pixel arithmetic.
  const int64_t reach = static_cast<int64_t>(width_px) + 4 * s.height_px + kScreenWidth;
  if (x < -reach || x > reach || y < -reach || y > reach) return;
  const Placement where{x, y, style.direction == kVertDir, width_px};
  const ClipRect& clip = canvas.clip;
  int pen_px = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const std::vector<PixelPoint>& pixels = GlyphPixelsOf(f, byte);
    // A level glyph that lies inside the clip needs no check a pixel.
    const std::array<int, 4>& b = f.bounds[byte];
    const int left = x + pen_px;
    if (!where.vertical && left + b[0] >= clip.x1 && left + b[2] <= clip.x2 &&
        y + b[1] >= clip.y1 && y + b[3] <= clip.y2) {
      uint8_t* origin = canvas.pixels.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidth + x +
                        pen_px;
      for (const PixelPoint& p : pixels)
        origin[static_cast<std::ptrdiff_t>(p.y) * kScreenWidth + p.x] = colour;
    } else {
      for (const PixelPoint& p : pixels) {
        const PixelPoint at = where.ToScreen(BoxPoint{p.x + pen_px, p.y});
        RasterPixel(canvas, at.x, at.y, colour);
      }
    }
    pen_px += f.advance_px[byte];
  }
}

}  // namespace ui
