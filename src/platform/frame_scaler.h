// The frame drawn into 32-bit output pixels by the window's scale modes, on the processor: the
// window's surface has no scaler of its own. Only the output pixels that a changed part of the
// frame reaches are drawn again, so a small change costs the same at every window size.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/scaling.h"

namespace platform {

class FrameScaler {
 public:
  // The frame lands at `rect` of the output. A rect of whole factors copies with nearest pixels;
  // any other rect is the whole-number prescale (PrescaleFactor) with nearest pixels, scaled
  // smoothly (two taps a side) the rest of the way, so that only the seams between frame pixels
  // are blended.
  void SetRect(const ScreenRect& rect);
  const ScreenRect& Rect() const { return rect_; }

  // The output pixels whose colour depends on the frame pixels of `area` (frame pixels), inside
  // the rect; empty when `area` is.
  ScreenRect OutputArea(const ScreenRect& area) const;

  // Draws OutputArea(area) from `frame` (one colour index a pixel, 640 a row) into `pixels`, the
  // output's top left corner, `pitch` bytes a row. `colours` are the 16 pixel values, 8 bits a
  // channel. Returns the output rectangle drawn.
  ScreenRect Draw(const uint8_t* frame, const std::array<uint32_t, 16>& colours,
                  const ScreenRect& area, uint8_t* pixels, int pitch);

 private:
  // One output column or row: the frame pixels on either side of its sample and the second
  // one's weight (0..255); `first == second` (weight 0) inside a frame pixel.
  struct Tap {
    uint16_t first = 0;
    uint16_t second = 0;
    uint16_t weight = 0;
    bool operator==(const Tap&) const = default;
  };
  static std::vector<Tap> Taps(int length, int frame_length, int factor);
  // The output range [begin, end) of `taps` that frame pixels [from, to) reach.
  static void Reach(const std::vector<Tap>& taps, int from, int to, int& begin, int& end);
  void SampleRow(const uint8_t* row, const std::array<uint32_t, 16>& colours, int begin, int end,
                 uint32_t* out) const;
  // Frame row `row` sampled across output columns [begin, end), from the cache of two rows.
  const uint32_t* Sampled(const uint8_t* frame, const std::array<uint32_t, 16>& colours, int row,
                          int begin, int end);

  ScreenRect rect_;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  struct Cached {
    int row = -1;
    std::vector<uint32_t> pixels;
  };
  std::array<Cached, 2> cache_;
  int next_ = 0;
};

}  // namespace platform
