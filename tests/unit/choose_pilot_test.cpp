// The chooser's reaction to presses: scrolling, the highlight, rows and the ESC box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/chooser_selection.h"

namespace edit {
namespace {

struct Press {
  int x_px;
  int y_px;
  bool left;
};
constexpr Press kDownLeft{140, 266, true};
constexpr Press kDownRight{140, 266, false};
constexpr Press kUpLeft{140, 71, true};
constexpr Press kUpRight{140, 71, false};

ChooserPointer PointerAt(const Press& press) {
  ChooserPointer p;
  p.x_px = press.x_px;
  p.y_px = press.y_px;
  p.any_button = true;
  p.left_button = press.left;
  return p;
}

ChooserState At(uint16_t top, uint16_t row) {
  ChooserState s;
  s.top_entry = top;
  s.highlight_row = row;
  return s;
}

struct Case {
  const char* what;
  ChooserState before;
  uint16_t entries;
  Press press;
  uint16_t top;
  uint16_t row;
  uint16_t chosen;
  bool cancelled;
};

void Check(const Case& c) {
  SCOPED_TRACE(c.what);
  const ChooserState after = ReactToPress(c.before, c.entries, PointerAt(c.press));
  EXPECT_EQ(after.top_entry, c.top);
  EXPECT_EQ(after.highlight_row, c.row);
  EXPECT_EQ(after.chosen_entry, c.chosen);
  EXPECT_EQ(after.cancelled, c.cancelled);
  EXPECT_EQ(ChooserDone(after), c.chosen != 0 || c.cancelled);
}

TEST(ChooserPress, ScrollButtons) {
  const std::vector<Case> cases = {
      {"down moves the highlight", At(1, 0), 3, kDownLeft, 1, 1, 0, false},
      {"down stops at the last of three entries", At(1, 2), 3, kDownLeft, 1, 2, 0, false},
      {"down with only the new-pilot entry", At(1, 0), 1, kDownLeft, 1, 0, 0, false},
      {"down reaches row 11", At(1, 10), 31, kDownLeft, 1, 11, 0, false},
      {"down at row 11 scrolls", At(1, 11), 31, kDownLeft, 2, 11, 0, false},
      {"scrolling stops with the last entry in row 11", At(20, 11), 31, kDownLeft, 20, 11, 0, false},
      {"exactly twelve entries do not scroll", At(1, 11), 12, kDownLeft, 1, 11, 0, false},
      {"thirteen entries scroll once", At(1, 11), 13, kDownLeft, 2, 11, 0, false},
      {"down takes any button", At(1, 11), 31, kDownRight, 2, 11, 0, false},
      {"down button's top left corner", At(1, 0), 3, {131, 256, true}, 1, 1, 0, false},
      {"down button's bottom right corner", At(1, 0), 3, {149, 276, true}, 1, 1, 0, false},
      {"left of the down button", At(1, 0), 3, {130, 266, true}, 1, 0, 0, false},
      {"right of the down button", At(1, 0), 3, {150, 266, true}, 1, 0, 0, false},
      {"down near the end of a full list", At(65524, 11), 65535, kDownLeft, 65524, 11, 0, false},
      {"up moves the highlight", At(5, 4), 31, kUpLeft, 5, 3, 0, false},
      {"up at row 0 scrolls back", At(5, 0), 31, kUpLeft, 4, 0, 0, false},
      {"up at the top changes nothing", At(1, 0), 31, kUpLeft, 1, 0, 0, false},
      {"up takes any button", At(5, 0), 31, kUpRight, 4, 0, 0, false},
      {"up button's top left corner", At(1, 3), 31, {131, 61, true}, 1, 2, 0, false},
      {"up button's bottom right corner", At(1, 3), 31, {149, 81, true}, 1, 2, 0, false},
      {"below the up button", At(1, 3), 31, {140, 82, true}, 1, 3, 0, false},
  };
  for (const Case& c : cases) Check(c);
}

TEST(ChooserPress, RowsAndEscBox) {
  const std::vector<Case> cases = {
      {"row 0 at the top is the new pilot", At(1, 0), 3, {60, 61, true}, 1, 0, 1, false},
      {"the row under the pointer, not the highlight", At(1, 3), 5, {60, 61 + 18 + 17, true}, 1, 3, 2, false},
      {"a row of a scrolled list", At(20, 11), 31, {129, 275, true}, 20, 11, 31, false},
      {"rows' left edge", At(4, 0), 31, {15, 100, true}, 4, 0, 6, false},
      {"an empty row is ignored", At(1, 0), 3, {60, 61 + 18 * 3, true}, 1, 0, 0, false},
      {"a row wants the left button", At(1, 0), 3, {60, 61, false}, 1, 0, 0, false},
      {"left of the rows", At(1, 0), 3, {14, 61, true}, 1, 0, 0, false},
      {"the scroll column's line", At(1, 0), 3, {130, 100, true}, 1, 0, 0, false},
      {"below the rows", At(1, 0), 31, {60, 276, true}, 1, 0, 0, false},
      {"the ESC box", At(1, 0), 3, {25, 50, true}, 1, 0, 0, true},
      {"the ESC box's corners", At(1, 0), 3, {15, 41, true}, 1, 0, 0, true},
      {"the ESC box's far corner", At(1, 0), 3, {35, 59, true}, 1, 0, 0, true},
      {"the ESC box wants the left button", At(1, 0), 3, {25, 50, false}, 1, 0, 0, false},
      {"right of the ESC box", At(1, 0), 3, {36, 50, true}, 1, 0, 0, false},
      {"the caption", At(1, 0), 3, {80, 50, true}, 1, 0, 0, false},
      {"outside the dialog", At(1, 0), 3, {300, 300, true}, 1, 0, 0, false},
  };
  for (const Case& c : cases) Check(c);
}

// Presses in a row, as the user makes them: the highlight keeps its row while the list
// scrolls under it.
TEST(ChooserPress, DownToTheEndAndBackUp) {
  ChooserState state;
  for (int i = 0; i < 16; ++i) state = ReactToPress(state, 31, PointerAt(kDownLeft));
  EXPECT_EQ(state.top_entry, 6);
  EXPECT_EQ(state.highlight_row, 11);
  for (int i = 0; i < 30; ++i) state = ReactToPress(state, 31, PointerAt(kDownRight));
  EXPECT_EQ(state.top_entry, 20);
  for (int i = 0; i < 11; ++i) state = ReactToPress(state, 31, PointerAt(kUpLeft));
  EXPECT_EQ(state.top_entry, 20);
  EXPECT_EQ(state.highlight_row, 0);
  for (int i = 0; i < 30; ++i) state = ReactToPress(state, 31, PointerAt(kUpLeft));
  EXPECT_EQ(state.top_entry, 1);
  EXPECT_FALSE(ChooserDone(state));
}

}  // namespace
}  // namespace edit
