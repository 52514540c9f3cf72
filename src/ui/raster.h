// The raster operations under graphics.cpp, over one 640x480 array of colour indices. They know
// nothing of the current colour or style: every call gets what it draws with. Internal to ui/.
//
// Glossary
//   canvas  the pixels plus the clip rectangle (inclusive, inside the screen); nothing is
//           ever written outside it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/graphics.h"

namespace ui {

using FramePixelArray = std::array<uint8_t, kScreenWidth * kScreenHeight>;

struct ClipRect {
  int x1 = 0;
  int y1 = 0;
  int x2 = kScreenWidth - 1;
  int y2 = kScreenHeight - 1;
};

struct Canvas {
  FramePixelArray& pixels;
  ClipRect clip;
};

// True when (x, y) lies in the canvas's clip rectangle.
inline bool InClip(const Canvas& canvas, int x, int y) {
  const ClipRect& c = canvas.clip;
  return x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2;
}

// One pixel, when it lies in the clip rectangle.
void RasterPixel(Canvas& canvas, int x, int y, uint8_t colour);

// The Bresenham line from (x1, y1) to (x2, y2), both ends included, 8-connected. Only the part
// inside the clip rectangle is visited, so far-off end points cost nothing.
void RasterLine(Canvas& canvas, int x1, int y1, int x2, int y2, uint8_t colour);

struct PixelPoint {
  int x = 0;
  int y = 0;
};

// Appends the pixels of that same line, unclipped, in order from (x1, y1) to (x2, y2).
void LinePixels(int x1, int y1, int x2, int y2, std::vector<PixelPoint>& out);

// The midpoint circle of `radius` around (x, y), 8-connected; radius 0 is one pixel, a
// negative radius draws nothing.
void RasterCircle(Canvas& canvas, int x, int y, int radius, uint8_t colour);

// The part of that circle from start_deg to end_deg, counter-clockwise from 3 o'clock. The
// pixels nearest to both end angles are always drawn; an end past the start by 360 or more
// gives the whole circle.
void RasterArc(Canvas& canvas, int x, int y, int start_deg, int end_deg, int radius,
               uint8_t colour);

// The filled rectangle between the two corners (in either order), clipped.
void RasterBar(Canvas& canvas, int x1, int y1, int x2, int y2, uint8_t colour);

// The 4-connected area around (x, y) of pixels that are not `border` becomes `colour`.
// Nothing when the seed is the border colour or outside the clip rectangle.
void RasterFloodFill(Canvas& canvas, int x, int y, uint8_t border, uint8_t colour);

// Image blocks: a 4-byte header (width, height, little-endian 16-bit) then the indices row by
// row. Sizes for the rectangle between two corners (in either order).
inline constexpr std::size_t kImageHeaderBytes = 4;
std::size_t RasterImageSize(int x1, int y1, int x2, int y2);
// Copies the rectangle into `buffer` (RasterImageSize bytes); pixels off the screen read 0.
void RasterGetImage(const FramePixelArray& pixels, int x1, int y1, int x2, int y2, uint8_t* buffer);
// Puts a block with its top left at (x, y), clipped. Modes: 0 copy, 1 XOR, 2 OR, 3 AND,
// 4 NOT copy; any other mode draws nothing.
void RasterPutImage(Canvas& canvas, int x, int y, const uint8_t* buffer, int mode);

}  // namespace ui
