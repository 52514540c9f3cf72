// The real window under Xvfb: it opens with its title, answers clicks and taps, and closing it,
// losing the display or an end signal ends the program with exit code 0.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "e2e/harness.h"

#ifdef TALMO_X11_TOOL

namespace e2e {
namespace {

using std::chrono::seconds;
using std::chrono::steady_clock;

std::string Capture(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 256> buf{};
  while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
  pclose(p);
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

class WindowTest : public TalmoTest {
 protected:
  void SetUp() override {
    TalmoTest::SetUp();
    if (Capture("command -v Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
    // Xvfb picks a free display and writes its number; a start that fails is tried again.
    for (int attempt = 0; attempt < 3 && display_.empty(); ++attempt) StartXvfb();
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
  }

  // The virtual screen: WIDTHxHEIGHTxDEPTH.
  virtual const char* Screen() const { return "640x480x24"; }

  void StartXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    xvfb_ = fork();
    if (xvfb_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", Screen(), "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    std::array<char, 32> buf{};
    ssize_t n = 0;
    while ((n = read(fds[0], buf.data(), buf.size())) > 0) {
      number.append(buf.data(), static_cast<std::size_t>(n));
      if (number.find('\n') != std::string::npos) break;
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (!number.empty()) {
      display_ = ":" + number;
      return;
    }
    kill(xvfb_, SIGTERM);
    waitpid(xvfb_, nullptr, 0);
    xvfb_ = 0;
  }

  void TearDown() override {
    if (talmo_ > 0) {
      kill(talmo_, SIGKILL);
      waitpid(talmo_, nullptr, 0);
    }
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
    }
    TalmoTest::TearDown();
  }

  // Whether the window starts with the title screen: its flight and pause cost 13 s, so only a
  // test about the title shows it.
  enum class Title { kSkipped, kShown };

  void StartTalmo(const std::string& arg, Title title = Title::kSkipped) {
    StartTalmo(std::vector<std::string>{arg}, title);
  }

  void StartTalmo(std::vector<std::string> args, Title title = Title::kSkipped) {
    if (title == Title::kSkipped) args.insert(args.begin(), "--no-title");
    args.insert(args.begin(), TALMO_SDL);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    talmo_ = fork();
    if (talmo_ == 0) {
      if (chdir(Dir().c_str()) != 0) _exit(127);
      setenv("DISPLAY", display_.c_str(), 1);
      if (!render_driver_.empty()) setenv("SDL_RENDER_DRIVER", render_driver_.c_str(), 1);
      // The desktop's own libraries (D-Bus, the GL driver, unloaded before the check) leave
      // allocations behind that are not ours; our code's leaks are checked in the headless
      // runs. Address and undefined-behaviour errors still end the run.
      setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
      if (!freopen(stdout_path_.c_str(), "w", stdout)) _exit(127);
      execv(TALMO_SDL, argv.data());
      _exit(127);
    }
  }

  std::string Tool(const std::string& args) {
    return Capture("DISPLAY=" + display_ + " " + TALMO_X11_TOOL + " " + args);
  }

  // Waits until the pixel reads `rgb`; false after `limit`.
  bool WaitForPixel(int x, int y, const std::string& rgb, seconds limit) {
    const auto end = steady_clock::now() + limit;
    while (steady_clock::now() < end) {
      if (Tool("pixel " + std::to_string(x) + " " + std::to_string(y)) == rgb) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  // Waits until the tool's answer to `args` is `expected`; false after `limit`.
  bool WaitForTool(const std::string& args, const std::string& expected, seconds limit) {
    const auto end = steady_clock::now() + limit;
    while (steady_clock::now() < end) {
      if (Tool(args) == expected) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  // Waits for the program to end; its exit code, or -1.
  int WaitForExit(seconds limit) {
    const auto end = steady_clock::now() + limit;
    int status = 0;
    while (steady_clock::now() < end) {
      if (waitpid(talmo_, &status, WNOHANG) == talmo_) {
        talmo_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

  // Starts the editor on ACE.PLT and waits until its main screen waits for clicks.
  void StartAtMainScreen(Title title = Title::kSkipped) {
    WriteBytes("ACE.PLT", RecordWith({}));
    StartTalmo("/Lace", title);
    // The window's title names the preloaded pilot from the start.
    ASSERT_EQ(Tool("wait \"TALMERON - ACE\" 60"), "1");
    // The main screen (after the title screen's pause, when shown): its light grey background.
    ASSERT_TRUE(WaitForPixel(319, 239, "aaaaaa", seconds(90)));
    // The Correlian Cross box shows NO.
    ASSERT_TRUE(WaitForPixel(535, 13, "0000aa", seconds(20)));
    // The refresh pass is over once its last field, the surface kills, shows its 0.
    ASSERT_TRUE(WaitForTool("count 11 273 8 8 aaaaaa", "15", seconds(20)))
        << Tool("count 11 273 8 8 aaaaaa");
    // A quick click before the new screen's first wait for a click belongs to the screen before.
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
  }

  // Whether the Correlian Cross box shows YES: its S stands where NO leaves the box blue
  // (x 529 to 533; the frame is at 538).
  bool CrossShowsYes() { return Tool("count 530 10 6 8 aaaaaa") != "0"; }
  bool WaitForCross(bool yes, seconds limit) {
    const auto end = steady_clock::now() + limit;
    while (steady_clock::now() < end) {
      if (CrossShowsYes() == yes) return true;
    }
    return false;
  }

  std::string stdout_path_ = "/dev/null";  // where the program's console lines go
  pid_t xvfb_ = 0;
  pid_t talmo_ = 0;
  std::string display_;
  std::string render_driver_;  // SDL_RENDER_DRIVER for the program, when not empty
};

TEST_F(WindowTest, OpensTitledAnswersClicksAndTapsAndClosesCleanly) {
  StartAtMainScreen(Title::kShown);
  Tool("click 520 13");
  EXPECT_TRUE(WaitForCross(true, seconds(20)));
  // A press and its release that arrive together (a touchpad tap) are a click all the same,
  // with either button.
  Tool("tap 520 13");
  EXPECT_TRUE(WaitForCross(false, seconds(20)));
  Tool("tap 520 13 3");
  EXPECT_TRUE(WaitForCross(true, seconds(20)));
  Tool("close \"" + Tool("title TALMERON") + "\"");
  EXPECT_EQ(WaitForExit(seconds(30)), 0);
  // Closing saves nothing.
  EXPECT_EQ(ReadBytes("ACE.PLT"), RecordWith({}));
}

// The entry line's cursor (the underline at x 483..487, y 405) blinks in the real window too,
// though the wait sleeps from one change to the next; only the changed part is sent again.
TEST_F(WindowTest, TheEntryLinesCursorBlinks) {
  StartAtMainScreen();
  Tool("click 330 13");  // Tour Of Duty Points: a number
  EXPECT_TRUE(WaitForPixel(485, 405, "ffffff", seconds(20)));
  EXPECT_TRUE(WaitForPixel(485, 405, "000000", seconds(5)));
  EXPECT_TRUE(WaitForPixel(485, 405, "ffffff", seconds(5)));
  EXPECT_EQ(Tool("pixel 535 13"), "0000aa") << "the rest of the screen stays";
  Tool("close \"" + Tool("title TALMERON") + "\"");
  EXPECT_EQ(WaitForExit(seconds(30)), 0);
}

TEST_F(WindowTest, TapsAloneSaveAndQuit) {
  StartAtMainScreen();
  // Each tap after the editor's half-second pause before it waits for the next click.
  const auto tap = [this](const char* place) {
    Tool(std::string("tap ") + place);
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
  };
  tap("520 13");   // the Correlian Cross: YES
  tap("520 458");  // SAVE
  tap("300 300");  // the click its message waits for
  tap("610 458");  // QUIT
  EXPECT_EQ(WaitForExit(seconds(30)), 0);
  EXPECT_EQ(ReadBytes("ACE.PLT"), RecordWith({{10, 1}}));
}

// Clicks made while an entry line waits for keys answer nothing once it is answered: a tap on
// QUIT there would otherwise end the editor, unsaved, the moment Esc closes the entry.
TEST_F(WindowTest, TapsWhileAnEntryLineWaitsDoNothingAfterIt) {
  StartAtMainScreen();
  Tool("tap 330 13");  // Tour Of Duty Points: a number, its entry line opens
  ASSERT_TRUE(WaitForPixel(485, 405, "ffffff", seconds(20))) << "the entry's cursor";
  Tool("tap 610 458");  // QUIT, while the entry waits for keys
  Tool("tap 427 458");  // DELETE
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Tool("key Escape");
  EXPECT_EQ(WaitForExit(seconds(3)), -1) << "the editor goes on";
  Tool("tap 520 13");  // the main screen answers new clicks: the Correlian Cross, YES
  EXPECT_TRUE(WaitForCross(true, seconds(20)));
  Tool("close \"" + Tool("title TALMERON") + "\"");
  EXPECT_EQ(WaitForExit(seconds(30)), 0);
  EXPECT_EQ(ReadBytes("ACE.PLT"), RecordWith({}));
}

// Ctrl+Z pressed three times in quick succession takes back three changes, each of them; the
// redo keys bring them back. The title's mark follows the file on disk: a pilot equal to it
// carries none.
TEST_F(WindowTest, CtrlZPressedQuicklyUndoesEveryChange) {
  StartAtMainScreen();
  // Three toggles of the Correlian Cross: YES, NO, YES.
  for (const bool yes : {true, false, true}) {
    Tool("click 520 13");
    ASSERT_TRUE(WaitForCross(yes, seconds(20)));
  }
  EXPECT_TRUE(WaitForTool("title TALMERON", "TALMERON - ACE *", seconds(20)));
  Tool("keys Control_L+z Control_L+z Control_L+z");
  // Two undos would leave YES; all three give NO, as in the file.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_TRUE(WaitForCross(false, seconds(20)));
  EXPECT_TRUE(WaitForTool("title TALMERON", "TALMERON - ACE", seconds(20)));
  Tool("key Control_L+Shift_L+z");
  EXPECT_TRUE(WaitForCross(true, seconds(20)));
  EXPECT_TRUE(WaitForTool("title TALMERON", "TALMERON - ACE *", seconds(20)));
  Tool("key Control_L+y");
  EXPECT_TRUE(WaitForCross(false, seconds(20)));
  EXPECT_TRUE(WaitForTool("title TALMERON", "TALMERON - ACE", seconds(20)));
  Tool("close \"" + Tool("title TALMERON") + "\"");
  EXPECT_EQ(WaitForExit(seconds(30)), 0);
  EXPECT_EQ(ReadBytes("ACE.PLT"), RecordWith({}));
}

// An Esc typed on the main screen, where nothing reads it, is not the title's Esc: the title that
// the TALMERON box shows waits for its Continue button.
TEST_F(WindowTest, ALeftoverEscDoesNotEndTheTitle) {
  StartAtMainScreen();
  Tool("key Escape");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Tool("click 500 355");  // the TALMERON box
  ASSERT_TRUE(WaitForPixel(410, 258, "aa0000", seconds(20))) << "the Continue button";
  Tool("click 420 255");
  EXPECT_TRUE(WaitForPixel(319, 239, "aaaaaa", seconds(20))) << "the main screen again";
  Tool("close \"" + Tool("title TALMERON") + "\"");
  EXPECT_EQ(WaitForExit(seconds(30)), 0);
}

// A click belongs to the screen it was made on: one on the start-up title steps nothing on the
// main screen, while a button held down from the title into the main screen counts there.
// A click and a held button, each in a window of its own (the title takes its time).
class WindowTitleClickTest : public WindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WindowTitleClickTest, ClicksOnTheTitleDoNothingOnTheMainScreen) {
  const bool held = GetParam();
  WriteBytes("ACE.PLT", RecordWith({}));
  StartTalmo("/Lace", Title::kShown);
  ASSERT_EQ(Tool("wait \"TALMERON - ACE\" 60"), "1");
  // During the title's pause: the picture is up (its colour 1, in the version text's row).
  std::this_thread::sleep_for(std::chrono::milliseconds(3000));
  if (held) {
    Tool("press 520 13");
  } else {
    Tool("click 520 13");
    Tool("tap 520 13");
  }
  ASSERT_TRUE(WaitForPixel(319, 239, "aaaaaa", seconds(90))) << "the main screen";
  if (held) {
    // The held button is taken at the main screen's first poll; let go before the next one.
    EXPECT_TRUE(WaitForCross(true, seconds(10)));
    Tool("release");
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(900));
  EXPECT_EQ(CrossShowsYes(), held) << "one step only";
  // The main screen answers its own clicks.
  Tool("click 520 13");
  EXPECT_TRUE(WaitForCross(!held, seconds(20)));
  Tool("close \"" + Tool("title TALMERON") + "\"");
  EXPECT_EQ(WaitForExit(seconds(30)), 0);
}

INSTANTIATE_TEST_SUITE_P(ClickedOrHeld, WindowTitleClickTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Held" : "Clicked"; });

// The second click of a double-click on a chooser row is made while the loaded pilot's screen
// comes up: it edits nothing there (Tour 3's completion lies under the row).
TEST_F(WindowTest, TheSecondClickOfADoubleClickOnARowEditsNothing) {
  for (int i = 1; i <= 7; ++i) WriteBytes("P" + std::to_string(i) + ".PLT", RecordWith({}));
  StartAtMainScreen();
  Tool("click 475 458");  // LOAD
  // The list is up (green beside the short names): the click was taken where it was made.
  ASSERT_TRUE(WaitForPixel(120, 197, "00aa00", seconds(20))) << "the LOAD list";
  // Row 7: "< NEW PILOT >", ACE, P1 ... P6.
  Tool("click 50 197");
  Tool("tap 50 197");
  EXPECT_EQ(Tool("wait \"TALMERON - P6\" 20"), "1");
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(Tool("title TALMERON"), "TALMERON - P6") << "nothing changed";
  // A click of its own after the screen is up steps the field.
  Tool("click 50 197");
  EXPECT_TRUE(WaitForTool("title TALMERON", "TALMERON - P6 *", seconds(10)));
  Tool("close \"" + Tool("title TALMERON") + "\"");
  EXPECT_EQ(WaitForExit(seconds(30)), 0);
}

// Holding the chooser's down button steps it pass after pass until the last entry sits in the
// last row, highlighted (the long name shows light red where the short ones leave the row
// green). How long that took is printed: the pace is about 100 ms a step plus the drawing.
TEST_F(WindowTest, AHeldArrowScrollsTheChooserToTheEnd) {
  for (int i = 1; i <= 19; ++i) {
    WriteBytes("A" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".PLT", RecordWith({}));
  }
  WriteBytes("WWWWWWWW.PLT", RecordWith({}));
  StartAtMainScreen();
  Tool("click 475 458");  // LOAD
  // The list is up (green beside the short names): the click was taken where it was made.
  ASSERT_TRUE(WaitForPixel(120, 197, "00aa00", seconds(20))) << "the LOAD list";
  const auto long_name_lit = [this] { return Tool("count 60 259 60 16 ff5555") != "0"; };
  ASSERT_FALSE(long_name_lit());
  const auto start = steady_clock::now();
  Tool("press 140 266");
  bool reached = false;
  while (!reached && steady_clock::now() < start + seconds(30)) reached = long_name_lit();
  const auto took =
      std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now() - start);
  Tool("release");
  ASSERT_TRUE(reached) << "the held button kept stepping";
  std::printf("21 entries to the end with the down button held: %lld ms (20 steps)\n",
              static_cast<long long>(took.count()));
  Tool("click 60 267");  // row 11
  EXPECT_TRUE(WaitForTool("title TALMERON", "TALMERON - WWWWWWWW", seconds(10)));
  Tool("close \"" + Tool("title TALMERON") + "\"");
  EXPECT_EQ(WaitForExit(seconds(30)), 0);
}

TEST_F(WindowTest, ALostDisplayEndsTheProgramWithExitCodeZero) {
  StartAtMainScreen();
  kill(xvfb_, SIGTERM);
  waitpid(xvfb_, nullptr, 0);
  xvfb_ = 0;
  EXPECT_EQ(WaitForExit(seconds(10)), 0);
  EXPECT_EQ(ReadBytes("ACE.PLT"), RecordWith({}));
}

TEST_F(WindowTest, EndSignalsEndTheProgramAsClosingTheWindowDoes) {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    StartAtMainScreen();
    // In the middle of an entry line too: a click on Ace Points opens one.
    Tool("click 330 28");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(talmo_, signal_number);
    EXPECT_EQ(WaitForExit(seconds(10)), 0);
    EXPECT_EQ(ReadBytes("ACE.PLT"), RecordWith({}));
  }
}

// A laptop's screen: the frame fits once (640x480 at 1x) or 1.6 times, so "fit" is the default.
class DesktopWindowTest : public WindowTest {
 protected:
  const char* Screen() const override { return "1366x768x24"; }

  // Starts the editor on ACE and waits for its main screen.
  void StartOnAce(std::vector<std::string> extra = {}) {
    WriteBytes("ACE.PLT", RecordWith({}));
    std::vector<std::string> args = {"ACE.PLT"};
    args.insert(args.end(), extra.begin(), extra.end());
    StartTalmo(args);
    ASSERT_EQ(Tool("wait \"TALMERON - ACE\" 30"), "1");
  }
  // Waits until the refresh pass has drawn its last field, the surface kills' 0 (frame 11..18,
  // 273..280), with the frame fitted at 1.6x from x 171.
  void WaitForRefreshPass() {
    ASSERT_TRUE(WaitForTool("count 189 437 12 13 aaaaaa", "22", seconds(20)))
        << Tool("count 189 437 12 13 aaaaaa");
  }
  std::string Size() { return Tool("size \"" + Title() + "\""); }
  std::string Title() { return Tool("title TALMERON"); }
  // A click after the main loop's pause before it waits for a click (a click in the pause
  // is not seen), at a frame pixel shown at 1.6x from x 171.
  void ClickFrame(int x, int y, const char* button = "1") {
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    Tool("click " + std::to_string(171 + x * 8 / 5) + " " + std::to_string(y * 8 / 5) + " " +
         button);
  }
  void Close() {
    Tool("close \"" + Title() + "\"");
    EXPECT_EQ(WaitForExit(seconds(30)), 0);
  }
};

TEST_F(DesktopWindowTest, TitleIconScalingAndMinimumSize) {
  StartOnAce();
  EXPECT_TRUE(WaitForTool("icon \"TALMERON - ACE\"", "64x64", seconds(10)));
  // The window is the fit size of the screen, and the frame fills it: 1024x768 at x 171.
  EXPECT_TRUE(WaitForTool("size \"TALMERON - ACE\"", "1024 768 171 0", seconds(10))) << Size();
  EXPECT_TRUE(WaitForTool("bbox", "171 0 1024 768", seconds(20)));
  WaitForRefreshPass();
  // F10: the whole factor, 1 here, centred; F10 again: fit.
  Tool("key F10");
  EXPECT_TRUE(WaitForTool("bbox", "363 144 640 480", seconds(10)));
  Tool("key F10");
  EXPECT_TRUE(WaitForTool("bbox", "171 0 1024 768", seconds(10)));
  // A click on the Correlian Cross changes the record: " *".
  ClickFrame(520, 13);
  EXPECT_TRUE(WaitForTool("title TALMERON", "TALMERON - ACE *", seconds(10)));
  // SAVE and the click its message waits for: the mark goes.
  ClickFrame(520, 458);
  ClickFrame(300, 300);
  EXPECT_TRUE(WaitForTool("title TALMERON", "TALMERON - ACE", seconds(10))) << Title();
  EXPECT_NE(ReadBytes("ACE.PLT"), RecordWith({}));
  // Made smaller than the frame from outside, the window grows back to 640x480.
  Tool("resize \"" + Title() + "\" 300 200");
  EXPECT_TRUE(WaitForTool("size \"TALMERON - ACE\"", "640 480 171 0", seconds(10))) << Size();
  EXPECT_TRUE(WaitForTool("bbox", "171 0 640 480", seconds(10)));
  Close();
}

// Each change is drawn and sent alone, in the window's surface and through a renderer alike: the
// blinking cursor and the field put back by Esc leave the window just as it was, pixel for pixel,
// at 1.6x where the seams between frame pixels are blended.
TEST_F(DesktopWindowTest, ChangesDrawnAloneLeaveTheWholeWindowRight) {
  for (const char* driver : {"", "software"}) {
    SCOPED_TRACE(*driver == '\0' ? "the window's surface" : driver);
    render_driver_ = driver;
    StartOnAce();
    ASSERT_TRUE(WaitForTool("bbox", "171 0 1024 768", seconds(20)));
    WaitForRefreshPass();
    const std::string before = Tool("sum");
    ClickFrame(330, 13);  // Tour Of Duty Points: its cursor at frame 483..487, 405
    EXPECT_TRUE(WaitForPixel(947, 648, "ffffff", seconds(10)));
    EXPECT_TRUE(WaitForPixel(947, 648, "000000", seconds(5)));
    EXPECT_NE(Tool("sum"), before);
    Tool("key Escape");
    EXPECT_TRUE(WaitForTool("sum", before, seconds(10)));
    Close();
  }
}

// Xvfb has no window manager, so no frame: the usable area is the whole screen. What can be seen
// is the size chosen, the minimum asked of a window manager, the class a dock matches the menu
// entry by, and the note for a --window that does not fit.
TEST_F(DesktopWindowTest, TheWindowFitsTheDesktopAndSaysWhenItCannot) {
  stdout_path_ = (Dir().parent_path() / (Dir().filename().string() + ".out")).string();
  StartOnAce({"--window", "3840x2160"});
  EXPECT_TRUE(WaitForTool("size \"TALMERON - ACE\"", "1366 768 0 0", seconds(10))) << Size();
  EXPECT_EQ(Tool("minsize \"TALMERON - ACE\""), "640 480");
  std::ifstream desktop(std::string(TALMO_SOURCE_DIR) + "/desktop/talmeron.desktop");
  std::string line;
  std::string wm_class;
  while (std::getline(desktop, line)) {
    if (line.rfind("StartupWMClass=", 0) == 0) wm_class = line.substr(15);
  }
  EXPECT_FALSE(wm_class.empty()) << "the desktop file names the window's class";
  EXPECT_EQ(Tool("class \"TALMERON - ACE\""), wm_class);
  Close();
  std::ifstream out(stdout_path_);
  const std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  std::filesystem::remove(stdout_path_);
  EXPECT_NE(text.find("--window 3840x2160 does not fit the screen: the window is 1366x768\n"),
            std::string::npos)
      << text;
}

TEST_F(DesktopWindowTest, TheWindowOptionsSetSizeAndMode) {
  StartOnAce({"--window", "800x600", "--scale", "integer"});
  EXPECT_TRUE(WaitForTool("size \"TALMERON - ACE\"", "800 600 283 84", seconds(10))) << Size();
  EXPECT_TRUE(WaitForTool("bbox", "363 144 640 480", seconds(20)));
  Tool("key F10");
  EXPECT_TRUE(WaitForTool("bbox", "283 84 800 600", seconds(10)));
  Close();
}

TEST_F(DesktopWindowTest, ADroppedPilotOpensAndAWrongFileIsRefused) {
  std::filesystem::create_directories(PathOf("far"));
  WriteBytes("far/SMITH.PLT", RecordWith({{100, 5}}));
  WriteBytes("far/NOTES.TXT", RecordWith({}));
  StartOnAce();
  ASSERT_TRUE(WaitForTool("bbox", "171 0 1024 768", seconds(20)));
  // Not a pilot: the editor stays on ACE (and waits for a click on its message).
  EXPECT_EQ(Tool("drop \"TALMERON - ACE\" " + PathOf("far/NOTES.TXT").string() + " 683 300"), "1");
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  EXPECT_EQ(Title(), "TALMERON - ACE");
  ClickFrame(300, 300);
  // A pilot: the editor moves to its folder and shows it.
  EXPECT_EQ(Tool("drop \"TALMERON - ACE\" " + PathOf("far/SMITH.PLT").string() + " 683 300"), "1");
  EXPECT_TRUE(WaitForTool("title TALMERON", "TALMERON - SMITH", seconds(10))) << Title();
  Close();
}

TEST_F(DesktopWindowTest, TheWheelScrollsTheChooser) {
  for (int i = 1; i <= 13; ++i) {
    WriteBytes('A' + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".PLT", RecordWith({}));
  }
  StartOnAce();
  ASSERT_TRUE(WaitForTool("bbox", "171 0 1024 768", seconds(20)));
  WaitForRefreshPass();
  // LOAD (frame 475, 458); twelve notches down: the highlight reaches row 11, then the list
  // scrolls by one, so row 0 (frame 60, 70) shows A01 in place of "< NEW PILOT >".
  ClickFrame(475, 458);
  ASSERT_TRUE(WaitForPixel(363, 315, "00aa00", seconds(20))) << "the LOAD list";
  for (int i = 0; i < 12; ++i) Tool("click 300 300 5");
  ClickFrame(60, 70);
  EXPECT_TRUE(WaitForTool("title TALMERON", "TALMERON - A01", seconds(10))) << Title();
  Close();
}

}  // namespace
}  // namespace e2e

#endif
