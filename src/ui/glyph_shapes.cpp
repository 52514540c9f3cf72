// A glyph's pixels from its strokes: the lines between its points, rounded and thinned so that
// small sizes stay legible.
#include "ui/glyph_shapes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace ui {

namespace {

// The box's top row stays blank even for the few glyphs that reach above the capitals
// ($, brackets): callers put text one row above a value box's inside.
BoxPoint Round(const BoxSpot& spot) {
  return BoxPoint{static_cast<int>(std::lround(spot.u)),
                  static_cast<int>(std::max(1L, std::lround(spot.v)))};
}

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

}  // namespace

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

}  // namespace ui
