// FloodFill: a scanline fill with an explicit stack of seeds, one row span at a time.
#include <cstdint>
#include <vector>

#include "ui/raster.h"

namespace ui {

namespace {

// Which pixels the running fill has taken. Pixels already of the fill colour are still passed
// through (the area is every pixel that is not the border), so the fill needs its own marks;
// a stamp per pixel avoids clearing a whole screen of marks for every small fill.
class FillMarks {
 public:
  void Begin() {
    if (++stamp_ == 0) {
      marks_.assign(marks_.size(), 0);
      stamp_ = 1;
    }
  }
  bool Taken(std::size_t i) const { return marks_[i] == stamp_; }
  void Take(std::size_t i) { marks_[i] = stamp_; }
  uint16_t* data() { return marks_.data(); }
  uint16_t stamp() const { return stamp_; }

 private:
  std::vector<uint16_t> marks_ = std::vector<uint16_t>(kScreenWidth * kScreenHeight, 0);
  uint16_t stamp_ = 0;
};

struct Seed {
  int x = 0;
  int y = 0;
};

class SpanFill {
 public:
  SpanFill(Canvas& canvas, FillMarks& marks, uint8_t border, uint8_t colour)
      : canvas_(canvas), marks_(marks), border_(border), colour_(colour) {}

  void Run(int x, int y) {
    seeds_.push_back(Seed{x, y});
    while (!seeds_.empty()) {
      const Seed s = seeds_.back();
      seeds_.pop_back();
      if (Open(s.x, s.y)) FillSpan(s.x, s.y);
    }
  }

 private:
  static std::size_t Index(int x, int y) {
    return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
  }

  bool Open(int x, int y) const {
    if (!InClip(canvas_, x, y)) return false;
    const std::size_t i = Index(x, y);
    return canvas_.pixels[i] != border_ && !marks_.Taken(i);
  }

  // The row loops work on local copies: a byte written through the frame could alias any
  // member, and reloading them per pixel made the fill several times slower.
  struct Row {
    uint8_t* pixels;
    const uint16_t* marks;
    uint16_t stamp;
    uint8_t border;
    bool Open(int x) const {
      const auto i = static_cast<std::size_t>(x);
      return pixels[i] != border && marks[i] != stamp;
    }
  };

  Row RowAt(int y) {
    const std::size_t at = Index(0, y);
    return Row{canvas_.pixels.data() + at, marks_.data() + at, marks_.stamp(), border_};
  }

  // Fills the run of open pixels through (x, y) and seeds the open runs above and below it.
  void FillSpan(int x, int y) {
    const int clip_left = canvas_.clip.x1;
    const int clip_right = canvas_.clip.x2;
    const Row row = RowAt(y);
    int left = x;
    while (left > clip_left && row.Open(left - 1)) --left;
    int right = x;
    while (right < clip_right && row.Open(right + 1)) ++right;
    uint16_t* marks = marks_.data() + Index(0, y);
    const uint16_t stamp = row.stamp;
    const uint8_t colour = colour_;
    for (int i = left; i <= right; ++i) {
      marks[i] = stamp;
      row.pixels[i] = colour;
    }
    SeedRow(left, right, y - 1);
    SeedRow(left, right, y + 1);
  }

  // Seeds each open run of row y between left and right (which lie inside the clip columns).
  void SeedRow(int left, int right, int y) {
    if (y < canvas_.clip.y1 || y > canvas_.clip.y2) return;
    const Row row = RowAt(y);
    bool in_run = false;
    for (int i = left; i <= right; ++i) {
      const bool open = row.Open(i);
      if (open && !in_run) seeds_.push_back(Seed{i, y});
      in_run = open;
    }
  }

  Canvas& canvas_;
  FillMarks& marks_;
  uint8_t border_ = 0;
  uint8_t colour_ = 0;
  std::vector<Seed> seeds_;
};

FillMarks& Marks() {
  static FillMarks marks;
  return marks;
}

}  // namespace

void RasterFloodFill(Canvas& canvas, int x, int y, uint8_t border, uint8_t colour) {
  if (!InClip(canvas, x, y)) return;
  if (canvas.pixels[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)] ==
      border) {
    return;
  }
  FillMarks& marks = Marks();
  marks.Begin();
  SpanFill(canvas, marks, border, colour).Run(x, y);
}

}  // namespace ui
