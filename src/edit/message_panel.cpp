/*
 * Blackens the message panel and builds lines of text cut to stay inside its right border.
 */
#include "edit/message_panel.h"

#include <string_view>

#include "edit/entry_line.h"
#include "ui/graphics.h"

namespace edit {

void ClearMessagePanel() {
  ui::SetFillStyle(ui::kSolidFill, 0);
  ui::FloodFill(500, 400, 10);
}

}  // namespace edit

namespace edit {

std::string PanelLine(int x_px, const std::string& before, const std::string& name,
                      const std::string& after) {
  const int room_px = kPanelBorderX - x_px - ui::TextWidth(before) - ui::TextWidth(after);
  // Zero or negative room drops the whole name, yet before and after are still returned uncut.
  const std::size_t kept = room_px > 0 ? FittingLength(name, room_px, ui::TextWidth) : 0;
  return before + name.substr(0, kept) + after;
}

}  // namespace edit
