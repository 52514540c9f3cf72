#include "app/undo.h"

#include <utility>

#include "app/window_title.h"
#include "edit/edit_field.h"
#include "edit/editor_state.h"
#include "pilot/field_table.h"
#include "pilot/pilot_file_state.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace app {

void EditHistory::Settle(const PilotSnapshot& now) {
  if (seen_ && *seen_ == now) return;
  if (seen_) {
    undo_.push_back(std::move(*seen_));
    redo_.clear();
  }
  seen_ = now;
}

std::optional<PilotSnapshot> EditHistory::Undo() {
  if (!seen_ || undo_.empty()) return std::nullopt;
  redo_.push_back(std::move(*seen_));
  seen_ = std::move(undo_.back());
  undo_.pop_back();
  return seen_;
}

std::optional<PilotSnapshot> EditHistory::Redo() {
  if (!seen_ || redo_.empty()) return std::nullopt;
  undo_.push_back(std::move(*seen_));
  seen_ = std::move(redo_.back());
  redo_.pop_back();
  return seen_;
}

namespace {

EditHistory g_history;  // lives until the editor ends

PilotSnapshot CurrentPilot() { return PilotSnapshot{pilot::PilotRecord, pilot::PilotName}; }

// What a field's box shows for a pilot.
std::string ShownText(const pilot::FieldEntry& field, const PilotSnapshot& pilot) {
  if (pilot::IsSteppingField(field)) return pilot::SteppingText(field, pilot.record);
  return pilot::ValueText(field, pilot.record, pilot.name);
}

// Draws, as a refresh pass does, every field whose text differs between `before` and the pilot
// now. Nothing is stored: the pilot is exactly the one taken back.
void ShowChangedFields(const PilotSnapshot& before) {
  const uint16_t field_then = edit::CurrentField;
  const bool refresh_then = edit::RefreshPass;
  const PilotSnapshot now = CurrentPilot();
  edit::RefreshPass = true;
  for (uint16_t number = 1; number <= pilot::kFieldCount; ++number) {
    const pilot::FieldEntry& field = pilot::FieldAt(number);
    if (ShownText(field, now) == ShownText(field, before)) continue;
    edit::CurrentField = number;
    ui::SetColor(ui::kBlack);
    edit::EditField(field.x_px, field.y_px, field.width_cells,
                    pilot::ValueText(field, now.record, now.name), edit::StepBackward);
  }
  edit::CurrentField = field_then;
  edit::RefreshPass = refresh_then;
}

// The title's mark compares with the pilot's file as it is on disk now (a save may have written
// it since, DELETE may have removed it); a pilot without a file compares with the empty record,
// as a fresh start does.
void MarkAgainstFile() {
  pilot::RecordBytes on_disk{};
  if (!pilot::PeekPilotRecord(pilot::PilotName, on_disk)) on_disk.fill(0);
  pilot::MarkRecordStoredAs(on_disk);
}

void PutBack(const std::optional<PilotSnapshot>& pilot) {
  if (!pilot) return;
  const PilotSnapshot before = CurrentPilot();
  pilot::PilotRecord = pilot->record;
  pilot::PilotName = pilot->name;
  ui::MouseHide();
  ShowChangedFields(before);
  ui::MouseShow();
  MarkAgainstFile();
  ShowWindowTitle();
}

}  // namespace

void SettleEditHistory() { g_history.Settle(CurrentPilot()); }

void AnswerMainScreenKey(int code) {
  if (code == 0) {
    if (ui::ReadKey() == ui::kScanCtrlShiftZ) PutBack(g_history.Redo());
    return;
  }
  if (code == ui::kKeyCtrlZ) PutBack(g_history.Undo());
  if (code == ui::kKeyCtrlY) PutBack(g_history.Redo());
}

}  // namespace app
