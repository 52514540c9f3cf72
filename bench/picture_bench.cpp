// The title picture's decoding: ours onto the framebuffer (as the title screen shows it) and
// into memory, against giflib's DGifSlurp of the same bytes.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <span>

#include "picture/gif_decoder.h"
#include "picture/title_picture.h"
#include "ui/graphics.h"

namespace {

void BM_ShowTitlePicture(benchmark::State& state) {
  ui::InitOffscreen();
  for (auto _ : state) {
    picture::ShowTitlePicture();
    benchmark::DoNotOptimize(ui::FramePixels().data());
  }
  picture::RestorePalette();
}
BENCHMARK(BM_ShowTitlePicture)->Unit(benchmark::kMicrosecond);

class FrameSink final : public picture::PictureSink {
 public:
  void SetAllPalette(const ui::PaletteType&) override {}
  void FillBackground(int, int, int) override {}
  void PutRow(int y, const uint8_t* values, int count) override {
    if (y < ui::kScreenHeight) std::copy_n(values, count, frame_.begin() + y * ui::kScreenWidth);
  }
  bool EscRead() override { return false; }
  const uint8_t* data() const { return frame_.data(); }

 private:
  std::array<uint8_t, ui::kScreenWidth * ui::kScreenHeight> frame_{};
};

void BM_DecodeGifToMemory(benchmark::State& state) {
  const std::span<const uint8_t> bytes = picture::TitlePictureBytes();
  FrameSink sink;
  for (auto _ : state) {
    ui::PaletteType palette{};
    benchmark::DoNotOptimize(picture::DecodeGif(bytes, palette, sink));
    benchmark::DoNotOptimize(sink.data());
  }
}
BENCHMARK(BM_DecodeGifToMemory)->Unit(benchmark::kMicrosecond);

struct MemoryReader {
  std::span<const uint8_t> bytes;
  std::size_t at = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int n) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(n), reader->bytes.size() - reader->at);
  std::copy_n(reader->bytes.begin() + static_cast<std::ptrdiff_t>(reader->at), count, out);
  reader->at += count;
  return static_cast<int>(count);
}

void BM_GiflibSlurp(benchmark::State& state) {
  const std::span<const uint8_t> bytes = picture::TitlePictureBytes();
  for (auto _ : state) {
    MemoryReader reader{bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
      state.SkipWithError("giflib could not read the title picture");
      if (gif != nullptr) DGifCloseFile(gif, &error);
      break;
    }
    benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits);
    DGifCloseFile(gif, &error);
  }
}
BENCHMARK(BM_GiflibSlurp)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
