// The title picture's ships.
#include "ships.h"

#include <algorithm>
#include <cmath>

namespace title {
namespace {

using namespace Ink;

// A ring across the x axis: (y, z) corners at station x.
std::vector<Vec3> Ring(double x, std::initializer_list<Pt> corners) {
  std::vector<Vec3> ring;
  for (const Pt& c : corners) ring.push_back({x, c.x, c.y});
  return ring;
}

// An octagon of radius r around (y, z) at station x.
std::vector<Vec3> Round(double x, double y, double z, double r) {
  std::vector<Vec3> ring;
  for (int i = 0; i < 8; ++i) {
    const double a = (i + 0.5) * 3.14159265358979323846 / 4;
    ring.push_back({x, y + r * std::cos(a), z + r * std::sin(a)});
  }
  return ring;
}

}  // namespace

Mesh CapitalShipMesh() {
  Mesh m;
  m.materials = {
      {{kBlack, kGrey, kWhite}, 0.12, 0.62, false, kBlack},   // 0 hull
      {{kBlack, kGrey, kWhite}, 0.02, 0.42, false, kBlack},   // 1 darker plating
      {{kNavy, kBlue, kCyan, kWhite}, 0.7, 0, true, kNoInk},  // 2 engine glow
      {{kBlack, kDarkRed, kRed}, 0.25, 0.7, false, kBlack},   // 3 markings
      {{kNavy, kTeal, kCyan}, 0.45, 0, true, kBlack},         // 4 lit hangar mouth
  };
  // Main hull, in four lofted sections from the stern to the bow.
  auto section = [](double x, double w, double top, double keel) {
    return Ring(x, {{-w * 0.55, top},
                    {-w, top * 0.35},
                    {-w, -keel * 0.3},
                    {-w * 0.5, -keel},
                    {w * 0.5, -keel},
                    {w, -keel * 0.3},
                    {w, top * 0.35},
                    {w * 0.55, top}});
  };
  m.AddLoft(section(0, 30, 22, 22), section(60, 33, 24, 24), 0, 1);
  m.AddLoft(section(60, 33, 24, 24), section(240, 25, 18, 17), 0, 1);
  m.AddLoft(section(240, 25, 18, 17), section(330, 11, 8, 6), 0, 1);
  m.AddLoft(section(330, 11, 8, 6), section(372, 1.5, 1.5, 1), 0, 1);
  // Stepped decks, the bridge with its wings, and the mast.
  m.AddTopProfile({{6, -15}, {200, -9}, {200, 9}, {6, 15}}, 18, 27, 1);
  m.AddTopProfile({{16, -12}, {118, -9}, {118, 9}, {16, 12}}, 26, 35, 0);
  m.AddBox({30, -24, 34}, {72, 24, 42}, 0);
  m.AddBox({36, -9, 41}, {64, 9, 48}, 1);
  m.AddBox({48, -1.5, 47}, {51, 1.5, 68}, 1);
  m.AddBox({44, -7, 61}, {55, 7, 63}, 1);
  // Hangar pods on the flanks, their mouths lit.
  for (double side : {-1.0, 1.0}) {
    const double y0 = side * 26;
    const double y1 = side * 38;
    m.AddBox({96, std::min(y0, y1), -9}, {206, std::max(y0, y1), 8}, 1);
    m.AddBox({206, std::min(y0, y1) + side * 1, -6}, {208, std::max(y0, y1) - side * 1, 5}, 4);
    m.AddBox({120, std::min(y0, y1) - 0.5, -2}, {180, std::max(y0, y1) + 0.5, 1}, 3);
    m.OnTop();
  }
  // Engine block and four nozzles.
  m.AddBox({-30, -28, -14}, {0, 28, 15}, 1);
  for (double y : {-15.0, 15.0}) {
    for (double z : {-6.0, 7.0}) m.AddLoft(Round(-38, y, z, 7), Round(-30, y, z, 8), 1, 2);
  }
  // Deck details.
  for (int i = 0; i < 9; ++i) {
    const double x = 124 + i * 11;
    const double y = -8 + (i % 3) * 4.0;
    m.AddBox({x, y, 26}, {x + 6, y + 5, 29}, 1);
  }
  return m;
}

Mesh StarfighterMesh() {
  Mesh m;
  m.materials = {
      {{kBlack, kGrey, kWhite}, 0.15, 0.62, false, kBlack},      // 0 hull
      {{kBlack, kGrey, kWhite}, 0.02, 0.45, false, kBlack},      // 1 darker metal
      {{kBlack, kDarkRed, kRed}, 0.25, 0.75, false, kBlack},     // 2 squadron red
      {{kNavy, kTeal, kCyan, kWhite}, 0.1, 0.8, false, kBlack},  // 3 canopy
      {{kTeal, kCyan, kWhite}, 0.75, 0, true, kNoInk},           // 4 engine glow
  };
  // Fuselage: tail to waist, waist to the nose band, the band, and on to the point.
  auto section = [](double x, double w, double h) {
    return Ring(x, {{-w, 0},
                    {-w * 0.6, h},
                    {w * 0.6, h},
                    {w, 0},
                    {w * 0.6, -h * 0.85},
                    {-w * 0.6, -h * 0.85}});
  };
  m.AddLoft(section(-70, 13, 9), section(40, 11, 8), 0, 1);
  m.AddLoft(section(40, 11, 8), section(96, 6.5, 5), 0, 1);
  m.AddLoft(section(96, 6.9, 5.4), section(108, 6.0, 4.7), 2, 2);
  m.AddLoft(section(108, 6, 4.6), section(150, 1, 1), 0, 1);
  // Dorsal ridge and canopy.
  m.AddTopProfile({{-62, -3}, {30, -2.5}, {30, 2.5}, {-62, 3}}, 8, 11, 1);
  m.AddLoft(Ring(34, {{-6, 7}, {-4, 12.5}, {4, 12.5}, {6, 7}}),
            Ring(92, {{-3, 4}, {-1, 5.5}, {1, 5.5}, {3, 4}}), 3, 3);
  for (double side : {-1.0, 1.0}) {
    // The wing, its darker flap, and a red band.
    m.AddTopProfile({{30, side * 9}, {-28, side * 90}, {-44, side * 90}, {-34, side * 9}}, -1.5,
                    1.5, 0);
    m.AddTopProfile({{-34, side * 9}, {-44, side * 90}, {-54, side * 90}, {-52, side * 9}}, -1.2,
                    1.2, 1);
    m.AddTopProfile({{0, side * 40}, {-11, side * 56}, {-25, side * 56}, {-15, side * 40}}, 1.5,
                    2.3, 2);
    m.OnTop();
    // Intake at the wing root.
    const double y0 = side * 9;
    const double y1 = side * 15;
    m.AddBox({-6, std::min(y0, y1), -4}, {28, std::max(y0, y1), 5}, 1);
    // Gun rail at the tip, with its muzzle.
    const double r0 = side * 89;
    const double r1 = side * 95;
    m.AddBox({-58, std::min(r0, r1), -2.5}, {58, std::max(r0, r1), 2.5}, 0);
    m.AddBox({58, std::min(r0, r1) + 1.5, -1.2}, {76, std::max(r0, r1) - 1.5, 1.2}, 1);
    m.AddBox({-62, std::min(r0, r1) - 1, -3.5}, {-22, std::max(r0, r1) + 1, 3.5}, 2);
    // Engine pod beside the tail.
    m.AddLoft(Round(-86, side * 20, 0, 9), Round(-20, side * 20, 0, 8), 0, 4);
  }
  return m;
}

}  // namespace title
