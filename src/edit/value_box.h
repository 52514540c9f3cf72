// A field's value box: an outer and an inner frame around the value's text, sized in cells of
// the main text style, and the rectangle a refresh pass makes clickable for the field.
#pragma once

#include <cstdint>

namespace edit {

// Inclusive screen rectangle.
struct BoxRect {
  int x1_px = 0;
  int y1_px = 0;
  int x2_px = 0;
  int y2_px = 0;
};

struct ValueBox {
  int x_px = 0;  // top left of the inner frame
  int y_px = 0;
  int width_cells = 0;
  int cell_width_px = 0;   // TextWidth("m")
  int cell_height_px = 0;  // TextHeight("m")
};

// The box at (x, y), `width_cells` wide, measured in the text style in force.
ValueBox MeasureValueBox(int x_px, int y_px, int width_cells);

// (x - 1, y - 1)-(x + width*W + 3, y + H + 1).
BoxRect OuterFrame(const ValueBox& box);
// (x, y)-(x + width*W + 2, y + H).
BoxRect InnerFrame(const ValueBox& box);
// What a refresh pass registers for `field_number`: the inner frame, or for the statistics
// rows (fields 93..135) the whole row of label and value between fixed x-extents.
BoxRect ClickRect(uint16_t field_number, const ValueBox& box);

// Outlines the rectangle in the drawing colour.
void DrawBoxRect(const BoxRect& rect);

}  // namespace edit
