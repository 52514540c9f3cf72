// Start-up's pieces: the texts the switches make, and the end when memory runs out.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/startup.h"
#include "ui/exit_chain.h"

namespace {

TEST(StartupTexts, SwitchesNamesAndTitles) {
  struct Case {
    const char* param;
    const char* upper;
  };
  // Only a to z are raised; the byte E9 passes through unchanged.
  for (const Case& c :
       {Case{"/lsmith", "/LSMITH"}, Case{"/r\xE9z", "/R\xE9Z"}, Case{"/?", "/?"}, Case{"", ""}}) {
    EXPECT_EQ(app::UpperCaseParameter(c.param), c.upper) << c.param;
  }
  EXPECT_EQ(app::DisplayName("SMITH"), "Smith");
  // Only the first letter stays large: the hyphen starts no new capital.
  EXPECT_EQ(app::DisplayName("MC-2X"), "Mc-2x");
  EXPECT_EQ(app::DisplayName(""), "");
  EXPECT_EQ(app::RankTitle(3), "Lieutenant Commander");
  // Numbers without a title of their own fall back to "Pilot".
  EXPECT_EQ(app::RankTitle(6), "Pilot");
  EXPECT_EQ(app::RankTitle(255), "Pilot");
}

// Death tests match their pattern against stderr, so the handler leaves its trace there.
void MarkExitHandlerRan() { std::fputs("exit handlers ran\n", stderr); }

TEST(StartupDeathTest, RunningOutOfMemoryEndsWithItsLineAndExitCodeZero) {
  // The statement runs in a child process, so its exit does not end the test run.
  EXPECT_EXIT(
      {
        ui::SetExitHandler(&MarkExitHandlerRan);
        app::OutOfMemory();
      },
      ::testing::ExitedWithCode(0), "exit handlers ran");
}

}  // namespace
