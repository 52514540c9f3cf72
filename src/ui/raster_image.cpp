// Image blocks for GetImage and PutImage.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ui/raster.h"

namespace ui {

namespace {

// A side of the block; the header holds it in 16 bits.
int BlockSide(int a, int b) {
  // Widened before subtracting, since corners far apart would overflow int. Both corners count, so
  // equal corners give a side of 1.
  const int64_t side = std::llabs(static_cast<int64_t>(b) - a) + 1;
  return static_cast<int>(std::min<int64_t>(side, 0xFFFF));
}

void WriteHeader(uint8_t* buffer, int width, int height) {
  buffer[0] = static_cast<uint8_t>(width & 0xFF);
  buffer[1] = static_cast<uint8_t>(width >> 8);
  buffer[2] = static_cast<uint8_t>(height & 0xFF);
  buffer[3] = static_cast<uint8_t>(height >> 8);
}

// Mode 4 keeps the low four bits after inverting, so the result stays a colour index of 0..15:
// block index 3 becomes 12.
uint8_t Combine(uint8_t screen, uint8_t block, int mode) {
  switch (mode) {
    case 1:
      return static_cast<uint8_t>(screen ^ block);
    case 2:
      return static_cast<uint8_t>(screen | block);
    case 3:
      return static_cast<uint8_t>(screen & block);
    case 4:
      return static_cast<uint8_t>(~block & 0x0F);
    default:
      return block;
  }
}

}  // namespace

// Takes its sides from BlockSide as RasterGetImage does, so the size matches what that function
// writes, capped sides included.
std::size_t RasterImageSize(int x1, int y1, int x2, int y2) {
  return kImageHeaderBytes +
         static_cast<std::size_t>(BlockSide(x1, x2)) * static_cast<std::size_t>(BlockSide(y1, y2));
}

void RasterGetImage(const FramePixelArray& pixels, int x1, int y1, int x2, int y2,
                    uint8_t* buffer) {
  if (buffer == nullptr) return;
  const int width = BlockSide(x1, x2);
  const int height = BlockSide(y1, y2);
  const int64_t left = std::min(x1, x2);
  const int64_t top = std::min(y1, y2);
  WriteHeader(buffer, width, height);
  uint8_t* out = buffer + kImageHeaderBytes;
  // The block's columns on the screen, found once; the others read 0.
  const int64_t first_col = std::clamp<int64_t>(-left, 0, width);
  // With left = 636 and width 10 the screen ends after column 4, so columns 0..3 are copied. The
  // lower bound first_col makes the range empty, not negative, for a block wholly off the screen.
  const int64_t end_col = std::clamp<int64_t>(kScreenWidth - left, first_col, width);
  for (int row = 0; row < height; ++row, out += width) {
    const int64_t y = top + row;
    // Cleared before the test below, so rows and columns off the screen read 0 without further
    // work.
    std::memset(out, 0, static_cast<std::size_t>(width));
    if (y < 0 || y >= kScreenHeight || first_col == end_col) continue;
    std::memcpy(out + first_col, pixels.data() + y * kScreenWidth + left + first_col,
                static_cast<std::size_t>(end_col - first_col));
  }
}

void RasterPutImage(Canvas& canvas, int x, int y, const uint8_t* buffer, int mode) {
  if (buffer == nullptr || mode < 0 || mode > 4) return;
  const int width = buffer[0] | (buffer[1] << 8);
  const int height = buffer[2] | (buffer[3] << 8);
  const uint8_t* block = buffer + kImageHeaderBytes;
  // The block's columns and rows inside the clip rectangle, found once.
  const int64_t first_col = std::max<int64_t>(0, static_cast<int64_t>(canvas.clip.x1) - x);
  // The clip edge is inclusive, hence the + 1: x = 636 with clip.x2 = 639 leaves four columns.
  const int64_t end_col = std::min<int64_t>(width, static_cast<int64_t>(canvas.clip.x2) - x + 1);
  const int64_t first_row = std::max<int64_t>(0, static_cast<int64_t>(canvas.clip.y1) - y);
  const int64_t end_row = std::min<int64_t>(height, static_cast<int64_t>(canvas.clip.y2) - y + 1);
  // Must come before count, where a negative difference would turn into a huge unsigned length. An
  // empty row range needs no such test, as the loop then never runs.
  if (first_col >= end_col) return;
  const std::size_t count = static_cast<std::size_t>(end_col - first_col);
  for (int64_t row = first_row; row < end_row; ++row) {
    // Steps by the block's full width even when columns are clipped, because the stored rows are
    // unclipped.
    const uint8_t* from = block + row * width + first_col;
    uint8_t* to = canvas.pixels.data() + (y + row) * kScreenWidth + (x + first_col);
    if (mode == 0) {
      std::memcpy(to, from, count);
      continue;
    }
    for (std::size_t i = 0; i < count; ++i) to[i] = Combine(to[i], from[i], mode);
  }
}

}  // namespace ui
