// The backup a save keeps: the old file by a hard link, or by a durable copy where links fail,
// put in place before the new content takes the name; and the restore that swaps them back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "pilot/pilot_backup.h"
#include "pilot/pilot_file.h"
#include "pilot/pilot_file_faults.h"
#include "pilot/pilot_record.h"
#include "support/file_facts.h"
#include "support/scratch_dir.h"

namespace backup_test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The step of 11 is odd, so values repeat only every 256 bytes, and two seeds differ at every
// offset: seed 1 gives 1, 12, 23.
Bytes Pattern(std::size_t size, uint8_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 11);
  return bytes;
}

void WriteFile(const std::string& name, const Bytes& bytes, unsigned mode = 0644) {
  std::ofstream(name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // The stream above is a temporary, closed at the end of its statement, so the bytes are written
  // before the mode can forbid it.
  testsupport::SetMode(name, mode);
}

// A file that is missing reads as empty, so comparing it with a pattern fails instead of throwing.
Bytes ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#ifndef _WIN32
unsigned ModeOf(const std::string& name) {
  return static_cast<unsigned>(fs::status(name).permissions()) & 0777;
}
#endif

std::set<std::string> Names() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator("."))
    names.insert(entry.path().filename().string());
  return names;
}

bool Save(const std::string& name) {
  if (!pilot::CreatePilotFile(name)) return false;
  const bool written = pilot::WritePilotRecord();
  // The close stands first because && would skip it after a failed write and leave the file open.
  return pilot::ClosePilotFile() && written;
}

class PilotBackupTest : public ::testing::Test {
 protected:
  // Both settings belong to the pilot module and outlast a test, so an armed fault or switched-off
  // backups would leak into the next one.
  void TearDown() override {
    pilot::FailNextFileCall(pilot::FileFault::None);
    pilot::SetBackupsKept(true);
  }
  const testsupport::ScratchDir scratch_{"talmo-backup", testsupport::ScratchDir::Enter::Yes};
};

// Each letter of the extension hands its case to the letter in the same place: in x.pLt the L
// alone is a capital, so in x.bAk the A is. Another extension stays and gets .BAK after it.
TEST_F(PilotBackupTest, BackupNamesFollowThePilotFilesCase) {
  EXPECT_EQ(pilot::BackupFileName("SMITH.PLT"), "SMITH.BAK");
  EXPECT_EQ(pilot::BackupFileName("smith.plt"), "smith.bak");
  EXPECT_EQ(pilot::BackupFileName("Smith.Plt"), "Smith.Bak");
  EXPECT_EQ(pilot::BackupFileName("x.pLt"), "x.bAk");
  EXPECT_EQ(pilot::BackupFileName("smith.dat"), "smith.dat.BAK");
}

TEST_F(PilotBackupTest, ASaveKeepsTheOldFileByAHardLink) {
  const Bytes old = Pattern(pilot::kRecordSize + 30, 1);
  WriteFile("Ace.plt", old, 0640);
  // Taken before the save, since afterwards the name belongs to a new file; the old identity must
  // then turn up under Ace.bak.
  const uint64_t old_file = testsupport::FileIdentity("Ace.plt");
  pilot::PilotRecord.fill(0x33);
  ASSERT_TRUE(Save("ACE"));
  EXPECT_EQ(ReadFile("Ace.bak"), old);
  EXPECT_EQ(testsupport::FileIdentity("Ace.bak"), old_file) << "the old file itself, not a copy";
  EXPECT_EQ(ReadFile("Ace.plt"), Bytes(pilot::kRecordSize, 0x33));
  EXPECT_EQ(Names(), (std::set<std::string>{"Ace.bak", "Ace.plt"}));
}

TEST_F(PilotBackupTest, WhereLinksFailTheBackupIsACopyWithTheOldMode) {
  const Bytes old = Pattern(pilot::kRecordSize + 70000, 2);
  WriteFile("ACE.PLT", old, 0604);
  const uint64_t old_file = testsupport::FileIdentity("ACE.PLT");
  // One failing link call forces the copy. It must bring along the 70000 bytes beyond the record
  // and the mode 0604, while its identity differs from the old file's.
  pilot::FailNextFileCall(pilot::FileFault::Link);
  ASSERT_TRUE(pilot::RescuePilot("ace"));
  EXPECT_EQ(ReadFile("ACE.BAK"), old);
  EXPECT_NE(testsupport::FileIdentity("ACE.BAK"), old_file);
#ifndef _WIN32
  EXPECT_EQ(ModeOf("ACE.BAK"), 0604u);
#endif
  EXPECT_EQ(Names(), (std::set<std::string>{"ACE.BAK", "ACE.PLT"}));
}

// Each save replaces the last backup: after contents 1, 2 and 3 it holds 2. With backups off the
// save of 4 leaves it at 2, so content 3 is kept nowhere.
TEST_F(PilotBackupTest, OneGenerationANewFileNoneAndNoneWhenTurnedOff) {
  pilot::PilotRecord.fill(1);
  ASSERT_TRUE(Save("NEW"));
  EXPECT_EQ(Names(), std::set<std::string>{"NEW.PLT"});
  pilot::PilotRecord.fill(2);
  ASSERT_TRUE(Save("NEW"));
  pilot::PilotRecord.fill(3);
  ASSERT_TRUE(Save("NEW"));
  EXPECT_EQ(ReadFile("NEW.BAK"), Bytes(pilot::kRecordSize, 2));
  pilot::SetBackupsKept(false);
  pilot::PilotRecord.fill(4);
  ASSERT_TRUE(Save("NEW"));
  EXPECT_EQ(ReadFile("NEW.BAK"), Bytes(pilot::kRecordSize, 2)) << "left as it was";
  EXPECT_EQ(ReadFile("NEW.PLT"), Bytes(pilot::kRecordSize, 4));
}

TEST_F(PilotBackupTest, ABackupThatCannotBeMadeStopsTheSave) {
  const Bytes old = Pattern(pilot::kRecordSize, 3);
  WriteFile("ACE.PLT", old);
  // A directory cannot be replaced by a file, so neither a link nor a copy can take this name, and
  // the save must stop before touching ACE.PLT.
  fs::create_directory("ACE.BAK");
  pilot::PilotRecord.fill(5);
  EXPECT_FALSE(Save("ACE"));
  EXPECT_FALSE(pilot::RescuePilot("ACE"));
  EXPECT_EQ(ReadFile("ACE.PLT"), old);
  EXPECT_EQ(Names(), (std::set<std::string>{"ACE.BAK", "ACE.PLT"})) << "no temporary left";
}

TEST_F(PilotBackupTest, AFailedSaveLeavesTheOldFileAndAtMostItsBackup) {
  for (const pilot::FileFault fault :
       {pilot::FileFault::Write, pilot::FileFault::Fsync, pilot::FileFault::Rename}) {
    SCOPED_TRACE(static_cast<int>(fault));
    fs::remove("ACE.BAK");
    const Bytes old = Pattern(pilot::kRecordSize + 9, 6);
    WriteFile("ACE.PLT", old);
    pilot::PilotRecord.fill(7);
    pilot::FailNextFileCall(fault);
    EXPECT_FALSE(Save("ACE"));
    EXPECT_EQ(ReadFile("ACE.PLT"), old);
    // Whether the backup exists depends on how far the save got, so both outcomes pass; but one
    // that exists must hold the whole old file.
    if (fs::exists("ACE.BAK")) {
      EXPECT_EQ(ReadFile("ACE.BAK"), old);
    }
    std::set<std::string> names = Names();
    names.erase("ACE.BAK");
    EXPECT_EQ(names, std::set<std::string>{"ACE.PLT"}) << "no temporary left";
  }
}

// Every fsync of a save in turn, in the order a save makes them: the temporary's, the backup
// copy's (only where links fail), the folder's after the rename. Before the rename a failure
// leaves the old file and the old backup; after it the new content stands, unconfirmed.
TEST_F(PilotBackupTest, EachFsyncOfASaveThatFailsShowsWhereTheSaveStopped) {
  const Bytes old_file = Pattern(pilot::kRecordSize + 5, 8);
  const Bytes old_backup = Pattern(pilot::kRecordSize, 9);
  const Bytes record(pilot::kRecordSize, 0x44);
  // With links working, fsync 1 is the temporary's and 2 the folder's; where links fail the copy's
  // comes between, and the folder's is 3. The flag replaced marks the cases past the rename.
  const struct {
    const char* what;
    bool links_fail;
    int nth_fsync;
    bool replaced;
  } cases[] = {
      {"the temporary's", false, 1, false},
      {"the temporary's, before a copy", true, 1, false},
      {"the backup copy's", true, 2, false},
#ifndef _WIN32
      // Windows syncs no folder: its moves write through.
      {"the folder's after the rename", false, 2, true},
      {"the folder's after a copy and the rename", true, 3, true},
#endif
  };
  const struct {
    const char* what;
    bool (*write)();
    // What ACE.PLT holds once the rename is done: a save leaves one bare record, a rescue the old
    // file with its five extra bytes and byte 2 set to 0.
    Bytes replaced_by;
  } writers[] = {
      {"save", [] { return Save("ACE"); }, record},
      {"rescue", [] { return pilot::RescuePilot("ace"); },
       [&] {
         Bytes rescued = old_file;
         rescued[2] = 0;
         return rescued;
       }()},
  };
  for (const auto& writer : writers) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(writer.what) + ": " + c.what);
      WriteFile("ACE.PLT", old_file);
      WriteFile("ACE.BAK", old_backup);
      // A rescue loads the pilot into the record, so each round fills it again.
      std::copy(record.begin(), record.end(), pilot::PilotRecord.begin());
      if (c.links_fail) pilot::FailNextFileCall(pilot::FileFault::Link);
      pilot::FailNthFileCall(pilot::FileFault::Fsync, c.nth_fsync);
      // Failure is reported even where the new content is in place; LastCloseReplacedFile tells
      // the two apart.
      EXPECT_FALSE(writer.write());
      EXPECT_EQ(pilot::LastCloseReplacedFile(), c.replaced);
      EXPECT_EQ(ReadFile("ACE.PLT"), c.replaced ? writer.replaced_by : old_file);
      EXPECT_EQ(ReadFile("ACE.BAK"), c.replaced ? old_file : old_backup);
      EXPECT_EQ(Names(), (std::set<std::string>{"ACE.BAK", "ACE.PLT"})) << "nothing left over";
      // A fault that was not reached would otherwise strike in the next round.
      pilot::FailNextFileCall(pilot::FileFault::None);
    }
  }
}

#ifndef _WIN32
TEST_F(PilotBackupTest, ARestoreWhoseFolderSyncFailsSaysSoAfterTheRenames) {
  WriteFile("Ace.Plt", Pattern(pilot::kRecordSize, 4));
  WriteFile("Ace.Bak", Pattern(pilot::kRecordSize, 5));
  pilot::FailNextFileCall(pilot::FileFault::Fsync);
  EXPECT_EQ(pilot::RestorePilotBackup("ace").outcome, pilot::RestoreOutcome::SwappedUnsynced);
  EXPECT_EQ(ReadFile("Ace.Plt"), Pattern(pilot::kRecordSize, 5));
  EXPECT_EQ(ReadFile("Ace.Bak"), Pattern(pilot::kRecordSize, 4));
  // The swap left pattern 4 in Ace.Bak. With the pilot file gone, a restore moves it back as
  // Ace.Plt and leaves no backup. The fault was spent on the first restore and has to be armed
  // again.
  fs::remove("Ace.Plt");
  pilot::FailNextFileCall(pilot::FileFault::Fsync);
  EXPECT_EQ(pilot::RestorePilotBackup("ace").outcome, pilot::RestoreOutcome::BroughtBackUnsynced);
  EXPECT_EQ(Names(), std::set<std::string>{"Ace.Plt"});
  EXPECT_EQ(ReadFile("Ace.Plt"), Pattern(pilot::kRecordSize, 4));
}
#endif

TEST_F(PilotBackupTest, RestoreSwapsAndBringsBack) {
  WriteFile("Ace.Plt", Pattern(pilot::kRecordSize, 4));
  WriteFile("Ace.Bak", Pattern(pilot::kRecordSize + 3, 5));
  pilot::RestoreResult r = pilot::RestorePilotBackup("ACE");
  EXPECT_EQ(r.outcome, pilot::RestoreOutcome::Swapped);
  EXPECT_EQ(r.pilot_file, "Ace.Plt");
  EXPECT_EQ(r.backup_file, "Ace.Bak");
  EXPECT_EQ(ReadFile("Ace.Plt"), Pattern(pilot::kRecordSize + 3, 5));
  EXPECT_EQ(ReadFile("Ace.Bak"), Pattern(pilot::kRecordSize, 4));
  fs::remove("Ace.Plt");
  r = pilot::RestorePilotBackup("ace");
  EXPECT_EQ(r.outcome, pilot::RestoreOutcome::BroughtBack);
  EXPECT_EQ(r.pilot_file, "Ace.Plt");
  EXPECT_EQ(Names(), std::set<std::string>{"Ace.Plt"});
  // The restore before this one moved the backup away, so there is none left to find.
  EXPECT_EQ(pilot::RestorePilotBackup("ace").outcome, pilot::RestoreOutcome::NoBackup);
  EXPECT_EQ(pilot::RestorePilotBackup("a/b").outcome, pilot::RestoreOutcome::InvalidName);
}

}  // namespace
}  // namespace backup_test
