// LOAD and its chooser through the real program.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "e2e/script.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDownButton = "140 266";
constexpr const char* kUpButton = "140 71";
constexpr const char* kEscBox = "25 50";

std::string Row(int i) { return Click("60 " + std::to_string(61 + 18 * i + 8)); }
// Names the record in memory OUT and saves it, so that the test can read what was loaded.
std::string SaveAsOut() { return Enter(kName, "OUT") + Key("K") + Save(); }

class ChooserTest : public EditorRun {
 protected:
  // The record that was in memory when OUT was saved; tells which pilot was loaded.
  int LoadedMark() {
    const Bytes out = ReadBytes("OUT.PLT");
    std::filesystem::remove(PathOf("OUT.PLT"));
    return out.size() == 1706 ? out[100] : -1;
  }
  void WritePilot(const std::string& file, uint8_t mark) {
    WriteBytes(file, RecordWith({{100, mark}, {3, 2}}));
  }
};

TEST_F(ChooserTest, ListsSortedWithNewPilotFirstAndLoadsTheClickedRow) {
  WritePilot("ALPHA.PLT", 1);
  WritePilot("beta.plt", 2);
  WritePilot("A.PLT", 3);
  WriteBytes("NOTES.TXT", {1, 2, 3});
  RunEditor(Click(kLoad) + "wait 300\nshot chooser.png\n" + Row(2) + SaveAsOut());
  EXPECT_EQ(LoadedMark(), 1);  // row 2 is ALPHA: "< NEW PILOT >", A, ALPHA, beta
  RunEditor(Click(kLoad) + Row(3) + SaveAsOut());
  EXPECT_EQ(LoadedMark(), 2);
  RunEditor(Click(kLoad) + Row(1) + SaveAsOut());
  EXPECT_EQ(LoadedMark(), 3);

  const Shot shot = LoadShot("chooser.png");
  ASSERT_EQ(shot.width, 640);
  EXPECT_EQ(shot.At(10, 36), 14);    // outer frame
  EXPECT_EQ(shot.At(12, 150), 14);   // the border between the frames
  EXPECT_EQ(shot.At(100, 50), 3);    // caption band
  EXPECT_EQ(shot.At(16, 270), 2);    // list area
  EXPECT_EQ(shot.At(150, 276), 14);  // inner frame's corner
  std::filesystem::remove(PathOf("chooser.png"));
}

TEST_F(ChooserTest, ArrowsMoveTheHighlightThenScrollToTheLastEntry) {
  for (int i = 0; i < 30; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "P%02d.PLT", i);
    WritePilot(name, static_cast<uint8_t>(i));
  }
  // Entries: 1 "< NEW PILOT >", 2 P00 ... 31 P29. Eleven downs move the highlight to row 11,
  // five more scroll by one each: row 0 then shows entry 6, P04.
  RunEditor(Click(kLoad) + Repeat(Click(kDownButton), 16) + Row(0) + SaveAsOut());
  EXPECT_EQ(LoadedMark(), 4);
  // Scrolling stops with the last entry in row 11.
  RunEditor(Click(kLoad) + Repeat(Click(kDownButton, "right"), 45) + Row(11) + SaveAsOut());
  EXPECT_EQ(LoadedMark(), 29);
  RunEditor(Click(kLoad) + Repeat(Click(kDownButton), 45) + Row(0) + SaveAsOut());
  EXPECT_EQ(LoadedMark(), 18);
  // Up scrolls back to the top.
  RunEditor(Click(kLoad) + Repeat(Click(kDownButton), 20) + Repeat(Click(kUpButton), 30) + Row(1) +
            SaveAsOut());
  EXPECT_EQ(LoadedMark(), 0);
  // A held button goes on scrolling.
  RunEditor(Click(kLoad) + "move 140 266\npress\nwait 2500\nrelease\n" + Row(0) + SaveAsOut());
  EXPECT_GT(LoadedMark(), 3);
}

TEST_F(ChooserTest, TheWheelStepsOneEntryPerNotchLikeTheArrows) {
  for (int i = 0; i < 30; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "P%02d.PLT", i);
    WritePilot(name, static_cast<uint8_t>(i));
  }
  // As sixteen clicks on the down arrow: row 0 shows P04.
  RunEditor(Click(kLoad) + "wheel down 16\nwait 300\n" + Row(0) + SaveAsOut());
  EXPECT_EQ(LoadedMark(), 4);
  // One notch at a time to the end, then three up: the highlight moves back three rows and
  // the list stays, row 11 showing P29 and row 0 P18.
  RunEditor(Click(kLoad) + Repeat("wheel down\nwait 150\n", 40) + "wheel up 3\nwait 300\n" +
            Row(11) + SaveAsOut());
  EXPECT_EQ(LoadedMark(), 29);
  RunEditor(Click(kLoad) + Repeat("wheel down\nwait 150\n", 40) + "wheel up 3\nwait 300\n" +
            Row(0) + SaveAsOut());
  EXPECT_EQ(LoadedMark(), 18);
  // Turns made before the chooser opened are not for it.
  RunEditor("wheel down 20\nwait 600\n" + Click(kLoad) + "wait 300\n" + Row(1) + SaveAsOut());
  EXPECT_EQ(LoadedMark(), 0);
}

TEST_F(ChooserTest, ARowLoadsAndSavesTheFileItWasListedFrom) {
  const std::vector<std::vector<std::string>> folders = {
      // All three are listed as LONGNAMEPILOT, in the order the folder gives them.
      {"LONGNAMEPILOTA.PLT", "LONGNAMEPILOT.PLT", "LongNamePilotXYZ.plt"},
      // Names that differ only in case, the extension's included.
      {"ALPHA.PLT", "Alpha.PLT", "alpha.plt"},
  };
  for (const auto& files : folders) {
    SCOPED_TRACE(files[0]);
    for (const auto& f : Files()) fs::remove(PathOf(f));
    std::set<int> loaded;
    for (int row = 1; row <= 3; ++row) {
      SCOPED_TRACE(row);
      for (std::size_t i = 0; i < files.size(); ++i) WritePilot(files[i], static_cast<uint8_t>(i));
      // The row's pilot, its rank stepped and saved under the name the row gave it.
      RunEditor(Click(kLoad) + Row(row) + Click(kRank) + Save());
      int changed = -1;
      for (std::size_t i = 0; i < files.size(); ++i) {
        const Bytes now = ReadBytes(files[i]);
        ASSERT_EQ(now.size(), 1706u);
        EXPECT_EQ(now[100], i) << "no pilot took another's record";
        if (now[3] != 2) {
          EXPECT_EQ(changed, -1) << "one file saved";
          changed = static_cast<int>(i);
        }
      }
      EXPECT_NE(changed, -1);
      loaded.insert(changed);
      // Each pilot saved so far keeps its backup beside it.
      EXPECT_EQ(Files().size(), files.size() + loaded.size()) << "no new file";
    }
    EXPECT_EQ(loaded.size(), files.size()) << "each row its own file";
  }
}

TEST_F(ChooserTest, EscKeepsTheRecordAndEmptiesTheName) {
  WritePilot("ACE.PLT", 42);
  // After ESC the name is empty: SAVE writes nothing until a name is given.
  RunEditor(Click(kLoad) + Row(5) + Click("60 150", "right") + Click(kEscBox) + Click(kSave) +
                Click("300 300") + SaveAsOut(),
            {"/Lace"});
  EXPECT_EQ(LoadedMark(), 42);
  EXPECT_EQ(Files(), std::vector<std::string>{"ACE.PLT"});
}

TEST_F(ChooserTest, NewPilotStartsAnEmptyRecord) {
  WritePilot("ACE.PLT", 42);
  // Esc at the prompt: an all-zero pilot named Un-Named.
  RunEditor(Click(kLoad) + Row(0) + "key Esc\n" + kPause + Click(kSave) + Click("300 300"),
            {"/Lace"});
  EXPECT_EQ(ReadBytes("UN-NAMED.PLT"), Bytes(1706, 0));
  // A name typed at the prompt names the new pilot.
  RunEditor(Click(kLoad) + Row(0) + "type ROOKIE\nkey Enter\n" + kPause + Click(kSave) +
                Click("300 300"),
            {"/Lace"});
  EXPECT_EQ(ReadBytes("ROOKIE.PLT"), Bytes(1706, 0));
  EXPECT_EQ(ReadBytes("ACE.PLT"), RecordWith({{100, 42}, {3, 2}}));
}

TEST_F(ChooserTest, ANewPilotNamedAsAnExistingOneAsksFirst) {
  WritePilot("ACE.PLT", 42);
  const Bytes ace = ReadBytes("ACE.PLT");
  // The question is the name entry's own: the same panel as for the name typed in field 1.
  RunEditor(Enter(kName, "ace") + "shot asked_by_name.png\n" + Key("n"));
  const auto new_pilot = [](const std::string& answer) {
    return Click(kLoad) + Row(0) + Type("ace") + Key("Enter") + kPause + answer;
  };
  RunEditor(new_pilot("shot asked.png\n") + Key("n"));
  const Shot by_name = LoadShot("asked_by_name.png");
  const Shot by_load = LoadShot("asked.png");
  for (int y = 376; y <= 439; ++y) {
    for (int x = 374; x <= 632; ++x) ASSERT_EQ(by_load.At(x, y), by_name.At(x, y)) << x << "," << y;
  }
  fs::remove(PathOf("asked.png"));
  fs::remove(PathOf("asked_by_name.png"));
  // Y loads that pilot; N keeps the new, empty one under the name. Neither writes a file.
  RunEditor(new_pilot(Key("Y")) + SaveAsOut());
  EXPECT_EQ(LoadedMark(), 42);
  RunEditor(new_pilot(Key("N")) + SaveAsOut());
  EXPECT_EQ(LoadedMark(), 0);
  EXPECT_EQ(ReadBytes("ACE.PLT"), ace);
  // N and then SAVE: the user said so.
  RunEditor(new_pilot(Key("n")) + Save());
  EXPECT_EQ(ReadBytes("ACE.PLT"), Bytes(1706, 0));
}

TEST_F(ChooserTest, EntriesThatAreNoPilotNeitherCrashNorLoadHalfARecord) {
  WritePilot("ACE.PLT", 42);
  std::filesystem::create_directory(PathOf("DIR.PLT"));
  WriteBytes("\xC3\xA9T\xC3\xA9.PLT", RecordWith({{100, 7}}));
  WriteBytes("HALF.PLT", Bytes(800, 9));
  std::filesystem::create_symlink(PathOf("nowhere"), PathOf("GONE.PLT"));
  // Whatever row is clicked, the pilot in memory is either a whole record or kept.
  for (int row = 1; row <= 4; ++row) {
    SCOPED_TRACE(row);
    RunEditor(Click(kLoad) + Row(row) + SaveAsOut(), {"/Lace"});
    const int mark = LoadedMark();
    EXPECT_TRUE(mark == 42 || mark == 7) << mark;
  }
  EXPECT_EQ(ReadBytes("HALF.PLT"), Bytes(800, 9));
}

TEST_F(ChooserTest, OpeningTheChooserManyTimesKeepsWorking) {
  WritePilot("ACE.PLT", 42);
  RunEditor(Repeat(Click(kLoad) + Click(kEscBox), 1000) + SaveAsOut(), {"/Lace"});
  EXPECT_EQ(LoadedMark(), 42);
}

}  // namespace
}  // namespace e2e
