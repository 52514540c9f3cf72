// FloodFill: a scanline fill with an explicit stack of seeds, one row span at a time. Runs of
// open pixels are found eight pixels at a time, every span is filled whole, and at the end each
// span gets the fill colour in one go.
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ui/raster.h"

namespace ui {

namespace {

// The area is every pixel that is not the border colour, pixels already of the fill colour
// included, so a running fill must tell what it has taken from what it may still take. Taken
// pixels hold this index, which no colour has (colours are 0..15), until the fill is done and
// every taken span gets the fill colour.
constexpr uint8_t kTaken = 16;

constexpr uint64_t kEveryByte = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;
constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Full;

// The high bit of every byte of `bytes` that equals `value`, and no other bit.
inline uint64_t BytesEqual(uint64_t bytes, uint8_t value) {
  const uint64_t t = bytes ^ (kEveryByte * value);
  return ~(((t & kLowBits) + kLowBits) | t) & kHighBits;
}

// A pixel to fill from, and the span of the row it was found from (dy -1 above, +1 below;
// 0 for the first seed). That row needs looking at again only beyond its own span.
struct Seed {
  int x = 0;
  int y = 0;
  int dy = 0;
  int parent_left = 0;
  int parent_right = -1;
};

struct Span {
  int y = 0;
  int left = 0;
  int right = -1;
};

class SpanFill {
 public:
  SpanFill(Canvas& canvas, uint8_t border, std::vector<Seed>& seeds, std::vector<Span>& spans)
      : canvas_(canvas), border_(border), seeds_(seeds), spans_(spans) {
    seeds_.clear();
    spans_.clear();
  }

  void Run(int x, int y) {
    seeds_.push_back(Seed{x, y, 0, 0, -1});
    while (!seeds_.empty()) {
      const Seed s = seeds_.back();
      seeds_.pop_back();
      if (Row(s.y)[s.x] != kTaken) FillSpan(s);
    }
  }

  // Most fills are of a rectangle: the inside of a box, or a cleared screen up to the clip. When
  // the seed's run continues straight up and down between closed pixels (or the clip's edges)
  // and closed rows (or the clip's edges) end it above and below, the fill is that rectangle, and
  // it is filled at once. False, with nothing changed, when the area is of any other shape.
  bool FillRectangle(int x, int y, uint8_t colour) {
    const ClipRect& clip = canvas_.clip;
    const int left = PreviousClosed(Row(y), clip.x1, x - 1) + 1;
    const int right = NextClosed(Row(y), x + 1, clip.x2) - 1;
    const auto same_run = [&](int row_y) {
      const uint8_t* row = Row(row_y);
      return NextClosed(row, left, right) > right && (left == clip.x1 || !Open(row, left - 1)) &&
             (right == clip.x2 || !Open(row, right + 1));
    };
    const auto closed_across = [&](int row_y) { return NextOpen(Row(row_y), left, right) > right; };
    int top = y;
    while (top > clip.y1 && same_run(top - 1)) --top;
    if (top > clip.y1 && !closed_across(top - 1)) return false;
    int bottom = y;
    while (bottom < clip.y2 && same_run(bottom + 1)) ++bottom;
    if (bottom < clip.y2 && !closed_across(bottom + 1)) return false;
    for (int row_y = top; row_y <= bottom; ++row_y) {
      std::memset(Row(row_y) + left, colour, static_cast<std::size_t>(right - left + 1));
    }
    return true;
  }

  // Gives every taken span the fill colour.
  void Finish(uint8_t colour) {
    for (const Span& s : spans_) {
      std::memset(Row(s.y) + s.left, colour, static_cast<std::size_t>(s.right - s.left + 1));
    }
  }

 private:
  uint8_t* Row(int y) { return canvas_.pixels.data() + static_cast<std::size_t>(y) * kScreenWidth; }

  bool Open(const uint8_t* row, int x) const { return row[x] != border_ && row[x] != kTaken; }

  // The high bit of each of the eight pixels from `p` on that is closed (border or taken).
  uint64_t Closed8(const uint8_t* p) const {
    uint64_t bytes = 0;
    std::memcpy(&bytes, p, sizeof bytes);
    return BytesEqual(bytes, border_) | BytesEqual(bytes, kTaken);
  }

  // The first closed pixel of row[from..to], or to + 1.
  int NextClosed(const uint8_t* row, int from, int to) const {
    int x = from;
    for (; x + 7 <= to; x += 8) {
      if (const uint64_t closed = Closed8(row + x)) return x + std::countr_zero(closed) / 8;
    }
    while (x <= to && Open(row, x)) ++x;
    return x;
  }

  // The first open pixel of row[from..to], or to + 1.
  int NextOpen(const uint8_t* row, int from, int to) const {
    int x = from;
    for (; x + 7 <= to; x += 8) {
      if (const uint64_t open = ~Closed8(row + x) & kHighBits)
        return x + std::countr_zero(open) / 8;
    }
    while (x <= to && !Open(row, x)) ++x;
    return x;
  }

  // The last closed pixel of row[from..to], or from - 1.
  int PreviousClosed(const uint8_t* row, int from, int to) const {
    int x = to;
    for (; x - 7 >= from; x -= 8) {
      if (const uint64_t closed = Closed8(row + x - 7))
        return x - 7 + (63 - std::countl_zero(closed)) / 8;
    }
    while (x >= from && Open(row, x)) --x;
    return x;
  }

  // Takes the run of open pixels through the seed and seeds the open runs above and below it.
  void FillSpan(const Seed& seed) {
    const int y = seed.y;
    uint8_t* row = Row(y);
    const int left = PreviousClosed(row, canvas_.clip.x1, seed.x - 1) + 1;
    const int right = NextClosed(row, seed.x + 1, canvas_.clip.x2) - 1;
    std::memset(row + left, kTaken, static_cast<std::size_t>(right - left + 1));
    spans_.push_back(Span{y, left, right});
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
    for (int x = NextOpen(row, left, right); x <= right; x = NextOpen(row, x, right)) {
      seeds_.push_back(Seed{x, y, dy, span_left, span_right});
      x = NextClosed(row, x + 1, right);
    }
  }

  Canvas& canvas_;
  uint8_t border_ = 0;
  std::vector<Seed>& seeds_;
  std::vector<Span>& spans_;
};

}  // namespace

void RasterFloodFill(Canvas& canvas, int x, int y, uint8_t border, uint8_t colour) {
  if (!InClip(canvas, x, y)) return;
  if (canvas.pixels[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)] ==
      border) {
    return;
  }
  // Kept from fill to fill, so that a fill allocates only when it needs more than any before.
  static std::vector<Seed> seeds;
  static std::vector<Span> spans;
  SpanFill fill(canvas, border, seeds, spans);
  if (fill.FillRectangle(x, y, colour)) return;
  fill.Run(x, y);
  fill.Finish(colour);
}

}  // namespace ui
