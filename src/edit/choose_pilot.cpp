// The pilot chooser: a box at the upper left of the main screen, drawn over whatever lies
// there; the main loop draws the whole screen again afterwards.
#include "edit/choose_pilot.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "edit/chooser_selection.h"
#include "edit/editor_state.h"
#include "edit/pilot_list.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace edit {

namespace {

using ui::kBlack;
using ui::kCyan;
using ui::kDarkGrey;
using ui::kGreen;
using ui::kLightGrey;
using ui::kLightRed;
using ui::kWhite;
using ui::kYellow;

constexpr int kRowTextX_px = 20;
constexpr int kRowClearRight_px = 129;
// A row's band is as deep as the rows are apart; the last band stops at the list area's
// bottom line so that the inner frame below it keeps its colour.
constexpr int kRowBandDepth_px = kRowPitch_px;
constexpr int kListBottom_px = kRowsRect.y2_px;
constexpr uint32_t kPassDelay_ms = 100;

void DrawFrames() {
  ui::SetColor(kYellow);
  ui::Rectangle(10, 36, 154, 280);
  ui::Rectangle(14, 40, 150, 276);
  ui::Line(14, 60, 150, 60);
  ui::Line(130, 60, 130, 276);
  ui::SetFillStyle(ui::kSolidFill, kCyan);
  ui::FloodFill(100, 55, kYellow);
  // Black first, so that the grey fill finds the column in one colour whatever lay there.
  ui::SetFillStyle(ui::kSolidFill, kBlack);
  ui::FloodFill(142, 100, kYellow);
  ui::SetFillStyle(ui::kSolidFill, kLightGrey);
  ui::FloodFill(142, 100, kYellow);
  ui::SetFillStyle(ui::kSolidFill, kYellow);
  ui::FloodFill(12, 38, kYellow);
}

void DrawButtonsAndCaption() {
  ui::DrawButton(131, 61, 18, 20, kLightGrey);
  ui::DrawButton(131, 256, 18, 20, kLightGrey);
  ui::DrawButton(15, 41, 20, 18, kLightGrey);
  ui::SetColor(kLightRed);
  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 2);
  ui::OutTextXY(20, 47, "ESC");
  // Size 5 stays in force for the rows.
  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 5);
  ui::SetColor(kLightRed);
  ui::OutTextXY(40, 44, "SELECT A PILOT");
}

void DrawArrows() {
  ui::SetColor(kWhite);
  ui::Line(136, 75, 144, 75);
  ui::SetColor(kDarkGrey);
  ui::Line(136, 75, 140, 66);
  ui::SetColor(kBlack);
  ui::Line(144, 75, 140, 66);
  ui::SetColor(kWhite);
  ui::Line(136, 262, 144, 262);
  ui::SetColor(kBlack);
  ui::Line(136, 262, 140, 270);
  ui::Line(144, 262, 140, 270);
}

void DrawListArea() {
  ui::SetFillStyle(ui::kSolidFill, kBlack);
  ui::FloodFill(15, 61, kYellow);
  ui::SetFillStyle(ui::kSolidFill, kGreen);
  ui::FloodFill(15, 61, kYellow);
  ui::SetColor(kBlack);
}

// The dialog's fixed parts, with the pointer hidden.
void DrawDialog() {
  DrawFrames();
  DrawButtonsAndCaption();
  DrawArrows();
  DrawListArea();
}

void ClearRow(int row) {
  const int top_px = kFirstRowY_px + kRowPitch_px * row;
  const int bottom_px = std::min(top_px + kRowBandDepth_px - 1, kListBottom_px);
  ui::SetColor(kGreen);
  for (int y = top_px; y <= bottom_px; ++y) ui::Line(kRowTextX_px, y, kRowClearRight_px, y);
}

// The twelve rows from state.top_entry on; the rows are cleared first when the list has
// scrolled since the last drawing.
void DrawRows(const PilotList& list, const ChooserState& state, uint16_t last_top) {
  const std::vector<std::string_view> shown = list.Entries(state.top_entry, kChooserRows);
  for (int row = 0; row < kChooserRows; ++row) {
    if (last_top != state.top_entry) ClearRow(row);
    ui::SetColor(row == state.highlight_row ? kLightRed : kBlack);
    ui::MouseHide();
    if (static_cast<std::size_t>(row) < shown.size()) {
      ui::OutTextXY(kRowTextX_px, kFirstRowY_px + kRowPitch_px * row, shown[row]);
    }
    ui::MouseShow();
  }
}

// Characters typed one after another make a text, and the highlight goes to the first name
// that starts with it. A character after which no name would match starts a text of its own
// (typing S after SMITH's "SM" looks for names starting with S); one that matches neither way
// is passed by.
void TypeCharacter(ChooserState& state, const PilotList& list, std::string& typed, char c) {
  std::string text = typed + c;
  uint16_t entry = list.FirstStartingWith(text);
  if (entry == 0) {
    text = std::string(1, c);
    entry = list.FirstStartingWith(text);
  }
  if (entry == 0) return;
  typed = text;
  state = HighlightEntry(state, list.EntryCount(), entry);
}

// One key: a printable character is typed, every other key is ReactToKey's.
void AnswerKey(ChooserState& state, const PilotList& list, std::string& typed) {
  ChooserKey key;
  key.code = ui::ReadKey();
  if (key.code == 0) key.scan = ui::ReadKey();
  if (key.code >= 32 && key.code <= 126) {
    TypeCharacter(state, list, typed, static_cast<char>(key.code));
    return;
  }
  typed.clear();
  state = ReactToKey(state, list.EntryCount(), key);
}

// Polls until some button is down, the wheel has turned or a key waits. A press takes the
// pointer as it is; keys are all answered that wait, so that a held key's repeats keep up.
void AwaitInput(ChooserState& state, const PilotList& list, std::string& typed) {
  ChooserPointer pointer;
  for (;;) {
    if (ui::MouseButtons() != 0) break;
    pointer.wheel_notches = ui::MouseWheel();
    if (pointer.wheel_notches != 0) {
      typed.clear();
      state = ReactToPress(state, list.EntryCount(), pointer);
      return;
    }
    if (ui::KeyPressed()) {
      while (!ChooserDone(state) && ui::KeyPressed()) AnswerKey(state, list, typed);
      return;
    }
  }
  pointer.any_button = true;
  pointer.x_px = ui::MouseX();
  pointer.y_px = ui::MouseY();
  pointer.left_button = ui::MouseLeftDown();
  typed.clear();
  state = ReactToPress(state, list.EntryCount(), pointer);
}

ChooserState RunSelection(const PilotList& list) {
  ChooserState state;
  uint16_t last_top = 1;
  std::string typed;  // the characters typed in a row
  while (!ChooserDone(state)) {
    DrawRows(list, state, last_top);
    last_top = state.top_entry;
    ui::Delay(kPassDelay_ms);
    AwaitInput(state, list, typed);
  }
  return state;
}

}  // namespace

std::string ChoosePilot() {
  ui::MouseHide();
  DrawDialog();
  std::string result;
  {
    const PilotList list = ListPilotFiles();
    ui::MouseWheel();  // turns from before the chooser opened are not for it
    ui::FlushKeys();   // nor keys: only those typed while it is open move it
    ui::MouseShow();
    const ChooserState state = RunSelection(list);
    if (state.chosen_entry != 0) result = list.EntryName(state.chosen_entry);
  }  // the list is released here
  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 4);
  RedrawScreen = true;
  return result;
}

}  // namespace edit
