// The options of the command line beside the DOS switches: help, version, paths given with
// --open, -C or bare, the title skipped, and what is said about options and paths that cannot
// be used.
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/script.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBannerLines = 7;

bool StartsWith(const std::string& text, const std::string& head) {
  return text.rfind(head, 0) == 0;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class CommandLineTest : public EditorRun {
 protected:
  void MakePilotIn(const std::string& folder, const std::string& file, const Bytes& record) {
    fs::create_directories(PathOf(folder));
    WriteBytes(folder + "/" + file, record);
  }
  // Runs to the rescue that a final "/Rprobe" makes of PROBE.PLT in the working folder: its
  // console line tells where the program worked after the options before it.
  RunResult RunToProbe(std::vector<std::string> args) {
    args.push_back("/Rprobe");
    return Run("", args);
  }
};

TEST_F(CommandLineTest, HelpPrintsTheOptionsThenTheSwitchesHelpWithoutBannerOrGraphics) {
  for (const char* option : {"--help", "-h"}) {
    for (const char* program : {static_cast<const char*>(nullptr), TALMO_SDL}) {
      SCOPED_TRACE(std::string(option) + " " + (program ? program : "talmo-headless"));
      RunOptions options;
      options.program = program;
      options.unset_env = {"DISPLAY", "WAYLAND_DISPLAY"};
      const RunResult r = Run("", {option, "/Rsmith"}, options);
      EXPECT_EQ(r.exit_code, 0);
      const std::vector<std::string> lines = Lines(r.out);
      ASSERT_GT(lines.size(), 16u);
      EXPECT_TRUE(StartsWith(lines[0], "Usage: talmo")) << lines[0];
      for (const char* name :
           {"--help", "--version", "--open PATH", "--directory DIR", "--no-title", "--no-backup",
            "--scale MODE", "--fullscreen", "--window WxH"}) {
        EXPECT_NE(r.out.find(name), std::string::npos) << name;
      }
      // The keys that no screen names.
      for (const char* key : {"Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z", "PgUp", "Enter or Space"}) {
        EXPECT_NE(r.out.find(key), std::string::npos) << key;
      }
      // The switches' help closes it, all sixteen lines.
      const std::vector<std::string> tail(lines.end() - 16, lines.end());
      EXPECT_EQ(tail[0],
                "Valid command line parameters are as follows.  It is NOT necessary to use");
      EXPECT_EQ(tail[13], "       TALMO /?");
      EXPECT_EQ(r.out.find("TALMERON Editor"), std::string::npos);
      EXPECT_EQ(r.out.find("Graphics error"), std::string::npos);
      EXPECT_EQ(r.err, "");
      EXPECT_TRUE(Files().empty());  // the rescue after it never ran
    }
  }
}

TEST_F(CommandLineTest, VersionPrintsItsLineAndTheFontCredits) {
  const RunResult r = Run("", {"/Rsmith", "--version"});
  EXPECT_EQ(r.exit_code, 0);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(StartsWith(lines[0], "talmo ")) << lines[0];
  EXPECT_GT(lines[0].size(), 6u);
  EXPECT_NE(r.out.find("Hershey"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("TALMERON Editor"), std::string::npos);
}

TEST_F(CommandLineTest, TheBannerAndVersionGiveTheSameVersion) {
  const std::vector<std::string> version = Lines(Run("", {"--version"}).out);
  const std::string out = Run("", {"/?"}).out;
  ASSERT_FALSE(version.empty());
  const std::string number = version[0].substr(std::string("talmo ").size());
  EXPECT_NE(out.find("TALMERON Editor  Ver. " + number + " "), std::string::npos) << out;
}

TEST_F(CommandLineTest, APilotFromAnotherFolderLoadsAndSavesThere) {
  const std::string abs_path = (Dir() / "game" / "pilots" / "SMITH.PLT").string();
  // Each way of naming it: --open, the = form, a bare path in any case of .PLT, an absolute one.
  const std::vector<std::vector<std::string>> ways = {
      {"--open", "game/pilots/SMITH.PLT"},
      {"--open=game/pilots/SMITH.PLT"},
      {"game/pilots/smith.plt"},
      {"-C", "game", "pilots/SMITH.PLT"},
      {"--open", abs_path},
  };
  for (const auto& args : ways) {
    SCOPED_TRACE(args.back());
    fs::remove_all(PathOf("game"));
    MakePilotIn("game/pilots", args.back() == "game/pilots/smith.plt" ? "smith.plt" : "SMITH.PLT",
                RecordWith({{3, 2}, {100, 7}}));
    // A click on the Cross (YES), then SAVE: the pilot's file in its folder changes.
    RunEditor(Click(kCross) + Save(), args);
    std::vector<std::string> here = Files();
    EXPECT_EQ(here, std::vector<std::string>{"game"});
    const std::string saved = args.back() == "game/pilots/smith.plt" ? "game/pilots/smith.plt"
                                                                     : "game/pilots/SMITH.PLT";
    const Bytes after = ReadBytes(saved);
    ASSERT_EQ(after.size(), 1706u);
    EXPECT_EQ(after[3], 2);
    EXPECT_EQ(after[100], 7);
    EXPECT_NE(after, RecordWith({{3, 2}, {100, 7}}));  // the Cross changed it
  }
}

TEST_F(CommandLineTest, OptionsAndSwitchesRunLeftToRight) {
  MakePilotIn("a", "PROBE.PLT", RecordWith({{2, 2}, {3, 1}}));
  MakePilotIn("b", "PROBE.PLT", RecordWith({{2, 2}, {3, 5}}));
  WriteBytes("PROBE.PLT", RecordWith({{2, 2}, {3, 0}}));
  const std::string here = "Flight Cadet Probe has been rescued/resurrected!";
  const std::string in_a = "Flight Officer Probe has been rescued/resurrected!";
  const std::string in_b = "General Probe has been rescued/resurrected!";
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> rescued;  // in order
  };
  const std::vector<Case> cases = {
      {{"-C", "a"}, {in_a}},
      {{"--directory", "b"}, {in_b}},
      {{"--directory=a"}, {in_a}},
      {{"-Cb"}, {in_b}},
      {{"--open", "a"}, {in_a}},
      {{"b"}, {in_b}},                         // a folder given bare
      {{"/Rprobe", "-C", "a"}, {here, in_a}},  // the switch before -C acts here
      {{"-C", "a", "/Rprobe", "-C", "../b"}, {in_a, in_b}},
      {{"--open", "a/PROBE.PLT"}, {in_a}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    const RunResult r = RunToProbe(c.args);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
    std::vector<std::string> rescued;
    for (const std::string& line : Lines(r.out)) {
      if (line.find("rescued/resurrected!") != std::string::npos) rescued.push_back(line);
    }
    EXPECT_EQ(rescued, c.rescued);
  }
}

TEST_F(CommandLineTest, UnusablePathsAndValuesGetOneLineAndChangeNothing) {
  WriteBytes("PROBE.PLT", RecordWith({{2, 2}, {3, 0}}));
  MakePilotIn("sub", "SHORT.PLT", Bytes(1705, 1));
  MakePilotIn("sub", "NOTES.TXT", RecordWith({}));
  MakePilotIn("sub", "LOCKED.PLT", RecordWith({}));
  fs::permissions(PathOf("sub/LOCKED.PLT"), fs::perms::owner_read | fs::perms::group_read);
  fs::create_directories(PathOf("sub/DIR.PLT"));
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{"--open", "sub/MISSING.PLT"}, "talmo: cannot open sub/MISSING.PLT: no such file or folder"},
      {{"--open", "sub/SHORT.PLT"},
       "talmo: cannot open sub/SHORT.PLT: not a pilot file (shorter than 1706 bytes)"},
      {{"sub/SHORT.PLT"},
       "talmo: cannot open sub/SHORT.PLT: not a pilot file (shorter than 1706 bytes)"},
      {{"--open", "sub/NOTES.TXT"}, "talmo: cannot open sub/NOTES.TXT: not a pilot file"},
      {{"--open", "sub/LOCKED.PLT"}, "talmo: cannot open sub/LOCKED.PLT: the file is read-only"},
      {{"-C", "sub/NOTES.TXT"}, "talmo: cannot work in sub/NOTES.TXT: not a folder"},
      {{"-C", "nowhere"}, "talmo: cannot work in nowhere: no such folder"},
      {{"-C", ""}, "talmo: --directory needs a folder"},
      {{"--scale", "big"}, "talmo: --scale takes integer or fit, not \"big\"; the default is used"},
      {{"--window", "300x200"},
       "talmo: --window takes WIDTHxHEIGHT of at least 640x480, not \"300x200\"; the default is used"},
      {{"--window=800by600"},
       "talmo: --window takes WIDTHxHEIGHT of at least 640x480, not \"800by600\"; the default is used"},
      {{"--fullscreen=yes"}, "talmo: --fullscreen takes no value"},
      {{"-x"}, "talmo: unknown option -x (try --help)"},
      {{"--frobnicate=3"}, "talmo: unknown option --frobnicate=3 (try --help)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const RunResult r = RunToProbe(c.args);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, c.line + "\n");
    // The rescue after it still ran, here: nothing moved the working folder.
    EXPECT_TRUE(Contains(Lines(r.out), "Flight Cadet Probe has been rescued/resurrected!"))
        << r.out;
  }
  EXPECT_EQ(ReadBytes("sub/SHORT.PLT"), Bytes(1705, 1));
  EXPECT_EQ(ReadBytes("sub/LOCKED.PLT"), RecordWith({}));
}

TEST_F(CommandLineTest, AnOptionWithoutItsValueAtTheEndIsSaidAndPassedBy) {
  for (const char* option : {"--open", "-C", "--scale", "--window"}) {
    SCOPED_TRACE(option);
    const RunResult r = Run("", {option}, HeadlessOptions({"--no-mouse"}));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.err.find("talmo: "), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_EQ(Lines(r.out).back(), "Mouse required!");
  }
}

TEST_F(CommandLineTest, AFailedOpenKeepsTheNameAndRecordOfTheSwitchesBefore) {
  WriteBytes("ACE.PLT", RecordWith({{3, 3}, {100, 9}}));
  MakePilotIn("sub", "SHORT.PLT", Bytes(100, 1));
  // ACE is preloaded; the bad --open after it changes nothing, so SAVE writes ACE here.
  const RunResult r = RunEditor(Click(kCross) + Save(), {"/Lace", "--open", "sub/SHORT.PLT"});
  EXPECT_NE(r.err.find("not a pilot file"), std::string::npos);
  const Bytes saved = ReadBytes("ACE.PLT");
  EXPECT_EQ(saved[3], 3);
  EXPECT_EQ(saved[100], 9);
  EXPECT_EQ(ReadBytes("sub/SHORT.PLT"), Bytes(100, 1));
}

TEST_F(CommandLineTest, GoodWindowValuesAreTakenSilently) {
  WriteBytes("PROBE.PLT", RecordWith({{2, 2}}));
  // The headless run has no window; the options are read and checked all the same.
  const RunResult r = RunToProbe({"--fullscreen", "--scale", "fit", "--window", "800x600",
                                  "--scale=integer", "--window=3840x2160", "--no-title"});
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(Contains(Lines(r.out), "Flight Cadet Probe has been rescued/resurrected!"));
}

TEST_F(CommandLineTest, UnknownOptionsAreIgnoredAndNonSwitchWordsStaySilent) {
  WriteBytes("PROBE.PLT", RecordWith({{2, 2}}));
  const RunResult r = RunToProbe({"-q", "--no-such", "hello", "README", "/x", "-"});
  EXPECT_EQ(r.err,
            "talmo: unknown option -q (try --help)\n"
            "talmo: unknown option --no-such (try --help)\n");
  EXPECT_TRUE(Contains(Lines(r.out), "Flight Cadet Probe has been rescued/resurrected!"));
}

TEST_F(CommandLineTest, AFinalRescueStillStopsAndOneBeforeAnOptionDoesNot) {
  WriteBytes("PROBE.PLT", RecordWith({{2, 2}}));
  // Last word: the program ends after the rescue.
  RunResult r = Run("", {"--no-title", "/Rprobe"});
  EXPECT_EQ(r.exit_code, 0);
  // An option after it makes it not the last word: the editor starts (and ends for no mouse).
  r = Run("", {"/Rprobe", "--no-title"}, HeadlessOptions({"--no-mouse"}));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(Lines(r.out).back(), "Mouse required!");
  // After "--" every word is a parameter.
  r = Run("", {"--", "/Rprobe"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(Contains(Lines(r.out), "Flight Cadet Probe has been rescued/resurrected!"));
}

TEST_F(CommandLineTest, NoTitleStartsAtTheMainScreenAndTheBoxStillShowsTheTitle) {
  // Without the title the main screen waits at once: its grey, not the title picture.
  const RunResult r = Run("wait 700\nshot main.png\n" + Click(kTitleBox) +
                              "wait 4000\nshot title.png\nclick 400 246\nwait 1000\n" +
                              Click(kQuit),
                          {"--no-title"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(LoadShot("main.png").At(319, 239), 7);  // the main screen's background
  const Shot title = LoadShot("title.png");
  EXPECT_EQ(title.At(400, 246), 0);  // the Continue button's frame
  EXPECT_EQ(title.At(410, 262), 1);  // and its face
  EXPECT_GE(Lines(r.out).size(), kBannerLines);
}

}  // namespace
}  // namespace e2e
