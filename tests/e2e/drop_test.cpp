// Files dropped on the window (the headless `drop` statement): a pilot opens as --open would,
// anything else is named in the message panel and changes nothing.
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/script.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::string Drop(const std::string& path) { return "drop " + path + "\nwait 700\n"; }

// Whether any pixel of the panel line at `y` (its text band) has `colour`.
bool LineHasColour(const Shot& shot, int y, uint8_t colour) {
  for (int row = y; row < y + 10; ++row) {
    for (int x = 380; x < 633; ++x) {
      if (shot.At(x, row) == colour) return true;
    }
  }
  return false;
}

class DropTest : public EditorRun {
 protected:
  void SetUp() override {
    EditorRun::SetUp();
    fs::create_directories(PathOf("far/away"));
    WriteBytes("far/away/SMITH.PLT", RecordWith({{3, 4}, {100, 11}}));
    WriteBytes("ACE.PLT", RecordWith({{3, 1}, {100, 22}}));
  }
};

TEST_F(DropTest, ADroppedPilotOpensInItsFolderAndSavesThere) {
  const std::string abs_path = (Dir() / "far/away/SMITH.PLT").string();
  RunEditor(Drop(abs_path) + Click(kCross) + Save(), {"/Lace"});
  const Bytes saved = ReadBytes("far/away/SMITH.PLT");
  EXPECT_EQ(saved[100], 11);
  EXPECT_NE(saved, RecordWith({{3, 4}, {100, 11}}));  // the Cross changed it
  EXPECT_EQ(ReadBytes("ACE.PLT"), RecordWith({{3, 1}, {100, 22}}));
}

TEST_F(DropTest, ANonPilotFileIsNamedInLightRedAndChangesNothing) {
  WriteBytes("far/NOTES.TXT", RecordWith({}));
  WriteBytes("far/SHORT.PLT", Bytes(1000, 3));
  for (const char* file : {"far/NOTES.TXT", "far/SHORT.PLT", "far/MISSING.PLT"}) {
    SCOPED_TRACE(file);
    RunEditor(Drop(file) + "shot said.png\n" + Click("300 300") + "wait 300\nshot cleared.png\n" +
                  Click(kCross) + Save(),
              {"/Lace"});
    const Shot said = LoadShot("said.png");
    EXPECT_TRUE(LineHasColour(said, 377, 12));  // "NOT A PILOT FILE:"
    EXPECT_TRUE(LineHasColour(said, 392, 12));  // the file's name
    EXPECT_TRUE(LineHasColour(said, 425, 14));  // "Click any button to continue..."
    const Shot cleared = LoadShot("cleared.png");
    EXPECT_FALSE(LineHasColour(cleared, 377, 12));
    // ACE stayed in memory and in this folder: SAVE wrote it here.
    const Bytes saved = ReadBytes("ACE.PLT");
    EXPECT_EQ(saved[100], 22);
    WriteBytes("ACE.PLT", RecordWith({{3, 1}, {100, 22}}));
  }
  EXPECT_EQ(ReadBytes("far/SHORT.PLT"), Bytes(1000, 3));
}

TEST_F(DropTest, AReadOnlyPilotSaysWhyItCannotBeOpened) {
  fs::permissions(PathOf("far/away/SMITH.PLT"), fs::perms::owner_read);
  RunEditor(Drop("far/away/SMITH.PLT") + "shot said.png\n" + Click("300 300") + Save(), {"/Lace"});
  const Shot said = LoadShot("said.png");
  EXPECT_TRUE(LineHasColour(said, 377, 12));
  EXPECT_TRUE(LineHasColour(said, 407, 12));  // the reason
  EXPECT_EQ(ReadBytes("ACE.PLT")[100], 22);
}

TEST_F(DropTest, ADropWhileTheChooserIsOpenWaitsForTheMainScreen) {
  // The chooser takes no drop; after ESC the main screen opens the waiting pilot.
  RunEditor(Click(kLoad) + "wait 300\n" + Drop("far/away/SMITH.PLT") + "shot chooser.png\n" +
                Click("25 50") + "wait 1500\n" + Click(kCross) + Save(),
            {"/Lace"});
  EXPECT_EQ(LoadShot("chooser.png").At(10, 36), 14);  // still the chooser's frame
  EXPECT_EQ(ReadBytes("far/away/SMITH.PLT")[100], 11);
  EXPECT_NE(ReadBytes("far/away/SMITH.PLT"), RecordWith({{3, 4}, {100, 11}}));
}

TEST_F(DropTest, ADroppedFolderBecomesTheWorkingFolder) {
  // LOAD then lists the dropped folder: its first pilot is SMITH.
  RunEditor(Drop("far/away") + Click(kLoad) + "wait 300\n" + Click("60 87") + Click(kCross) +
                Save(),
            {"/Lace"});
  EXPECT_NE(ReadBytes("far/away/SMITH.PLT"), RecordWith({{3, 4}, {100, 11}}));
  EXPECT_EQ(ReadBytes("ACE.PLT"), RecordWith({{3, 1}, {100, 22}}));
}

}  // namespace
}  // namespace e2e
