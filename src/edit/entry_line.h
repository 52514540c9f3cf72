// The one-line entry of the message panel as pure text work: one key at a time changes the
// text, the cursor and the insert flag. Nothing here draws or reads the keyboard.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace edit {

// Longest text the line holds.
inline constexpr std::size_t kEntryMaxLength = 255;

struct EntryLine {
  std::string text;            // at most kEntryMaxLength characters
  std::size_t cursor_pos = 1;  // 1-based, 1..length+1; past the end means "append"
  bool first_key = true;       // no key handled yet: a printable key replaces the text
};

// One key as ReadKey gives it: the code, and for code 0 the extended (scan) code after it.
struct EntryKey {
  int code = 0;
  int extended = 0;
};

// Applies one key: printable 32..126 types (replacing the whole text when it is the first key;
// a key that would make the text longer than kEntryMaxLength is dropped), Backspace, Ctrl+Y,
// Home, Left, Right, End, Ins (toggles `insert_mode`), Del. Enter, Esc and every other key
// change nothing. Afterwards first_key is false whatever the key was.
void ApplyEntryKey(EntryLine& line, EntryKey key, bool& insert_mode);

// Whether the key ends the entry: Enter accepts it, Esc abandons it.
bool IsEntryEnd(EntryKey key);

// The width of a text in pixels, as TextWidth gives it in the style in force.
using TextMeasure = int (*)(std::string_view);

// How many characters from the start of `text` fit in `width_px` (0 when none does).
std::size_t FittingLength(std::string_view text, int width_px, TextMeasure measure);

// The part of the line that a space of `width_px` shows: `count` characters from `first`
// (0-based). It holds the cursor's character (the blank after the text when the cursor is
// past its end) and as much around it as fits.
struct EntryWindow {
  std::size_t first = 0;
  std::size_t count = 0;
};

// The window for the line now, moved on from the window `first` began at before: it scrolls
// only as far as the cursor needs, and back when the text has room again.
EntryWindow FitEntryWindow(const EntryLine& line, std::size_t first, int width_px,
                           TextMeasure measure);

}  // namespace edit
