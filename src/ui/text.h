// Measuring and drawing the stroked text of OutTextXY. Internal to ui/.
//
// Glossary
//   text box  from the text's place (x, y) to (x + TextWidth, y + TextHeight). Row y is a
//             one-pixel lead, the capitals stand on row y + TextHeight, descenders reach two
//             rows (at size 4) below it. Each glyph's advance ends in a blank gap, so a
//             neighbour that starts at x + TextWidth never touches the text. Vertical text
//             turns the box 90 degrees counter-clockwise: it spans (x, y) to
//             (x + TextHeight, y + TextWidth), the glyphs' tops to the left, reading upwards.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/raster.h"

namespace ui {

struct TextStyle {
  int font = kDefaultFont;
  int direction = kHorizDir;
  int size = 1;
};

// The style as it will be drawn: unknown fonts become the default font, unknown directions
// horizontal, sizes are held to 1..10.
TextStyle NormalisedStyle(int font, int direction, int size);

// The advance sum of `text` in pixels; each glyph's advance is a whole number of pixels.
int TextWidthPx(const TextStyle& style, std::string_view text);
// The height of the style's text box; it does not depend on the text.
int TextHeightPx(const TextStyle& style);

// Draws `text` in 1-pixel strokes with its box's top left corner at (x, y).
void DrawText(Canvas& canvas, const TextStyle& style, int x, int y, std::string_view text,
              uint8_t colour);

}  // namespace ui
