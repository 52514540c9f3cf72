#include "platform/frame_scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {
namespace {

// Two pixels of 8-bit channels mixed, `weight` (0..255) of the second: two channels at a time.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = 256 - weight;
  const uint32_t odd = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
  const uint32_t even = (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight) &
                        0xFF00FF00u;
  return odd | even;
}

}  // namespace

// The sample of output pixel o lies at s = (o + 0.5) * P / L - 0.5 in the prescaled frame
// (P = frame_length * factor pixels, L output pixels), between prescaled pixels floor(s) and
// floor(s) + 1; in integers: s = ((2o + 1) * P - L) / 2L.
std::vector<FrameScaler::Tap> FrameScaler::Taps(int length, int frame_length, int factor) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(length, 0)));
  const int64_t prescaled = static_cast<int64_t>(frame_length) * factor;
  const int64_t den = 2 * static_cast<int64_t>(length);
  for (int o = 0; o < length; ++o) {
    const int64_t num = (2 * static_cast<int64_t>(o) + 1) * prescaled - length;
    Tap& tap = taps[static_cast<std::size_t>(o)];
    if (num < 0) continue;  // before the first pixel's middle: the first pixel alone
    const int64_t at = num / den;
    tap.first = static_cast<uint16_t>(std::min(at, prescaled - 1) / factor);
    tap.second = static_cast<uint16_t>(std::min(at + 1, prescaled - 1) / factor);
    tap.weight = tap.first == tap.second ? 0 : static_cast<uint16_t>((num % den) * 256 / den);
    if (tap.weight == 0) tap.second = tap.first;
  }
  return taps;
}

void FrameScaler::SetRect(const ScreenRect& rect) {
  if (rect == rect_ && !columns_.empty()) return;
  rect_ = rect;
  const int factor = PrescaleFactor(rect);
  columns_ = Taps(rect.width_px, kFrameWidth, factor);
  rows_ = Taps(rect.height_px, kFrameHeight, factor);
}

void FrameScaler::Reach(const std::vector<Tap>& taps, int from, int to, int& begin, int& end) {
  // Both sides grow along the output, so the reach is one run of taps.
  const auto first =
      std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return t.second < from; });
  const auto last =
      std::partition_point(first, taps.end(), [&](const Tap& t) { return t.first < to; });
  begin = static_cast<int>(first - taps.begin());
  end = static_cast<int>(last - taps.begin());
}

ScreenRect FrameScaler::OutputArea(const ScreenRect& area) const {
  if (area.width_px <= 0 || area.height_px <= 0) return ScreenRect{};
  int left = 0, right = 0, top = 0, bottom = 0;
  Reach(columns_, area.x_px, area.x_px + area.width_px, left, right);
  Reach(rows_, area.y_px, area.y_px + area.height_px, top, bottom);
  if (left >= right || top >= bottom) return ScreenRect{};
  return ScreenRect{rect_.x_px + left, rect_.y_px + top, right - left, bottom - top};
}

void FrameScaler::SampleRow(const uint8_t* row, const std::array<uint32_t, 16>& colours, int begin,
                            int end, uint32_t* out) const {
  for (int o = begin; o < end; ++o) {
    const Tap& tap = columns_[static_cast<std::size_t>(o)];
    const uint32_t first = colours[row[tap.first] & 0x0Fu];
    *out++ = tap.weight == 0 ? first : Mix(first, colours[row[tap.second] & 0x0Fu], tap.weight);
  }
}

const uint32_t* FrameScaler::Sampled(const uint8_t* frame, const std::array<uint32_t, 16>& colours,
                                     int row, int begin, int end) {
  for (Cached& c : cache_) {
    if (c.row == row) return c.pixels.data();
  }
  // The older of the two gives way: rows come in order.
  Cached& c = cache_[next_];
  next_ ^= 1;
  c.row = row;
  c.pixels.resize(static_cast<std::size_t>(end - begin));
  SampleRow(frame + static_cast<std::size_t>(row) * kFrameWidth, colours, begin, end,
            c.pixels.data());
  return c.pixels.data();
}

ScreenRect FrameScaler::Draw(const uint8_t* frame, const std::array<uint32_t, 16>& colours,
                             const ScreenRect& area, uint8_t* pixels, int pitch) {
  const ScreenRect out = OutputArea(area);
  if (out.width_px == 0) return out;
  const int left = out.x_px - rect_.x_px;
  const int right = left + out.width_px;
  const std::size_t bytes = static_cast<std::size_t>(out.width_px) * sizeof(uint32_t);
  for (Cached& c : cache_) c.row = -1;
  for (int y = out.y_px; y < out.y_px + out.height_px; ++y) {
    uint32_t* dst = reinterpret_cast<uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch) +
                    out.x_px;
    const Tap& tap = rows_[static_cast<std::size_t>(y - rect_.y_px)];
    // Each frame row is sampled across once; the output rows on it and on its seams reuse it.
    const uint32_t* upper = Sampled(frame, colours, tap.first, left, right);
    if (tap.weight == 0) {
      std::memcpy(dst, upper, bytes);
      continue;
    }
    const uint32_t* lower = Sampled(frame, colours, tap.second, left, right);
    for (int i = 0; i < out.width_px; ++i) dst[i] = Mix(upper[i], lower[i], tap.weight);
  }
  return out;
}

}  // namespace platform
