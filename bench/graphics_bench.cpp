// How long the drawing that every redraw repeats takes: the full-screen background fill, a
// value box's fill, a line of Small text.
#include <benchmark/benchmark.h>

#include "ui/graphics.h"

namespace {

void BM_FloodFillWholeScreen(benchmark::State& state) {
  ui::InitOffscreen();
  int colour = 7;
  for (auto _ : state) {
    ui::SetFillStyle(ui::kSolidFill, colour);
    ui::FloodFill(319, 239, 15);
    colour = colour == 7 ? 8 : 7;
  }
}
BENCHMARK(BM_FloodFillWholeScreen);

void BM_FloodFillValueBox(benchmark::State& state) {
  ui::InitOffscreen();
  ui::SetColor(3);
  ui::Rectangle(106, 54, 620, 64);
  for (auto _ : state) {
    ui::SetFillStyle(ui::kSolidFill, 1);
    ui::FloodFill(108, 56, 3);
  }
}
BENCHMARK(BM_FloodFillValueBox);

void BM_OutTextXYSmall(benchmark::State& state) {
  ui::InitOffscreen();
  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 4);
  ui::SetColor(0);
  for (auto _ : state) ui::OutTextXY(426, 294, "Homing Projectiles Fired");
}
BENCHMARK(BM_OutTextXYSmall);

}  // namespace

BENCHMARK_MAIN();
