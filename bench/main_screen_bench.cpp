// The cost of one full screen: DrawMainScreen and a refresh pass over the 135 fields, against a
// memset of the frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/main_screen.h"
#include "edit/edit_field.h"
#include "edit/editor_state.h"
#include "pilot/field_table.h"
#include "pilot/pilot_record.h"
#include "platform/backend.h"
#include "platform/headless/backend.h"
#include "ui/graphics.h"

namespace {

void SetUpScreen() {
  std::string error;
  platform::Install(platform::MakeHeadless({}, error));
  int driver = ui::kVgaDriver;
  int mode = ui::kVgaHiMode;
  ui::InitGraph(driver, mode, "");
  for (std::size_t i = 0; i < pilot::PilotRecord.size(); ++i) {
    pilot::PilotRecord[i] = static_cast<uint8_t>(i * 13);
  }
  pilot::PilotName = "WEDGE";
}

void RefreshPass() {
  edit::RefreshPass = true;
  for (uint16_t f = 1; f <= pilot::kFieldCount; ++f) {
    edit::CurrentField = f;
    const pilot::FieldEntry& field = pilot::FieldAt(f);
    ui::SetColor(0);
    const int32_t result = edit::EditField(
        field.x_px, field.y_px, field.width_cells,
        pilot::ValueText(field, pilot::PilotRecord, pilot::PilotName), edit::StepBackward);
    pilot::StoreResult(field, pilot::PilotRecord, result);
  }
}

// What the main loop does before it waits for a click.
void BM_FullScreen(benchmark::State& state) {
  SetUpScreen();
  for (auto _ : state) {
    app::DrawMainScreen();
    RefreshPass();
    benchmark::DoNotOptimize(ui::FramePixels().data());
  }
}
BENCHMARK(BM_FullScreen)->Name("full_screen")->Unit(benchmark::kMicrosecond);

// The floor to measure against: one memset of the whole frame.
void BM_MemsetFrame(benchmark::State& state) {
  std::vector<uint8_t> frame(static_cast<std::size_t>(ui::kScreenWidth) * ui::kScreenHeight);
  uint8_t colour = 0;
  for (auto _ : state) {
    std::memset(frame.data(), ++colour, frame.size());
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemsetFrame)->Name("memset_frame")->Unit(benchmark::kMicrosecond);

void BM_DrawMainScreen(benchmark::State& state) {
  SetUpScreen();
  for (auto _ : state) {
    app::DrawMainScreen();
    benchmark::DoNotOptimize(ui::FramePixels().data());
  }
}
BENCHMARK(BM_DrawMainScreen)->Name("draw_main_screen")->Unit(benchmark::kMicrosecond);

// Every part drawn, as the first time: a viewport one row short of the screen keeps the last
// drawing's copy from being put back.
void BM_DrawMainScreenAfresh(benchmark::State& state) {
  SetUpScreen();
  ui::SetViewPort(0, 0, ui::kScreenWidth - 1, ui::kScreenHeight - 2, true);
  for (auto _ : state) {
    app::DrawMainScreen();
    benchmark::DoNotOptimize(ui::FramePixels().data());
  }
  ui::SetViewPort(0, 0, ui::kScreenWidth - 1, ui::kScreenHeight - 1, true);
}
BENCHMARK(BM_DrawMainScreenAfresh)->Name("draw_main_screen_afresh")->Unit(benchmark::kMicrosecond);

// The main loop's screen as after a change of screen: every part drawn, then the refresh pass.
void BM_FullScreenCold(benchmark::State& state) {
  SetUpScreen();
  ui::SetViewPort(0, 0, ui::kScreenWidth - 1, ui::kScreenHeight - 2, true);
  for (auto _ : state) {
    app::DrawMainScreen();
    RefreshPass();
    benchmark::DoNotOptimize(ui::FramePixels().data());
  }
  ui::SetViewPort(0, 0, ui::kScreenWidth - 1, ui::kScreenHeight - 1, true);
}
BENCHMARK(BM_FullScreenCold)->Name("full_screen_cold")->Unit(benchmark::kMicrosecond);

// The first screen of a process: nothing drawn before, no glyph made yet, the frame's pages not
// yet touched. Each run is a fresh process of this program (see main); its own timing of the
// draw is the figure.
constexpr const char* kFirstDrawOption = "--first-draw";
std::string g_self;

void BM_FirstDrawInAProcess(benchmark::State& state) {
  const std::string command = g_self + " " + kFirstDrawOption;
  for (auto _ : state) {
    FILE* child = popen(command.c_str(), "r");
    double ns = 0;
    if (child == nullptr || std::fscanf(child, "%lf", &ns) != 1) {
      if (child != nullptr) pclose(child);
      state.SkipWithError("the child gave no figure");
      return;
    }
    pclose(child);
    state.SetIterationTime(ns * 1e-9);
  }
}
BENCHMARK(BM_FirstDrawInAProcess)
    ->Name("first_draw_in_a_process")
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMicrosecond);

int FirstDraw() {
  SetUpScreen();
  const auto start = std::chrono::steady_clock::now();
  app::DrawMainScreen();
  RefreshPass();
  const auto end = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(ui::FramePixels().data());
  std::printf("%lld\n",
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], kFirstDrawOption) == 0) return FirstDraw();
  g_self = argv[0];
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
