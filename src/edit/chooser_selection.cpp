/*
 * Works out the chooser's next state from one press, wheel turn or key, without drawing or reading
 * input. The highlighted entry is top_entry + highlight_row, and every move of it goes through
 * StepDown and StepUp, which keep it within 1..entry_count. The public functions take the state by
 * value and return the changed copy, which the caller must store.
 */
#include "edit/chooser_selection.h"

#include <algorithm>

#include "ui/keyboard.h"

namespace edit {

namespace {
constexpr uint16_t kLastRow = kChooserRows - 1;

void StepDown(ChooserState& state, uint16_t entry_count) {
  // Sums in int: no wrap-around however full the list is.
  const int shown = state.top_entry + state.highlight_row;
  // The highlight moves first and the list scrolls only from the last row. With 20 entries, top 1
  // and row 11 show entry 12, so top becomes 2; with 5 entries the highlight stops at row 4.
  if (state.highlight_row < kLastRow) {
    if (shown < entry_count) ++state.highlight_row;
  } else if (shown < entry_count) {
    ++state.top_entry;
  }
}

void StepUp(ChooserState& state) {
  if (state.highlight_row > 0) {
    --state.highlight_row;
  } else if (state.top_entry > 1) {
    --state.top_entry;
  }
}

void PickRow(ChooserState& state, uint16_t entry_count, int y_px) {
  // With top_entry 4, a click at y 100 gives (100 - 61) / 18 = 2, thus entry 6. The caller has
  // checked kRowsRect, so the row lies within 0..11.
  const int entry = (y_px - kFirstRowY_px) / kRowPitch_px + state.top_entry;
  if (entry <= entry_count) state.chosen_entry = static_cast<uint16_t>(entry);
}
}  // namespace

ChooserState ReactToPress(ChooserState state, uint16_t entry_count, const ChooserPointer& pointer) {
  const int x = pointer.x_px;
  const int y = pointer.y_px;
  if (pointer.any_button && kDownButtonRect.Contains(x, y)) StepDown(state, entry_count);
  if (pointer.any_button && kUpButtonRect.Contains(x, y)) StepUp(state);
  if (pointer.left_button && kRowsRect.Contains(x, y)) PickRow(state, entry_count, y);
  if (pointer.left_button && kEscBoxRect.Contains(x, y)) state.cancelled = true;
  // Beyond the ends a notch changes nothing, so a long turn is cut to the list's length.
  const int notches = std::clamp(pointer.wheel_notches, -int{entry_count}, int{entry_count});
  // Only one of the two loops runs: 2 notches step up twice, -2 step down twice.
  for (int i = 0; i < notches; ++i) StepUp(state);
  for (int i = 0; i > notches; --i) StepDown(state, entry_count);
  return state;
}

ChooserState HighlightEntry(ChooserState state, uint16_t entry_count, uint16_t entry) {
  // The loops below rely on this check: an entry outside the list could never be reached, and they
  // would not end.
  if (entry < 1 || entry > entry_count) return state;
  // Each step moves the highlighted entry by one, scrolling where the highlight cannot move.
  while (state.top_entry + state.highlight_row < entry) StepDown(state, entry_count);
  while (state.top_entry + state.highlight_row > entry) StepUp(state);
  return state;
}

ChooserState ReactToKey(ChooserState state, uint16_t entry_count, ChooserKey key) {
  const int highlighted = state.top_entry + state.highlight_row;
  // The target is cut to the list: PgUp from entry 5 aims at -7 and lands on 1. The clamp needs at
  // least one entry.
  const auto to = [&](int entry) {
    return HighlightEntry(state, entry_count,
                          static_cast<uint16_t>(std::clamp(entry, 1, int{entry_count})));
  };
  if (key.code == ui::kKeyEnter) {
    state.chosen_entry = static_cast<uint16_t>(highlighted);
    return state;
  }
  if (key.code == ui::kKeyEsc) {
    state.cancelled = true;
    return state;
  }
  // The scan code counts only when the code is 0.
  if (key.code != 0) return state;
  switch (key.scan) {
    case ui::kScanUp:
      return to(highlighted - 1);
    case ui::kScanDown:
      return to(highlighted + 1);
    case ui::kScanPgUp:
      return to(highlighted - kChooserRows);
    case ui::kScanPgDn:
      return to(highlighted + kChooserRows);
    case ui::kScanHome:
      return to(1);
    case ui::kScanEnd:
      return to(entry_count);
    default:
      return state;
  }
}

bool ChooserDone(const ChooserState& state) { return state.cancelled || state.chosen_entry != 0; }

}  // namespace edit
