// Showing the stored title picture on the screen, with its palette and its refusals.
#include "picture/title_picture.h"

#include <algorithm>
#include <utility>

#include "picture/gif_decoder.h"
#include "picture/title_picture_data.h"
#include "ui/exit_chain.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"

namespace picture {
namespace {

constexpr int kColourTextMode = 3;

ui::PaletteType PicturePalette;
ui::PaletteType SavedPalette = ui::DefaultPalette();

struct PictureOverride {
  bool active = false;
  std::vector<uint8_t> bytes;
};

PictureOverride& Override() {
  static PictureOverride instance;
  return instance;
}

// Draws through the graphics layer and polls the keyboard.
class ScreenSink final : public PictureSink {
 public:
  void SetAllPalette(const ui::PaletteType& palette) override { ui::SetAllPalette(palette); }
  void FillBackground(int colour, int x2, int y2) override {
    ui::SetFillStyle(ui::kSolidFill, colour);
    ui::Bar(0, 0, x2, y2);
  }
  // One PutImage a row rather than a PutPixel a pixel: the same pixels, far cheaper. The
  // block's header is the graphics layer's own, taken by a GetImage whenever the row length
  // changes (it depends on nothing else), and put in the headroom before the row, so that the
  // block is the row where it lies; in a block of its own should the header not fit there.
  void PutRow(int y, uint8_t* values, int count) override {
    if (y >= ui::kScreenHeight || count <= 0) return;
    if (count != block_count_) {
      block_.resize(ui::ImageSize(0, y, count - 1, y));
      ui::GetImage(0, y, count - 1, y, block_.data());
      block_count_ = count;
    }
    const std::size_t header = block_.size() - static_cast<std::size_t>(count);
    if (header <= static_cast<std::size_t>(kRowHeadroomBytes)) {
      std::copy_n(block_.begin(), header, values - header);
      ui::PutImage(0, y, values - header, ui::kCopyPut);
      return;
    }
    std::copy_n(values, count, block_.end() - count);
    ui::PutImage(0, y, block_.data(), ui::kCopyPut);
  }
  bool EscRead() override { return ui::KeyPressed() && ui::ReadKey() == ui::kKeyEsc; }

 private:
  std::vector<uint8_t> block_;
  int block_count_ = 0;
};

[[noreturn]] void EndWithLine(const char* line) {
  ui::TextMode(kColourTextMode);
  if (line != nullptr) ui::ConsoleLine(line);
  ui::EndProgram();
}

// The refusals end the program; a stream that merely leaves the decoder's limits ends the
// picture where it stopped, and the program goes on.
void HandleOutcome(DecodeOutcome outcome) {
  switch (outcome) {
    case DecodeOutcome::NotAGif:
      ui::TextMode(kColourTextMode);
      ui::ConsoleLine("Not a GIF file, or header read error. Press enter.");
      ui::ReadConsoleLine();
      ui::EndProgram();
    case DecodeOutcome::Interlaced:
      EndWithLine("Interlaced GIF pictures not allowed.");
    case DecodeOutcome::OutOfMemory:
      EndWithLine("Insufficient memory available!");
    case DecodeOutcome::Escaped:
      EndWithLine(nullptr);
    default:
      return;
  }
}

}  // namespace

void ShowTitlePicture() {
  ui::GetPalette(SavedPalette);
  const std::span<const uint8_t> stream =
      Override().active ? std::span<const uint8_t>(Override().bytes) : TitlePictureBytes();
  ScreenSink sink;
  HandleOutcome(DecodeGif(stream, PicturePalette, sink));
}

void RestorePalette() {
  for (std::size_t i = 0; i < SavedPalette.colors.size(); ++i) {
    ui::SetPalette(static_cast<int>(i), SavedPalette.colors[i]);
  }
}

std::span<const uint8_t> TitlePictureBytes() {
  return std::span<const uint8_t>(kTitlePictureData, kTitlePictureSize);
}

void OverrideTitlePicture(std::vector<uint8_t> bytes) {
  Override().bytes = std::move(bytes);
  Override().active = true;
}

}  // namespace picture
