// Undo and redo on the main screen through the real program: Ctrl+Z takes back the last change
// to the pilot in the editor, Ctrl+Y and Ctrl+Shift+Z bring it back, across NEW, LOAD, DELETE
// and SAVE; the screen shows the pilot taken back as a refresh pass would.
#include <string>
#include <vector>

#include "e2e/script.h"

namespace e2e {
namespace {

constexpr const char* kUndo = "key Ctrl+Z\n";
// Until a key typed now has been answered: the main screen reads keys once it waits again.
constexpr const char* kSettle = "wait 700\n";

std::string Undo() { return std::string(kUndo) + kSettle; }
std::string Shot(const std::string& file) { return "shot " + file + "\n"; }
std::string ChooserRow(int i) { return Click("60 " + std::to_string(61 + 18 * i + 8)); }

class UndoTest : public EditorRun {
 protected:
  // Fails with the places where two screenshots differ.
  void ExpectSameScreen(const std::string& a, const std::string& b) {
    const e2e::Shot one = LoadShot(a);
    const e2e::Shot two = LoadShot(b);
    ASSERT_EQ(one.pixels.size(), two.pixels.size());
    int differing = 0;
    int first_x = -1;
    int first_y = -1;
    for (int y = 0; y < one.height; ++y) {
      for (int x = 0; x < one.width; ++x) {
        if (one.At(x, y) == two.At(x, y)) continue;
        if (differing++ == 0) {
          first_x = x;
          first_y = y;
        }
      }
    }
    EXPECT_EQ(differing, 0) << a << " and " << b << " differ, first at (" << first_x << ", "
                            << first_y << ")";
  }
};

const Bytes kAce = RecordWith({{3, 2}, {100, 9}});  // rank 2, a mark to tell the pilot by

TEST_F(UndoTest, CtrlZTakesBackOneChangeAtATimeAndBothRedoKeysBringItBack) {
  for (const char* redo : {"Ctrl+Y", "Ctrl+Shift+Z"}) {
    SCOPED_TRACE(redo);
    WriteBytes("ACE.PLT", kAce);
    RunEditor(Shot("before.png") + Click(kRank) + kSettle + Shot("rank.png") + Click(kCross) +
                  kSettle + Undo() + Shot("one.png") + Undo() + Shot("two.png") + Key(redo) +
                  kSettle + Shot("redone.png") + Save(),
              {"/Lace"});
    // The rank's step came back, the cross's did not.
    EXPECT_EQ(ReadBytes("ACE.PLT"), RecordWith({{3, 3}, {100, 9}}));
    ExpectSameScreen("one.png", "rank.png");
    ExpectSameScreen("two.png", "before.png");
    ExpectSameScreen("redone.png", "rank.png");
  }
}

TEST_F(UndoTest, EveryKindOfChangeIsOneStep) {
  struct Case {
    const char* what;
    std::string actions;
    std::vector<std::pair<std::string, Bytes>> files;  // after the run
  };
  const Bytes other = RecordWith({{100, 5}});
  const Bytes ace_crossed = RecordWith({{3, 2}, {100, 9}, {10, 1}});
  const std::vector<Case> cases = {
      {"an entry", Enter(kAcePoints, "77") + Undo() + Save(), {{"ACE.PLT", kAce}}},
      // Esc keeps the old value: no change, so the undo takes back the step before it.
      {"an entry left with Esc is none",
       Click(kCross) + Click(kAcePoints) + kPause + Key("Esc") + Undo() + Save(),
       {{"ACE.PLT", kAce}}},
      {"a new name kept (K)",
       Enter(kName, "FRESH") + Key("K") + Undo() + Save(),
       {{"ACE.PLT", kAce}}},
      {"a new name with the values erased (E)",
       Enter(kName, "FRESH") + Key("E") + Undo() + Save(),
       {{"ACE.PLT", kAce}}},
      {"a new name erased, undone and redone",
       Enter(kName, "FRESH") + Key("E") + Undo() + Key("Ctrl+Y") + kSettle + Save(),
       {{"ACE.PLT", kAce}, {"FRESH.PLT", Bytes(1706, 0)}}},
      {"an existing pilot loaded by its name (Y)",
       Click(kCross) + Enter(kName, "OTHER") + Key("y") + Undo() + Save(),
       {{"ACE.PLT", ace_crossed}, {"OTHER.PLT", other}}},
      {"NEW", Click(kCross) + Click(kNew) + Undo() + Save(), {{"ACE.PLT", ace_crossed}}},
      {"NEW and the step before it",
       Click(kCross) + Click(kNew) + Undo() + Undo() + Save(),
       {{"ACE.PLT", kAce}}},
      // A LOAD (and a drop, and a name's Y) after the cross's step, so that an undo that took
      // back more or less would show. LOAD of OTHER (entries: "< NEW PILOT >", ACE, OTHER),
      // taken back: ACE again, with its cross.
      {"a LOAD",
       Click(kCross) + Click(kLoad) + ChooserRow(2) + Undo() + Save(),
       {{"ACE.PLT", ace_crossed}, {"OTHER.PLT", other}}},
      {"a LOAD undone and redone",
       Click(kLoad) + ChooserRow(2) + Undo() + Key("Ctrl+Shift+Z") + kSettle + Click(kCross) +
           Save(),
       {{"ACE.PLT", kAce}, {"OTHER.PLT", RecordWith({{100, 5}, {10, 1}})}}},
      {"a dropped pilot file",
       Click(kCross) + "drop " + PathOf("OTHER.PLT").string() + "\n" + kSettle + Undo() + Save(),
       {{"ACE.PLT", ace_crossed}, {"OTHER.PLT", other}}},
      {"DELETE declined still clears, and that is undone",
       Click(kDelete) + kPause + Key("n") + Undo() + Click(kCross) + Save(),
       {{"ACE.PLT", ace_crossed}, {"OTHER.PLT", other}}},
      // SAVE changes nothing of the pilot: the undo after it takes back the cross.
      {"across SAVE", Click(kCross) + Save() + Undo() + Save(), {{"ACE.PLT", kAce}}},
      {"across SAVE and back",
       Click(kCross) + Save() + Undo() + Save() + Key("Ctrl+Y") + kSettle + Save(),
       {{"ACE.PLT", ace_crossed}}},
      // A new change forgets what was undone: the redo finds nothing.
      {"a change after an undo",
       Click(kCross) + Undo() + Click(kRank) + Key("Ctrl+Y") + kSettle + Save(),
       {{"ACE.PLT", RecordWith({{3, 3}, {100, 9}})}}},
      {"nothing to undo", Undo() + Undo() + Key("Ctrl+Y") + kSettle + Save(), {{"ACE.PLT", kAce}}},
      // Keys pressed quickly, before the screen waits again, each count.
      {"quick presses",
       Click(kCross) + Click(kRank) + kUndo + kUndo + kSettle + Save(),
       {{"ACE.PLT", kAce}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& file : Files()) std::filesystem::remove(PathOf(file));
    WriteBytes("ACE.PLT", kAce);
    WriteBytes("OTHER.PLT", other);
    RunEditor(c.actions, {"/Lace"});
    for (const auto& [file, bytes] : c.files) EXPECT_EQ(ReadBytes(file), bytes) << file;
    if (c.files.size() == 1) {
      EXPECT_FALSE(Exists("FRESH.PLT"));
    }
  }
}

// DELETE's removal stays: the undo gives back the pilot in the editor, and only SAVE writes its
// file again.
TEST_F(UndoTest, AnUndoneDeleteLeavesTheFileRemovedUntilSave) {
  WriteBytes("ACE.PLT", kAce);
  RunEditor(kSettle + Shot("before.png") + Click(kDelete) + kPause + Key("y") + kSettle +
                Shot("deleted.png") + Undo() + Shot("undone.png"),
            {"/Lace"});
  EXPECT_FALSE(Exists("ACE.PLT"));
  ExpectSameScreen("undone.png", "before.png");
  // The empty pilot shows no rank: the undo redraws the boxes the deletion changed.
  EXPECT_NE(LoadShot("deleted.png").pixels, LoadShot("before.png").pixels);

  WriteBytes("ACE.PLT", kAce);
  RunEditor(Click(kDelete) + kPause + Key("y") + Undo() + Save(), {"/Lace"});
  EXPECT_EQ(ReadBytes("ACE.PLT"), kAce);
}

// NEW and LOAD draw the whole screen anew; their undo shows the screen as it was before them.
TEST_F(UndoTest, UndoneNewAndLoadShowTheScreenAsItWas) {
  WriteBytes("ACE.PLT", kAce);
  WriteBytes("OTHER.PLT", RecordWith({{2, 1}, {3, 5}, {10, 1}}));
  RunEditor(Click(kCross) + kSettle + Shot("before.png") + Click(kNew) + kSettle + Undo() +
                Shot("new_undone.png") + Click(kLoad) + ChooserRow(2) + kSettle +
                Shot("other.png") + Undo() + Shot("load_undone.png") + Key("Ctrl+Y") + kSettle +
                Shot("load_redone.png"),
            {"/Lace"});
  ExpectSameScreen("new_undone.png", "before.png");
  ExpectSameScreen("load_undone.png", "before.png");
  ExpectSameScreen("load_redone.png", "other.png");
}

// The main screen reads keys while it waits for a click, but only Ctrl+Z, Ctrl+Y and
// Ctrl+Shift+Z do anything there.
TEST_F(UndoTest, OtherKeysOnTheMainScreenDoNothing) {
  WriteBytes("ACE.PLT", kAce);
  std::string keys;
  for (const char* key : {"a", "y", "Enter", "Esc", "Backspace", "Tab", "Space", "Del", "Ins", "Up",
                          "Home", "PgDn", "F1", "Ctrl+A", "Ctrl+X"}) {
    keys += Key(key);
  }
  RunEditor(Click(kCross) + kSettle + Shot("before.png") + keys + kSettle + Shot("after.png") +
                Save(),
            {"/Lace"});
  ExpectSameScreen("after.png", "before.png");
  EXPECT_EQ(ReadBytes("ACE.PLT"), RecordWith({{3, 2}, {100, 9}, {10, 1}}));
}

// Keys typed while something else waits are not kept for the main screen.
TEST_F(UndoTest, CtrlZTypedWhileAMessageOrAnEntryWaitsUndoesNothing) {
  WriteBytes("ACE.PLT", kAce);
  const Bytes crossed = RecordWith({{3, 2}, {100, 9}, {10, 1}});
  // While SAVE's message waits for its click.
  RunEditor(Click(kCross) + Click(kSave) + kPause + kUndo + Click("300 300") + kSettle + Save(),
            {"/Lace"});
  EXPECT_EQ(ReadBytes("ACE.PLT"), crossed);
  // Inside an entry line, where it is no key of the line (but its first key: the 5 typed after
  // it goes before the old value's 0 instead of replacing it).
  WriteBytes("ACE.PLT", kAce);
  RunEditor(Click(kCross) + Click(kAcePoints) + kPause + kUndo + Type("5") + Key("Enter") +
                kSettle + Save(),
            {"/Lace"});
  EXPECT_EQ(ReadBytes("ACE.PLT"), RecordWith({{3, 2}, {100, 9}, {10, 1}, {8, 50}}));
}

// LOAD by the keyboard alone: the chooser's keys pick the pilot that the main screen loads.
TEST_F(UndoTest, TheChooserByKeysLoadsThePilot) {
  WriteBytes("ACE.PLT", kAce);
  WriteBytes("BRAVO.PLT", RecordWith({{100, 2}}));
  WriteBytes("CHARLIE.PLT", RecordWith({{100, 3}}));
  struct Case {
    const char* what;
    std::string keys;
    uint8_t mark;  // of the pilot saved as OUT; 0 for the new pilot
  };
  const std::vector<Case> cases = {
      {"down and enter", Key("Down") + Key("Down") + Key("Enter"), 2},
      {"end", Key("End") + Key("Enter"), 3},
      {"a typed letter", Type("c") + Key("Enter"), 3},
      {"home", Key("PgDn") + Key("Home") + Key("Enter"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunEditor(Click(kLoad) + kPause + c.keys + kSettle +
              (c.mark == 0 ? Key("Esc") + kPause : std::string()) + Enter(kName, "OUT") + Key("K") +
              Save());
    EXPECT_EQ(ReadBytes("OUT.PLT"), RecordWith({{100, c.mark}}));
    std::filesystem::remove(PathOf("OUT.PLT"));
  }
  // Esc is the ESC box: nothing is loaded and the name is empty.
  RunEditor(Click(kLoad) + kPause + Key("Down") + Key("Esc") + kSettle + Save() +
                Enter(kName, "OUT") + Key("K") + Save(),
            {"/Lace"});
  EXPECT_EQ(ReadBytes("OUT.PLT"), kAce);
}

}  // namespace
}  // namespace e2e
