// EditField: the one routine through which every value of the main screen is shown, stepped
// or typed. The pointer stays hidden for the whole call, so during an entry only the keyboard
// works.
#include "edit/edit_field.h"

#include "edit/editor_state.h"
#include "edit/entry_dialog.h"
#include "edit/entry_line.h"
#include "edit/message_panel.h"
#include "edit/value_box.h"
#include "pilot/field_table.h"
#include "pilot/pilot_record.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace edit {
namespace {

constexpr int kHighlightColour = 12;
constexpr int kBoxFrameColour = 3;
constexpr int kBoxFillColour = 1;
constexpr int kBoxTextColour = 7;

std::string LastShown;

// The table's entry when CurrentField is a field; none for a command code (LOAD's prompt).
const pilot::FieldEntry* TableEntry(uint16_t number) {
  if (number < 1 || number > pilot::kFieldCount) return nullptr;
  return &pilot::FieldAt(number);
}

bool Steps(const pilot::FieldEntry* field) {
  return field != nullptr && pilot::IsSteppingField(*field);
}

void AddFieldRegion(uint16_t number, const ValueBox& box) {
  const BoxRect rect = ClickRect(number, box);
  ui::AddClickRegion(number, static_cast<uint16_t>(rect.x1_px), static_cast<uint16_t>(rect.y1_px),
                     static_cast<uint16_t>(rect.x2_px), static_cast<uint16_t>(rect.y2_px));
}

// Frames the box twice in light red, then steps the field or runs the entry line. True when
// an entry was accepted with Enter.
bool EditValue(const pilot::FieldEntry* field, const ValueBox& box, std::string& shown,
               bool step_backward) {
  ui::SetColor(kHighlightColour);
  DrawBoxRect(OuterFrame(box));
  DrawBoxRect(InnerFrame(box));
  if (Steps(field)) {
    pilot::StepField(*field, pilot::PilotRecord, step_backward);
    return false;
  }
  if (!RunNumberEntry(shown)) return false;
  if (CurrentField == 1) {
    RunNameEntry(shown);
    // The answered prompt does not stay in the panel.
    ClearMessagePanel();
  }
  return true;
}

// A number field shows what its entry stored, as the next refresh pass will: "abc" or 70000
// in a 16-bit field stored 0, and the box says so.
std::string StoredText(const pilot::FieldEntry& field, int32_t result) {
  pilot::RecordBytes stored = pilot::PilotRecord;
  pilot::StoreResult(field, stored, result);
  return pilot::ValueText(field, stored, pilot::PilotName);
}

// The cyan frame, filled blue inside (the light-red highlight included), and the whole text in
// grey, cut pixel by pixel at the inside of the frame: a character that fits only in part shows
// that part, and the frame that a later fill stops at is never broken.
void ShowValueBox(const ValueBox& box, const std::string& shown) {
  ui::SetColor(kBoxFrameColour);
  DrawBoxRect(OuterFrame(box));
  ui::SetFillStyle(ui::kSolidFill, kBoxFillColour);
  ui::FloodFill(box.x_px + 1, box.y_px + 1, kBoxFrameColour);
  ui::SetColor(kBoxTextColour);
  ui::ViewPortType view;
  ui::GetViewSettings(view);
  const BoxRect inside = InnerFrame(box);
  ui::SetViewPort(inside.x1_px, inside.y1_px, inside.x2_px, inside.y2_px, true);
  ui::OutTextXY(box.x_px + 1, box.y_px - 1, shown);
  ui::SetViewPort(view.x1, view.y1, view.x2, view.y2, view.clip);
}

}  // namespace

int32_t EditField(int16_t x, int16_t y, int16_t width, std::string text, bool step_backward) {
  std::string shown = text.substr(0, kEntryMaxLength);
  ui::ViewPortType view;
  ui::GetViewSettings(view);
  const int colour = ui::GetColor();
  ui::MouseHide();

  const uint16_t number = CurrentField;
  const pilot::FieldEntry* field = TableEntry(number);
  const ValueBox box = MeasureValueBox(x, y, width);
  bool entered = false;
  if (RefreshPass) {
    AddFieldRegion(number, box);
  } else {
    entered = EditValue(field, box, shown, step_backward);
  }

  if (Steps(field)) shown = pilot::SteppingText(*field, pilot::PilotRecord);
  const bool wide = field != nullptr && pilot::IsWideField(number);
  const int32_t result = TextToNumber(shown, wide);
  if (entered && field != nullptr && number != 1) shown = StoredText(*field, result);
  ShowValueBox(box, shown);
  LastShown = shown;

  ui::MouseHide();
  ui::SetViewPort(view.x1, view.y1, view.x2, view.y2, view.clip);
  ui::MouseShow();
  ui::SetColor(colour);
  ui::MouseShow();
  return result;
}

const std::string& LastShownText() { return LastShown; }

}  // namespace edit
