// Painting helpers for the title picture generator.
#include "paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "scene.h"
#include "ui/graphics.h"

namespace title {
namespace {

// Paints the picture's pixels through the graphics layer. The two fills visit pixel centres row by
// row, ask a shader for each colour and pass it to Paint, which skips kNoInk and anything beyond
// the picture. DrawLine and ThickText use the layer's own drawing calls instead and leave its
// current colour changed. Placement turns local shapes into screen points before they are drawn,
// and Dice gives repeatable variation.
void Paint(int x, int y, int colour) {
  if (colour == kNoInk || x < 0 || y < 0 || x >= kPictureWidth || y >= kPictureHeight) return;
  ui::PutPixel(x, y, colour);
}

}  // namespace

// The pattern repeats every 4 pixels both ways. Adding 0.5 keeps thresholds between 1/32 and
// 31/32, so a fraction of 0 never picks the lighter colour.
double DitherThreshold(int x, int y) {
  static constexpr std::array<int, 16> kBayer = {0, 8,  2, 10, 12, 4, 14, 6,
                                                 3, 11, 1, 9,  15, 7, 13, 5};
  return (kBayer[static_cast<std::size_t>((y & 3) * 4 + (x & 3))] + 0.5) / 16.0;
}

// The ramp must hold at least one colour. With four colours, level 0.5 gives at = 1.5: half of
// each 4x4 block takes ramp[2], the rest ramp[1].
uint8_t RampColour(const std::vector<uint8_t>& ramp, double level, int x, int y) {
  const double span = static_cast<double>(ramp.size() - 1);
  const double at = std::clamp(level, 0.0, 1.0) * span;
  const std::size_t low = std::min(static_cast<std::size_t>(at), ramp.size() - 1);
  const double fraction = at - static_cast<double>(low);
  if (low + 1 < ramp.size() && fraction > DitherThreshold(x, y)) return ramp[low + 1];
  return ramp[low];
}

Shader Solid(uint8_t colour) {
  return [colour](int, int) { return static_cast<int>(colour); };
}

void FillPolygon(const std::vector<Pt>& points, const Shader& shader) {
  if (points.size() < 3) return;
  double top = points[0].y;
  double bottom = points[0].y;
  for (const Pt& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // Rows count by their centres: a top of 2.2 starts at row 2, whose centre is 2.5, and a top of
  // 2.6 at row 3.
  const int y_first = std::max(0, static_cast<int>(std::ceil(top - 0.5)));
  const int y_last = std::min(kPictureHeight - 1, static_cast<int>(std::floor(bottom - 0.5)));
  std::vector<double> crossings;
  for (int y = y_first; y <= y_last; ++y) {
    const double yc = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Pt& a = points[i];
      const Pt& b = points[(i + 1) % points.size()];
      // Using <= on both ends counts a corner lying exactly on the row once per passing edge,
      // which keeps the crossings in pairs. It also skips level edges, whose division would be by
      // zero.
      if ((a.y <= yc) == (b.y <= yc)) continue;
      crossings.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Crossings at 3.2 and 6.7 fill pixels 3 to 6, the ones with centres between them.
      const int x_first = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5)));
      const int x_last =
          std::min(kPictureWidth - 1, static_cast<int>(std::floor(crossings[i + 1] - 0.5)));
      for (int x = x_first; x <= x_last; ++x) Paint(x, y, shader(x, y));
    }
  }
}

void FillEllipse(double cx, double cy, double rx, double ry, const Shader& shader) {
  const int y_first = std::max(0, static_cast<int>(std::floor(cy - ry)));
  const int y_last = std::min(kPictureHeight - 1, static_cast<int>(std::ceil(cy + ry)));
  for (int y = y_first; y <= y_last; ++y) {
    const double dy = (y + 0.5 - cy) / ry;
    // The row range is rounded outwards, so rows whose centres miss the ellipse must be skipped
    // before the square root.
    if (dy * dy > 1) continue;
    const double half = rx * std::sqrt(1 - dy * dy);
    const int x_first = std::max(0, static_cast<int>(std::ceil(cx - half - 0.5)));
    const int x_last = std::min(kPictureWidth - 1, static_cast<int>(std::floor(cx + half - 0.5)));
    for (int x = x_first; x <= x_last; ++x) Paint(x, y, shader(x, y));
  }
}

void DrawLine(Pt a, Pt b, uint8_t colour) {
  ui::SetColor(colour);
  ui::Line(static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
           static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y)));
}

// At 90 degrees and scale 1, local (1, 0) lands one pixel above the origin.
Pt Placement::Apply(Pt local) const {
  const double a = angle_deg * std::numbers::pi / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  // Screen y grows downwards, so a counter-clockwise turn subtracts the sine.
  return {origin.x + scale * (local.x * c + local.y * s),
          origin.y + scale * (-local.x * s + local.y * c)};
}

std::vector<Pt> Placement::Apply(std::initializer_list<Pt> local) const {
  std::vector<Pt> out;
  for (const Pt& p : local) out.push_back(Apply(p));
  return out;
}

std::vector<Pt> Placement::Apply(const std::vector<Pt>& local) const {
  std::vector<Pt> out;
  for (const Pt& p : local) out.push_back(Apply(p));
  return out;
}

void ThickText(int x, int y, std::string_view text, int font, int size, uint8_t colour,
               std::initializer_list<Pt> offsets) {
  ui::SetColor(colour);
  ui::SetTextStyle(font, ui::kHorizDir, size);
  for (const Pt& d : offsets) {
    // Offsets are cut towards zero, so fractions of a pixel have no effect.
    ui::OutTextXY(x + static_cast<int>(d.x), y + static_cast<int>(d.y), text);
  }
}

// The seed must not be 0: shifts and exclusive-ors keep a zero state at zero.
uint32_t Dice::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Keeping the top 24 bits and dividing by 2^24 makes the largest result just under 1.
double Dice::Unit() { return (Next() >> 8) / 16777216.0; }

// Needs high >= low; for 3 to 6 the remainder is 0 to 3.
int Dice::Between(int low, int high) {
  return low + static_cast<int>(Next() % static_cast<uint32_t>(high - low + 1));
}

}  // namespace title
