// The editor through the real program: clicks, typed entries, the name flow, SAVE, DELETE, NEW.
#include <string>
#include <vector>

#include "e2e/script.h"

namespace e2e {
namespace {

// Adds nothing to EditorRun; it gives these tests a suite name of their own.
class EditorTest : public EditorRun {};

// Low byte first, so F9 FF FF FF reads as 0xFFFFFFF9. Each byte is widened before its shift: a
// plain int would take a top byte of 0x80 or more into its sign. The caller keeps `at + 3` inside
// the record.
uint32_t Le32(const Bytes& b, std::size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
         static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
// Here promotion to int is enough, since the high byte shifted by 8 reaches 0xFF00 at most.
uint16_t Le16(const Bytes& b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

TEST_F(EditorTest, ANewPilotNamedAndSavedIsAllZero) {
  RunEditor(Enter(kName, "smith") + Key("k") + Save());
  // The typed "smith" is saved in capitals, and the exact list also shows that a first save makes
  // no backup.
  EXPECT_EQ(Files(), std::vector<std::string>{"SMITH.PLT"});
  EXPECT_EQ(ReadBytes("SMITH.PLT"), Bytes(1706, 0));
}

TEST_F(EditorTest, ALoadedPilotSavedUnchangedDiffersOnlyInTheResultWord) {
  Bytes original(1706 + 40);
  // 37 is odd, so any 256 bytes in a row all differ, and a field that moved or got lost shows up
  // in the comparison.
  for (std::size_t i = 0; i < original.size(); ++i) original[i] = static_cast<uint8_t>(i * 37 + 11);
  original[754] = 9;  // TourCompleted[3]
  WriteBytes("smith.plt", original);
  RunEditor(Save(), {"/Lsmith"});
  // The 40 bytes after the record are dropped from the saved file, while the backup keeps all
  // 1746.
  Bytes expected(original.begin(), original.begin() + 1706);
  // The result word, low byte first, takes the 9 of byte 754. The pattern had 236 and 17 here, so
  // both bytes must really be written.
  expected[13] = 9;
  expected[14] = 0;
  EXPECT_EQ(Files(), (std::vector<std::string>{"smith.bak", "smith.plt"}));
  EXPECT_EQ(ReadBytes("smith.plt"), expected);
  EXPECT_EQ(ReadBytes("smith.bak"), original) << "the file the save replaced";
}

TEST_F(EditorTest, ClicksStepAndToggleAndStoreTheirResult) {
  // `expect` names just the bytes that differ from `record`. All others must come back as they
  // were, so a case that omits byte 13 also demands that it is unchanged.
  struct Case {
    const char* name;
    Bytes record;
    std::string actions;
    std::vector<std::pair<std::size_t, uint8_t>> expect;  // bytes after SAVE
  };
  // A plain click steps forward, "right" and "middle" step back. Status wraps in 0..2, rank in
  // 0..5, tour completion in 0..14. A level of 20 goes to 19: it is neither wrapped nor cut to the
  // maximum.
  const std::vector<Case> cases = {
      {"status back from alive is dead",
       RecordWith({}),
       Click(kStatus, "right"),
       {{2, 2}, {13, 0}}},
      {"status forward twice", RecordWith({}), Click(kStatus) + Click(kStatus), {{2, 2}}},
      {"rank back from cadet is general", RecordWith({}), Click(kRank, "right"), {{3, 5}}},
      {"tour 3 completion wraps forward",
       RecordWith({{754, 14}}),
       Click(kTour3Done),
       {{754, 0}, {13, 0}}},
      {"tour 3 completion wraps back",
       RecordWith({}),
       Click(kTour3Done, "middle"),
       {{754, 14}, {13, 14}}},
      {"a flag of 5 toggles to 0", RecordWith({{10, 5}}), Click(kCross, "right"), {{10, 0}}},
      {"a patch toggles on", RecordWith({}), Click(kPatchX1), {{544, 1}}},
      {"maze level leaves its value in the result word",
       RecordWith({{134, 3}}),
       Click(kMazeLevelX),
       {{134, 4}, {13, 4}, {14, 0}}},
      {"a level above its maximum steps back by one",
       RecordWith({{134, 20}}),
       Click(kMazeLevelX, "right"),
       {{134, 19}, {13, 19}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, because the save of the case before has changed it.
    WriteBytes("ACE.PLT", c.record);
    RunEditor(c.actions + Save(), {"/Lace"});
    Bytes expected = c.record;
    for (const auto& [at, value] : c.expect) expected[at] = value;
    EXPECT_EQ(ReadBytes("ACE.PLT"), expected);
  }
}

TEST_F(EditorTest, TypedEntriesStoreTheirNumbers) {
  // `width` is the size of the stored number in bytes and picks Le32 or Le16 for the check at
  // `offset`.
  struct Case {
    const char* name;
    std::string actions;
    std::size_t offset;
    uint32_t value;
    int width;
  };
  // Text typed at once replaces the old value, but after a cursor key it edits it: Home and 1 turn
  // 23 into 123. 70000 stores 0, not its low 16 bits, 4464. The Ins case must stay last, because
  // the check after the loop reads the file it leaves.
  const std::vector<Case> cases = {
      {"negative 32-bit", Enter(kTourPoints, "-7"), 4, 0xFFFFFFF9u, 4},
      {"32-bit statistics", Enter(kLasersFired, "100000"), 1686, 100000, 4},
      {"not a number stores 0", Enter(kAcePoints, "abc"), 8, 0, 2},
      {"hex", Enter(kAcePoints, "$1F"), 8, 31, 2},
      {"too big for 16 bits stores 0", Enter(kAcePoints, "70000"), 8, 0, 2},
      {"Esc keeps the old value", Click(kAcePoints) + Type("999") + Key("Esc"), 8, 23, 2},
      {"Home then a digit inserts it", Click(kAcePoints) + Key("Home") + Type("1") + Key("Enter"),
       8, 123, 2},
      {"Backspace and End",
       Click(kAcePoints) + Key("End") + Key("Backspace") + Type("9") + Key("Enter"), 8, 29, 2},
      {"Ins overwrites, in the next entry too",
       Click(kAcePoints) + Key("Ins") + Key("Home") + Type("9") + Key("Enter") +
           Click(kMazeScoreX) + Key("Home") + Type("1") + Key("Enter"),
       8, 93, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("ACE.PLT", RecordWith({{8, 23}, {38, 45}}));
    RunEditor(c.actions + Save(), {"/Lace"});
    const Bytes saved = ReadBytes("ACE.PLT");
    EXPECT_EQ(c.width == 4 ? Le32(saved, c.offset) : Le16(saved, c.offset), c.value);
  }
  // The overwrite of the second entry in the last case: 45 became 15.
  EXPECT_EQ(Le16(ReadBytes("ACE.PLT"), 38), 15);
}

TEST_F(EditorTest, TheNameFlowKeepsErasesLoadsOrRenames) {
  // The two records differ in status, rank and ace points, so the saved bytes tell which one was
  // in memory.
  const Bytes other = RecordWith({{3, 4}, {8, 77}});
  const Bytes mine = RecordWith({{3, 1}, {2, 1}});
  struct Case {
    const char* name;
    std::string actions;
    const char* file;
    Bytes expected;
  };
  // A new name asks keep or erase, an existing one asks whether to load it. "x" and Left answer
  // neither question, which then waits for the next key. Letters count in either case.
  const std::vector<Case> cases = {
      {"new name, keep", Enter(kName, "NEWBIE") + Key("x") + Key("K"), "NEWBIE.PLT", mine},
      {"new name, erase", Enter(kName, "NEWBIE") + Key("e"), "NEWBIE.PLT", Bytes(1706, 0)},
      {"existing, load", Enter(kName, "OTHER") + Key("Left") + Key("y"), "OTHER.PLT", other},
      {"existing, rename only", Enter(kName, "OTHER") + Key("N"), "OTHER.PLT", mine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the NEWBIE.PLT of the first case would make the name an existing one in the
    // second, and "e" would meet the other question.
    for (const auto& f : Files()) std::filesystem::remove(PathOf(f));
    WriteBytes("MINE.PLT", mine);
    WriteBytes("OTHER.PLT", other);
    RunEditor(c.actions + Save(), {"/Lmine"});
    EXPECT_EQ(ReadBytes(c.file), c.expected);
    // The new name only changes where SAVE writes; the pilot loaded at the start keeps its file.
    EXPECT_EQ(ReadBytes("MINE.PLT"), mine);
  }
}

TEST_F(EditorTest, SaveRefusesNamesThatAreNoFileName) {
  // A blank, a path out of the folder, eleven letters, a wildcard and a lone dot.
  for (const char* name : {"A B", "../X", "TOOLONGNAME", "A*B", "."}) {
    SCOPED_TRACE(name);
    // The second SAVE fails the same way: the name is no file name until it is entered anew.
    RunEditor(Enter(kName, name) + Key("K") + Save() + Click(kStatus) + Save());
    EXPECT_TRUE(Files().empty());
    // "../X" would land one folder up, where the check above does not look.
    EXPECT_FALSE(std::filesystem::exists(Dir().parent_path() / "X.PLT"));
  }
}

TEST_F(EditorTest, SaveOverAReadOnlyFileFailsAndKeepsIt) {
  const Bytes original = RecordWith({{2, 2}});
  WriteBytes("LOCKED.PLT", original);
  // On POSIX a file's own mode does not stop a rename over it, so the bytes are compared to cover
  // a replacement as well as a write in place.
  std::filesystem::permissions(PathOf("LOCKED.PLT"), std::filesystem::perms::owner_read);
  RunEditor(Enter(kName, "LOCKED") + Key("K") + Click(kStatus) + Save());
  EXPECT_EQ(ReadBytes("LOCKED.PLT"), original);
}

TEST_F(EditorTest, DeleteRemovesTheFileOnlyForY) {
  for (const char* answer : {"y", "Y", "n", "Esc", "Down"}) {
    SCOPED_TRACE(answer);
    WriteBytes("ACE.PLT", RecordWith({{3, 2}}));
    // The first letter is enough: "Esc" and "Down" begin with other letters and count as a
    // refusal.
    const bool removes = answer[0] == 'y' || answer[0] == 'Y';
    // Whatever the answer the editor shows an empty pilot afterwards: a save of it is all zero.
    RunEditor(Click(kDelete) + Key(answer) + Enter(kName, "AFTER") + Key("K") + Save(), {"/Lace"});
    EXPECT_EQ(Exists("ACE.PLT"), !removes);
    EXPECT_EQ(ReadBytes("AFTER.PLT"), Bytes(1706, 0));
    // If it stayed, AFTER would be an existing name in the next round and "K" would not answer its
    // question.
    std::filesystem::remove(PathOf("AFTER.PLT"));
  }
}

TEST_F(EditorTest, KeysTypedWhereNothingAsksAnswerNoQuestion) {
  const Bytes ace = RecordWith({{3, 2}, {8, 23}});
  // A "y" typed on the main screen does not delete the pilot the moment DELETE is clicked.
  WriteBytes("ACE.PLT", ace);
  // A "y" still queued would be read before the "n", and the file would be gone.
  RunEditor(Type("y") + "wait 600\n" + Click(kDelete) + kPause + Key("n"), {"/Lace"});
  EXPECT_EQ(ReadBytes("ACE.PLT"), ace);
  // "999" and Enter typed during the title are not the value of the first field clicked.
  const RunResult r = Run("wait 2000\n" + Type("999") + Key("Enter") + Start() + Click(kAcePoints) +
                              kPause + Key("Esc") + Save() + Click(kQuit),
                          {"/Lace"});
  // The early keys have to come before Start(), so this script is run directly, with its own quit
  // and exit code check.
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // Had the early keys been taken, this would be 999; Esc leaves the 23.
  EXPECT_EQ(Le16(ReadBytes("ACE.PLT"), 8), 23);
  // Typing ahead inside an open entry still works: the keys come before the entry reads them.
  RunEditor(Click(kAcePoints) + Type("77") + Key("Enter") + Save(), {"/Lace"});
  EXPECT_EQ(Le16(ReadBytes("ACE.PLT"), 8), 77);
}

TEST_F(EditorTest, NewClearsRecordAndName) {
  WriteBytes("ACE.PLT", RecordWith({{3, 2}, {100, 9}}));
  // After NEW the name is empty: SAVE has no file to write.
  RunEditor(Click(kNew) + Save() + Enter(kName, "FRESH") + Key("K") + Save(), {"/Lace"});
  EXPECT_EQ(ReadBytes("FRESH.PLT"), Bytes(1706, 0));
  // Had NEW kept the name, the first SAVE would have written the empty record over this file.
  EXPECT_EQ(ReadBytes("ACE.PLT"), RecordWith({{3, 2}, {100, 9}}));
}

TEST_F(EditorTest, ClicksOutsideEveryRegionDoNothing) {
  WriteBytes("ACE.PLT", RecordWith({{8, 5}}));
  RunEditor(Click("542 460") + Click("300 150") + Click("5 5") + Save(), {"/Lace"});
  EXPECT_EQ(ReadBytes("ACE.PLT"), RecordWith({{8, 5}}));
}

TEST_F(EditorTest, FieldsStillAnswerAfterARefreshWithoutRedraw) {
  WriteBytes("ACE.PLT", RecordWith({}));
  // DELETE declined refreshes over the old screen; the regions then stand twice.
  RunEditor(Click(kDelete) + Key("n") + Enter(kName, "ACE") + Key("y") + Click(kRank) + Save(),
            {"/Lace"});
  // Rank 1, not 2: of the two regions that stand at the same place, one click steps the field
  // once.
  EXPECT_EQ(ReadBytes("ACE.PLT"), RecordWith({{3, 1}}));
}

}  // namespace
}  // namespace e2e
