// The one-line entry of the message panel as pure text work: one key at a time changes the
// text, the cursor and the insert flag. Nothing here draws or reads the keyboard.
#pragma once

#include <cstddef>
#include <string>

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

}  // namespace edit
