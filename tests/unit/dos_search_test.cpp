// The directory search: DOS patterns without regard to case, byte order, directories by
// attribute, and DosError.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pilot/dos_search.h"
#include "support/scratch_dir.h"

namespace unit {
namespace {

struct PatternCase {
  const char* pattern;
  const char* name;
  bool match;
};

TEST(DosPatternTest, MatchesAsDosDoes) {
  const std::array<PatternCase, 24> cases = {{
      {"*.plt", "SMITH.PLT", true},
      // A save's temporary file is never listed as a pilot.
      {"*.plt", ".SMITH.PLT.tmp-ABC123", false},
      {"*.plt", ".smith.plt.tmp-Z9Z9Z9", false},
      {"*.plt", "smith.plt", true},
      {"*.PLT", "Smith.Plt", true},
      {"*.plt", ".plt", true},
      {"*.plt", "smith.plt.bak", false},
      {"*.plt", "smith.pl", false},
      {"*.plt", "smith.pltx", false},
      {"*.plt", "plt", false},
      {"*.pl?", "smith.pl", true},  // '?' at the end of a part may take nothing
      {"*.pl?", "smith.plx", true},
      {"*.*", "README", true},
      {"*.*", "a.b", true},
      {"*", "README", true},
      {"*", "a.txt", false},  // no dot in the pattern: no extension
      {"S?ITH.PLT", "SMITH.PLT", true},
      {"S?ITH.PLT", "SITH.PLT", false},
      {"A?.PLT", "A.PLT", true},
      {"A?B.PLT", "AB.PLT", false},
      {"S*H.PLT", "SALLY.PLT", true},  // what follows '*' in a part is passed by
      {"smith.plt", "SMITH.PLT", true},
      {"smith.plt", "smithy.plt", false},
      {"smith.plt", "smit.plt", false},
  }};
  for (const PatternCase& c : cases) {
    EXPECT_EQ(pilot::DosPatternMatch(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
  }
}

// A fresh directory made current for the test.
class DirectorySearchTest : public ::testing::Test {
 protected:
  const testsupport::ScratchDir dir_{"talmo-dir", testsupport::ScratchDir::Enter::Yes};
  static void Touch(const char* name) { std::ofstream(name) << "x"; }

  static std::vector<pilot::SearchRec> All(const char* pattern, int attr) {
    std::vector<pilot::SearchRec> found;
    pilot::SearchRec rec;
    for (pilot::FindFirst(pattern, attr, rec); pilot::DosError() == 0; pilot::FindNext(rec)) {
      found.push_back(rec);
    }
    return found;
  }
  static std::vector<std::string> Names(const std::vector<pilot::SearchRec>& recs) {
    std::vector<std::string> names;
    for (const pilot::SearchRec& r : recs) names.push_back(r.name);
    return names;
  }
};

TEST_F(DirectorySearchTest, FindsEveryMatchInByteOrder) {
  for (const char* name : {"b.plt", "SMITH.PLT", "a.PlT", "notes.txt", "_x.plt", ".hidden.plt"}) {
    Touch(name);
  }
  std::filesystem::create_directory("DIR.PLT");
  const std::vector<pilot::SearchRec> every = All("*.plt", 63);
  EXPECT_EQ(Names(every), (std::vector<std::string>{".hidden.plt", "DIR.PLT", "SMITH.PLT", "_x.plt",
                                                    "a.PlT", "b.plt"}));
  for (const pilot::SearchRec& r : every) EXPECT_EQ(r.is_directory, r.name == "DIR.PLT") << r.name;
  // Plain files only: no directory, nothing hidden.
  EXPECT_EQ(Names(All("*.plt", 0x20)),
            (std::vector<std::string>{"SMITH.PLT", "_x.plt", "a.PlT", "b.plt"}));
  EXPECT_NE(pilot::DosError(), 0);
}

// A link is what it points to: one to a directory is a directory, one to a file or to nothing
// is not.
TEST_F(DirectorySearchTest, LinksCountAsWhatTheyPointTo) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need rights that a Windows user seldom has";
#endif
  Touch("REAL.PLT");
  std::filesystem::create_directory("folder");
  std::filesystem::create_symlink("folder", "TODIR.PLT");
  std::filesystem::create_symlink("REAL.PLT", "TOFILE.PLT");
  std::filesystem::create_symlink("missing", "DANGLING.PLT");
  const std::vector<pilot::SearchRec> every = All("*.plt", 63);
  EXPECT_EQ(Names(every),
            (std::vector<std::string>{"DANGLING.PLT", "REAL.PLT", "TODIR.PLT", "TOFILE.PLT"}));
  for (const pilot::SearchRec& r : every)
    EXPECT_EQ(r.is_directory, r.name == "TODIR.PLT") << r.name;
}

TEST_F(DirectorySearchTest, NoMatchIsAnErrorAtOnce) {
  Touch("notes.txt");
  pilot::SearchRec rec;
  rec.name = "stale";
  pilot::FindFirst("*.plt", 63, rec);
  EXPECT_NE(pilot::DosError(), 0);
  EXPECT_EQ(rec.name, "");
  pilot::FindNext(rec);
  EXPECT_NE(pilot::DosError(), 0);
}

}  // namespace
}  // namespace unit
