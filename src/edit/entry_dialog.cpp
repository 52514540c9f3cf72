// The number entry. The cursor blinks by counting polls of the keyboard, not by a clock: one
// period is about a thousand polls.
#include "edit/entry_dialog.h"

#include <cstdint>
#include <string_view>

#include "edit/editor_state.h"
#include "edit/message_panel.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"

namespace edit {
namespace {

constexpr int kEntryX = 483;
constexpr int kEntryY = 395;
constexpr int kEntryColour = 12;
constexpr int kCurrentValueX = 380;
constexpr uint16_t kBlinkOffFrom = 500;
constexpr uint16_t kBlinkPeriod = 1000;

// The underline below the character at the cursor (the blank after the text past its end).
struct CursorMark {
  int x1_px = 0;
  int x2_px = 0;
  int y_px = 0;
};

// What the entry shows of its line: the part around the cursor that fits in the panel.
EntryWindow WindowOf(const EntryLine& line, std::size_t first) {
  return FitEntryWindow(line, first, kPanelBorderX - kEntryX, ui::TextWidth);
}

CursorMark PlaceCursor(const EntryLine& line, const EntryWindow& window) {
  const std::string padded = line.text + ' ';
  const int c = ui::TextWidth(
      std::string_view(padded).substr(window.first, line.cursor_pos - window.first));
  const int h = ui::TextHeight(line.text);
  return {477 + c, 481 + c, 397 + h};
}

void DrawCursor(const CursorMark& mark) { ui::Line(mark.x1_px, mark.y_px, mark.x2_px, mark.y_px); }

void DrawEntryText(const EntryLine& line, const EntryWindow& window, int colour) {
  ui::SetColor(colour);
  ui::OutTextXY(kEntryX, kEntryY, std::string_view(line.text).substr(window.first, window.count));
}

// At least one pass; the counter runs on from one key to the next.
void BlinkUntilKey(const CursorMark& mark, uint16_t& blink_counter) {
  do {
    ++blink_counter;
    ui::SetColor(blink_counter < kBlinkOffFrom ? 15 : 0);
    DrawCursor(mark);
    if (blink_counter > kBlinkPeriod) blink_counter = 1;
  } while (!ui::KeyPressed());
}

void ShowEntryPrompt(const std::string& shown) {
  ClearMessagePanel();
  ui::SetColor(14);
  ui::OutTextXY(kCurrentValueX, 380, PanelLine(kCurrentValueX, "Current Value is: ", shown, ""));
  ui::OutTextXY(420, 395, "New Value: ");
  ui::SetColor(7);
  ui::OutTextXY(380, 425, "Press <ESC> to retain old value.");
}

}  // namespace

EntryKey ReadEntryKey() {
  EntryKey key;
  key.code = ui::ReadKey();
  if (key.code == 0) key.extended = ui::ReadKey();
  return key;
}

bool RunNumberEntry(std::string& shown) {
  EntryLine line;
  line.text = shown.substr(0, kEntryMaxLength);
  ShowEntryPrompt(shown);
  // Keys typed before the entry came up are not its text; typing ahead inside it still is.
  ui::FlushKeys();
  uint16_t blink_counter = 0;
  EntryWindow window;
  EntryKey key;
  do {
    window = WindowOf(line, window.first);
    DrawEntryText(line, window, kEntryColour);
    const CursorMark mark = PlaceCursor(line, window);
    BlinkUntilKey(mark, blink_counter);
    key = ReadEntryKey();
    ui::SetColor(0);
    DrawCursor(mark);
    DrawEntryText(line, window, 0);
    ApplyEntryKey(line, key, InsertMode);
  } while (!IsEntryEnd(key));
  const bool accepted = key.code == ui::kKeyEnter;
  if (accepted) shown = line.text;
  ClearMessagePanel();
  return accepted;
}

}  // namespace edit
