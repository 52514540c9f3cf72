/*
 * Runs the pilot file module against real files: open, read and close to load, create, write and
 * close to save, and the one-call rescue and erase. The module works on one current file and one
 * global record, so a case puts bytes in the one place, runs a sequence, and compares the other.
 * New content goes to a temporary that is renamed over the pilot file, so the failure cases check
 * that the old bytes still stand and the directory listing shows nothing extra. The fixture turns
 * backups off and checks that no descriptor stays open.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "pilot/pilot_backup.h"
#include "pilot/pilot_file.h"
#include "pilot/pilot_file_faults.h"
#include "pilot/pilot_record.h"
#include "support/file_facts.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A pilot file's bytes: a pattern that differs at every offset, `status` at byte 2.
Bytes PilotBytes(std::size_t size, uint8_t seed, uint8_t status = 1) {
  Bytes bytes(size);
  // The odd step of 7 repeats only after 256 bytes, so two seeds differ at every offset but the
  // status: seed 1 gives 1, 8, the status, 22.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  // Some cases ask for files of no bytes or one, which have no status to set.
  if (size > 2) bytes[2] = status;
  return bytes;
}

Bytes RecordAsBytes() { return Bytes(pilot::PilotRecord.begin(), pilot::PilotRecord.end()); }

// The bytes must cover at least one record; what follows the record is ignored.
void SetRecord(const Bytes& bytes) {
  std::copy(bytes.begin(), bytes.begin() + pilot::kRecordSize, pilot::PilotRecord.begin());
}

void WriteFile(const std::string& name, const Bytes& bytes, unsigned mode = 0644) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing first brings a failed flush into the stream state checked next, and has the bytes
  // written before the mode can forbid it. The assertion ends this helper, not the test that
  // called it.
  out.close();
  ASSERT_TRUE(out) << name;
  testsupport::SetMode(name, mode);
}

Bytes ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lists names with a leading dot as well, so temporaries and locks that a save forgot show up in
// an exact comparison.
std::set<std::string> DirectoryNames(const std::string& dir = ".") {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

#ifndef _WIN32
// stat follows links, so for a link this is the mode of the file behind it.
mode_t ModeOf(const std::string& name) {
  struct stat info {};
  EXPECT_EQ(::stat(name.c_str(), &info), 0) << name;
  return info.st_mode & 07777;
}
#endif

bool Save(const std::string& name) {
  if (!pilot::CreatePilotFile(name)) return false;
  const bool written = pilot::WritePilotRecord();
  // Closed even after a failed write, or the file would stay open into the next case; both results
  // have to be good.
  const bool closed = pilot::ClosePilotFile();
  return written && closed;
}

// Each case in a fresh directory of its own, entered with chdir and left again.
class PilotFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef _WIN32
    // New files get 0666 less the umask, so a fixed 022 makes the expected 0644 independent of the
    // shell that runs the tests.
    old_umask_ = ::umask(022);
#endif
    pilot::ClearPilotRecord();
    // These cases are about the pilot file itself; backups have their own (pilot_backup_test).
    pilot::SetBackupsKept(false);
    // Counted last, once the scratch directory is in place; TearDown compares with this number, so
    // a case must close what it opens.
    descriptors_ = testsupport::OpenHandles();
  }
  void TearDown() override {
    pilot::FailNextFileCall(pilot::FileFault::None);
    pilot::SetBackupsKept(true);
    EXPECT_EQ(testsupport::OpenHandles(), descriptors_) << "a descriptor was left open";
#ifndef _WIN32
    ::umask(old_umask_);
#endif
  }

  // Declared before dir_, which is initialised from it; members are built in the order of
  // declaration.
  const testsupport::ScratchDir scratch_{"talmo-pilot", testsupport::ScratchDir::Enter::Yes};
  const fs::path dir_ = scratch_.path();
  unsigned old_umask_ = 0;
  int descriptors_ = 0;
};

TEST_F(PilotFileTest, OpenFindsTheFileWithoutRegardToCase) {
  const struct {
    const char* on_disk;
    const char* asked;
  } cases[] = {{"SMITH.PLT", "SMITH"},
               {"smith.plt", "SMITH"},
               {"Smith.Plt", "smith"},
               {"sMiTh.pLt", "SmItH"}};
  uint8_t seed = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.on_disk);
    // A new seed each round keeps the record of the round before from passing as this one's.
    const Bytes bytes = PilotBytes(pilot::kRecordSize, seed++);
    WriteFile(c.on_disk, bytes);
    ASSERT_TRUE(pilot::OpenPilotFile(c.asked));
    ASSERT_TRUE(pilot::ReadPilotRecord());
    EXPECT_TRUE(pilot::ClosePilotFile());
    EXPECT_EQ(RecordAsBytes(), bytes);
    // Left in place, it could be a second match for the name asked in the next round.
    fs::remove(c.on_disk);
  }
}

#ifndef _WIN32
// Capital letters come before small ones in byte order, so S (0x53) beats s (0x73) when no name is
// spelled as asked.
TEST_F(PilotFileTest, SeveralMatchesPreferTheExactNameThenByteOrder) {
  const Bytes lower = PilotBytes(pilot::kRecordSize, 10);
  const Bytes mixed = PilotBytes(pilot::kRecordSize, 20);
  WriteFile("smith.PLT", lower);
  WriteFile("Smith.plt", mixed);
  const struct {
    const char* asked;
    const Bytes* expected;
  } cases[] = {
      {"smith", &lower},  // the exact spelling
      {"SMITH", &mixed},  // no exact one: "Smith.plt" sorts before "smith.PLT"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    ASSERT_TRUE(pilot::OpenPilotFile(c.asked));
    ASSERT_TRUE(pilot::ReadPilotRecord());
    pilot::ClosePilotFile();
    EXPECT_EQ(RecordAsBytes(), *c.expected);
  }
}
#endif

#ifndef _WIN32
TEST_F(PilotFileTest, CaseTwinsEachOpenAndSaveTheirOwnFile) {
  const std::vector<std::string> twins = {"ALPHA.PLT", "Alpha.PLT", "alpha.plt"};
  const struct {
    const char* asked;
    std::size_t twin;
  } cases[] = {
      {"ALPHA", 0},
      {"Alpha", 1},
      {"alpha", 2},  // the name exact, its extension in another case
      {"aLPHA", 0},  // none alike: the first in byte order
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    // All three are written anew, as the save at the end of each round changes one of them. Their
    // patterns start at 0, 10 and 20, so the record tells which was opened.
    for (std::size_t i = 0; i < twins.size(); ++i) {
      WriteFile(twins[i], PilotBytes(pilot::kRecordSize, static_cast<uint8_t>(10 * i)));
    }
    ASSERT_TRUE(pilot::OpenPilotFile(c.asked));
    ASSERT_TRUE(pilot::ReadPilotRecord());
    pilot::ClosePilotFile();
    EXPECT_EQ(RecordAsBytes(), PilotBytes(pilot::kRecordSize, static_cast<uint8_t>(10 * c.twin)));
    SetRecord(PilotBytes(pilot::kRecordSize, 99));
    // Saving under the same spelling must pick the same twin as the open did; the other two keep
    // their patterns.
    ASSERT_TRUE(Save(c.asked));
    for (std::size_t i = 0; i < twins.size(); ++i) {
      EXPECT_EQ(ReadFile(twins[i]),
                PilotBytes(pilot::kRecordSize, i == c.twin ? 99 : static_cast<uint8_t>(10 * i)))
          << twins[i];
    }
    EXPECT_EQ(DirectoryNames(), std::set<std::string>(twins.begin(), twins.end()));
  }
}
#endif

#ifndef _WIN32
// Files whose name is spelled as asked come first, then byte order decides among their extensions.
// For beta that leaves beta.Plt and beta.pLT, and P sorts before p. BETA.PLT, though first of all
// in byte order, loses there.
TEST_F(PilotFileTest, OfTheExtensionsSpellingsTheFirstInByteOrderAndAnyOtherCaseLast) {
  const std::vector<std::string> files = {"beta.pLT", "beta.Plt", "BETA.PLT", "Beta.plt"};
  for (std::size_t i = 0; i < files.size(); ++i) {
    WriteFile(files[i], PilotBytes(pilot::kRecordSize, static_cast<uint8_t>(10 * i)));
  }
  const struct {
    const char* asked;
    std::size_t file;
  } cases[] = {
      {"beta", 1},  // beta.Plt sorts before beta.pLT
      {"Beta", 3},
      {"BETA", 2},
      {"bEtA", 2},  // no name alike: BETA.PLT is first of all in byte order
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    ASSERT_TRUE(pilot::OpenPilotFile(c.asked));
    ASSERT_TRUE(pilot::ReadPilotRecord());
    pilot::ClosePilotFile();
    EXPECT_EQ(RecordAsBytes(), PilotBytes(pilot::kRecordSize, static_cast<uint8_t>(10 * c.file)));
  }
}
#endif

TEST_F(PilotFileTest, ANewPilotIsSavedInUpperCaseAsOneRecord) {
  const Bytes bytes = PilotBytes(pilot::kRecordSize, 3);
  SetRecord(bytes);
  ASSERT_TRUE(Save("smith9"));
  EXPECT_EQ(DirectoryNames(), std::set<std::string>{"SMITH9.PLT"});
  EXPECT_EQ(ReadFile("SMITH9.PLT"), bytes);
#ifndef _WIN32
  EXPECT_EQ(ModeOf("SMITH9.PLT"), 0644u) << "0666 less the umask";
#endif
}

// The old file is 300 bytes longer than a record and has mode 0640 where a new one would get 0644,
// so a tail or a default mode that slipped through would show.
TEST_F(PilotFileTest, SavingOverAnExistingFileKeepsItsNameAndModeAndDropsTheTail) {
  WriteFile("Smith.Plt", PilotBytes(pilot::kRecordSize + 300, 1), 0640);
  const Bytes bytes = PilotBytes(pilot::kRecordSize, 99);
  SetRecord(bytes);
  ASSERT_TRUE(Save("SMITH"));
  EXPECT_EQ(DirectoryNames(), std::set<std::string>{"Smith.Plt"});
  EXPECT_EQ(ReadFile("Smith.Plt"), bytes);
#ifndef _WIN32
  EXPECT_EQ(ModeOf("Smith.Plt"), 0640u);
#endif
}

// The limit of eight characters holds for names yet to be created; Alexander, with nine, is found
// on disk and saved.
TEST_F(PilotFileTest, AnExistingFileMayHaveALongerNameThanANewOne) {
  WriteFile("Alexander.plt", PilotBytes(pilot::kRecordSize, 5));
  SetRecord(PilotBytes(pilot::kRecordSize, 6));
  EXPECT_TRUE(Save("ALEXANDER"));
  EXPECT_EQ(ReadFile("Alexander.plt"), RecordAsBytes());
  EXPECT_FALSE(Save("NAPOLEONB")) << "nine characters for a new file";
  EXPECT_EQ(DirectoryNames(), std::set<std::string>{"Alexander.plt"});
}

// NameCanNameFile is the wider rule, for looking up; NameFitsNewFile is the stricter one, for
// creating, and no row passes it alone. Two rows depend on how they are written: the one with a
// zero byte gives its length, since the literal would otherwise end there, and the one with \x7f
// is split, since the B would be read as a hex digit.
TEST_F(PilotFileTest, NameRules) {
  const struct {
    std::string name;
    bool names_file;
    bool fits_new;
    bool windows_refuses = false;  // a device's name, or no name Windows can give a file
  } cases[] = {
      {"SMITH", true, true},
      {"A", true, true},
      {"12345678", true, true},
      {"_-~!@#$%", true, true},
      {"123456789", true, false},
      {"", false, false},
      {".", false, false},
      {"..", false, false},
      {"../X", false, false},
      {"sub/X", false, false},
      {"/tmp/X", false, false},
      {"A\\B", false, false},
      {std::string("A\0B", 3), false, false},
      {"A B", true, false},
      {",,,,,,,,", true, false},
      {"A.B", true, false},
      {"A;B", true, false},
      {"A=B", true, false},
      {"A+B", true, false},
      {"A<B", true, false, true},
      {"A>B", true, false, true},
      {"A|B", true, false, true},
      {"A\"B", true, false, true},
      {"A*B", true, false, true},
      {"A?B", true, false, true},
      {"A:B", true, false, true},
      {"A[B", true, false},
      {"A]B", true, false},
      {"A\tB", true, false, true},
      {"A\x7f"
       "B",
       true, false},
      {"CON", true, true, true},
      {"con", true, true, true},
      {"Aux", true, true, true},
      {"NUL", true, true, true},
      {"PRN", true, true, true},
      {"COM1", true, true, true},
      {"lpt9", true, true, true},
      {"CON.X", true, false, true},
      {"COM0", true, true},
      {"COM10", true, true},
      {"CONSOLE", true, true},
      {"A.", true, false, true},
      {"A ", true, false, true},
  };
#ifdef _WIN32
  constexpr bool kWindows = true;
#else
  constexpr bool kWindows = false;
#endif
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name));
    // On Windows a refused name fails both rules, whatever its other columns say; elsewhere that
    // column has no effect.
    const bool refused = kWindows && c.windows_refuses;
    EXPECT_EQ(pilot::NameCanNameFile(c.name), c.names_file && !refused);
    EXPECT_EQ(pilot::NameFitsNewFile(c.name), c.fits_new && !refused);
  }
}

TEST_F(PilotFileTest, PathLikeNamesReachNothingOutsideTheDirectory) {
  fs::create_directory("sub");
  WriteFile("sub/X.PLT", PilotBytes(pilot::kRecordSize, 1));
  WriteFile("Y.PLT", PilotBytes(pilot::kRecordSize, 2));
  // Each name would reach an existing pilot if it were taken as a path.
  const struct {
    const char* cwd;
    const char* name;
  } cases[] = {{".", "sub/X"},  {".", "./Y"},  {".", "sub\\X"}, {"sub", "../Y"},
               {"sub", "../y"}, {"sub", ".."}, {"sub", "."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cwd) + " " + c.name);
    // Built from dir_ each time, so the change of one round does not add to the next.
    fs::current_path(dir_ / c.cwd);
    EXPECT_FALSE(pilot::OpenPilotFile(c.name));
    EXPECT_FALSE(pilot::RescuePilot(c.name));
    EXPECT_FALSE(pilot::CreatePilotFile(c.name));
    EXPECT_FALSE(pilot::ErasePilotFile(c.name));
  }
  fs::current_path(dir_);
  EXPECT_EQ(DirectoryNames(), (std::set<std::string>{"Y.PLT", "sub"}));
  EXPECT_EQ(DirectoryNames("sub"), std::set<std::string>{"X.PLT"});
  EXPECT_EQ(ReadFile("sub/X.PLT"), PilotBytes(pilot::kRecordSize, 1));
  EXPECT_EQ(ReadFile("Y.PLT"), PilotBytes(pilot::kRecordSize, 2));
}

TEST_F(PilotFileTest, NamesWithABlankOrCommasAreNeverSaved) {
  // Even where a file of that name is there already.
  WriteFile("A B.PLT", PilotBytes(pilot::kRecordSize, 1));
  WriteFile(",,,,,,,,.PLT", PilotBytes(pilot::kRecordSize, 2));
  for (const char* name : {"A B", ",,,,,,,,", "NEW ONE", ","}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(pilot::CreatePilotFile(name));
  }
  EXPECT_EQ(DirectoryNames(), (std::set<std::string>{"A B.PLT", ",,,,,,,,.PLT"}));
  EXPECT_EQ(ReadFile("A B.PLT"), PilotBytes(pilot::kRecordSize, 1));
  // They can still be opened.
  EXPECT_TRUE(pilot::OpenPilotFile("A B"));
  pilot::ClosePilotFile();
}

TEST_F(PilotFileTest, AFileShorterThanARecordIsNoPilot) {
  // One byte less than a record is the nearest miss; empty and one-byte files cover the other end.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, pilot::kRecordSize - 1}) {
    SCOPED_TRACE(size);
    const Bytes bytes = PilotBytes(size, 4);
    WriteFile("SHORT.PLT", bytes);
    // Another seed than the file's, so a record filled in part by the refused reads would show.
    const Bytes before = PilotBytes(pilot::kRecordSize, 50);
    SetRecord(before);
    EXPECT_FALSE(pilot::OpenPilotFile("SHORT"));
    EXPECT_FALSE(pilot::ReadPilotRecord()) << "nothing is open";
    EXPECT_FALSE(pilot::RescuePilot("SHORT"));
    EXPECT_EQ(RecordAsBytes(), before);
    // Nor is it written over: a save refuses it as it refuses a read-only file.
    EXPECT_FALSE(Save("SHORT"));
    EXPECT_FALSE(Save("short"));
    EXPECT_EQ(ReadFile("SHORT.PLT"), bytes);
    EXPECT_EQ(DirectoryNames(), std::set<std::string>{"SHORT.PLT"});
  }
}

TEST_F(PilotFileTest, AReadOnlyFileIsNeitherOpenedNorReplacedNorErased) {
  // Judged from the mode alone, so that it holds when the tests run as root.
  for (const unsigned mode : {0444u, 0400u, 0u}) {
    SCOPED_TRACE(mode);
    const Bytes bytes = PilotBytes(pilot::kRecordSize, 8);
    WriteFile("LOCKED.PLT", bytes, mode);
    EXPECT_FALSE(pilot::OpenPilotFile("LOCKED"));
    EXPECT_FALSE(pilot::OpenPilotFile("locked"));
    EXPECT_FALSE(pilot::CreatePilotFile("LOCKED"));
    EXPECT_FALSE(pilot::RescuePilot("LOCKED"));
    EXPECT_FALSE(pilot::ErasePilotFile("LOCKED"));
    EXPECT_EQ(DirectoryNames(), std::set<std::string>{"LOCKED.PLT"});
    // With mode 0 the bytes could not be read back by an ordinary user, and the next round has to
    // write the file again.
    testsupport::SetMode("LOCKED.PLT", 0644);
    EXPECT_EQ(ReadFile("LOCKED.PLT"), bytes);
  }
}

#ifndef _WIN32
TEST_F(PilotFileTest, ADirectoryOrOtherNonRegularEntryIsNoPilot) {
  fs::create_directory("X.PLT");
  // Opening a FIFO to read can wait for a writer without end, so the entry's kind has to be
  // settled without such a wait, or this case hangs.
  ASSERT_EQ(::mkfifo("F.PLT", 0644), 0);
  for (const char* name : {"X", "x", "F"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(pilot::OpenPilotFile(name));
    EXPECT_FALSE(pilot::CreatePilotFile(name));
    EXPECT_FALSE(pilot::ErasePilotFile(name));
  }
  EXPECT_EQ(DirectoryNames(), (std::set<std::string>{"X.PLT", "F.PLT"}));
  EXPECT_TRUE(fs::is_directory("X.PLT"));
}
#endif

// A close with nothing written counts as success and drops the create, both over an existing file
// and for a new name.
TEST_F(PilotFileTest, ACreateNeverWrittenLeavesEverythingAsItWas) {
  const Bytes bytes = PilotBytes(pilot::kRecordSize, 12);
  WriteFile("OLD.PLT", bytes);
  ASSERT_TRUE(pilot::CreatePilotFile("OLD"));
  EXPECT_TRUE(pilot::ClosePilotFile());
  ASSERT_TRUE(pilot::CreatePilotFile("NEWBIE"));
  EXPECT_TRUE(pilot::ClosePilotFile());
  EXPECT_EQ(DirectoryNames(), std::set<std::string>{"OLD.PLT"});
  EXPECT_EQ(ReadFile("OLD.PLT"), bytes);
}

TEST_F(PilotFileTest, AFailedSaveLeavesTheOldFileAndReportsFailure) {
  const struct {
    pilot::FileFault fault;
    const char* what;
  } cases[] = {
      {pilot::FileFault::Write, "write"},
      {pilot::FileFault::Fsync, "fsync"},
      {pilot::FileFault::Rename, "rename"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes old_bytes = PilotBytes(pilot::kRecordSize + 40, 30);
    WriteFile("Smith.plt", old_bytes);
    SetRecord(PilotBytes(pilot::kRecordSize, 31));
    // A fault strikes one call and is then spent, which is why the new pilot below needs it armed
    // again.
    pilot::FailNextFileCall(c.fault);
    EXPECT_FALSE(Save("SMITH"));
    EXPECT_EQ(ReadFile("Smith.plt"), old_bytes);
    EXPECT_EQ(DirectoryNames(), std::set<std::string>{"Smith.plt"}) << "no temporary file left";
    // A new pilot that fails leaves no file at all.
    pilot::FailNextFileCall(c.fault);
    EXPECT_FALSE(Save("FRESH"));
    EXPECT_EQ(DirectoryNames(), std::set<std::string>{"Smith.plt"});
  }
}

TEST_F(PilotFileTest, AFailedRescueLeavesTheFileAsItWas) {
  for (const pilot::FileFault fault :
       {pilot::FileFault::Write, pilot::FileFault::Fsync, pilot::FileFault::Rename}) {
    // Status 2 is what a rescue would turn to 0, so even that one byte would give away a change.
    const Bytes old_bytes = PilotBytes(pilot::kRecordSize + 10, 40, 2);
    WriteFile("DEAD.PLT", old_bytes);
    pilot::FailNextFileCall(fault);
    EXPECT_FALSE(pilot::RescuePilot("DEAD"));
    EXPECT_EQ(ReadFile("DEAD.PLT"), old_bytes);
    EXPECT_EQ(DirectoryNames(), std::set<std::string>{"DEAD.PLT"});
  }
}

#ifndef _WIN32
TEST_F(PilotFileTest, AFileSizeLimitMidWriteLeavesTheOldFile) {
  // A real short write: the kernel stops the temporary file at the limit.
  const Bytes old_bytes = PilotBytes(pilot::kRecordSize, 60);
  WriteFile("LIMIT.PLT", old_bytes);
  SetRecord(PilotBytes(pilot::kRecordSize, 61));
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ kills the process; ignored, it lets the write fail with an error the save
  // can handle.
  const auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // The soft limit alone is lowered, so it can be raised again without privileges. It has to lie
  // below the record size, or the save would fit.
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // Kept and checked later: the limit covers the whole process, and a report written under it
  // could be cut short.
  const bool saved_ok = Save("LIMIT");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(ReadFile("LIMIT.PLT"), old_bytes);
  EXPECT_EQ(DirectoryNames(), std::set<std::string>{"LIMIT.PLT"});
}
#endif

// The status becomes 0 from 2, 1 and 7 alike, and a file that has 0 already still counts as
// rescued.
TEST_F(PilotFileTest, RescueChangesOnlyTheStatusAndKeepsTheTail) {
  const struct {
    std::size_t size;
    uint8_t status;
  } cases[] = {{pilot::kRecordSize, 2},
               {pilot::kRecordSize, 0},
               {pilot::kRecordSize + 5000, 1},
               {pilot::kRecordSize + 70000, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const Bytes old_bytes = PilotBytes(c.size, 70, c.status);
    WriteFile("hero.Plt", old_bytes, 0604);
    ASSERT_TRUE(pilot::RescuePilot("HERO"));
    Bytes expected = old_bytes;
    expected[2] = 0;
    EXPECT_EQ(ReadFile("hero.Plt"), expected);
#ifndef _WIN32
    EXPECT_EQ(ModeOf("hero.Plt"), 0604u);
#endif
    EXPECT_EQ(DirectoryNames(), std::set<std::string>{"hero.Plt"});
    // The rescue also leaves the pilot in the record, with the status already 0 and without the
    // tail.
    EXPECT_EQ(RecordAsBytes(), Bytes(expected.begin(), expected.begin() + pilot::kRecordSize));
  }
}

#ifndef _WIN32
TEST_F(PilotFileTest, ASaveRemovesOnlyItsOwnFilesLeftovers) {
  WriteFile("Smith.plt", PilotBytes(pilot::kRecordSize, 1));
  WriteFile("HERO.PLT", PilotBytes(pilot::kRecordSize, 2));
  // What killed saves of Smith.plt left, and names that only look alike.
  const std::set<std::string> smiths = {".Smith.plt.tmp-ABC123", ".Smith.plt.tmp-Z9Z9Z9"};
  // A leftover is named by a dot, the file's name in its exact case, .tmp- and six capitals or
  // digits. These belong to another file or break the form: five characters, seven, small letters,
  // no leading dot, a dot as the sixth, another tag.
  const std::set<std::string> others = {
      ".SMITH.PLT.tmp-ABC123",  // another file's (case matters here)
      ".HERO.PLT.tmp-ABC123",  ".Smith.plt.tmp-ABC12", ".Smith.plt.tmp-ABC1234",
      ".Smith.plt.tmp-abc123", "Smith.plt.tmp-ABC123", ".Smith.plt.tmp-ABC12.",
      ".Smith.plt.bak-ABC123"};
  for (const auto& name : smiths) WriteFile(name, PilotBytes(pilot::kRecordSize, 3));
  for (const auto& name : others) WriteFile(name, PilotBytes(10, 4));
  // This folder and the link after it fit the pattern but are no regular files, so the cleanup has
  // to leave them.
  fs::create_directory(".Smith.plt.tmp-DIR000");
  ASSERT_EQ(::symlink("HERO.PLT", ".Smith.plt.tmp-LINK00"), 0);

  std::set<std::string> expected = others;
  expected.insert({"Smith.plt", "HERO.PLT", ".Smith.plt.tmp-DIR000", ".Smith.plt.tmp-LINK00"});
  SetRecord(PilotBytes(pilot::kRecordSize, 5));
  ASSERT_TRUE(Save("SMITH"));
  EXPECT_EQ(DirectoryNames(), expected);
  EXPECT_EQ(ReadFile("HERO.PLT"), PilotBytes(pilot::kRecordSize, 2)) << "a link is not followed";

  // The rescue cleans up too; a new file's pattern is that of its upper-case name.
  for (const auto& name : smiths) WriteFile(name, PilotBytes(pilot::kRecordSize, 3));
  ASSERT_TRUE(pilot::RescuePilot("smith"));
  WriteFile(".NEWBIE.PLT.tmp-QQQQQQ", PilotBytes(pilot::kRecordSize, 6));
  ASSERT_TRUE(Save("newbie"));
  expected.insert("NEWBIE.PLT");
  EXPECT_EQ(DirectoryNames(), expected);
  // Nothing lists a leftover as a pilot.
  EXPECT_FALSE(pilot::OpenPilotFile(".Smith.plt.tmp-ABC123"));
  EXPECT_FALSE(pilot::PilotFileExists(".SMITH.PLT.tmp-ABC123"));
}
#endif

#ifndef _WIN32
TEST_F(PilotFileTest, ATemporaryThatAnotherSaveHoldsStaysAndAKilledSavesLockGoes) {
  WriteFile("Smith.plt", PilotBytes(pilot::kRecordSize, 1));
  WriteFile(".Smith.plt.tmp-HELD00", PilotBytes(10, 2));
  WriteFile(".Smith.plt.tmp-LEFT00", PilotBytes(10, 3));
  // The lock of a save that was killed holding it: nobody holds it now.
  WriteFile(".Smith.plt.lock", {});
  {
    // Another save at work on its temporary holds it (a lock of its own open file).
    const int held = ::open(".Smith.plt.tmp-HELD00", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // A flock belongs to the open file, not to the process, so it blocks the save below even
    // though both run in this process.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    SetRecord(PilotBytes(pilot::kRecordSize, 4));
    EXPECT_TRUE(Save("SMITH"));
    // LEFT00 and the stale lock file are gone; HELD00 stays because its lock could not be taken.
    EXPECT_EQ(DirectoryNames(), (std::set<std::string>{".Smith.plt.tmp-HELD00", "Smith.plt"}));
    ::close(held);
  }
  // The descriptor above is closed and its lock with it, so this cleanup can remove HELD00.
  EXPECT_TRUE(pilot::RescuePilot("smith"));
  EXPECT_EQ(DirectoryNames(), std::set<std::string>{"Smith.plt"});
}
#endif

#ifndef _WIN32
TEST_F(PilotFileTest, SaveAndRescueWriteThroughALinkIntoTheFileItPointsTo) {
  fs::create_directories("store/deep");
  const std::string abs_target = (dir_ / "store/deep/abs.dat").string();
  const struct {
    const char* what;
    const char* link;                                        // the pilot file in the current folder
    std::vector<std::pair<std::string, std::string>> chain;  // further links: name, points to
    std::string target;                                      // the file that holds the bytes
  } cases[] = {
      {"relative, into a subfolder", "SMITH.PLT", {}, "store/smith.dat"},
      {"absolute", "ABS.PLT", {}, abs_target},
      {"a chain of links", "Chain.plt", {{"store/hop", "deep/end.dat"}}, "store/deep/end.dat"},
      {"beside it", "NEAR.PLT", {}, "near.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Where the pilot's own link points: the next link if there is a chain, else the file. A
    // relative link counts from its own folder, so deep/end.dat in store/hop means
    // store/deep/end.dat.
    const std::string first = c.chain.empty() ? c.target : c.chain.front().first;
    ASSERT_EQ(::symlink(first.c_str(), c.link), 0);
    for (const auto& [name, to] : c.chain) ASSERT_EQ(::symlink(to.c_str(), name.c_str()), 0);
    WriteFile(c.target, PilotBytes(pilot::kRecordSize + 20, 7, 2), 0604);
    const auto before = DirectoryNames();
    const auto before_store = DirectoryNames("store/deep");
    const std::string name = fs::path(c.link).stem();

    SetRecord(PilotBytes(pilot::kRecordSize, 8));
    ASSERT_TRUE(Save(name));
    // Renaming the new content onto the link's own name would turn the link into a plain file and
    // leave the target old.
    EXPECT_TRUE(fs::is_symlink(c.link));
    EXPECT_EQ(ReadFile(c.target), PilotBytes(pilot::kRecordSize, 8));
    EXPECT_EQ(ModeOf(c.target), 0604u);
    EXPECT_EQ(DirectoryNames(), before) << "nothing left beside the link";
    EXPECT_EQ(DirectoryNames("store/deep"), before_store) << "nothing left beside the file";

    WriteFile(c.target, PilotBytes(pilot::kRecordSize + 20, 9, 2), 0604);
    ASSERT_TRUE(pilot::RescuePilot(name));
    // Unlike the save, which cuts the target to one record, the rescue keeps the 20 extra bytes
    // and changes the status from 2 to 0.
    Bytes rescued = PilotBytes(pilot::kRecordSize + 20, 9, 0);
    EXPECT_TRUE(fs::is_symlink(c.link));
    EXPECT_EQ(ReadFile(c.target), rescued);
    EXPECT_EQ(DirectoryNames(), before);
    EXPECT_EQ(DirectoryNames("store/deep"), before_store);
  }
}
#endif

#ifndef _WIN32
// Each link fails for its own reason: no target, a loop to itself, a folder, a file too short, a
// read-only file, a trailing slash. The create must refuse as well, and the listing shows that it
// made no missing.dat.
TEST_F(PilotFileTest, ALinkThatLeadsNowhereOrToNoPilotIsRefused) {
  fs::create_directory("folder");
  WriteFile("short.dat", PilotBytes(10, 1));
  WriteFile("locked.dat", PilotBytes(pilot::kRecordSize, 2), 0444);
  const struct {
    const char* link;
    const char* to;
  } cases[] = {{"GONE.PLT", "missing.dat"}, {"LOOP.PLT", "LOOP.PLT"},     {"DIR.PLT", "folder"},
               {"SHORT.PLT", "short.dat"},  {"LOCKED.PLT", "locked.dat"}, {"SLASH.PLT", "folder/"}};
  for (const auto& c : cases) ASSERT_EQ(::symlink(c.to, c.link), 0);
  const auto before = DirectoryNames();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const std::string name = fs::path(c.link).stem();
    EXPECT_FALSE(pilot::CreatePilotFile(name));
    EXPECT_FALSE(pilot::OpenPilotFile(name));
    EXPECT_FALSE(pilot::RescuePilot(name));
    EXPECT_TRUE(fs::is_symlink(c.link));
  }
  EXPECT_EQ(DirectoryNames(), before);
  EXPECT_EQ(ReadFile("short.dat"), PilotBytes(10, 1));
  EXPECT_TRUE(fs::is_empty("folder"));
}
#endif

#ifndef _WIN32
TEST_F(PilotFileTest, AReplacedFileKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
  const uid_t uid = 4321;
  const gid_t gid = 8765;
  WriteFile("OWNED.PLT", PilotBytes(pilot::kRecordSize, 1), 0640);
  ASSERT_EQ(::chown("OWNED.PLT", uid, gid), 0);
  SetRecord(PilotBytes(pilot::kRecordSize, 2));
  // The rename brings in a new file, which would belong to root, the user running this; owner and
  // group have to be carried over by the save, and again by the rescue.
  ASSERT_TRUE(Save("OWNED"));
  ASSERT_TRUE(pilot::RescuePilot("OWNED"));
  struct stat info {};
  ASSERT_EQ(::stat("OWNED.PLT", &info), 0);
  EXPECT_EQ(info.st_uid, uid);
  EXPECT_EQ(info.st_gid, gid);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}
#endif

TEST_F(PilotFileTest, RescueOfAMissingPilotFailsAndKeepsTheRecord) {
  const Bytes before = PilotBytes(pilot::kRecordSize, 80);
  SetRecord(before);
  EXPECT_FALSE(pilot::RescuePilot("NOBODY"));
  EXPECT_FALSE(pilot::OpenPilotFile("NOBODY"));
  EXPECT_EQ(RecordAsBytes(), before);
  EXPECT_TRUE(DirectoryNames().empty());
}

TEST_F(PilotFileTest, AReadThatComesUpShortLeavesTheRecord) {
  WriteFile("GONE.PLT", PilotBytes(pilot::kRecordSize, 90));
  const Bytes before = PilotBytes(pilot::kRecordSize, 91);
  SetRecord(before);
  ASSERT_TRUE(pilot::OpenPilotFile("GONE"));
  // The file is a full record when opened and shrinks before the read, so the size check at the
  // open cannot catch it; the read must notice and leave the record whole.
  fs::resize_file("GONE.PLT", 100);
  EXPECT_FALSE(pilot::ReadPilotRecord());
  EXPECT_TRUE(pilot::ClosePilotFile());
  EXPECT_EQ(RecordAsBytes(), before);
}

TEST_F(PilotFileTest, EraseFindsTheFileWithoutRegardToCase) {
  WriteFile("Smith.plt", PilotBytes(pilot::kRecordSize, 1));
  WriteFile("JONES.PLT", PilotBytes(pilot::kRecordSize, 2));
  EXPECT_TRUE(pilot::ErasePilotFile("SMITH"));
  EXPECT_FALSE(pilot::ErasePilotFile("SMITH")) << "already gone";
  EXPECT_FALSE(pilot::ErasePilotFile(""));
  EXPECT_EQ(DirectoryNames(), std::set<std::string>{"JONES.PLT"});
}

TEST_F(PilotFileTest, LoadEditSaveRoundTripsEveryByte) {
  const Bytes bytes = PilotBytes(pilot::kRecordSize, 100);
  WriteFile("ROUND.PLT", bytes);
  ASSERT_TRUE(pilot::OpenPilotFile("ROUND"));
  ASSERT_TRUE(pilot::ReadPilotRecord());
  ASSERT_TRUE(pilot::ClosePilotFile());
  pilot::Set(pilot::PilotRecord, pilot::kAcePoints, 4242);
  ASSERT_TRUE(Save("ROUND"));
  Bytes expected = bytes;
  // kAcePoints is a 16-bit value at bytes 8 and 9, low byte first: 4242 is 16 * 256 + 146, so byte
  // 8 becomes 146 and byte 9 becomes 16.
  expected[8] = 4242 & 0xFF;
  expected[9] = 4242 >> 8;
  EXPECT_EQ(ReadFile("ROUND.PLT"), expected);
}

TEST_F(PilotFileTest, OperationsOutOfOrderFailWithoutHarm) {
  EXPECT_FALSE(pilot::ReadPilotRecord());
  EXPECT_FALSE(pilot::WritePilotRecord());
  EXPECT_TRUE(pilot::ClosePilotFile());
  ASSERT_TRUE(pilot::CreatePilotFile("ONLY"));
  EXPECT_FALSE(pilot::ReadPilotRecord()) << "a new content has nothing to read yet";
  // A second sequence abandons the first one's unwritten file.
  WriteFile("OTHER.PLT", PilotBytes(pilot::kRecordSize, 1));
  // This open takes over from the create of ONLY, which never got any content; its name must not
  // appear in the listing.
  ASSERT_TRUE(pilot::OpenPilotFile("OTHER"));
  EXPECT_TRUE(pilot::ClosePilotFile());
  EXPECT_EQ(DirectoryNames(), std::set<std::string>{"OTHER.PLT"});
}

#ifndef _WIN32
// Another program's save puts a new file in place of the pilot's at any moment; an open at that
// moment finds the file that has the name then, never nothing. Each copy holds its own pattern,
// and what is read is always one whole copy.
TEST_F(PilotFileTest, AnOpenWhileAnotherProgramReplacesTheFileFindsTheNewOne) {
  constexpr int kCopies = 4;
  std::vector<Bytes> copies;
  for (int i = 0; i < kCopies; ++i)
    copies.push_back(PilotBytes(pilot::kRecordSize, uint8_t(10 * i)));
  WriteFile("SMITH.PLT", copies[0]);
  for (int i = 0; i < kCopies; ++i) WriteFile("copy" + std::to_string(i), copies[i]);
  std::atomic<bool> done{false};
  std::thread replacer([&] {
    // Steps through the copies in turn, so a rename does not meet the same file under both names.
    // In that case rename does nothing, the extra name would stay, and the next link to it would
    // fail.
    for (int i = 0; !done; i = (i + 1) % kCopies) {
      const std::string from = "copy" + std::to_string(i);
      const std::string next = "next" + std::to_string(i);
      // The extra link keeps the copy for later rounds, and the rename swaps the name in one step,
      // so SMITH.PLT is never missing.
      if (::link(from.c_str(), next.c_str()) == 0) ::rename(next.c_str(), "SMITH.PLT");
    }
  });
  int failed_opens = 0;
  int torn_reads = 0;
  for (int i = 0; i < 20000; ++i) {
    if (!pilot::OpenPilotFile("smith") || !pilot::ReadPilotRecord()) {
      ++failed_opens;
    } else if (std::find(copies.begin(), copies.end(), RecordAsBytes()) == copies.end()) {
      ++torn_reads;
    }
    pilot::ClosePilotFile();
  }
  done = true;
  // Joined before the checks, as the thread refers to done on this stack, and a std::thread
  // destroyed while joinable ends the program.
  replacer.join();
  EXPECT_EQ(failed_opens, 0);
  EXPECT_EQ(torn_reads, 0);
}
#endif

}  // namespace
