// What one click does in the pilot chooser: the scroll buttons, the rows and the ESC box.
//
// Glossary
//   row          0..11, the chooser's twelve text rows; row i shows entry TopEntry + i.
//   entry number 1-based, as in edit/pilot_list.h.
//   place        screen pixels, corners inclusive.
#pragma once

#include <cstdint>

namespace edit {

inline constexpr uint16_t kChooserRows = 12;

// The chooser's places on the screen.
struct ChooserRect {
  int x1_px = 0;
  int y1_px = 0;
  int x2_px = 0;
  int y2_px = 0;
  bool Contains(int x_px, int y_px) const {
    return x1_px <= x_px && x_px <= x2_px && y1_px <= y_px && y_px <= y2_px;
  }
};
inline constexpr ChooserRect kUpButtonRect{131, 61, 149, 81};
inline constexpr ChooserRect kDownButtonRect{131, 256, 149, 276};
inline constexpr ChooserRect kEscBoxRect{15, 41, 35, 59};
inline constexpr ChooserRect kRowsRect{15, 61, 129, 275};
inline constexpr int kFirstRowY_px = 61;
inline constexpr int kRowPitch_px = 18;

struct ChooserState {
  uint16_t top_entry = 1;      // the entry shown in row 0
  uint16_t highlight_row = 0;  // the row drawn in the highlight colour; it only marks
  uint16_t chosen_entry = 0;   // the clicked entry, 0 while none
  bool cancelled = false;      // the ESC box was clicked
};

// The mouse as one pass of the loop sees it after a press or a turn of the wheel.
struct ChooserPointer {
  int x_px = 0;
  int y_px = 0;
  bool any_button = false;   // some button is down
  bool left_button = false;  // the left button is down
  int wheel_notches = 0;     // turned since the last pass: positive up, negative down
};

// The state after one press at `pointer` with `entry_count` entries (at least 1). The scroll
// buttons take any button; a row and the ESC box take only the left one. The down button
// moves the highlight to row 11 (or the last entry), then scrolls until the last entry sits
// in row 11; the up button moves it to row 0, then scrolls back to entry 1. Each notch of the
// wheel does what one click of the arrow button in its direction does. A click on an empty
// row, or anywhere else, changes nothing.
ChooserState ReactToPress(ChooserState state, uint16_t entry_count, const ChooserPointer& pointer);

// A key as the chooser reads it: its code and, for an extended key (code 0), the scan code.
struct ChooserKey {
  int code = 0;
  int scan = 0;
};

// The state after one key: Up and Down do what one click of the arrow button does, PgUp and
// PgDn what 12 clicks do (a page of rows), Home and End move the highlight to the first and
// the last entry; Enter chooses the highlighted entry and Esc does what the ESC box does. Every
// other key changes nothing.
ChooserState ReactToKey(ChooserState state, uint16_t entry_count, ChooserKey key);

// The state with the highlight on entry `entry` (1..entry_count), reached as the arrow
// buttons would get there: the list scrolls only as far as it must.
ChooserState HighlightEntry(ChooserState state, uint16_t entry_count, uint16_t entry);

// True when the chooser is done: an entry was chosen or the ESC box was clicked.
bool ChooserDone(const ChooserState& state);

}  // namespace edit
