// FloodFill: a scanline fill with an explicit stack of seeds, one row span at a time.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "ui/raster.h"

namespace ui {

namespace {

// The area is every pixel that is not the border colour, pixels already of the fill colour
// included, so a running fill must tell what it has taken from what it may still take. Taken
// pixels hold this index, which no colour has (colours are 0..15), until the fill is done and
// every taken pixel gets the fill colour.
constexpr uint8_t kTaken = 16;

// A pixel to fill from, and the span of the row it was found from (dy -1 above, +1 below;
// 0 for the first seed). That row needs looking at again only beyond its own span.
struct Seed {
  int x = 0;
  int y = 0;
  int dy = 0;
  int parent_left = 0;
  int parent_right = -1;
};

class SpanFill {
 public:
  SpanFill(Canvas& canvas, uint8_t border) : canvas_(canvas), border_(border) {}

  void Run(int x, int y) {
    seeds_.push_back(Seed{x, y, 0, 0, -1});
    while (!seeds_.empty()) {
      const Seed s = seeds_.back();
      seeds_.pop_back();
      if (Row(s.y)[s.x] != kTaken) FillSpan(s);
    }
  }

  // Gives every taken pixel the fill colour.
  void Finish(uint8_t colour) {
    for (int y = top_; y <= bottom_; ++y) {
      uint8_t* row = Row(y);
      for (int x = left_; x <= right_; ++x) {
        if (row[x] == kTaken) row[x] = colour;
      }
    }
  }

 private:
  uint8_t* Row(int y) { return canvas_.pixels.data() + static_cast<std::size_t>(y) * kScreenWidth; }

  bool Open(const uint8_t* row, int x) const { return row[x] != border_ && row[x] != kTaken; }

  // Takes the run of open pixels through the seed and seeds the open runs above and below it.
  void FillSpan(const Seed& seed) {
    const int y = seed.y;
    uint8_t* row = Row(y);
    int left = seed.x;
    while (left > canvas_.clip.x1 && Open(row, left - 1)) --left;
    int right = seed.x;
    while (right < canvas_.clip.x2 && Open(row, right + 1)) ++right;
    std::fill(row + left, row + right + 1, kTaken);
    left_ = std::min(left_, left);
    right_ = std::max(right_, right);
    top_ = std::min(top_, y);
    bottom_ = std::max(bottom_, y);
    if (seed.dy == 0) {
      SeedRow(left, right, y - 1, -1, left, right);
      SeedRow(left, right, y + 1, 1, left, right);
      return;
    }
    // On in the seed's direction; back towards the row it came from only beyond that row's span.
    SeedRow(left, right, y + seed.dy, seed.dy, left, right);
    SeedRow(left, seed.parent_left - 1, y - seed.dy, -seed.dy, left, right);
    SeedRow(seed.parent_right + 1, right, y - seed.dy, -seed.dy, left, right);
  }

  // Seeds each open run of row y between left and right (which lie inside the clip columns);
  // the seeds remember the span [span_left, span_right] of the row they were found from.
  void SeedRow(int left, int right, int y, int dy, int span_left, int span_right) {
    if (left > right || y < canvas_.clip.y1 || y > canvas_.clip.y2) return;
    const uint8_t* row = Row(y);
    bool in_run = false;
    for (int i = left; i <= right; ++i) {
      const bool open = Open(row, i);
      if (open && !in_run) seeds_.push_back(Seed{i, y, dy, span_left, span_right});
      in_run = open;
    }
  }

  Canvas& canvas_;
  uint8_t border_ = 0;
  std::vector<Seed> seeds_;
  // The taken pixels' bounding box.
  int left_ = kScreenWidth;
  int right_ = -1;
  int top_ = kScreenHeight;
  int bottom_ = -1;
};

}  // namespace

void RasterFloodFill(Canvas& canvas, int x, int y, uint8_t border, uint8_t colour) {
  if (!InClip(canvas, x, y)) return;
  if (canvas.pixels[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)] ==
      border) {
    return;
  }
  SpanFill fill(canvas, border);
  fill.Run(x, y);
  fill.Finish(colour);
}

}  // namespace ui
