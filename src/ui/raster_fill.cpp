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

  // Fills the run of open pixels through (x, y) and seeds the open runs above and below it.
  void FillSpan(int x, int y) {
    int left = x;
    while (Open(left - 1, y)) --left;
    int right = x;
    while (Open(right + 1, y)) ++right;
    for (int i = left; i <= right; ++i) {
      marks_.Take(Index(i, y));
      canvas_.pixels[Index(i, y)] = colour_;
    }
    SeedRow(left, right, y - 1);
    SeedRow(left, right, y + 1);
  }

  void SeedRow(int left, int right, int y) {
    bool in_run = false;
    for (int i = left; i <= right; ++i) {
      const bool open = Open(i, y);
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
