/*
 * Builds the title from a name and a flag alone; nothing here watches the pilot, so callers must
 * run ShowWindowTitle after changing it.
 */
#include "app/window_title.h"

#include "pilot/pilot_record.h"
#include "ui/window.h"

namespace app {

std::string WindowTitle(const std::string& name, bool changed) {
  std::string title = "TALMERON";
  if (!name.empty()) {
    title += " - ";
    for (char c : name) title += (c >= 32 && c <= 126) ? c : '?';
  }
  if (changed) title += " *";
  return title;
}

void ShowWindowTitle() {
  ui::SetWindowTitle(WindowTitle(pilot::PilotName, pilot::RecordChangedSinceStored()));
}

}  // namespace app
