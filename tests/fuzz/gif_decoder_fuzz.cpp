// libFuzzer target over the picture decoder: any bytes must decode to a clean stop or the end
// code, reading and writing nothing outside the decoder's own buffers. Built by tools/fuzz.sh.
#include <cstddef>
#include <cstdint>
#include <span>

#include "picture/gif_decoder.h"

namespace {

// Touches every pixel it is given, so a row from outside the decoder's buffers shows up.
class CheckingSink final : public picture::PictureSink {
 public:
  void SetAllPalette(const ui::PaletteType& palette) override { sum_ += palette.size; }
  void FillBackground(int colour, int x2, int y2) override {
    sum_ += static_cast<unsigned>(colour + x2 + y2);
  }
  void PutRow(int y, uint8_t* values, int count) override {
    if (count < 0 || count > picture::kRowColumns || y < 0) __builtin_trap();
    for (int x = 0; x < count; ++x) sum_ += values[x];
  }
  // The 50th check finds an Esc, so that stop is fuzzed too.
  bool EscRead() override { return ++checks_ == 50; }

 private:
  unsigned sum_ = 0;
  int checks_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  ui::PaletteType palette{};
  CheckingSink sink;
  const picture::DecodeOutcome outcome =
      picture::DecodeGif(std::span<const uint8_t>(data, size), palette, sink);
  if (palette.size > 16) __builtin_trap();
  (void)outcome;
  return 0;
}
