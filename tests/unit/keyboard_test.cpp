// The keyboard over the headless backend: KeyPressed keeps what it saw, keys queue in order,
// extended keys come in two reads, and TextMode ends graphics.
#include <string>
#include <vector>

#include "platform/backend.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"
#include "unit/headless_fixture.h"

namespace unit {
namespace {

class KeyboardTest : public HeadlessTest {};

TEST_F(KeyboardTest, KeyPressedLooksWithoutTakingTheKey) {
  UseScript("type ab\nkey Left\nkey Esc\n");
  EXPECT_TRUE(ui::KeyPressed());
  EXPECT_TRUE(ui::KeyPressed());
  std::vector<int> read;
  for (int i = 0; i < 5; ++i) read.push_back(ui::ReadKey());
  EXPECT_EQ(read, (std::vector<int>{'a', 'b', 0, 75, 27}));
  EXPECT_FALSE(ui::KeyPressed());
}

TEST_F(KeyboardTest, KeysTypedWhileTheProgramIsBusyWaitForIt) {
  UseScript("key x\nwait 10\nkey y\nwait 10\nkey Enter\n");
  ui::Delay(500);
  EXPECT_EQ(ui::ReadKey(), 'x');
  EXPECT_EQ(ui::ReadKey(), 'y');
  EXPECT_EQ(ui::ReadKey(), 13);
  EXPECT_EQ(Now(), 500u);  // nothing was waited for
}

// Passes waited through at once cost what as many KeyPressed calls cost (1 ms each here), and
// the one that finds a key comes where the single calls would have found it.
TEST_F(KeyboardTest, KeyPressedWithinIsThatManyPassesUntilAKey) {
  const char* script = "wait 40\nkey x\n";
  UseScript(script);
  uint32_t single = 0;
  while (!ui::KeyPressed()) ++single;
  const uint64_t found_at = Now();
  EXPECT_EQ(ui::ReadKey(), 'x');

  UseScript(script);
  uint32_t made = 0;
  EXPECT_FALSE(ui::KeyPressedWithin(25, made));
  EXPECT_EQ(made, 25u);
  EXPECT_EQ(Now(), 25u);
  EXPECT_FALSE(ui::KeyPressedWithin(0, made));
  EXPECT_EQ(made, 0u);
  EXPECT_TRUE(ui::KeyPressedWithin(100, made));
  EXPECT_EQ(25 + made, single + 1);
  EXPECT_EQ(Now(), found_at);
  // The key stays for ReadKey, and one already seen is found by the first pass.
  EXPECT_TRUE(ui::KeyPressedWithin(100, made));
  EXPECT_EQ(made, 1u);
  EXPECT_EQ(ui::ReadKey(), 'x');
}

TEST_F(KeyboardTest, TextModeClosesTheScreen) {
  UseScript("");
  int driver = ui::kVgaDriver;
  int mode = ui::kVgaHiMode;
  ui::InitGraph(driver, mode, "");
  ASSERT_EQ(ui::GraphResult(), ui::grOk);
  EXPECT_TRUE(platform::Current().ScreenOpen());
  ui::TextMode(15);
  EXPECT_FALSE(platform::Current().ScreenOpen());
  EXPECT_FALSE(ui::GraphOpen());
}

}  // namespace
}  // namespace unit
