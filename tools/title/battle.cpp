// The battle in the title scene: the capital ship, the large starfighter, fighters far off and
// the fire between them.
#include <algorithm>
#include <cmath>

#include "parts.h"
#include "ships.h"
#include "ui/graphics.h"

namespace title {
namespace {

using namespace Ink;

// The capital ship's half-width along its length, where its flanks stand upright.
double HullHalfWidth(double x) {
  struct Station {
    double x, w;
  };
  static constexpr Station kStations[] = {{0, 30}, {60, 33}, {240, 25}, {330, 11}};
  for (std::size_t i = 0; i + 1 < std::size(kStations); ++i) {
    const Station a = kStations[i];
    const Station b = kStations[i + 1];
    if (x <= b.x) return a.w + (b.w - a.w) * (x - a.x) / (b.x - a.x);
  }
  return kStations[std::size(kStations) - 1].w;
}

void Plot(Pt p, uint8_t colour) {
  const int x = static_cast<int>(std::lround(p.x));
  const int y = static_cast<int>(std::lround(p.y));
  if (x >= 0 && y >= 0 && x < 625 && y < 480) ui::PutPixel(x, y, colour);
}

// Rows of lit windows along the starboard flank, in decks, with dark stretches between.
void DrawWindows(const View& view) {
  Dice dice(4242);
  for (double z : {8.0, 2.5}) {
    for (double x = 8; x < 320; x += 4.5) {
      if (std::fmod(x, 60) > 48 || dice.Unit() < 0.25) continue;
      const Pt p = Project(view, {x, -HullHalfWidth(x) - 0.3, z});
      Plot(p, dice.Unit() < 0.75 ? kYellow : kWhite);
    }
  }
}

// Fighters far off, diving at the capital ship.
struct DistantFighter {
  Pt at;
  double heading_deg, scale;
};
constexpr DistantFighter kDistantFighters[] = {
    {{276, 130}, 155, 0.8},
    {{358, 170}, 148, 0.65},
    {{226, 206}, 128, 0.55},
};

}  // namespace

View CapitalShipView() { return View{{8, 90}, 0.85, 0, -22, 18, -8, true, 0.25}; }
View StarfighterView() { return View{{150, 392}, 1.05, 30, 20, 35, 15, true, 0.3}; }

void DrawCapitalShip() {
  const View view = CapitalShipView();
  RenderMesh(CapitalShipMesh(), view);
  DrawWindows(view);
}

void DrawStarfighter() {
  // The exhaust first, so the fighter's own hull covers its root.
  const View view = StarfighterView();
  for (double side : {-1.0, 1.0}) {
    for (int step = 10; step >= 0; --step) {
      const double t = step / 10.0;
      const Pt c = Project(view, {-86 - 46 * t, side * 20, 0});
      const double r = view.scale * 8.5 * (1 - 0.7 * t);
      FillEllipse(c.x, c.y, r, r, [t](int x, int y) {
        return static_cast<int>(RampColour({kNavy, kBlue, kCyan, kWhite}, 0.95 - t, x, y));
      });
    }
  }
  RenderMesh(StarfighterMesh(), view);
}

void DrawSmallFighter(Pt centre, double heading_deg, double scale) {
  const Placement at{centre, heading_deg, scale};
  FillPolygon(at.Apply({{13, 0}, {-7.5, -7}, {-1.5, 0}, {-7.5, 7}}), Solid(kGrey));
  DrawLine(at.Apply({12, -0.5}), at.Apply({-7, -6.8}), kWhite);
  for (double side : {-1.0, 1.0}) {
    DrawLine(at.Apply({-8.5, side * 7.3}), at.Apply({-1.5, side * 7.3}), kGrey);
    Plot(at.Apply(Pt{-4, side * 4.2}), kRed);
  }
  DrawLine(at.Apply({12.5, 0}), at.Apply({-8.5, 0}), kWhite);
  DrawLine(at.Apply({6.5, 0}), at.Apply({3.5, 0}), kCyan);
  Plot(at.Apply(Pt{-9, 0}), kCyan);
}

void DrawDistantFighters() {
  for (const DistantFighter& f : kDistantFighters) DrawSmallFighter(f.at, f.heading_deg, f.scale);
}

void DrawBolt(Pt a, Pt b, uint8_t colour, uint8_t core) {
  DrawLine(a, b, colour);
  DrawLine({a.x, a.y + 1}, {b.x, b.y + 1}, colour);
  DrawLine({(a.x * 3 + b.x) / 4, (a.y * 3 + b.y) / 4 + 0.5},
           {(a.x + b.x * 3) / 4, (a.y + b.y * 3) / 4 + 0.5}, core);
}

void DrawBurst(Pt c, double r, uint32_t seed) {
  Dice dice(seed);
  // Sparks first, then the fireball over their roots.
  for (int i = 0; i < 10; ++i) {
    const double a = dice.Unit() * 6.283;
    const double len = r * (1.2 + dice.Unit() * 1.3);
    DrawLine({c.x + std::cos(a) * r * 0.5, c.y + std::sin(a) * r * 0.5},
             {c.x + std::cos(a) * len, c.y + std::sin(a) * len},
             dice.Unit() < 0.5 ? kYellow : kRed);
  }
  FillEllipse(c.x, c.y, r, r * 0.85, [c, r](int x, int y) {
    const double d = std::hypot((x + 0.5 - c.x) / r, (y + 0.5 - c.y) / (r * 0.85));
    return static_cast<int>(RampColour({kDarkRed, kRed, kYellow, kWhite}, 1.1 - d, x, y));
  });
}

void DrawLaserFire() {
  // The fighters' fire at the capital ship, and a hit on its flank.
  DrawBolt({258, 124}, {242, 117}, kRed, kYellow);
  DrawBolt({232, 112}, {218, 106}, kRed, kYellow);
  DrawBolt({340, 162}, {324, 152}, kRed, kYellow);
  DrawBolt({214, 197}, {204, 186}, kRed, kYellow);
  DrawBurst(Project(CapitalShipView(), {200, -27, 2}), 6, 9);
  // Turret fire from the deck, up at the fighters.
  const View ship = CapitalShipView();
  for (const Vec3& turret : {Vec3{150, -8, 30}, Vec3{230, -6, 22}}) {
    const Pt from = Project(ship, turret);
    DrawBolt({from.x + 14, from.y - 10}, {from.x + 30, from.y - 21}, kLime, kWhite);
  }
  // The large fighter's guns, ahead of its rails.
  const View view = StarfighterView();
  for (double side : {-1.0, 1.0}) {
    DrawBolt(Project(view, {150, side * 92, 0}), Project(view, {185, side * 92, 0}), kRed, kYellow);
  }
}

}  // namespace title
