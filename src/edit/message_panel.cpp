#include "edit/message_panel.h"

#include "ui/graphics.h"

namespace edit {

void ClearMessagePanel() {
  ui::SetFillStyle(ui::kSolidFill, 0);
  ui::FloodFill(500, 400, 10);
}

}  // namespace edit
