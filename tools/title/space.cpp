// Space behind the title scene: nebula, stars and planets.
#include <algorithm>
#include <cmath>

#include "parts.h"
#include "scene.h"
#include "ui/graphics.h"

namespace title {
namespace {

using namespace Ink;

struct Box {
  int x1, y1, x2, y2;
  bool Contains(int x, int y, int margin) const {
    return x >= x1 - margin && x <= x2 + margin && y >= y1 - margin && y <= y2 + margin;
  }
};

// Places kept free of stars: the fly-by craft, where it ends, and the version line.
constexpr Box kQuiet[] = {
    {kFlyByX1, kFlyByY1, kFlyByX2, kFlyByY2},
    {555, 14, 595, 42},
    {490, 16, 575, 36},
};

bool Quiet(int x, int y) {
  return std::any_of(std::begin(kQuiet), std::end(kQuiet),
                     [x, y](const Box& b) { return b.Contains(x, y, 3); });
}

// Smooth noise in 0..1 from a lattice of hashed values.
double LatticeValue(int i, int j) {
  uint32_t h = static_cast<uint32_t>(i) * 374761393u + static_cast<uint32_t>(j) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double SmoothNoise(double x, double y) {
  const int i = static_cast<int>(std::floor(x));
  const int j = static_cast<int>(std::floor(y));
  const double fx = x - i;
  const double fy = y - j;
  const double sx = fx * fx * (3 - 2 * fx);
  const double sy = fy * fy * (3 - 2 * fy);
  const double top = LatticeValue(i, j) + (LatticeValue(i + 1, j) - LatticeValue(i, j)) * sx;
  const double bottom = LatticeValue(i, j + 1) +
                        (LatticeValue(i + 1, j + 1) - LatticeValue(i, j + 1)) * sx;
  return top + (bottom - top) * sy;
}

double Clouds(double x, double y) {
  return 0.55 * SmoothNoise(x / 90, y / 70) + 0.3 * SmoothNoise(x / 37 + 11, y / 29 + 5) +
         0.15 * SmoothNoise(x / 13 + 3, y / 11 + 17);
}

// The lit part of a sphere: 0 on the dark side, 1 facing the light (from the upper left).
double SphereLight(double dx, double dy) {
  const double dz = std::sqrt(std::max(0.0, 1 - dx * dx - dy * dy));
  return std::max(0.0, dx * -0.68 + dy * -0.45 + dz * 0.58);
}

}  // namespace

void DrawNebula() {
  // A band of gas from behind the capital ship down to the giant, densest in its middle; the
  // lettering at the upper right stays on black.
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const double across = (y * 0.9 - x * 0.5 - 120) / 95.0;
      const double density = Clouds(x, y) * std::exp(-across * across) * 1.25 - 0.42;
      if (density <= 0) continue;
      const double t = DitherThreshold(x, y);
      if (density > 0.22 && t < (density - 0.22) * 1.6) {
        ui::PutPixel(x, y, kPurple);
      } else if (t < density * 1.1) {
        ui::PutPixel(x, y, kNavy);
      }
    }
  }
}

void DrawStars() {
  Dice dice(20240611);
  for (int i = 0; i < 560; ++i) {
    const int x = dice.Between(0, kPictureWidth - 1);
    const int y = dice.Between(0, kPictureHeight - 1);
    const double kind = dice.Unit();
    if (Quiet(x, y)) continue;
    const uint8_t colour = kind < 0.62   ? kGrey
                           : kind < 0.86 ? kWhite
                           : kind < 0.93 ? kCyan
                                         : kYellow;
    ui::PutPixel(x, y, colour);
  }
  // A few bright stars with rays.
  for (int i = 0; i < 10; ++i) {
    const int x = dice.Between(10, kPictureWidth - 10);
    const int y = dice.Between(10, kPictureHeight - 10);
    const int arm = dice.Between(2, 4);
    if (Quiet(x, y)) continue;
    ui::SetColor(kGrey);
    ui::Line(x - arm, y, x + arm, y);
    ui::Line(x, y - arm, x, y + arm);
    ui::SetColor(kWhite);
    ui::Line(x - 1, y, x + 1, y);
    ui::Line(x, y - 1, x, y + 1);
  }
}

void DrawGiantPlanet() {
  const double cx = 548, cy = 545, r = 215;
  const std::vector<uint8_t> ramp = {kBlack, kNavy, kBlue, kTeal, kCyan, kWhite};
  FillEllipse(cx, cy, r, r, [&](int x, int y) {
    const double dx = (x + 0.5 - cx) / r;
    const double dy = (y + 0.5 - cy) / r;
    // Bands run slightly tilted across the disc; storms stir their edges.
    const double lat = dy * 0.97 + dx * 0.22 + 0.015 * SmoothNoise(x / 11.0, y / 4.0);
    const double band = std::sin(lat * 21.0) + 0.35 * std::sin(lat * 53.0 + 1.3);
    const double light = SphereLight(dx, dy);
    // A thin bright rim of atmosphere on the lit limb.
    const double rim = std::max(0.0, (std::hypot(dx, dy) - 0.975) / 0.025) * light;
    const double level = std::min(0.62, light * 0.62 + band * 0.07) + rim * 0.3;
    return static_cast<int>(RampColour(ramp, level, x, y));
  });
}

void DrawRingedPlanet() {
  const double cx = 452, cy = 292, r = 16;
  const double tilt = -0.33;  // radians; the ring's near side dips to the right
  auto ring = [&](bool near_half) {
    return [&, near_half](int x, int y) {
      const double dx = x + 0.5 - cx;
      const double dy = y + 0.5 - cy;
      const double u = dx * std::cos(tilt) - dy * std::sin(tilt);
      const double v = dx * std::sin(tilt) + dy * std::cos(tilt);
      const double d = std::hypot(u / 34.0, v / 7.0);
      if (d < 0.72 || d > 1.0 || (v > 0) != near_half) return kNoInk;
      return static_cast<int>(RampColour({kDarkRed, kOlive, kGrey}, 1.25 - d, x, y));
    };
  };
  FillEllipse(cx, cy, 40, 40, ring(false));
  const std::vector<uint8_t> ramp = {kBlack, kDarkRed, kOlive, kYellow};
  FillEllipse(cx, cy, r, r, [&](int x, int y) {
    const double dx = (x + 0.5 - cx) / r;
    const double dy = (y + 0.5 - cy) / r;
    const double band = 0.08 * std::sin((dy * 0.95 - dx * 0.3) * 14);
    return static_cast<int>(RampColour(ramp, SphereLight(dx, dy) + band, x, y));
  });
  FillEllipse(cx, cy, 40, 40, ring(true));
}

}  // namespace title
