#include "app/emblem.h"

#include <array>

#include "ui/graphics.h"

namespace app {
namespace {

struct Stroke {
  int x1_px;
  int y1_px;
  int x2_px;
  int y2_px;
};

// The outlines, before the first fill and between the fills.
constexpr std::array kLegs = {
    Stroke{577, 38, 573, 42},
    Stroke{577, 38, 577, 44},
    Stroke{583, 38, 587, 42},
    Stroke{583, 38, 583, 44},
};
constexpr std::array kFlame = {
    Stroke{587, 21, 593, 17},
    Stroke{593, 27, 595, 22},
    Stroke{592, 17, 599, 10},
    Stroke{595, 22, 599, 10},
};
constexpr std::array kBrows = {
    Stroke{573, 28, 578, 30},
    Stroke{587, 28, 582, 30},
};

void DrawStrokes(const auto& strokes) {
  for (const Stroke& s : strokes) ui::Line(s.x1_px, s.y1_px, s.x2_px, s.y2_px);
}

void FillFrom(int x, int y, int colour) {
  ui::SetFillStyle(ui::kSolidFill, colour);
  ui::FloodFill(x, y, 0);
}

}  // namespace

// Each fill is bounded by the black outlines drawn before it; the last one flows around the
// arc and the lines inside the circle.
void DrawEmblem() {
  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 4);
  ui::SetColor(0);
  ui::Circle(580, 35, 15);
  ui::Arc(580, 35, 195, 345, 10);
  DrawStrokes(kLegs);
  DrawStrokes(kFlame);
  FillFrom(591, 20, 6);
  FillFrom(575, 42, 15);
  ui::FloodFill(585, 42, 0);
  DrawStrokes(kBrows);
  FillFrom(580, 35, 14);
  ui::SetColor(4);
  ui::Circle(585, 33, 1);
  ui::Circle(575, 33, 1);
  ui::PutPixel(585, 33, 4);
  ui::PutPixel(575, 33, 4);
}

}  // namespace app
