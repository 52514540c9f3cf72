/*
 * Works out the pixel rectangles of a value box; MeasureValueBox stores the letter size once, so
 * frames built from it ignore later text style changes.
 */
#include "edit/value_box.h"

#include "pilot/field_table.h"
#include "ui/graphics.h"

namespace edit {

ValueBox MeasureValueBox(int x_px, int y_px, int width_cells) {
  return {x_px, y_px, width_cells, ui::TextWidth("m"), ui::TextHeight("m")};
}

// At (100, 50) with 5 cells of 8 by 8 pixels this gives (99, 49)-(143, 59), around InnerFrame's
// (100, 50)-(142, 58).
BoxRect OuterFrame(const ValueBox& box) {
  return {box.x_px - 1, box.y_px - 1, box.x_px + box.width_cells * box.cell_width_px + 3,
          box.y_px + box.cell_height_px + 1};
}

BoxRect InnerFrame(const ValueBox& box) {
  return {box.x_px, box.y_px, box.x_px + box.width_cells * box.cell_width_px + 2,
          box.y_px + box.cell_height_px};
}

BoxRect ClickRect(uint16_t field_number, const ValueBox& box) {
  BoxRect rect = InnerFrame(box);
  if (field_number < 1 || field_number > pilot::kFieldCount) return rect;
  const pilot::FieldEntry& field = pilot::FieldAt(field_number);
  // If either extent is negative, the inner frame's width stays.
  if (field.row_x1_px >= 0 && field.row_x2_px >= 0) {
    rect.x1_px = field.row_x1_px;
    rect.x2_px = field.row_x2_px;
  }
  return rect;
}

void DrawBoxRect(const BoxRect& rect) {
  ui::Rectangle(rect.x1_px, rect.y1_px, rect.x2_px, rect.y2_px);
}

}  // namespace edit
