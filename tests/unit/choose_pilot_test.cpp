// The pilot chooser: its reaction to presses (scrolling, the highlight, rows and the ESC box),
// and the dialog itself run through the headless backend in a directory of its own.
#include "edit/choose_pilot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "edit/chooser_selection.h"
#include "edit/editor_state.h"
#include "platform/headless/backend.h"
#include "platform/png_shot.h"
#include "support/scratch_dir.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace edit {
namespace chooser_test {
namespace {

// One mouse press in screen pixels. With left false it is a press of some other button, not the
// absence of one, since PointerAt sets any_button either way.
struct Press {
  int x_px;
  int y_px;
  bool left;
};
// The middles of the two arrow buttons. Both span x 131 to 149; the up button covers y 61 to 81
// and the down button y 256 to 276, as the corner cases below show.
constexpr Press kDownLeft{140, 266, true};
constexpr Press kDownRight{140, 266, false};
constexpr Press kUpLeft{140, 71, true};
constexpr Press kUpRight{140, 71, false};

// Turns a press into what ReactToPress takes. Wheel notches keep their default, so the button
// alone acts.
ChooserPointer PointerAt(const Press& press) {
  ChooserPointer p;
  p.x_px = press.x_px;
  p.y_px = press.y_px;
  p.any_button = true;
  p.left_button = press.left;
  return p;
}

// A state with no answer yet. Entries count from 1 and rows from 0, so the highlighted entry is
// top + row: At(20, 11) highlights entry 31.
ChooserState At(uint16_t top, uint16_t row) {
  ChooserState s;
  s.top_entry = top;
  s.highlight_row = row;
  return s;
}

// A state, the length of the list and one press, then the four fields expected afterwards. The
// entry count includes the new-pilot entry, so it is at least 1, and chosen is 0 as long as
// nothing is picked.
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

// Tests one press and compares the whole state, so a press that should do nothing must leave all
// four fields alone. ChooserDone has no column of its own: it must hold exactly when an entry was
// chosen or the dialog was cancelled.
void Check(const Case& c) {
  SCOPED_TRACE(c.what);
  const ChooserState after = ReactToPress(c.before, c.entries, PointerAt(c.press));
  EXPECT_EQ(after.top_entry, c.top);
  EXPECT_EQ(after.highlight_row, c.row);
  EXPECT_EQ(after.chosen_entry, c.chosen);
  EXPECT_EQ(after.cancelled, c.cancelled);
  EXPECT_EQ(ChooserDone(after), c.chosen != 0 || c.cancelled);
}

// Twelve rows are shown, so the list stops scrolling when top + 11 is the last entry: top 20 for
// 31 entries, top 2 for 13, and no scrolling at all for 12. The list of 65535 entries stops at top
// 65524, where one more step would pass the largest uint16_t.
TEST(ChooserPress, ScrollButtons) {
  const std::vector<Case> cases = {
      {"down moves the highlight", At(1, 0), 3, kDownLeft, 1, 1, 0, false},
      {"down stops at the last of three entries", At(1, 2), 3, kDownLeft, 1, 2, 0, false},
      {"down with only the new-pilot entry", At(1, 0), 1, kDownLeft, 1, 0, 0, false},
      {"down reaches row 11", At(1, 10), 31, kDownLeft, 1, 11, 0, false},
      {"down at row 11 scrolls", At(1, 11), 31, kDownLeft, 2, 11, 0, false},
      {"the last entry sits in row 11", At(20, 11), 31, kDownLeft, 20, 11, 0, false},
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

// Rows are 18 pixels high from y 61, so the entry hit is top + (y - 61) / 18. At y 96 that is 1 +
// 35 / 18 = 2, and at y 275 with top 20 it is 20 + 214 / 18 = 31. Row 11 ends at y 275, one pixel
// short of a full row, so y 276 picks nothing. A row past the last entry is ignored too: row 3 of
// a list of three would be entry 4.
TEST(ChooserPress, RowsAndEscBox) {
  const std::vector<Case> cases = {
      {"row 0 at the top is the new pilot", At(1, 0), 3, {60, 61, true}, 1, 0, 1, false},
      {"the row pointed at, not the highlight", At(1, 3), 5, {60, 96, true}, 1, 3, 2, false},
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
  // A default state starts at the first entry, with top 1 and row 0.
  ChooserState state;
  // Eleven presses take the highlight from row 0 to row 11, and the other five scroll top from 1
  // to 6.
  for (int i = 0; i < 16; ++i) state = ReactToPress(state, 31, PointerAt(kDownLeft));
  EXPECT_EQ(state.top_entry, 6);
  EXPECT_EQ(state.highlight_row, 11);
  // Fourteen of these bring top from 6 to 20, and the remaining sixteen must change nothing.
  for (int i = 0; i < 30; ++i) state = ReactToPress(state, 31, PointerAt(kDownRight));
  EXPECT_EQ(state.top_entry, 20);
  // The way back moves the highlight first: eleven steps from row 11 to row 0, with top still at
  // 20.
  for (int i = 0; i < 11; ++i) state = ReactToPress(state, 31, PointerAt(kUpLeft));
  EXPECT_EQ(state.top_entry, 20);
  EXPECT_EQ(state.highlight_row, 0);
  // From row 0 each press scrolls, so nineteen of the thirty reach top 1 and the rest have no
  // effect.
  for (int i = 0; i < 30; ++i) state = ReactToPress(state, 31, PointerAt(kUpLeft));
  EXPECT_EQ(state.top_entry, 1);
  EXPECT_FALSE(ChooserDone(state));
}

// A key is a pair: the plain key code, or 0 followed by a scan code for keys that have no
// character. Enter and Esc are plain keys, so they fill the first place and leave the scan code 0.
constexpr ChooserKey kUp{0, ui::kScanUp};
constexpr ChooserKey kDown{0, ui::kScanDown};
constexpr ChooserKey kPgUp{0, ui::kScanPgUp};
constexpr ChooserKey kPgDn{0, ui::kScanPgDn};
constexpr ChooserKey kHome{0, ui::kScanHome};
constexpr ChooserKey kEnd{0, ui::kScanEnd};
constexpr ChooserKey kEnter{ui::kKeyEnter, 0};
constexpr ChooserKey kEsc{ui::kKeyEsc, 0};

// The same layout as Case, with a key in place of the press.
struct KeyCase {
  const char* what;
  ChooserState before;
  uint16_t entries;
  ChooserKey key;
  uint16_t top;
  uint16_t row;
  uint16_t chosen;
  bool cancelled;
};

// A page key moves the highlighted entry by 12, holds it within 1 and the entry count, and scrolls
// no further than needed to show it. From At(1, 0), entry 1 becomes 13, which needs top 2 with row
// 11. From At(14, 11), entry 25 becomes 13, which lies above the window and so becomes its top
// row. From At(15, 11), 26 + 12 = 38 is cut to 31. The last case guards the pair's first place: a
// scan code's number there is a plain key and must not move anything.
TEST(ChooserKeys, MoveTheHighlightPickAndCancel) {
  const std::vector<KeyCase> cases = {
      {"down moves the highlight", At(1, 0), 3, kDown, 1, 1, 0, false},
      {"down stops at the last entry", At(1, 2), 3, kDown, 1, 2, 0, false},
      {"down at row 11 scrolls", At(1, 11), 31, kDown, 2, 11, 0, false},
      {"up at row 0 scrolls back", At(5, 0), 31, kUp, 4, 0, 0, false},
      {"up at the top changes nothing", At(1, 0), 31, kUp, 1, 0, 0, false},
      {"page down: twelve entries on", At(1, 0), 31, kPgDn, 2, 11, 0, false},
      {"page down from the last row scrolls a page", At(2, 11), 31, kPgDn, 14, 11, 0, false},
      {"page down stops at the last entry", At(15, 11), 31, kPgDn, 20, 11, 0, false},
      {"page down in a short list", At(1, 0), 5, kPgDn, 1, 4, 0, false},
      {"page up: twelve entries back", At(14, 11), 31, kPgUp, 13, 0, 0, false},
      {"page up from row 0 scrolls a page", At(14, 0), 31, kPgUp, 2, 0, 0, false},
      {"page up stops at the first entry", At(5, 3), 31, kPgUp, 1, 0, 0, false},
      {"end goes to the last entry", At(1, 0), 31, kEnd, 20, 11, 0, false},
      {"end in a short list", At(1, 0), 3, kEnd, 1, 2, 0, false},
      {"home goes to the first entry", At(20, 11), 31, kHome, 1, 0, 0, false},
      {"home from a middle row", At(3, 5), 31, kHome, 1, 0, 0, false},
      {"enter picks the highlighted entry", At(20, 11), 31, kEnter, 20, 11, 31, false},
      {"enter on the new pilot", At(1, 0), 1, kEnter, 1, 0, 1, false},
      {"esc is the ESC box", At(4, 2), 31, kEsc, 4, 2, 0, true},
      {"other keys change nothing", At(4, 2), 31, {0, ui::kScanLeft}, 4, 2, 0, false},
      {"a plain key changes nothing", At(4, 2), 31, {ui::kKeyTab, 0}, 4, 2, 0, false},
      {"a scan code's number as a plain key", At(4, 2), 31, {ui::kScanDown, 0}, 4, 2, 0, false},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ChooserState after = ReactToKey(c.before, c.entries, c.key);
    EXPECT_EQ(after.top_entry, c.top);
    EXPECT_EQ(after.highlight_row, c.row);
    EXPECT_EQ(after.chosen_entry, c.chosen);
    EXPECT_EQ(after.cancelled, c.cancelled);
  }
}

// Up and Down are the arrow buttons: a walk of keys and one of clicks end alike.
TEST(ChooserKeys, ArrowsStepAsTheButtonsDo) {
  ChooserState by_keys;
  ChooserState by_clicks;
  for (int i = 0; i < 40; ++i) {
    // Up comes at i = 3, 10, 17, 24, 31 and 38, so six ups stand against 34 downs. The walk
    // scrolls and also moves within the rows, and ends at entry 1 + 34 - 6 = 29, short of the end
    // of the list, so no step is swallowed by the limit.
    const bool down = i % 7 != 3;
    by_keys = ReactToKey(by_keys, 31, down ? kDown : kUp);
    by_clicks = ReactToPress(by_clicks, 31, PointerAt(down ? kDownLeft : kUpLeft));
    // Compared after each step, and fatal, so the message names the first step at which the two
    // ways part.
    ASSERT_EQ(by_keys.top_entry, by_clicks.top_entry) << i;
    ASSERT_EQ(by_keys.highlight_row, by_clicks.highlight_row) << i;
  }
}

// Entry 5 is in view from top 1, so the row alone changes. Entry 25 is below the window and lands
// in the last row, with top 25 - 11 = 14. Entry 16 is in view from there, so top stays and the row
// becomes 16 - 14 = 2.
TEST(ChooserKeys, HighlightEntryScrollsOnlyAsFarAsItMust) {
  EXPECT_EQ(HighlightEntry(At(1, 0), 31, 5).highlight_row, 4);
  EXPECT_EQ(HighlightEntry(At(1, 0), 31, 5).top_entry, 1);
  const ChooserState far = HighlightEntry(At(1, 0), 31, 25);
  EXPECT_EQ(far.top_entry, 14);
  EXPECT_EQ(far.highlight_row, 11);
  const ChooserState back = HighlightEntry(far, 31, 16);
  EXPECT_EQ(back.top_entry, 14);
  EXPECT_EQ(back.highlight_row, 2);
  // Out of range: nothing moves.
  EXPECT_EQ(HighlightEntry(back, 31, 0).highlight_row, 2);
  EXPECT_EQ(HighlightEntry(back, 31, 32).top_entry, 14);
}

// A pointer with notches but no button set. Negative notches go down the list and positive ones
// up.
ChooserPointer Wheel(int notches) {
  ChooserPointer p;
  p.x_px = 300;  // the wheel works wherever the pointer is
  p.y_px = 300;
  p.wheel_notches = notches;
  return p;
}

// Each notch is one click of the arrow button in its direction, whatever the pointer is over.
TEST(ChooserWheel, NotchesStepLikeTheArrowButtons) {
  ChooserState by_clicks;
  ChooserState by_wheel;
  for (int i = 0; i < 16; ++i) by_clicks = ReactToPress(by_clicks, 31, PointerAt(kDownLeft));
  // Sixteen notches arrive in one call and must equal sixteen separate clicks: top 6, row 11.
  by_wheel = ReactToPress(by_wheel, 31, Wheel(-16));
  EXPECT_EQ(by_wheel.top_entry, by_clicks.top_entry);
  EXPECT_EQ(by_wheel.highlight_row, by_clicks.highlight_row);
  by_wheel = ReactToPress(by_wheel, 31, Wheel(-1000000));  // far past the end: the last entry
  EXPECT_EQ(by_wheel.top_entry, 20);
  EXPECT_EQ(by_wheel.highlight_row, 11);
  // Three notches up move the highlight from row 11 to row 8 without scrolling.
  by_wheel = ReactToPress(by_wheel, 31, Wheel(3));
  EXPECT_EQ(by_wheel.top_entry, 20);
  EXPECT_EQ(by_wheel.highlight_row, 8);
  // A count far larger than the list must stop at the first entry, neither wrapping round nor
  // leaving the range of the 16-bit fields.
  by_wheel = ReactToPress(by_wheel, 31, Wheel(1000000));
  EXPECT_EQ(by_wheel.top_entry, 1);
  EXPECT_EQ(by_wheel.highlight_row, 0);
  EXPECT_FALSE(ChooserDone(by_wheel));
  // Over a row the wheel picks nothing.
  ChooserPointer over_row = Wheel(-1);
  over_row.x_px = 60;
  over_row.y_px = 70;
  // The pointer is over row 0, where a left press would choose entry 1. Without a button the notch
  // just moves the highlight.
  EXPECT_EQ(ReactToPress(ChooserState{}, 3, over_row).chosen_entry, 0);
}

namespace fs = std::filesystem;

// One line of the script that the headless backend plays. It ends in a newline, so lines can be
// joined with + into longer scripts.
std::string Click(int x_px, int y_px, const char* button = "left") {
  return "click " + std::to_string(x_px) + " " + std::to_string(y_px) + " " + button + "\n";
}
// Aims inside the row, 8 pixels below its top edge: row 1 gives y 61 + 18 + 8 = 87 and row 11
// gives y 267.
std::string ClickRow(int row, const char* button = "left") {
  return Click(60, 61 + 18 * row + 8, button);
}
// The same points as kDownLeft, kUpLeft and the ESC box case above, now as script lines.
const std::string kClickDown = Click(140, 266);
const std::string kClickUp = Click(140, 71);
const std::string kClickEsc = Click(25, 50);
// Joins the text to itself the given number of times; 0 gives an empty script.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Each case runs in a fresh directory with the headless backend on the screen and the pointer
// shown, as the main loop calls the chooser.
class ChoosePilotRun : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the screen is closed while the scratch
  // directory still exists.
  void TearDown() override { LeaveScreen(); }

  // Graphics are closed while their backend is still installed, and only then is the backend taken
  // out. TearDown calls this again after the last case of a loop.
  void LeaveScreen() {
    ui::CloseGraph();
    platform::Install(nullptr);
  }
  // Starts a case over in a new empty directory.
  void FreshDirectory() {
    // The previous case's screen goes before its directory, in the same order as at the end of a
    // test.
    LeaveScreen();
    // The old ScratchDir is destroyed before the new one is made, so two never exist at once and
    // no file of one case is seen by the next.
    scratch_.reset();
    scratch_.emplace("talmo-chooser", testsupport::ScratchDir::Enter::Yes);
  }
  const fs::path& Dir() const { return scratch_->path(); }

  // The name is UTF-8, whatever the system's own narrow encoding.
  void AddFile(const std::string& name) {
    // The stream is a temporary, so the file is written and closed by the end of the statement,
    // before the chooser can list it.
    std::ofstream(Dir() / std::u8string(name.begin(), name.end())) << std::string(1706, '\0');
  }
  void AddFiles(const std::vector<std::string>& names) {
    for (const std::string& name : names) AddFile(name);
  }
  // Two digits keep the order by name equal to the order by number, for counts up to 100. After
  // the new-pilot entry, Pnn is entry nn + 2: P00 is entry 2 and P29 is entry 31.
  void AddNumberedPilots(int count) {
    for (int i = 0; i < count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "P%02d.PLT", i);
      AddFile(name);
    }
  }

  // Runs the dialog once with the script as its user and returns its answer, which is empty after
  // ESC. The script has to end the dialog itself, with a pick or a cancel. Files must be in place
  // before the call.
  std::string Choose(const std::string& script) {
    std::string error;
    std::unique_ptr<platform::Backend> backend = platform::MakeHeadless({script, true}, error);
    EXPECT_NE(backend, nullptr) << error;
    // A text that no case expects, so the comparison in the caller fails as well.
    if (!backend) return "(no backend)";
    // The backend must be installed before InitGraph, which opens the screen on it.
    platform::Install(std::move(backend));
    int driver = ui::kVgaDriver;
    int mode = ui::kVgaHiMode;
    ui::InitGraph(driver, mode, "");
    EXPECT_EQ(ui::GraphResult(), ui::grOk);
    ui::MouseReset();
    ui::MouseShow();
    // Cleared here so that a true value afterwards can only have been set by ChoosePilot.
    RedrawScreen = false;
    return ChoosePilot();
  }

  // Writes the frame beside the test's other output, for a person to look at.
  void KeepShot(const std::string& name) {
    platform::Frame frame;
    frame.pixels = ui::FramePixels();
    // The frame holds colour numbers, not colours, so the picture needs a palette beside it; the
    // default one is used.
    const ui::PaletteType palette = ui::DefaultPalette();
    for (std::size_t i = 0; i < frame.palette.size(); ++i)
      frame.palette[i] = static_cast<uint8_t>(palette.colors[i]);
    const std::string path = ::testing::TempDir() + name + ".png";
    // Reports the path as a failure, so that it stands next to the failed checks. Call it only
    // once a check has failed, since it fails the test by itself.
    if (platform::WriteIndexedPng(frame, path)) ADD_FAILURE() << "the screen is in " << path;
  }

  // Filled when the fixture is built, so a test that never calls FreshDirectory has an empty
  // directory too.
  std::optional<testsupport::ScratchDir> scratch_{std::in_place, "talmo-chooser",
                                                  testsupport::ScratchDir::Enter::Yes};
};

// The frame is stored row by row, one colour number for each pixel. Nothing checks the range, so
// the point must lie on the screen.
int PixelAt(int x_px, int y_px) {
  return ui::FramePixels()[static_cast<std::size_t>(y_px * ui::kScreenWidth + x_px)];
}

// Whether some pixel of the rectangle (corners inclusive) has the colour.
bool AnyPixel(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (PixelAt(x, y) == colour) return true;
    }
  }
  return false;
}
// Whether the whole rectangle, corners included, has the colour. One pixel that differs is enough
// for false.
bool AllPixels(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (PixelAt(x, y) != colour) return false;
    }
  }
  return true;
}

// Most scripts put clicks that must do nothing before the one that answers. If such a click were
// taken, the dialog would close early with the wrong name.
TEST_F(ChoosePilotRun, GivesTheClickedEntry) {
  struct RunCase {
    const char* what;
    std::vector<std::string> files;
    std::string script;
    std::string chosen;
  };
  // Row 0 is the new pilot, so the first file in order is in row 1. With A, ALPHA and BETA listed,
  // row 2 is ALPHA. Three downs with A, B and C put the highlight on C in row 3, yet the click in
  // row 1 gives A.
  const std::vector<RunCase> cases = {
      {"an empty directory lists the new pilot alone",
       {},
       kClickDown + ClickRow(1) + ClickRow(0),
       "< NEW PILOT >"},
      {"sorted after the new pilot",
       {"ALPHA.PLT", "BETA.PLT", "A.PLT", "NOTES.TXT"},
       ClickRow(2),
       "ALPHA"},
      {"a name as the directory holds it", {"beta.plt", "ACE.PLT"}, ClickRow(2), "beta"},
      {"the ESC box", {"A.PLT"}, kClickEsc, ""},
      {"a right click on a row and a click on an empty row do nothing",
       {"A.PLT"},
       ClickRow(1, "right") + ClickRow(2) + Click(300, 300) + ClickRow(1),
       "A"},
      {"the ESC box wants the left button", {"A.PLT"}, Click(25, 50, "right") + ClickRow(1), "A"},
      // The row shows 13 characters but gives the whole name: that file is loaded.
      {"a name listed cut to 13", {"ABCDEFGHIJKLMNOP.PLT"}, ClickRow(1), "ABCDEFGHIJKLMNOP"},
      {"a name outside ASCII", {"\xC3\xA9T\xC3\xA9.PLT"}, ClickRow(1), "\xC3\xA9T\xC3\xA9"},
      {"the row under the pointer, not the highlight",
       {"A.PLT", "B.PLT", "C.PLT"},
       Repeat(kClickDown, 3) + ClickRow(1),
       "A"},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDirectory();
    AddFiles(c.files);
    EXPECT_EQ(Choose(c.script), c.chosen);
    EXPECT_TRUE(RedrawScreen);
    EXPECT_EQ(ui::MousePointerCounter(), 0);  // shown, as on entry
  }
}

// The clicked entry is top + row, and its pilot number is two less. Sixteen downs give top 6, so
// row 0 is entry 6, P04. Forty downs stop at top 20, so row 0 is P18 and row 11 is P29. Twenty
// downs give top 10; of thirty ups, eleven move the highlight and nine scroll back to top 1, where
// row 1 is P00.
TEST_F(ChoosePilotRun, ScrollsThroughALongList) {
  struct RunCase {
    const char* what;
    std::string script;
    std::string chosen;
  };
  // Entries: 1 "< NEW PILOT >", 2 P00 ... 31 P29.
  const std::vector<RunCase> cases = {
      {"eleven downs reach row 11, five more scroll", Repeat(kClickDown, 16) + ClickRow(0), "P04"},
      {"scrolling stops with the last entry in row 11", Repeat(kClickDown, 40) + ClickRow(11),
       "P29"},
      {"any button scrolls", Repeat(Click(140, 266, "middle"), 40) + ClickRow(0), "P18"},
      {"up scrolls back to the top", Repeat(kClickDown, 20) + Repeat(kClickUp, 30) + ClickRow(1),
       "P00"},
      {"a held button goes on scrolling",
       "move 140 266\npress right\nwait 5000\nrelease right\n" + ClickRow(0), "P18"},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDirectory();
    AddNumberedPilots(30);
    EXPECT_EQ(Choose(c.script), c.chosen);
  }
}

TEST_F(ChoosePilotRun, LeavesOutWhatCannotBeAPilot) {
  AddFile(".PLT");
  AddFile("A.PLT");
  // A directory whose name ends like a pilot file's must not be listed.
  fs::create_directory(Dir() / "B.PLT");
  // Only "< NEW PILOT >" and A are listed: no empty name before A, and row 2 stays empty.
  EXPECT_EQ(Choose(ClickRow(1)), "A");
  // Were B.PLT listed, the click on row 2 would answer "B". The empty row leaves the dialog open
  // for the second click.
  EXPECT_EQ(Choose(ClickRow(2) + ClickRow(1)), "A");
}

// Keys typed before the dialog opened are not for it; those typed after its answer wait for
// the next reader.
TEST_F(ChoosePilotRun, OnlyKeysTypedWhileItIsOpenCount) {
  AddFile("A.PLT");
  // No wait comes before Esc, so it is typed before the dialog opens. If it counted, the answer
  // would be empty instead of A.
  EXPECT_EQ(Choose("key Esc\n" + ClickRow(1)), "A");
  // The early key was thrown away, not kept for the next reader.
  EXPECT_FALSE(ui::KeyPressed());
  // The wait lets the dialog open before Enter is typed. Enter picks the highlighted first entry,
  // and the two keys behind it must stay queued in their order.
  EXPECT_EQ(Choose("wait 200\nkey Enter\nkey Ctrl+Z\nkey x\n"), "< NEW PILOT >");
  ASSERT_TRUE(ui::KeyPressed());
  EXPECT_EQ(ui::ReadKey(), ui::kKeyCtrlZ);
  EXPECT_EQ(ui::ReadKey(), 'x');
}

// The numbers follow from the entry reached. Three downs reach entry 4, P02. One page reaches 1 +
// 12 = 13, P11, and two pages down and one up pass 25 and return to 13. Twenty downs reach entry
// 21, P19. After End the top is 20, so a click on row 0 gives P18.
TEST_F(ChoosePilotRun, KeysMoveTheHighlightAndPick) {
  struct RunCase {
    const char* what;
    std::string keys;
    std::string chosen;
  };
  // Entries: 1 "< NEW PILOT >", 2 P00 ... 31 P29.
  const std::vector<RunCase> cases = {
      {"down three times", "key Down\nkey Down\nkey Down\nkey Enter\n", "P02"},
      {"up after down", "key Down\nkey Down\nkey Up\nkey Enter\n", "P00"},
      {"a page down", "key PgDn\nkey Enter\n", "P11"},
      {"two pages down and one up", "key PgDn\nkey PgDn\nkey PgUp\nkey Enter\n", "P11"},
      {"end", "key End\nkey Enter\n", "P29"},
      {"end then home", "key End\nkey Home\nkey Enter\n", "< NEW PILOT >"},
      // A held key's repeats arrive faster than the passes: every one of them counts.
      {"twenty downs at once", Repeat("key Down\n", 20) + "key Enter\n", "P19"},
      {"keys typed slowly", Repeat("key Down\nwait 300\n", 5) + "key Enter\n", "P04"},
      {"esc", "key Down\nkey Esc\n", ""},
      // The mouse still picks the row under the pointer, wherever the keys put the highlight.
      {"a click after keys", "key End\nwait 200\n" + ClickRow(0), "P18"},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDirectory();
    AddNumberedPilots(30);
    // Without the wait the first keys would be typed before the dialog opens and be dropped.
    EXPECT_EQ(Choose("wait 200\n" + c.keys), c.chosen);
  }
}

// Each character lengthens the text typed so far. If no name starts with the longer text, the
// character is tried alone: "bobc" fits nothing, so "c" finds C-3. If that fails too, the
// highlight stays: neither "bx" nor "x" fits, so BETA remains. The Down case shows that another
// key clears the text: "be" would stay on BETA, while "e" alone goes to ECHO.
TEST_F(ChoosePilotRun, TypedCharactersGoToTheFirstNameStartingWithThem) {
  struct RunCase {
    const char* what;
    std::string keys;
    std::string chosen;
  };
  const std::vector<RunCase> cases = {
      {"one letter", "type b\n", "BETA"},
      {"letters in a row", "type bo\n", "BOB"},
      {"without regard to case", "type BOBB\n", "bobby"},
      {"digits and signs count as well", "type c-\n", "C-3"},
      {"a letter no name goes on with starts anew", "type bob\ntype c\n", "C-3"},
      {"a letter that matches nothing is passed by", "type bx\n", "BETA"},
      {"another key starts the text anew", "type b\nkey Down\ntype e\n", "ECHO"},
      {"the highlight moves back up", "type e\ntype a\n", "ALPHA"},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDirectory();
    AddFiles({"ALPHA.PLT", "BETA.PLT", "BOB.PLT", "bobby.plt", "C-3.PLT", "ECHO.PLT"});
    EXPECT_EQ(Choose("wait 200\n" + c.keys + "key Enter\n"), c.chosen);
  }
}

TEST_F(ChoosePilotRun, LeavesTheMainScreensTextStyle) {
  ui::InitOffscreen();
  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 4);
  // The style is compared through the width of one text, which a font or size left behind by the
  // dialog would change.
  const int main_width_px = ui::TextWidth("SELECT A PILOT");
  AddFile("A.PLT");
  EXPECT_EQ(Choose(kClickEsc), "");
  EXPECT_EQ(ui::TextWidth("SELECT A PILOT"), main_width_px);
}

TEST_F(ChoosePilotRun, DrawsTheDialog) {
  AddFiles({"A.PLT", "B.PLT"});
  // ESC ends the dialog but its picture stays in the frame, so the pixels can be checked after the
  // return.
  EXPECT_EQ(Choose(kClickEsc), "");
  struct Spot {
    const char* what;
    int x_px;
    int y_px;
    int colour;
  };
  const std::vector<Spot> spots = {
      {"outer frame", 10, 36, 14},
      {"border between the frames", 12, 150, 14},
      {"inner frame", 150, 276, 14},
      {"caption band", 140, 50, 3},
      {"scroll column's line", 130, 150, 14},
      {"scroll column", 142, 150, 7},
      {"up arrow's base", 140, 75, 15},
      {"down arrow's base", 140, 262, 15},
      {"list area", 100, 270, 2},
      {"outside the dialog", 200, 200, 0},
  };
  // Gathers the results, because EXPECT_EQ goes on after a failure and the picture should be
  // written once, after all the checks.
  bool all_right = true;
  for (const Spot& s : spots) {
    EXPECT_EQ(PixelAt(s.x_px, s.y_px), s.colour) << s.what;
    all_right = all_right && PixelAt(s.x_px, s.y_px) == s.colour;
  }
  // Light red: "ESC", the caption and the highlighted row 0; the other rows in black.
  const bool texts = AnyPixel(16, 42, 34, 58, 12) && AnyPixel(40, 44, 129, 59, 12) &&
                     AnyPixel(20, 61, 129, 78, 12) && AnyPixel(20, 79, 129, 96, 0) &&
                     AnyPixel(20, 97, 129, 114, 0) && AllPixels(20, 115, 129, 275, 2);
  EXPECT_TRUE(texts);
  if (!all_right || !texts) KeepShot("chooser_dialog");
}

// After a scroll every row is cleared before its new text is drawn; the last row's band
// stops above the inner frame.
TEST_F(ChoosePilotRun, ClearsTheRowsAfterAScroll) {
  // Row 1 shows AWWWWWWWWWWWW before the scroll and B after it.
  AddFiles({"AWWWWWWWWWWWW.PLT", "B.PLT", "C.PLT", "D.PLT", "E.PLT", "F.PLT", "G.PLT", "H.PLT",
            "I.PLT", "J.PLT", "K.PLT", "L.PLT", "M.PLT"});
  // With the new pilot there are 14 entries. Eleven downs reach row 11 and the twelfth scrolls to
  // top 2, so row 1 changes from entry 2 to entry 3, from the widest name to a narrow one.
  EXPECT_EQ(Choose(Repeat(kClickDown, 12) + kClickEsc), "");
  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 5);
  // Texts start at x 20, so this is where B ends. Past it, plus two spare pixels, row 1 must be
  // plain list colour; any other colour there is a rest of the old name.
  const int b_right_px = 20 + ui::TextWidth("B");
  const bool cleared = AllPixels(b_right_px + 2, 79, 129, 96, 2) &&
                       AnyPixel(20, 79, b_right_px, 96, 0);
  // Row 11 starts at y 61 + 18 * 11 = 259. A full 18 pixels would reach y 276 and wipe the inner
  // frame's line, so this checks that line and the border below it.
  const bool frame_kept = AllPixels(14, 276, 150, 276, 14) && AllPixels(10, 277, 154, 280, 14);
  EXPECT_TRUE(cleared);
  EXPECT_TRUE(frame_kept);
  if (!cleared || !frame_kept) KeepShot("chooser_scrolled");
}

}  // namespace
}  // namespace chooser_test
}  // namespace edit
