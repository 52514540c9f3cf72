// The exit handler chain runs once, newest handler first, however the program ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "ui/exit_chain.h"

namespace unit {
namespace {

ui::ExitHandler g_before_second = nullptr;

void First() { std::fputs("first;", stderr); }

// Chains on as a module's handler does: puts back the one it replaced.
void Second() {
  std::fputs("second;", stderr);
  ui::SetExitHandler(g_before_second);
}

void InstallBoth() {
  ui::SetExitHandler(First);
  g_before_second = ui::CurrentExitHandler();
  ui::SetExitHandler(Second);
}

TEST(ExitChainDeathTest, EveryEndRunsTheWholeChainOnce) {
  EXPECT_EXIT(
      {
        InstallBoth();
        ui::EndProgram();
      },
      ::testing::ExitedWithCode(0), "^second;first;$");
  EXPECT_EXIT(
      {
        InstallBoth();
        ui::RunExitChain();  // run early: the end of the program does not run it again
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^second;first;$");
}

}  // namespace
}  // namespace unit
