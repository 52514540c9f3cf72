// The headless backend: its script language, its virtual clock, click timing, and screenshots.
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/backend.h"
#include "platform/headless/script.h"
#include "support/indexed_png.h"
#include "support/scratch_dir.h"
#include "ui/exit_chain.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "unit/headless_fixture.h"

namespace unit {
namespace {

// Runs scripts through the headless backend and checks the result by way of the ui calls, the
// virtual clock, the exit status and the PNG files written. The first two tests check the script
// language as text, through MakeHeadless and ParseScript; later tests that run a script install it
// with UseScript, and the ui calls then act on that backend. Polls and delays move the clock, so
// the times are exact, and one poll more or less shifts the steps after it.
struct BadScript {
  const char* script;
  const char* expected;  // the start of the error
};

TEST(HeadlessScriptTest, AStatementItDoesNotUnderstandNamesItsLine) {
  const std::array<BadScript, 26> cases = {{
      {"jump 1 2\n", "line 1: jump 1 2 ("},
      {"wait\n", "line 1: wait ("},
      {"wait -5\n", "line 1: wait -5 ("},
      {"wait 10ms\n", "line 1: wait 10ms ("},
      {"# comment\n\nmove 640 10\n", "line 3: move 640 10 ("},
      {"move 10 480\n", "line 1: move 10 480 ("},
      {"move 10\n", "line 1: move 10 ("},
      {"wait 10\n# fine\n\nclick 10\n", "line 4: click 10 ("},
      {"click 1 2 up\n", "line 1: click 1 2 up ("},
      {"press both\n", "line 1: press both ("},
      {"release left right\n", "line 1: release left right ("},
      {"key Return\n", "line 1: key Return ("},
      {"key a b\n", "line 1: key a b ("},
      {"key\n", "line 1: key ("},
      {"type\n", "line 1: type ("},
      {"shot\n", "line 1: shot ("},
      {"close now\n", "line 1: close now ("},
      {"wheel\n", "line 1: wheel ("},
      {"wheel left\n", "line 1: wheel left ("},
      {"wheel up 0\n", "line 1: wheel up 0 ("},
      {"wheel down 10001\n", "line 1: wheel down 10001 ("},
      {"wheel up 2 3\n", "line 1: wheel up 2 3 ("},
      {"drop\n", "line 1: drop ("},
      {"drop \n", "line 1: drop ("},
      {"wait 10\n\v\n", "line 2: \v ("},
      {"\f \r\n", "line 1: \f ("},
  }};
  for (const BadScript& c : cases) {
    platform::HeadlessOptions options;
    options.script_text = c.script;
    std::string error;
    EXPECT_EQ(platform::MakeHeadless(options, error), nullptr) << c.script;
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.script << " gave: " << error;
  }
}

TEST(HeadlessScriptTest, EveryStatementFormIsUnderstood) {
  const std::string script =
      "  # an indented comment\r\n"
      "wait 0\r\n"
      "wait 250 # with a comment\n"
      "move 0 0\n"
      "move 639 479\n"
      "press\npress left\npress right\npress middle\n"
      "release\nrelease middle\n"
      "click 10 20\nclick 10 20 right\n"
      "key #\nkey # # a comment\nkey Ctrl+q\nkey f10\n"
      "type  two blanks # kept\n"
      "shot a.png\n"
      "\t\n"
      "wheel up\nwheel down 3\n"
      "drop my pilots/A B.PLT\n"
      "close\n";
  std::vector<platform::Statement> statements;
  std::string error;
  ASSERT_TRUE(platform::ParseScript(script, statements, error)) << error;
  // The comment line and the line with just a tab give no statement, so 24 lines make 22. The
  // indices below count statements, while the line field counts lines of the script.
  ASSERT_EQ(statements.size(), 22u);
  EXPECT_EQ(statements[1].wait_ms, 250u);
  EXPECT_EQ(statements[1].line, 3);
  EXPECT_EQ(statements[7].button, 4u);
  EXPECT_EQ(statements[9].button, 4u);
  EXPECT_EQ(statements[11].button, 2u);
  EXPECT_EQ(statements[12].keys, std::vector<int>{'#'});
  EXPECT_EQ(statements[13].keys, std::vector<int>{'#'});
  EXPECT_EQ(statements[14].keys, std::vector<int>{17});
  EXPECT_EQ(statements[15].keys, (std::vector<int>{0, 68}));
  // One blank after type is the separator, so the second belongs to the text, and # starts no
  // comment here.
  const std::string typed = " two blanks # kept";
  EXPECT_EQ(statements[16].keys, std::vector<int>(typed.begin(), typed.end()));
  EXPECT_EQ(statements[17].file, "a.png");
  EXPECT_EQ(statements[18].wheel_notches, 1);
  EXPECT_EQ(statements[19].wheel_notches, -3);
  EXPECT_EQ(statements[20].file, "my pilots/A B.PLT");
  EXPECT_EQ(statements[21].kind, platform::StatementKind::Close);
}

struct KeyName {
  const char* name;
  std::vector<int> codes;
};

class HeadlessKeyTest : public HeadlessTest {};

TEST_F(HeadlessKeyTest, EveryKeyNameQueuesItsDosCodesInOrder) {
  const std::vector<KeyName> names = {
      {"a", {'a'}},      {"Z", {'Z'}},      {"~", {'~'}},       {"!", {'!'}},
      {"Enter", {13}},   {"Esc", {27}},     {"Backspace", {8}}, {"Tab", {9}},
      {"Home", {0, 71}}, {"End", {0, 79}},  {"Left", {0, 75}},  {"Right", {0, 77}},
      {"Up", {0, 72}},   {"Down", {0, 80}}, {"PgUp", {0, 73}},  {"PgDn", {0, 81}},
      {"Ins", {0, 82}},  {"Del", {0, 83}},  {"F1", {0, 59}},    {"F2", {0, 60}},
      {"F3", {0, 61}},   {"F4", {0, 62}},   {"F5", {0, 63}},    {"F6", {0, 64}},
      {"F7", {0, 65}},   {"F8", {0, 66}},   {"F9", {0, 67}},    {"F10", {0, 68}},
      {"Ctrl+A", {1}},   {"Ctrl+Y", {25}},  {"Ctrl+Z", {26}},   {"ctrl+shift+z", {0, 44}},
  };
  std::string script;
  std::vector<int> expected;
  for (const KeyName& k : names) {
    script += std::string("key ") + k.name + "\n";
    expected.insert(expected.end(), k.codes.begin(), k.codes.end());
  }
  script += "type a #b\n";
  for (char c : std::string("a #b")) expected.push_back(c);
  UseScript(script);
  // No statement waits, so all the keys fall due at time 0. ReadKey is called only after
  // KeyPressed has found a key; otherwise it would wait on a used-up script and end the run.
  std::vector<int> read;
  while (ui::KeyPressed()) read.push_back(ui::ReadKey());
  EXPECT_EQ(read, expected);
}

class HeadlessClockTest : public HeadlessTest {};

struct Cost {
  const char* operation;
  void (*call)();
  uint64_t ms;
};

TEST_F(HeadlessClockTest, OnlyButtonAndKeyPollsCostAMillisecond) {
  const std::array<Cost, 6> costs = {{
      {"MouseButtons", [] { ui::MouseButtons(); }, 1},
      {"KeyPressed", [] { ui::KeyPressed(); }, 1},
      {"MouseX", [] { ui::MouseX(); }, 0},
      {"MouseY", [] { ui::MouseY(); }, 0},
      {"MouseLeftDown", [] { ui::MouseLeftDown(); }, 0},
      {"Delay(37)", [] { ui::Delay(37); }, 37},
  }};
  UseScript("");
  for (const Cost& c : costs) {
    const uint64_t before = Now();
    c.call();
    EXPECT_EQ(Now() - before, c.ms) << c.operation;
  }
}

TEST_F(HeadlessClockTest, StatementsDueInsideADelayRunAtTheirTime) {
  UseScript("wait 30\nkey a\nwait 40\nkey b\n");
  ui::Delay(50);
  EXPECT_EQ(Now(), 50u);
  ASSERT_TRUE(ui::KeyPressed());
  EXPECT_EQ(ui::ReadKey(), 'a');
  EXPECT_FALSE(ui::KeyPressed());  // b falls due at 70
  // The two polls moved the clock from 50 to 52 and ReadKey cost nothing, so 17 more make 69. A
  // poll answers for the moment it starts and then takes its millisecond: the next looks at 69 and
  // misses b, the one after it looks at 70 and finds it.
  ui::Delay(17);
  EXPECT_FALSE(ui::KeyPressed());
  EXPECT_TRUE(ui::KeyPressed());
  EXPECT_EQ(ui::ReadKey(), 'b');
}

TEST_F(HeadlessClockTest, ReadKeyWaitsOneMillisecondPerMillisecond) {
  UseScript("wait 25\nkey q\n");
  EXPECT_EQ(ui::ReadKey(), 'q');
  EXPECT_EQ(Now(), 25u);
}

TEST_F(HeadlessClockTest, PressAndReleaseFollowTheWaits) {
  UseScript("move 7 8\npress right\nwait 10\nrelease right\npress middle\n");
  EXPECT_EQ(ui::MouseX(), 7);
  EXPECT_EQ(ui::MouseY(), 8);
  EXPECT_EQ(ui::MouseButtons(), 2u);
  ui::Delay(9);
  EXPECT_EQ(ui::MouseButtons(), 4u);  // released at 10, middle pressed at once
  EXPECT_FALSE(ui::MouseLeftDown());
}

class HeadlessClickTest : public HeadlessTest {};

TEST_F(HeadlessClickTest, TheButtonStaysDownUntilReadAndFiftyMillisecondsMore) {
  UseScript("click 100 200\nkey k\n");
  ui::Delay(1000);  // nothing reads the buttons meanwhile
  EXPECT_EQ(ui::MouseButtons(), 1u);
  EXPECT_EQ(ui::MouseX(), 100);
  EXPECT_EQ(ui::MouseY(), 200);
  const uint64_t seen_ms = Now() - 1;  // the poll itself took a millisecond
  // The poll looked at 1000 and ended at 1001, so this delay is 48 and stops at 1049, while the
  // button is still down. MouseLeftDown costs no time, so one more millisecond lands exactly on
  // the release at 1050.
  ui::Delay(static_cast<uint32_t>(seen_ms + 49 - Now()));
  EXPECT_TRUE(ui::MouseLeftDown());
  ui::Delay(1);
  EXPECT_FALSE(ui::MouseLeftDown());
  // The next statement runs only after the release.
  EXPECT_TRUE(ui::KeyPressed());
  EXPECT_EQ(ui::ReadKey(), 'k');
}

TEST_F(HeadlessClickTest, APositionReadAlsoCountsAsSeeingTheButton) {
  UseScript("click 5 6 right\n");
  EXPECT_EQ(ui::MouseX(), 5);
  // The click was seen at 0, so it is released at 50. The first poll looks at 49 and moves the
  // clock there for the second.
  ui::Delay(49);
  EXPECT_EQ(ui::MouseButtons(), 2u);
  EXPECT_EQ(ui::MouseButtons(), 0u);
}

// A new screen ends a click that the screen before never read, as its user has let go by then;
// a click made at that very moment, one already seen, and a button pressed and held stay.
TEST_F(HeadlessClickTest, ANewScreenEndsOnlyTheClickTheOldOneNeverRead) {
  struct Case {
    const char* script;
    uint32_t before_ms;  // virtual time before the new screen
    unsigned buttons;    // what the new screen's first poll reads
  };
  // In the first case the click has gone unread since 0 when the screen changes at 500, so it
  // ends. The second is made at 500 and the fourth at 0, each the moment of its own change, so
  // both stay.
  const std::array<Case, 4> cases = {{
      {"click 10 20\nkey k\n", 500, 0u},
      {"wait 500\nclick 10 20 right\nkey k\n", 500, 2u},
      {"move 10 20\npress middle\nkey k\n", 500, 4u},
      {"click 10 20\nkey k\n", 0, 1u},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    UseScript(c.script);
    ui::Delay(c.before_ms);
    ui::MouseNewScreen();
    EXPECT_EQ(ui::MouseButtons(), c.buttons);
    // An ended click lets the script go on at once.
    const bool key_queued = ui::KeyPressed();
    // A click that is still down holds the script back, so its key statement has not run. A press
    // does not hold it back, which is why button 4 goes with a queued key.
    EXPECT_EQ(key_queued, c.buttons == 0u || c.buttons == 4u);
    if (key_queued) {
      EXPECT_EQ(ui::ReadKey(), 'k');
    }
    platform::Install(nullptr);
  }
  // A click already read holds on through the new screen.
  UseScript("click 10 20\n");
  EXPECT_EQ(ui::MouseButtons(), 1u);
  ui::Delay(10);
  ui::MouseNewScreen();
  EXPECT_EQ(ui::MouseButtons(), 1u);
}

class HeadlessPointerTest : public HeadlessTest {};

TEST_F(HeadlessPointerTest, NoMouseMakesThePointerUnavailable) {
  UseScript("", false);
  EXPECT_FALSE(ui::MousePresent());
  EXPECT_EQ(ui::MouseReset(), 0);
  platform::Install(nullptr);
  UseScript("");
  EXPECT_TRUE(ui::MousePresent());
  EXPECT_EQ(ui::MouseReset(), 3);
}

using HeadlessEndDeathTest = HeadlessTest;

void SayBye() { std::fputs("exit handlers ran\n", stderr); }

TEST_F(HeadlessEndDeathTest, AUsedUpScriptEndsTheRunWithStatusThree) {
  // The block runs in a child process, so the exit and the installed backend do not touch this
  // one. ReadKey waits past 10, where the script has nothing left to run.
  EXPECT_EXIT(
      {
        UseScript("wait 10\n");
        ui::ReadKey();
      },
      ::testing::ExitedWithCode(3), "script ended while the program waits for input");
}

TEST_F(HeadlessEndDeathTest, AClickThatIsNeverReadEndsTheRunWithStatusThree) {
  // ReadKey does not look at the mouse, so the click is never seen and holds back the very key
  // that ReadKey waits for. Neither could go on, so the run has to end.
  EXPECT_EXIT(
      {
        UseScript("wait 5\nclick 1 1\nkey a\n");
        ui::ReadKey();
      },
      ::testing::ExitedWithCode(3), "line 2: the program never read the click");
}

TEST_F(HeadlessEndDeathTest, CloseEndsTheProgramThroughItsExitHandlers) {
  // The close falls at 20, inside the delay of 100, so the lines after the delay run only if it
  // did not end the program. _Exit would then give status 1 and skip the exit handlers, failing
  // the test.
  EXPECT_EXIT(
      {
        ui::SetExitHandler(SayBye);
        UseScript("wait 20\nclose\nkey a\n");
        ui::Delay(100);
        std::fputs("still running\n", stderr);
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(0), "exit handlers ran");
}

class HeadlessShotTest : public HeadlessTest {
 protected:
  std::string PathOf(const char* name) const { return (dir_.path() / name).string(); }
  const testsupport::ScratchDir dir_{"talmo-shot"};
};

TEST_F(HeadlessShotTest, AShotHoldsTheIndicesAndThePaletteInForce) {
  platform::Frame frame;
  frame.pixels[0] = 15;
  frame.pixels[639] = 1;
  // Pixels lie row by row, 640 to a row, so this is x 5 in the bottom row. Together the three
  // points show up rows that are shifted or upside down.
  frame.pixels[static_cast<std::size_t>(479) * 640 + 5] = 6;
  frame.palette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  UseScript("shot " + PathOf("before.png") + "\nwait 10\nshot " + PathOf("after.png") + "\n");
  ui::Delay(1);  // the first shot: no screen yet
  std::string error;
  // The backend gets the address of frame and reads it when a shot is taken, so frame must outlive
  // the open screen. That is how the palette change below reaches the second shot, due at 10.
  ASSERT_TRUE(platform::Current().OpenScreen(&frame, error));
  frame.palette[1] = 9;  // a palette change after drawing still shows
  ui::Delay(20);

  testsupport::Shot before;
  testsupport::Shot after;
  std::string read_error;
  ASSERT_TRUE(testsupport::ReadIndexedPng(PathOf("before.png"), before, read_error)) << read_error;
  EXPECT_EQ(before.width, 640);
  EXPECT_EQ(before.height, 480);
  for (uint8_t p : before.pixels) ASSERT_EQ(p, 0);

  ASSERT_TRUE(testsupport::ReadIndexedPng(PathOf("after.png"), after, read_error)) << read_error;
  EXPECT_EQ(after.bit_depth, 8);
  EXPECT_EQ(std::vector<uint8_t>(frame.pixels.begin(), frame.pixels.end()), after.pixels);
  ASSERT_EQ(after.palette.size(), 16u);
  for (std::size_t i = 0; i < 16; ++i) {
    // The packed value has red in its top byte, and the file's palette lists red first. Colour 6
    // has the entry 20, which is 0xAA5500 and gives 170, 85 and 0.
    const uint32_t rgb = platform::EgaToRgb(frame.palette[i]);
    EXPECT_EQ(after.palette[i][0], (rgb >> 16) & 0xFF) << i;
    EXPECT_EQ(after.palette[i][1], (rgb >> 8) & 0xFF) << i;
    EXPECT_EQ(after.palette[i][2], rgb & 0xFF) << i;
  }
  platform::Current().CloseScreen();
}

// Every test stands on its shots: one that cannot be written stops the run as a bad statement
// does, and nothing after it runs.
TEST_F(HeadlessShotTest, AShotThatCannotBeWrittenStopsTheRunWithStatusTwo) {
  const std::string path = PathOf("missing/dir/x.png");
  EXPECT_EXIT(
      {
        UseScript("shot " + path + "\nkey a\n");
        ui::ReadKey();
      },
      ::testing::ExitedWithCode(2), "line 1: shot .*x.png \\(the file cannot be written\\)");
}

TEST(EgaToRgbTest, TwoThirdsAndOneThirdBitsMakeTheGuns) {
  // Bits 0, 1 and 2 give blue, green and red 0xAA, and bits 3, 4 and 5 add 0x55 to the same guns,
  // so both together make 0xFF. For example, 20 is 16 + 4, one third green and two thirds red.
  const std::array<std::pair<uint8_t, uint32_t>, 9> cases = {{
      {0, 0x000000},
      {1, 0x0000AA},
      {2, 0x00AA00},
      {4, 0xAA0000},
      {7, 0xAAAAAA},
      {8, 0x000055},
      {20, 0xAA5500},
      {56, 0x555555},
      {63, 0xFFFFFF},
  }};
  for (const auto& [ega, rgb] : cases) EXPECT_EQ(platform::EgaToRgb(ega), rgb) << int{ega};
}

}  // namespace
}  // namespace unit
