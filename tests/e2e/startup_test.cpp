// Start-up in text mode: banner, help, rescue, and the ends before the main loop.
#include <algorithm>
#include <string>
#include <vector>

#include "e2e/harness.h"

namespace e2e {
namespace {

// Compared whole with what follows the banner, so the empty strings count too: the two at the end
// stand for two empty lines after the last switch.
const std::vector<std::string> kHelpLines = {
    "Valid command line parameters are as follows.  It is NOT necessary to use",
    "any command line parameters, but, as many as you like may be specified",
    "as fit on the command line.  They are executed from left to right.",
    "",
    " REVIVE/RESCUE (Changes your pilot's status from DEAD or CAPTURED to",
    "       TALMO /Rname",
    "               ^^^^ pilot name.",
    "",
    " LOAD/EDIT (Preloads the pilot you specify into the editor.",
    "       TALMO /Lname",
    "               ^^^^ pilot name.",
    "",
    " HELP (Displays this help screen.",
    "       TALMO /?",
    "",
    "",
};

// Two empty lines, four banner lines of 75 characters, one empty line.
void ExpectBanner(const std::vector<std::string>& lines) {
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  // rfind from position 0 can match only at the very start, so this tests a prefix and leaves the
  // rest of the line open.
  EXPECT_EQ(lines[2].rfind("TALMERON Editor", 0), 0u) << lines[2];
  for (int i = 2; i < 6; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)].size(), 75u) << i;
  EXPECT_EQ(lines[6], "");
}

std::vector<std::string> AfterBanner(const std::vector<std::string>& lines) {
  // Clamped so that short output gives an empty vector instead of an iterator past the end: 5
  // lines skip 5, 20 lines skip 7.
  return std::vector<std::string>(
      lines.begin() + std::min<std::ptrdiff_t>(7, static_cast<std::ptrdiff_t>(lines.size())),
      lines.end());
}

class StartupTest : public TalmoTest {};

TEST_F(StartupTest, HelpIsPrintedByteForByteAndEndsWithoutGraphics) {
  for (const char* program : {TALMO_HEADLESS, TALMO_SDL}) {
    RunOptions options;
    options.program = program;
    options.unset_env = {"DISPLAY", "WAYLAND_DISPLAY"};
    // The help must end the run before the switch after it counts: the output is the help alone,
    // with no display to open.
    const RunResult r = Run("", {"/?", "/Lignored"}, options);
    EXPECT_EQ(r.exit_code, 0) << program;
    const auto lines = Lines(r.out);
    ExpectBanner(lines);
    EXPECT_EQ(AfterBanner(lines), kHelpLines) << program;
    EXPECT_EQ(r.out.back(), '\n');
    EXPECT_TRUE(Files().empty());
  }
}

TEST_F(StartupTest, LowerCaseHelpSwitchWorksToo) {
  const RunResult r = Run("", {"/?"});
  EXPECT_EQ(AfterBanner(Lines(r.out)), kHelpLines);
}

std::vector<std::string> RescuedLines(const std::string& message) {
  return {"", "", "", message, "", ""};
}

// The same frame of empty lines as a rescue, but with two lines of text. The tab in the second is
// part of the expected output.
std::vector<std::string> NotFoundLines(const std::string& name) {
  return {
      "", "", "", "Could NOT find " + name + ".", "The pilot\thas NOT been rescued/ressurected!",
      "", ""};
}

TEST_F(StartupTest, RescueSetsOnlyTheStatusByte) {
  struct Case {
    const char* param;
    const char* file;
    const char* backup;
    uint8_t status;
    uint8_t rank;
    std::size_t extra_bytes;
    const char* message;
  };
  // The file is found whatever the case of its name, and the backup follows the file's own
  // spelling (Vic.Plt gives Vic.Bak). A status of 0 is still reported as a rescue, and rank 9 is
  // addressed as plain "Pilot".
  const Case cases[] = {
      {"/rsmith", "SMITH.PLT", "SMITH.BAK", 2, 2, 0,
       "Lieutenant Smith has been rescued/resurrected!"},
      {"/Rsmith", "smith.plt", "smith.bak", 1, 0, 0,
       "Flight Cadet Smith has been rescued/resurrected!"},
      {"/RSMITH", "SMITH.PLT", "SMITH.BAK", 0, 5, 0, "General Smith has been rescued/resurrected!"},
      {"/Rjo", "JO.PLT", "JO.BAK", 2, 3, 300,
       "Lieutenant Commander Jo has been rescued/resurrected!"},
      {"/Rvic", "Vic.Plt", "Vic.Bak", 7, 9, 1, "Pilot Vic has been rescued/resurrected!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    // Nonzero marks at the first byte, at 13 and at the last byte of the record (1705) show up a
    // rescue that writes more than byte 2.
    Bytes original = RecordWith({{2, c.status}, {3, c.rank}, {0, 0xA5}, {13, 7}, {1705, 0x5A}});
    // A tail of changing values, wrapping at 256 (i = 37 gives 260, stored as 4), shows whether
    // bytes beyond the record are kept in place.
    for (std::size_t i = 0; i < c.extra_bytes; ++i)
      original.push_back(static_cast<uint8_t>(i * 7 + 1));
    WriteBytes(c.file, original);
    const RunResult r = Run("", {c.param});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(AfterBanner(Lines(r.out)), RescuedLines(c.message));
    Bytes expected = original;
    expected[2] = 0;
    EXPECT_EQ(ReadBytes(c.file), expected);
    // The file as it was stays beside it as its backup.
    EXPECT_EQ(ReadBytes(c.backup), original);
    // The comparison is by order, so the pair is sorted: SMITH.BAK comes before SMITH.PLT. It also
    // proves that no third file is left.
    std::vector<std::string> files = {c.file, c.backup};
    std::sort(files.begin(), files.end());
    EXPECT_EQ(Files(), files);
    // The next case needs an empty directory: three cases use the name Smith in differing case,
    // and a leftover would also spoil the file list.
    std::filesystem::remove(PathOf(c.file));
    std::filesystem::remove(PathOf(c.backup));
  }
}

TEST_F(StartupTest, RescueOfAPilotThatIsNoFileSaysNotFoundAndTouchesNothing) {
  // One byte short of a full record. Every byte is 2, so a status set to 0 would show.
  const Bytes short_file(1705, 2);
  WriteBytes("SHORT.PLT", short_file);
  WriteBytes("LOCKED.PLT", RecordWith({{2, 2}}));
  // Readable but not writable, which must count as not found. This relies on a user whom the
  // permission bits bind.
  std::filesystem::permissions(PathOf("LOCKED.PLT"), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read);
  std::filesystem::create_directory(PathOf("DIR.PLT"));
  // The empty name and the two with a slash have no file made for them; the message must repeat
  // each name as given here.
  for (const char* name : {"MISSING", "SHORT", "LOCKED", "DIR", "", "../SHORT", "A/B"}) {
    SCOPED_TRACE(name);
    const RunResult r = Run("", {std::string("/R") + name});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(AfterBanner(Lines(r.out)), NotFoundLines(name));
  }
  EXPECT_EQ(ReadBytes("SHORT.PLT"), short_file);
  EXPECT_EQ(ReadBytes("LOCKED.PLT"), RecordWith({{2, 2}}));
}

TEST_F(StartupTest, SwitchesRunLeftToRightAndOnlyAFinalRescueStops) {
  WriteBytes("SMITH.PLT", RecordWith({{2, 2}, {3, 2}}));
  // The rescue runs, the help follows and ends the program.
  RunResult r = Run("", {"/Rsmith", "/?"});
  auto lines = AfterBanner(Lines(r.out));
  std::vector<std::string> expected =
      RescuedLines("Lieutenant Smith has been rescued/resurrected!");
  // The banner comes once, before both blocks; a second one would appear here as extra lines.
  expected.insert(expected.end(), kHelpLines.begin(), kHelpLines.end());
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(ReadBytes("SMITH.PLT")[2], 0);

  // A rescue that is not last goes on into graphics: no mouse ends it there.
  WriteBytes("SMITH.PLT", RecordWith({{2, 1}}));
  // The second switch is there only so that the rescue is not the last one.
  r = Run("", {"/Rsmith", "/x"}, HeadlessOptions({"--no-mouse"}));
  lines = AfterBanner(Lines(r.out));
  expected = RescuedLines("Flight Cadet Smith has been rescued/resurrected!");
  expected.push_back("Mouse required!");
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(r.exit_code, 0);
}

TEST_F(StartupTest, NoMouseEndsAfterTheTitleWithItsLine) {
  const RunResult r = Run("", {}, HeadlessOptions({"--no-mouse"}));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(AfterBanner(Lines(r.out)), std::vector<std::string>{"Mouse required!"});
}

TEST_F(StartupTest, NoDisplayGivesTheGraphicsError) {
  RunOptions options;
  options.program = TALMO_SDL;
  options.unset_env = {"DISPLAY", "WAYLAND_DISPLAY"};
  const RunResult r = Run("", {}, options);
  EXPECT_EQ(r.exit_code, 0);
  const auto lines = AfterBanner(Lines(r.out));
  // Stops the test before lines[0] is read from an empty vector, and allows no second line.
  ASSERT_EQ(lines.size(), 1u) << r.out;
  EXPECT_EQ(lines[0].rfind("Graphics error: ", 0), 0u);
  // The reason after the prefix is left open, but there must be one: the prefix has 16 characters,
  // so the line needs at least 17.
  EXPECT_GT(lines[0].size(), std::string("Graphics error: ").size());
}

TEST_F(StartupTest, ScriptErrorsNameTheLineAndRunNothing) {
  const RunResult r = Run("wait 10\n# fine\n\nclick 10\n", {"/?"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("line 4: click 10"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(StartupTest, AScriptThatEndsWhileTheProgramWaitsFails) {
  const RunResult r = Run("wait 100\n");
  // A script that runs out has its own exit code, apart from the 2 of a script that cannot be
  // read.
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_NE(r.err.find("script ended while the program waits for input"), std::string::npos);
}

}  // namespace
}  // namespace e2e
