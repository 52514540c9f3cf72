// Pixels, lines, circles, arcs and bars.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>

#include "ui/raster.h"

namespace ui {

namespace {

std::size_t PixelIndex(int x, int y) {
  return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
}

// Wide enough for 2 * steps * minor with steps and minor up to 2^32.
__extension__ using Wide = __int128;

// The steps k (0..steps) for which start + sign * k lies within lo..hi; false when none do.
bool StepRange(int64_t start, int sign, int64_t steps, int64_t lo, int64_t hi, int64_t& k_lo,
               int64_t& k_hi) {
  if (sign > 0) {
    k_lo = std::max<int64_t>(0, lo - start);
    k_hi = std::min<int64_t>(steps, hi - start);
  } else {
    k_lo = std::max<int64_t>(0, start - hi);
    k_hi = std::min<int64_t>(steps, start - lo);
  }
  return k_lo <= k_hi;
}

// Bresenham's line in closed form: along the major axis every step k moves one pixel, the minor
// axis moves floor((2k * minor + major) / (2 * major)) pixels, which is the error-term walk's
// result. The closed form lets the walk start and stop at the clip edges.
template <typename Visit>
void WalkLine(const ClipRect& c, int64_t major0, int64_t minor0, int64_t major_len,
              int64_t minor_len, int major_sign, int minor_sign, bool x_major, Visit visit) {
  const int64_t major_lo = x_major ? c.x1 : c.y1;
  const int64_t major_hi = x_major ? c.x2 : c.y2;
  const int64_t minor_lo = x_major ? c.y1 : c.x1;
  const int64_t minor_hi = x_major ? c.y2 : c.x2;
  int64_t k_lo = 0;
  int64_t k_hi = 0;
  if (!StepRange(major0, major_sign, major_len, major_lo, major_hi, k_lo, k_hi)) return;
  // minor step of k = floor(num / den) with num = 2k * minor + major; walked as quotient and
  // remainder so that nothing overflows for any int end points.
  const int64_t den = 2 * std::max<int64_t>(major_len, 1);
  const Wide num0 = static_cast<Wide>(2) * k_lo * minor_len + major_len;
  int64_t step = static_cast<int64_t>(num0 / den);
  int64_t rem = static_cast<int64_t>(num0 % den);
  for (int64_t k = k_lo; k <= k_hi; ++k) {
    const int64_t major = major0 + major_sign * k;
    const int64_t minor = minor0 + minor_sign * step;
    const bool before = minor_sign > 0 ? minor < minor_lo : minor > minor_hi;
    const bool past = minor_sign > 0 ? minor > minor_hi : minor < minor_lo;
    if (past) return;  // the minor axis only moves on, so the line never comes back
    if (!before) {
      const int64_t x = x_major ? major : minor;
      const int64_t y = x_major ? minor : major;
      visit(static_cast<int>(x), static_cast<int>(y));
    }
    rem += 2 * minor_len;
    if (rem >= den) {
      rem -= den;
      ++step;
    }
  }
}

// The raster of a midpoint circle, one octant step at a time, as offsets from the centre.
struct Offset {
  int dx = 0;
  int dy = 0;
};

template <typename Visit>
void ForEachCirclePoint(int radius, Visit visit) {
  int x = radius;
  int y = 0;
  int err = 1 - radius;
  while (x >= y) {
    const Offset octant[8] = {{x, y},   {y, x},   {-y, x}, {-x, y},
                              {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (const Offset& o : octant) visit(o);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

// A circle that cannot touch the clip rectangle is not walked at all.
bool CircleMissesClip(const ClipRect& c, int x, int y, int radius) {
  return static_cast<int64_t>(x) + radius < c.x1 || static_cast<int64_t>(x) - radius > c.x2 ||
         static_cast<int64_t>(y) + radius < c.y1 || static_cast<int64_t>(y) - radius > c.y2;
}

void PlotOffset(Canvas& canvas, int x, int y, const Offset& o, uint8_t colour) {
  const int64_t px = static_cast<int64_t>(x) + o.dx;
  const int64_t py = static_cast<int64_t>(y) + o.dy;
  const ClipRect& c = canvas.clip;
  if (px >= c.x1 && px <= c.x2 && py >= c.y1 && py <= c.y2) {
    canvas.pixels[PixelIndex(static_cast<int>(px), static_cast<int>(py))] = colour;
  }
}

// Degrees counter-clockwise from 3 o'clock of an offset (y grows downwards), in [0, 360).
double AngleOf(const Offset& o) {
  double deg = std::atan2(-static_cast<double>(o.dy), static_cast<double>(o.dx)) * 180.0 /
               std::numbers::pi;
  if (deg < 0.0) deg += 360.0;
  return deg;
}

int NormalisedDegrees(int deg) {
  const int m = deg % 360;
  return m < 0 ? m + 360 : m;
}

// How far `angle` lies from `target`, around the circle.
double AngularDistance(double angle, double target) {
  const double d = std::fabs(angle - target);
  return std::min(d, 360.0 - d);
}

// Walks the line from (x1, y1) to (x2, y2), visiting the pixels that lie in `clip` in order.
template <typename Visit>
void Bresenham(const ClipRect& clip, int x1, int y1, int x2, int y2, Visit visit) {
  const int64_t dx = static_cast<int64_t>(x2) - x1;
  const int64_t dy = static_cast<int64_t>(y2) - y1;
  const int sx = dx < 0 ? -1 : 1;
  const int sy = dy < 0 ? -1 : 1;
  const int64_t adx = dx < 0 ? -dx : dx;
  const int64_t ady = dy < 0 ? -dy : dy;
  if (adx >= ady) {
    WalkLine(clip, x1, y1, adx, ady, sx, sy, true, visit);
  } else {
    WalkLine(clip, y1, x1, ady, adx, sy, sx, false, visit);
  }
}

}  // namespace

void RasterPixel(Canvas& canvas, int x, int y, uint8_t colour) {
  if (InClip(canvas, x, y)) canvas.pixels[PixelIndex(x, y)] = colour;
}

void RasterLine(Canvas& canvas, int x1, int y1, int x2, int y2, uint8_t colour) {
  // Level and upright lines, most of what is drawn, as one clipped run.
  if (y1 == y2 || x1 == x2) {
    RasterBar(canvas, x1, y1, x2, y2, colour);
    return;
  }
  Bresenham(canvas.clip, x1, y1, x2, y2,
            [&canvas, colour](int x, int y) { canvas.pixels[PixelIndex(x, y)] = colour; });
}

void LinePixels(int x1, int y1, int x2, int y2, std::vector<PixelPoint>& out) {
  const ClipRect anywhere{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                          std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
  Bresenham(anywhere, x1, y1, x2, y2, [&out](int x, int y) { out.push_back(PixelPoint{x, y}); });
}

void RasterCircle(Canvas& canvas, int x, int y, int radius, uint8_t colour) {
  if (radius < 0 || CircleMissesClip(canvas.clip, x, y, radius)) return;
  ForEachCirclePoint(radius, [&](const Offset& o) { PlotOffset(canvas, x, y, o, colour); });
}

void RasterArc(Canvas& canvas, int x, int y, int start_deg, int end_deg, int radius,
               uint8_t colour) {
  if (radius < 0 || CircleMissesClip(canvas.clip, x, y, radius)) return;
  if (static_cast<int64_t>(end_deg) - start_deg >= 360) {
    RasterCircle(canvas, x, y, radius, colour);
    return;
  }
  const double start = NormalisedDegrees(start_deg);
  double end = NormalisedDegrees(end_deg);
  if (end < start) end += 360.0;

  // The raster pixels nearest to the two end angles belong to the arc even when rounding put
  // them a fraction of a degree outside it.
  Offset nearest_start{radius, 0};
  Offset nearest_end{radius, 0};
  ForEachCirclePoint(radius, [&](const Offset& o) {
    const double a = AngleOf(o);
    if (AngularDistance(a, start) < AngularDistance(AngleOf(nearest_start), start)) {
      nearest_start = o;
    }
    if (AngularDistance(a, end) < AngularDistance(AngleOf(nearest_end), end)) nearest_end = o;
  });
  ForEachCirclePoint(radius, [&](const Offset& o) {
    const double a = AngleOf(o);
    const bool inside = (a >= start && a <= end) || (a + 360.0 >= start && a + 360.0 <= end);
    if (inside) PlotOffset(canvas, x, y, o, colour);
  });
  PlotOffset(canvas, x, y, nearest_start, colour);
  PlotOffset(canvas, x, y, nearest_end, colour);
}

void RasterBar(Canvas& canvas, int x1, int y1, int x2, int y2, uint8_t colour) {
  const ClipRect& c = canvas.clip;
  const int left = std::max(std::min(x1, x2), c.x1);
  const int right = std::min(std::max(x1, x2), c.x2);
  const int top = std::max(std::min(y1, y2), c.y1);
  const int bottom = std::min(std::max(y1, y2), c.y2);
  if (left > right || top > bottom) return;
  uint8_t* row = &canvas.pixels[PixelIndex(left, top)];
  const int width = right - left + 1;
  if (width <= 8) {
    // Upright lines and narrow bars: a call a row would cost more than the pixels.
    for (int y = top; y <= bottom; ++y, row += kScreenWidth) {
      for (int x = 0; x < width; ++x) row[x] = colour;
    }
    return;
  }
  for (int y = top; y <= bottom; ++y, row += kScreenWidth)
    std::memset(row, colour, static_cast<std::size_t>(width));
}

}  // namespace ui
