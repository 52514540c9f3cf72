// The cost of one full screen: DrawMainScreen and a refresh pass over the 135 fields, against a
// memset of the frame.
#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
