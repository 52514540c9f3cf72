// The number entry. The cursor blinks by counting polls of the keyboard, not by a clock: one
// period is about a thousand polls, each worth about a millisecond.
#include "edit/entry_dialog.h"

#include <cstdint>
#include <string_view>

#include "edit/editor_state.h"
#include "edit/message_panel.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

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
  const int c =
      ui::TextWidth(std::string_view(padded).substr(window.first, line.cursor_pos - window.first));
  const int h = ui::TextHeight(line.text);
  return {477 + c, 481 + c, 397 + h};
}

void DrawCursor(const CursorMark& mark) { ui::Line(mark.x1_px, mark.y_px, mark.x2_px, mark.y_px); }

void DrawEntryText(const EntryLine& line, const EntryWindow& window, int colour) {
  ui::SetColor(colour);
  ui::OutTextXY(kEntryX, kEntryY, std::string_view(line.text).substr(window.first, window.count));
}

int CursorColour(uint16_t blink_counter) { return blink_counter < kBlinkOffFrom ? 15 : 0; }

// The passes after this one that draw the cursor in the same colour and leave the counter
// below the period's end, i.e. that change nothing on the screen.
uint16_t PassesAlike(uint16_t blink_counter) {
  const uint16_t next = static_cast<uint16_t>(blink_counter + 1);
  if (next >= kBlinkOffFrom) return static_cast<uint16_t>(kBlinkPeriod - blink_counter);
  return static_cast<uint16_t>(kBlinkOffFrom - next);
}

// At least one pass; the counter runs on from one key to the next. The passes that would only
// draw the cursor again as it is are waited through at once, so the wait can sleep until the
// cursor changes or a key comes.
void BlinkUntilKey(const CursorMark& mark, uint16_t& blink_counter) {
  for (;;) {
    ++blink_counter;
    const int colour = CursorColour(blink_counter);
    ui::SetColor(colour);
    DrawCursor(mark);
    if (blink_counter > kBlinkPeriod) blink_counter = 1;
    if (ui::KeyPressed()) return;
    uint16_t alike = PassesAlike(blink_counter);
    if (CursorColour(static_cast<uint16_t>(blink_counter + 1)) != colour) alike = 0;
    uint32_t made = 0;
    const bool key = ui::KeyPressedWithin(alike, made);
    blink_counter = static_cast<uint16_t>(blink_counter + made);
    if (key) return;
  }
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
  ui::MouseForgetClicks();
  const bool accepted = key.code == ui::kKeyEnter;
  if (accepted) shown = line.text;
  ClearMessagePanel();
  return accepted;
}

}  // namespace edit
