/*
 * Edits one line of text in memory, a key at a time, and works out which part of it fits a given
 * pixel width. ApplyEntryKey picks the edit by key code, and each edit keeps cursor_pos within 1
 * to length + 1, which the index arithmetic relies on. FitEntryWindow takes the start of the
 * previous window, so a caller hands each result's first back in.
 */
#include "edit/entry_line.h"

#include <algorithm>

#include "ui/keyboard.h"

namespace edit {
namespace {

constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 126;

// The character goes in at the cursor; past the end it is appended either way.
void TypeCharacter(EntryLine& line, char c, bool insert_mode) {
  if (line.first_key) {
    line.text.clear();
    line.cursor_pos = 1;
  }
  const std::size_t at = line.cursor_pos - 1;
  // Overwriting inside the text keeps its length, so it still works at 255 characters; an insert
  // or append there is dropped and the cursor stays.
  const bool grows = insert_mode || at >= line.text.size();
  if (grows && line.text.size() >= kEntryMaxLength) return;
  if (insert_mode) {
    line.text.insert(at, 1, c);
  } else if (at >= line.text.size()) {
    line.text.push_back(c);
  } else {
    line.text[at] = c;
  }
  ++line.cursor_pos;
}

void ApplyExtendedKey(EntryLine& line, int scan, bool& insert_mode) {
  const std::size_t end_pos = line.text.size() + 1;
  switch (scan) {
    case ui::kScanHome:
      line.cursor_pos = 1;
      break;
    case ui::kScanLeft:
      if (line.cursor_pos > 1) --line.cursor_pos;
      break;
    case ui::kScanRight:
      if (line.cursor_pos < end_pos) ++line.cursor_pos;
      break;
    case ui::kScanEnd:
      line.cursor_pos = end_pos;
      break;
    case ui::kScanIns:
      insert_mode = !insert_mode;
      break;
    case ui::kScanDel:
      if (line.cursor_pos < end_pos) line.text.erase(line.cursor_pos - 1, 1);
      break;
    default:
      break;
  }
}

}  // namespace

void ApplyEntryKey(EntryLine& line, EntryKey key, bool& insert_mode) {
  if (key.code == 0) {
    ApplyExtendedKey(line, key.extended, insert_mode);
  } else if (key.code >= kFirstPrintable && key.code <= kLastPrintable) {
    TypeCharacter(line, static_cast<char>(key.code), insert_mode);
  } else if (key.code == ui::kKeyBackspace) {
    if (line.cursor_pos > 1) {
      // With the cursor at 3 in ABC, index 1 (the B) goes and the cursor moves to 2.
      line.text.erase(line.cursor_pos - 2, 1);
      --line.cursor_pos;
    }
  } else if (key.code == ui::kKeyCtrlY) {
    line.text.clear();
    line.cursor_pos = 1;
  }
  // Even a cursor key clears the flag, so pressing Left first lets the old text be edited instead
  // of replaced.
  line.first_key = false;
}

bool IsEntryEnd(EntryKey key) { return key.code == ui::kKeyEnter || key.code == ui::kKeyEsc; }

std::size_t FittingLength(std::string_view text, int width_px, TextMeasure measure) {
  if (measure(text) <= width_px) return text.size();
  std::size_t fits = 0;
  while (fits < text.size() && measure(text.substr(0, fits + 1)) <= width_px) ++fits;
  return fits;
}

EntryWindow FitEntryWindow(const EntryLine& line, std::size_t first, int width_px,
                           TextMeasure measure) {
  const std::string padded = line.text + ' ';
  const std::size_t cursor = line.cursor_pos - 1;
  // From `from` to the cursor's character, both included.
  const auto up_to_cursor = [&](std::size_t from) {
    return std::string_view(padded).substr(from, cursor + 1 - from);
  };
  // What must show from `from` on: the text, and the blank under a cursor past its end.
  const auto rest = [&](std::size_t from) {
    return std::string_view(cursor < line.text.size() ? line.text : padded).substr(from);
  };
  // A start right of the cursor would make the length in up_to_cursor wrap. With 10-pixel
  // characters, 30 pixels and the cursor after ABCDE, first goes from 0 to 3, showing DE and the
  // blank.
  first = std::min(first, cursor);
  while (first < cursor && measure(up_to_cursor(first)) > width_px) ++first;
  while (first > 0 && measure(rest(first - 1)) <= width_px) --first;
  EntryWindow window;
  window.first = first;
  window.count = FittingLength(std::string_view(line.text).substr(first), width_px, measure);
  return window;
}

}  // namespace edit
