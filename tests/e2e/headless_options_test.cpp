// talmo-headless's own options: they come first, begin with "--", and a fault in them stops
// the run with status 2 before the program starts.
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/harness.h"

namespace e2e {
namespace {

class HeadlessOptionsTest : public TalmoTest {
 protected:
  // Runs talmo-headless with exactly `args`.
  RunResult RunHeadless(const std::vector<std::string>& args) {
    RunOptions options;
    options.program = TALMO_HEADLESS;
    return Run("", args, options);
  }
};

struct BadOptions {
  std::vector<std::string> args;
  const char* message;
};

TEST_F(HeadlessOptionsTest, AFaultInTheOptionsStopsBeforeTheProgramStarts) {
  // A directory opens like a file but reads as nothing: that is no empty script or picture.
  std::filesystem::create_directory(PathOf("folder"));
  const std::vector<BadOptions> cases = {
      {{"--bogus", "/?"}, "unknown option --bogus"},
      {{"--script"}, "--script needs a file"},
      {{"--script", "missing.txt", "/?"}, "cannot read the script missing.txt"},
      {{"--picture", "missing.gif", "/?"}, "cannot read the picture missing.gif"},
      {{"--script", "folder", "/?"}, "cannot read the script folder"},
      {{"--picture", "folder", "/?"}, "cannot read the picture folder"},
  };
  for (const BadOptions& c : cases) {
    const RunResult r = RunHeadless(c.args);
    EXPECT_EQ(r.exit_code, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << c.message;
  }
}

TEST_F(HeadlessOptionsTest, ArgumentsAfterTheOptionsGoToTheProgram) {
  // Without "--" the first argument that is no option of the harness begins the program's.
  const RunResult plain = RunHeadless({"/?"});
  EXPECT_EQ(plain.exit_code, 0) << plain.err;
  EXPECT_NE(plain.out.find("Valid command line parameters"), std::string::npos);
  // After "--" even an argument that looks like an option is the program's, and ignored there.
  const RunResult after = RunHeadless({"--no-mouse", "--", "--bogus", "/?"});
  EXPECT_EQ(after.exit_code, 0) << after.err;
  EXPECT_EQ(after.out, plain.out);
}

}  // namespace
}  // namespace e2e
