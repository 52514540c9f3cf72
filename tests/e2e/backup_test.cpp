// Backups: every save that replaces a pilot file keeps the old file beside it as NAME.BAK, one
// generation; restore swaps them back. Through the editor (SAVE, /R) and talmo-pilot.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/script.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Byte i is seed + 7 * i modulo 256, so patterns of different seeds differ in every byte but the
// fixed one: Pattern(3) begins 3, 10, 2, 24. The size must be at least 3.
Bytes Pattern(uint8_t seed, std::size_t size = 1706) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  bytes[2] = 2;  // dead, so that a rescue changes something
  return bytes;
}

class BackupTest : public EditorRun {
 protected:
  // Leaves out the screenshots. The tests compare the whole list, so a stray or missing file fails
  // them as well.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const std::string& f : Files()) {
      if (f.find(".png") == std::string::npos) names.push_back(f);
    }
    return names;
  }
};

// With one generation kept, the second save overwrites the backup of the first: SMITH.BAK goes
// from the first record to the second, and the first is then gone.
TEST_F(BackupTest, EditorSaveKeepsTheOldFileAndASecondSaveTheMiddleOne) {
  const Bytes first = Pattern(3);
  WriteBytes("SMITH.PLT", first);
  RunEditor(Click(kRank) + Save(), {"/Lsmith"});
  const Bytes second = ReadBytes("SMITH.PLT");
  // The two records must differ, or the backup checks could not tell the old file from the new
  // one.
  ASSERT_NE(second, first);
  EXPECT_EQ(ReadBytes("SMITH.BAK"), first);
  EXPECT_EQ(Names(), (std::vector<std::string>{"SMITH.BAK", "SMITH.PLT"}));
  RunEditor(Click(kRank) + Save(), {"/Lsmith"});
  ASSERT_NE(ReadBytes("SMITH.PLT"), second);
  EXPECT_EQ(ReadBytes("SMITH.BAK"), second);
  EXPECT_EQ(Names(), (std::vector<std::string>{"SMITH.BAK", "SMITH.PLT"}));
}

TEST_F(BackupTest, TheBackupHasThePilotFilesCaseAndANewPilotHasNone) {
  WriteBytes("Wedge.Plt", Pattern(5));
  RunEditor(Click(kRank) + Save(), {"/Lwedge"});
  EXPECT_EQ(ReadBytes("Wedge.Bak"), Pattern(5));
  // BIGGS is saved for the first time, so there is no old file to keep; Wedge.Bak in the list is
  // left from the run before.
  RunEditor(Enter(kName, "biggs") + "wait 300\n" + Key("K") + Save());
  EXPECT_EQ(Names(), (std::vector<std::string>{"BIGGS.PLT", "Wedge.Bak", "Wedge.Plt"}));
}

TEST_F(BackupTest, RescueSwitchKeepsABackupToo) {
  // Twenty bytes longer than a record, so the comparison also shows that the backup keeps what
  // follows the record.
  const Bytes old = Pattern(7, 1706 + 20);
  WriteBytes("SMITH.PLT", old);
  const RunResult r = Run("", {"/Rsmith"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(ReadBytes("SMITH.BAK"), old);
  // Pattern sets this byte to 2; 0 here shows that the rescue really rewrote the file.
  EXPECT_EQ(ReadBytes("SMITH.PLT")[2], 0);
}

TEST_F(BackupTest, NoBackupOnTheCommandLineKeepsNone) {
  WriteBytes("SMITH.PLT", Pattern(8));
  RunEditor(Click(kRank) + Save(), {"--no-backup", "/Lsmith"});
  EXPECT_NE(ReadBytes("SMITH.PLT"), Pattern(8));
  EXPECT_EQ(Run("", {"--no-backup", "/Rsmith"}).exit_code, 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"SMITH.PLT"});
}

// Takes the chooser's picture before and after backups are added; equal pixels mean that they gave
// no row and moved none.
TEST_F(BackupTest, TheChooserDoesNotListBackups) {
  WriteBytes("ACE.PLT", Pattern(9));
  RunEditor(Click(kLoad) + "wait 300\nshot without.png\n" + Click("25 50"));
  WriteBytes("ACE.BAK", Pattern(9));
  // A backup without a pilot, whose name would sort ahead of ACE; ZED.bak below tries the
  // extension in lower case.
  WriteBytes("AAA.BAK", Pattern(9));
  WriteBytes("ZED.bak", Pattern(9));
  RunEditor(Click(kLoad) + "wait 300\nshot with.png\n" + Click("25 50"));
  const Shot without = LoadShot("without.png");
  const Shot with = LoadShot("with.png");
  EXPECT_EQ(with.pixels, without.pixels);
}

TEST_F(BackupTest, EveryCommandThatWritesKeepsABackupUnlessTurnedOff) {
  const struct {
    std::vector<std::string> args;
    std::string stdin_text;
  } cases[] = {
      {{"set", "smith", "pilot_rank=general"}, ""},
      {{"rescue", "smith"}, ""},
      {{"apply", "-", "smith"}, R"({"ace_points": 3})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    // Each case starts from an empty folder, so a backup from the case before cannot satisfy its
    // checks.
    for (const auto& f : Files()) fs::remove(PathOf(f));
    const Bytes old = Pattern(11);
    WriteBytes("SMITH.PLT", old);
    ASSERT_EQ(RunPilot(c.args, c.stdin_text).exit_code, 0);
    EXPECT_EQ(ReadBytes("SMITH.BAK"), old);
    const Bytes now = ReadBytes("SMITH.PLT");
    std::vector<std::string> off = c.args;
    // The option stands before the command word.
    off.insert(off.begin(), "--no-backup");
    ASSERT_EQ(RunPilot(off, c.stdin_text).exit_code, 0);
    EXPECT_EQ(ReadBytes("SMITH.BAK"), old) << "the backup stays as it was";
    // With the old backup out of the way, the next run shows that none is created, where the run
    // above showed that an existing one is not overwritten.
    fs::remove(PathOf("SMITH.BAK"));
    ASSERT_EQ(RunPilot(off, c.stdin_text).exit_code, 0);
    EXPECT_EQ(Names(), std::vector<std::string>{"SMITH.PLT"});
  }
  // A pilot that apply makes has nothing to keep.
  ASSERT_EQ(RunPilot({"apply", "-", "jones"}, "{}").exit_code, 0);
  EXPECT_FALSE(Exists("JONES.BAK"));
}

// Restore exchanges the two files rather than copying one over the other, so neither content is
// lost and running it twice leads back to the start.
TEST_F(BackupTest, RestoreSwapsThePilotAndItsBackup) {
  WriteBytes("SMITH.PLT", Pattern(13));
  ASSERT_EQ(RunPilot({"set", "smith", "pilot_rank=general"}).exit_code, 0);
  const Bytes changed = ReadBytes("SMITH.PLT");
  RunResult r = RunPilot({"restore", "smith"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "SMITH.PLT: swapped with its backup SMITH.BAK\n");
  EXPECT_EQ(ReadBytes("SMITH.PLT"), Pattern(13));
  EXPECT_EQ(ReadBytes("SMITH.BAK"), changed);
  // A second restore undoes the first.
  ASSERT_EQ(RunPilot({"restore", "SMITH"}).exit_code, 0);
  EXPECT_EQ(ReadBytes("SMITH.PLT"), changed);
  EXPECT_EQ(ReadBytes("SMITH.BAK"), Pattern(13));
}

TEST_F(BackupTest, ABackupCanBeShownAndComparedButNotChanged) {
  WriteBytes("SMITH.PLT", Pattern(23));
  ASSERT_EQ(RunPilot({"set", "smith", "ace_points=7"}).exit_code, 0);
  // The backup comes first, so the line reads from the old value to the new one; exit code 1 goes
  // with a difference found.
  const RunResult diff = RunPilot({"diff", "SMITH.BAK", "smith"});
  EXPECT_EQ(diff.exit_code, 1);
  ASSERT_EQ(Lines(diff.out).size(), 1u) << diff.out;
  EXPECT_EQ(Lines(diff.out)[0].rfind("ace_points: ", 0), 0u) << diff.out;
  // The last six characters, newline included, hold the new value; the old one comes from the
  // pattern and is not checked.
  EXPECT_EQ(diff.out.substr(diff.out.size() - 6), " -> 7\n");
  const RunResult shown = RunPilot({"show", "smith.bak"});
  EXPECT_EQ(shown.exit_code, 0) << shown.err;
  EXPECT_EQ(Lines(shown.out).at(0), "Pilot                       SMITH");
  // Naming the backup file works for diff and show, but a command that writes must refuse it and
  // leave its bytes alone.
  const RunResult refused = RunPilot({"set", "smith.bak", "ace_points=1"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.err.find("a backup is only read"), std::string::npos) << refused.err;
  EXPECT_EQ(ReadBytes("SMITH.BAK"), Pattern(23));
}

TEST_F(BackupTest, RestoreBringsBackADeletedPilot) {
  WriteBytes("smith.plt", Pattern(15));
  // The rescue is there to make the backup, which holds the pilot as it was before the rescue;
  // that is the state restored below.
  ASSERT_EQ(RunPilot({"rescue", "smith"}).exit_code, 0);
  RunEditor(Click(kDelete) + "wait 300\n" + Key("Y") + "wait 300\n", {"/Lsmith"});
  ASSERT_EQ(Names(), std::vector<std::string>{"smith.bak"});
  const RunResult r = RunPilot({"restore", "smith"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "smith.plt: brought back from smith.bak\n");
  EXPECT_EQ(ReadBytes("smith.plt"), Pattern(15));
  // With no pilot file to swap with, restore uses the backup up, so no .bak remains.
  EXPECT_EQ(Names(), std::vector<std::string>{"smith.plt"});
}

// The refusals build on one folder: each step removes the reason for the one before, so that the
// next reason is the one reported.
TEST_F(BackupTest, RestoreRefusesWhatItCannotDo) {
  const auto refused = [&](const std::vector<std::string>& args, const std::string& why) {
    SCOPED_TRACE(why);
    const RunResult r = RunPilot(args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.err).size(), 1u);
  };
  WriteBytes("SMITH.PLT", Pattern(17));
  refused({"restore", "smith"}, "SMITH.PLT: no backup");
  refused({"restore", "nobody"}, "nobody.PLT: no backup");
  // Only 100 bytes, too short for a 1706-byte record, so it must not replace a good pilot.
  WriteBytes("SMITH.BAK", Bytes(100, 1));
  refused({"restore", "smith"}, "SMITH.BAK: ");
  // A full-sized backup again, which leaves the pilot's permissions as the obstacle.
  WriteBytes("SMITH.BAK", Pattern(19));
  fs::permissions(PathOf("SMITH.PLT"), fs::perms::owner_read);
  refused({"restore", "smith"}, "read-only");
  // A refused swap must not stop halfway: both files keep their bytes.
  EXPECT_EQ(ReadBytes("SMITH.PLT"), Pattern(17));
  EXPECT_EQ(ReadBytes("SMITH.BAK"), Pattern(19));
}

TEST_F(BackupTest, ALinkedPilotHasItsBackupBesideTheFileItPointsTo) {
  fs::create_directory(PathOf("store"));
  WriteBytes("store/real.plt", Pattern(21));
  // A relative link target is resolved from the link's own folder, so this leads to
  // store/real.plt.
  fs::create_symlink("store/real.plt", PathOf("SMITH.PLT"));
  ASSERT_EQ(RunPilot({"set", "smith", "pilot_rank=general"}).exit_code, 0);
  // The write has to go through to the target; replacing SMITH.PLT itself would turn the link into
  // a plain file.
  EXPECT_TRUE(fs::is_symlink(PathOf("SMITH.PLT")));
  EXPECT_EQ(ReadBytes("store/real.bak"), Pattern(21));
  EXPECT_FALSE(Exists("SMITH.BAK"));
  ASSERT_EQ(RunPilot({"restore", "smith"}).exit_code, 0);
  EXPECT_TRUE(fs::is_symlink(PathOf("SMITH.PLT")));
  // Read through the link, so this also shows that restore put the old record into the target.
  EXPECT_EQ(ReadBytes("SMITH.PLT"), Pattern(21));
}

}  // namespace
}  // namespace e2e
