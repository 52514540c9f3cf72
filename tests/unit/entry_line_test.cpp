// The entry line's text work: key sequences against the text, the cursor and the insert flag.
#include "edit/entry_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ui/keyboard.h"

namespace edit {
namespace {

// The cast keeps a character above 127 from turning into a negative code where char is signed. The
// zero in the second place marks the key as not extended.
EntryKey Char(char c) { return {static_cast<unsigned char>(c), 0}; }
// An extended key has code 0 and its scan code in the second place, so a scan code equal to a
// letter's code still makes a different key.
EntryKey Ext(int scan) { return {0, scan}; }
const EntryKey kHome = Ext(ui::kScanHome);
const EntryKey kLeft = Ext(ui::kScanLeft);
const EntryKey kRight = Ext(ui::kScanRight);
const EntryKey kEnd = Ext(ui::kScanEnd);
const EntryKey kIns = Ext(ui::kScanIns);
const EntryKey kDel = Ext(ui::kScanDel);
const EntryKey kBackspace{ui::kKeyBackspace, 0};
const EntryKey kCtrlY{ui::kKeyCtrlY, 0};
const EntryKey kTab{ui::kKeyTab, 0};
const EntryKey kEnter{ui::kKeyEnter, 0};
const EntryKey kEsc{ui::kKeyEsc, 0};

std::vector<EntryKey> Typed(const std::string& text) {
  std::vector<EntryKey> keys;
  for (char c : text) keys.push_back(Char(c));
  return keys;
}

// The first list is taken by value, so the keys are added to a copy and the caller's own list
// stays as it was.
std::vector<EntryKey> Then(std::vector<EntryKey> keys, const std::vector<EntryKey>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

struct Result {
  EntryLine line;
  bool insert_mode = true;
};

// Only the text and the insert flag are set here. The cursor and the first-key flag keep the
// defaults of EntryLine, so each case starts as a fresh entry does.
Result Apply(const std::string& start, bool insert_mode, const std::vector<EntryKey>& keys) {
  Result r;
  r.line.text = start;
  r.insert_mode = insert_mode;
  for (const EntryKey& key : keys) {
    ApplyEntryKey(r.line, key, r.insert_mode);
    // Checked after every key, not just at the end, so a cursor that leaves the line halfway
    // through a sequence is caught even if later keys bring it back. The cursor counts from 1, and
    // length + 1 is the place after the last character.
    EXPECT_GE(r.line.cursor_pos, 1u);
    EXPECT_LE(r.line.cursor_pos, r.line.text.size() + 1);
    EXPECT_LE(r.line.text.size(), kEntryMaxLength);
  }
  return r;
}

// insert_mode is the flag before the keys and insert_after the flag expected once they are
// applied; they differ only where Ins is pressed.
struct Case {
  const char* name;
  const char* start;
  bool insert_mode;
  std::vector<EntryKey> keys;
  const char* text;
  std::size_t cursor_pos;
  bool insert_after;
};

TEST(EntryLine, KeySequencesGiveTextAndCursor) {
  // Many cases begin with Home or End because a printable first key replaces the whole text. With
  // "123" and insert on, Ins switches to overwrite, Home puts the cursor at 1 and uses up the
  // first key, and '9' then takes the place of '1': "923", cursor 2.
  const std::vector<Case> cases = {
      {"first printable replaces the text", "123", true, {Char('7')}, "7", 2, true},
      {"first printable replaces in overwrite mode too", "123", false, {Char('7')}, "7", 2, false},
      {"typing goes on after the replacement", "9", true, Typed("456"), "456", 4, true},
      {"Home then a digit inserts it", "23", true, {kHome, Char('1')}, "123", 2, true},
      {"Home then a digit overwrites without insert",
       "23",
       false,
       {kHome, Char('1')},
       "13",
       2,
       false},
      {"overwrite past the end appends", "12", false, {kEnd, Char('3')}, "123", 4, false},
      {"insert in the middle", "13", true, {kHome, kRight, Char('2')}, "123", 3, true},
      {"Ins toggles to overwrite", "123", true, {kIns, kHome, Char('9')}, "923", 2, false},
      {"Ins toggles back to insert", "123", false, {kIns, kHome, Char('9')}, "9123", 2, true},
      {"a non-editing first key keeps the old text", "12", true, {kTab, Char('3')}, "312", 2, true},
      {"Enter and Esc edit nothing", "12", true, {kEnter, kEsc}, "12", 1, true},
      {"Backspace at 1 does nothing", "12", true, {kHome, kBackspace}, "12", 1, true},
      {"Backspace deletes before the cursor", "123", true, {kEnd, kBackspace}, "12", 3, true},
      {"Backspace in the middle", "123", true, {kHome, kRight, kRight, kBackspace}, "13", 2, true},
      {"Del at the cursor", "123", true, {kHome, kDel}, "23", 1, true},
      {"Del past the end does nothing", "12", true, {kEnd, kDel}, "12", 3, true},
      {"Right stops at length + 1", "12", true, {kRight, kRight, kRight, kRight}, "12", 3, true},
      {"Left stops at 1", "12", true, {kEnd, kLeft, kLeft, kLeft, kLeft}, "12", 1, true},
      {"End goes past the last character", "1234", true, {kEnd}, "1234", 5, true},
      {"Ctrl+Y empties the line", "123", true, {kEnd, kCtrlY}, "", 1, true},
      {"typing after Ctrl+Y", "123", true, {kEnd, kCtrlY, Char('5'), Char('6')}, "56", 3, true},
      {"an unknown extended key edits nothing",
       "12",
       true,
       {Ext(ui::kScanF1), kEnd},
       "12",
       3,
       true},
      {"an extended key's scan code is not a character",
       "12",
       true,
       {Ext('A'), kEnd},
       "12",
       3,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = Apply(c.start, c.insert_mode, c.keys);
    EXPECT_EQ(r.line.text, c.text);
    EXPECT_EQ(r.line.cursor_pos, c.cursor_pos);
    EXPECT_EQ(r.insert_mode, c.insert_after);
    // Any first key ends the replacing state, even one that edits nothing. That is why Tab and
    // then '3' on "12" gives "312" and not "3".
    EXPECT_FALSE(r.line.first_key);
  }
}

// The insert flag belongs to the caller and carries from one entry to the next.
TEST(EntryLine, InsertModeCarriesToTheNextEntry) {
  bool insert_mode = true;
  EntryLine first{"100", 1, true};
  ApplyEntryKey(first, kIns, insert_mode);
  ApplyEntryKey(first, kEnter, insert_mode);
  // The second line is new but gets the same flag, which Ins has turned off. Home keeps '1' from
  // replacing the whole text, so it overwrites the '2' and gives "13"; with insert on again the
  // result would be "123".
  EntryLine second{"23", 1, true};
  ApplyEntryKey(second, kHome, insert_mode);
  ApplyEntryKey(second, Char('1'), insert_mode);
  EXPECT_EQ(second.text, "13");
}

TEST(EntryLine, TheLineHoldsAtMost255Characters) {
  // The line is full of '1', so a typed '2' shows where it landed or that it was dropped.
  const std::string full(kEntryMaxLength, '1');
  struct LimitCase {
    const char* name;
    bool insert_mode;
    std::vector<EntryKey> keys;
    std::string text;
    std::size_t cursor_pos;
  };
  // At the limit an insertion is refused and pushes nothing off the end, and the cursor stays put.
  // Backspace leaves 254 characters, so one more fits. Of the 300 typed after Ctrl+Y the first 255
  // stay and the other 45 are dropped, with the cursor at 256.
  const std::vector<LimitCase> cases = {
      {"appending is dropped", true, {kEnd, Char('2')}, full, 256},
      {"appending in overwrite is dropped", false, {kEnd, Char('2')}, full, 256},
      {"inserting is dropped", true, {kHome, Char('2')}, full, 1},
      {"overwriting in place still works", false, {kHome, Char('2')}, '2' + full.substr(1), 2},
      {"Right stops at length + 1", true, {kEnd, kRight, kRight}, full, 256},
      {"the first key still replaces", true, {Char('2')}, "2", 2},
      {"room again after Backspace",
       true,
       {kEnd, kBackspace, Char('2')},
       full.substr(1) + "2",
       256},
      {"typing up to the limit", true, Then({kCtrlY}, Typed(std::string(300, '3'))),
       std::string(kEntryMaxLength, '3'), 256},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = Apply(full, c.insert_mode, c.keys);
    EXPECT_EQ(r.line.text, c.text);
    EXPECT_EQ(r.line.cursor_pos, c.cursor_pos);
  }
}

TEST(EntryLine, OnlyEnterAndEscEndTheEntry) {
  EXPECT_TRUE(IsEntryEnd(kEnter));
  EXPECT_TRUE(IsEntryEnd(kEsc));
  // The last two keys carry the codes of Enter and Esc in the scan code's place, and must not end
  // the entry.
  for (const EntryKey& key :
       {Char('a'), kTab, kBackspace, kHome, Ext(ui::kKeyEnter), Ext(ui::kKeyEsc)}) {
    EXPECT_FALSE(IsEntryEnd(key)) << key.code << "," << key.extended;
  }
}

// Six pixels a character, as the main style's "m".
int SixEach(std::string_view text) { return static_cast<int>(text.size()) * 6; }

TEST(FittingLengthTest, CountsTheCharactersThatFit) {
  EXPECT_EQ(FittingLength("", 0, SixEach), 0u);
  // An exact fit counts: five characters need 30 px. With 29 px the fifth no longer fits whole and
  // is left out.
  EXPECT_EQ(FittingLength("ABCDE", 30, SixEach), 5u);
  EXPECT_EQ(FittingLength("ABCDE", 29, SixEach), 4u);
  EXPECT_EQ(FittingLength("ABCDE", 5, SixEach), 0u);
  EXPECT_EQ(FittingLength(std::string(255, 'W'), 150, SixEach), 25u);
}

TEST(EntryWindowTest, ShowsThePartAroundTheCursorThatFits) {
  const std::string forty(40, 'x');
  struct WindowCase {
    const char* name;
    std::string text;
    std::size_t cursor_pos;
    // The window start from the previous call, from which scrolling proceeds. It counts from 0,
    // while cursor_pos counts from 1.
    std::size_t first_before;
    EntryWindow expected;
  };
  // Ten characters fit in 60 px.
  const std::vector<WindowCase> cases = {
      {"a short text shows whole", "ABC", 4, 0, {0, 3}},
      {"the cursor past the end of a long text: its blank is the last cell", forty, 41, 0, {31, 9}},
      {"the cursor on the last character", forty, 40, 0, {30, 10}},
      {"off the end, the blank's cell shows the text's end again", forty, 35, 31, {30, 10}},
      {"moving left inside the window scrolls nothing", forty, 35, 30, {30, 10}},
      {"moving left past the window's start scrolls to the cursor", forty, 20, 31, {19, 10}},
      {"Home shows the start", forty, 1, 31, {0, 10}},
      {"a text that fits again scrolls back", "ABCDEFGH", 9, 5, {0, 8}},
      {"the empty line", "", 1, 7, {0, 0}},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    EntryLine line;
    line.text = c.text;
    line.cursor_pos = c.cursor_pos;
    const EntryWindow window = FitEntryWindow(line, c.first_before, 60, SixEach);
    EXPECT_EQ(window.first, c.expected.first);
    EXPECT_EQ(window.count, c.expected.count);
    // The cursor's character is inside the window and the window fits.
    EXPECT_LE(window.first, c.cursor_pos - 1);
    // The added space stands for the blank under a cursor past the end. The measured part runs
    // from the window's start through the cursor's own cell: for cursor 41 and start 31 that is
    // ten cells, exactly 60 px.
    EXPECT_LE(SixEach((c.text + ' ').substr(window.first, c.cursor_pos - window.first)), 60);
    EXPECT_LE(SixEach(c.text.substr(window.first, window.count)), 60);
  }
}

}  // namespace
}  // namespace edit
