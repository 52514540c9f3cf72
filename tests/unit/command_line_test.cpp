// The command line as read before anything runs: the steps in the order given, the flags, the
// complaints, and the usage that --help prints.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::StepKind;

// A step as the cases write it: P (parameter), O (--open), D (-C), and "!" after a last word.
std::string Shown(const app::Step& step) {
  // Gives the step as text, so that a failed comparison prints readable steps and the order, kind
  // and last mark are compared together.
  const char* kind = step.kind == StepKind::Parameter ? "P "
                     : step.kind == StepKind::Open    ? "O "
                                                      : "D ";
  return kind + step.text + (step.last ? " !" : "");
}

// A complaint never stops the reading: after the unknown -q, "hello" is still taken as a
// parameter. An empty value counts as a missing one and gives no step. In these cases the last
// mark falls on a parameter that is the final word, so /Rp followed by --directory=b has none.
// After "--" even "--open" is a parameter.
TEST(CommandLine, StepsKeepTheirOrderAndProblemsAreSaidOnce) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> steps;
    std::vector<std::string> complaints;
  };
  const std::vector<Case> cases = {
      {{"/Rsmith"}, {"P /Rsmith !"}, {}},
      // On Windows too, where CLI11 would take "/..." for options of its own.
      {{"/?", "/Lsmith", "/RACE"}, {"P /?", "P /Lsmith", "P /RACE !"}, {}},
      {{"/Lace", "--open", "a/B.PLT", "-Cdir", "c"},
       {"P /Lace", "O a/B.PLT", "D dir", "P c !"},
       {}},
      {{"-C", "a", "/Rp", "--directory=b", "--no-title"}, {"D a", "P /Rp", "D b"}, {}},
      {{"/x", "-q", "hello"}, {"P /x", "P hello !"}, {"talmo: unknown option -q (try --help)"}},
      {{"--", "--open", "/Rp"}, {"P --open", "P /Rp !"}, {}},
      {{"--open"}, {}, {"talmo: --open needs a path"}},
      {{"--open", "", "-C", ""},
       {},
       {"talmo: --open needs a path", "talmo: --directory needs a folder"}},
      {{"--fullscreen=yes", "--no-backup=1", "/Rp"},
       {"P /Rp !"},
       {"talmo: --fullscreen takes no value", "talmo: --no-backup takes no value"}},
      {{"--scale", "big", "--window=1x1"},
       {},
       {"talmo: --scale takes integer or fit, not \"big\"; the default is used",
        "talmo: --window takes WIDTHxHEIGHT of at least 640x480, not \"1x1\"; the default is used"}},
  };
  for (const Case& c : cases) {
    // The case is named by its first word; the check keeps an empty list from being indexed.
    SCOPED_TRACE(c.words.empty() ? "" : c.words[0]);
    const app::CommandLine line = app::ParseCommandLine(c.words);
    std::vector<std::string> steps;
    for (const app::Step& step : line.steps) steps.push_back(Shown(step));
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(line.complaints, c.complaints);
  }
}

// Values are taken both joined by "=" and as the next word, and the capital X in 800X600 is
// accepted. The flags here have no value, unlike --fullscreen=yes above, which is refused.
TEST(CommandLine, FlagsAndWindowValuesAreTaken) {
  const app::CommandLine line =
      app::ParseCommandLine({"--no-title", "--no-backup", "--fullscreen", "--scale=fit", "--window",
                             "800X600", "-h", "--version"});
  EXPECT_TRUE(line.no_title);
  EXPECT_TRUE(line.no_backup);
  EXPECT_TRUE(line.help);
  EXPECT_TRUE(line.version);
  EXPECT_TRUE(line.window.fullscreen);
  EXPECT_EQ(line.window.scale, ui::ScaleMode::Fit);
  EXPECT_EQ(line.window.width_px, 800);
  EXPECT_EQ(line.window.height_px, 600);
  // Good input must leave no complaint, which a wrongly refused value would do even where the
  // default happened to match.
  EXPECT_TRUE(line.complaints.empty());
}

// Descriptions start after 24 characters: "  -h, --help" takes 12 and is padded with 12 spaces,
// while "  -C, --directory DIR" takes 21 and needs 3. Options without a short form are indented by
// six, so the long names line up as well.
TEST(CommandLine, TheUsageLinesUpTheOptionsInTwoColumns) {
  const std::vector<std::string> lines = app::OptionUsage();
  // Fatal, because the lines below are read by index.
  ASSERT_GT(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Usage: talmo [OPTION]... [SWITCH]... [PILOT FILE OR FOLDER]");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Options:");
  EXPECT_EQ(lines[3], "  -h, --help            print this help and end");
  EXPECT_EQ(lines[4], "      --version         print the version and the credits and end");
  EXPECT_EQ(lines[5], "      --open PATH       load the pilot file PATH and work in its folder,");
  EXPECT_EQ(lines[6], "                        or work in the folder PATH");
  EXPECT_EQ(lines[7], "  -C, --directory DIR   work in the folder DIR");
  EXPECT_EQ(lines.back(), "");  // the switches' help follows after a blank line
}

}  // namespace
