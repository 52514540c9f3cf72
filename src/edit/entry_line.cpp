#include "edit/entry_line.h"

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
      line.text.erase(line.cursor_pos - 2, 1);
      --line.cursor_pos;
    }
  } else if (key.code == ui::kKeyCtrlY) {
    line.text.clear();
    line.cursor_pos = 1;
  }
  line.first_key = false;
}

bool IsEntryEnd(EntryKey key) { return key.code == ui::kKeyEnter || key.code == ui::kKeyEsc; }

}  // namespace edit
