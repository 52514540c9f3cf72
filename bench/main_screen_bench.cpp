// The cost of one full screen: DrawMainScreen and a refresh pass over the 135 fields.
#include <benchmark/benchmark.h>

#include <string>

#include "app/main_screen.h"
#include "edit/edit_field.h"
#include "edit/editor_state.h"
#include "pilot/field_table.h"
#include "pilot/pilot_record.h"
#include "platform/backend.h"
#include "platform/headless.h"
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

void BM_DrawMainScreenAndRefresh(benchmark::State& state) {
  SetUpScreen();
  for (auto _ : state) {
    app::DrawMainScreen();
    RefreshPass();
    benchmark::DoNotOptimize(ui::FramePixels().data());
  }
}
BENCHMARK(BM_DrawMainScreenAndRefresh)->Unit(benchmark::kMillisecond);

void BM_DrawMainScreen(benchmark::State& state) {
  SetUpScreen();
  for (auto _ : state) {
    app::DrawMainScreen();
    benchmark::DoNotOptimize(ui::FramePixels().data());
  }
}
BENCHMARK(BM_DrawMainScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
