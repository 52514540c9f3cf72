// What the window's surface costs to draw without a renderer: the whole frame after a change of
// screen, and the entry line's cursor alone (a blink), at three window sizes.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/frame_scaler.h"

namespace {

using platform::ScreenRect;

// Everything before the loop is set up once per run, so the timing covers Draw alone; area is what
// tells the two benchmarks apart.
void Scale(benchmark::State& state, const ScreenRect& area) {
  const int width = static_cast<int>(state.range(0));
  const int height = width * 3 / 4;
  // With a frame 640 wide, 640 and 2560 divide evenly and use Integer, while 1024 leaves 384 over
  // and uses Fit.
  const platform::ScaleMode mode = width % platform::kFrameWidth == 0 ? platform::ScaleMode::Integer
                                                                      : platform::ScaleMode::Fit;
  std::vector<uint8_t> frame(static_cast<std::size_t>(platform::kFrameWidth) *
                             platform::kFrameHeight);
  // The mask keeps each pixel within 0 to 15, the indexes that the 16 colours cover.
  for (std::size_t i = 0; i < frame.size(); ++i)
    frame[i] = static_cast<uint8_t>((i / 7 + i / 3000) & 0x0F);
  std::array<uint32_t, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<uint32_t>(i * 0x0F0F0F);
  std::vector<uint32_t> out(static_cast<std::size_t>(width) * height);
  platform::FrameScaler scaler;
  scaler.SetRect(platform::FrameRect(mode, width, height));
  for (auto _ : state) {
    scaler.Draw(frame.data(), colours, area, reinterpret_cast<uint8_t*>(out.data()), width * 4);
    // Makes the compiler assume the pixels in out are read, so the writes cannot be dropped as
    // unused.
    benchmark::ClobberMemory();
  }
}

void BM_surface_whole_frame(benchmark::State& state) {
  Scale(state, ScreenRect{0, 0, platform::kFrameWidth, platform::kFrameHeight});
}
BENCHMARK(BM_surface_whole_frame)->Arg(640)->Arg(1024)->Arg(2560);

// The area is in frame pixels, so at 2560 the 5x1 cursor covers 20x4 window pixels.
void BM_surface_cursor_blink(benchmark::State& state) { Scale(state, ScreenRect{483, 405, 5, 1}); }
BENCHMARK(BM_surface_cursor_blink)->Arg(640)->Arg(1024)->Arg(2560);

}  // namespace

BENCHMARK_MAIN();
