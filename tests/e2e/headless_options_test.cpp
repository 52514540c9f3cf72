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

TEST_F(HeadlessOptionsTest, HelpListsTheOptionsAndEveryStatementAndEndsWithZero) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"--no-mouse", "--help", "/?"}}) {
    const RunResult r = RunHeadless(args);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("usage: talmo-headless", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find("TALMERON Editor"), std::string::npos) << "the program did not start";
    for (const char* item :
         {"--script FILE", "--no-mouse", "--picture FILE", "--help", "wait MS", "move X Y",
          "press [BUTTON]", "release [BUTTON]", "click X Y [BUTTON]", "key NAME", "type TEXT",
          "wheel up|down [N]", "drop PATH", "shot FILE", "close", "Ctrl+A", "Ctrl+Shift+Z"}) {
      EXPECT_NE(r.out.find(item), std::string::npos) << item;
    }
  }
}

TEST_F(HeadlessOptionsTest, AShotThatCannotBeWrittenStopsTheRunWithStatusTwo) {
  std::filesystem::create_directory(PathOf("folder"));
  for (const char* file : {"missing/x.png", "folder"}) {
    SCOPED_TRACE(file);
    // Nothing after the failed shot runs: the second shot is never taken.
    const RunResult r = Run("wait 100\nshot " + std::string(file) + "\nshot later.png\n");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "talmo-headless: line 2: shot " + std::string(file) +
                         " (the file cannot be written)\n");
    EXPECT_FALSE(Exists("later.png"));
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("folder")));
  }
}

TEST_F(HeadlessOptionsTest, ARejectedStatementIsShownCutTo80Characters) {
  const std::string long_line = "bogus " + std::string(200, 'x');
  const struct {
    std::string line;
    std::string shown;
  } cases[] = {
      {long_line, long_line.substr(0, 77) + "..."},
      {"bogus " + std::string(74, 'y'), "bogus " + std::string(74, 'y')},
  };
  for (const auto& c : cases) {
    const RunResult r = Run("wait 1\n" + c.line + "\n");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "talmo-headless: line 2: " + c.shown + " (unknown statement)\n");
  }
}

}  // namespace
}  // namespace e2e
