// The web backend's screen: the frame through its palette into the page's canvas, only the
// rows that changed since the canvas was last drawn.
#include <cstring>

#include "platform/web/internal.h"

extern "C" {
// library.js
int talmo_web_open_screen();
void talmo_web_close_screen();
void talmo_web_present(const uint8_t* rgba, int first_row, int rows);
void talmo_web_set_cursor(int visible);
void talmo_web_set_title(const char* title);
void talmo_web_set_fit(int fit);
}

namespace platform {
namespace {

// The page shows at most one new picture per display frame.
constexpr uint64_t kPresentIntervalMs = 16;

}  // namespace

bool WebBackend::OpenScreen(Frame* frame, std::string& error) {
  if (talmo_web_open_screen() == 0) {
    error = "the page has no canvas";
    return false;
  }
  frame_ = frame;
  open_ = true;
  // Whatever shown_ holds from an earlier opening says nothing about this canvas, so the first
  // Present must draw every row.
  shown_valid_ = false;
  rgba_.assign(static_cast<std::size_t>(kFrameWidth) * kFrameHeight * 4, 0);
  Present();
  return true;
}

void WebBackend::CloseScreen() {
  // The destructor calls this too, so a screen already closed, or never opened, is left alone.
  if (!open_) return;
  talmo_web_close_screen();
  open_ = false;
  frame_ = nullptr;
}

void WebBackend::SetPointerVisible(bool visible) { talmo_web_set_cursor(visible ? 1 : 0); }

void WebBackend::SetTitle(const std::string& title) { talmo_web_set_title(title.c_str()); }

void WebBackend::SetScreenSettings(const ScreenSettings& settings) {
  talmo_web_set_fit(settings.scale == ScaleMode::Fit ? 1 : 0);
}

void WebBackend::PresentIfDue() {
  if (!open_ || frame_ == nullptr || !frame_->dirty) return;
  // A frame that comes too early stays dirty, so a later Pump shows it, or the next WaitForEvents,
  // which calls Present without this limit.
  if (NowMs() - last_present_ms_ < kPresentIntervalMs) return;
  Present();
}

void WebBackend::Present() {
  if (!open_ || frame_ == nullptr) return;
  // Pixels are palette indexes: a new palette recolours rows whose bytes are unchanged, which the
  // row comparison below would miss.
  const bool all_rows = !shown_valid_ || frame_->palette != shown_.palette;
  std::array<std::array<uint8_t, 4>, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const uint32_t rgb = EgaToRgb(frame_->palette[i]);
    // Bytes go out as red, green, blue and full opacity: 0xAA5500 becomes AA 55 00 FF.
    colours[i] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                  static_cast<uint8_t>(rgb), 0xFF};
  }
  // Runs of changed rows, each drawn with one call.
  int run_start = -1;
  // The loop takes one step past the last row, where changed stays false, so that a run reaching
  // the bottom edge is drawn too. If only rows 3 to 5 changed, run_start is 3 and y = 6 draws 6 -
  // 3 = 3 rows.
  for (int y = 0; y <= kFrameHeight; ++y) {
    bool changed = false;
    if (y < kFrameHeight) {
      const std::size_t offset = static_cast<std::size_t>(y) * kFrameWidth;
      const uint8_t* row = frame_->pixels.data() + offset;
      changed = all_rows || std::memcmp(row, shown_.pixels.data() + offset, kFrameWidth) != 0;
      if (changed) {
        uint8_t* out = rgba_.data() + offset * 4;
        for (int x = 0; x < kFrameWidth; ++x)
          std::memcpy(out + x * 4, colours[row[x] & 0x0Fu].data(), 4);
      }
    }
    if (changed && run_start < 0) run_start = y;
    if (!changed && run_start >= 0) {
      talmo_web_present(rgba_.data(), run_start, y - run_start);
      run_start = -1;
    }
  }
  // The copy is taken only after the comparison, and with the palette, so that shown_ matches the
  // canvas when the next call compares against it.
  shown_.pixels = frame_->pixels;
  shown_.palette = frame_->palette;
  shown_valid_ = true;
  frame_->dirty = false;
  last_present_ms_ = NowMs();
}

}  // namespace platform
