// The exit handler chain. Each module that installs a handler keeps the one it replaced and
// puts it back when it runs, so taking the handler, clearing it and calling it until none is
// left visits the whole chain, newest first.
#include "ui/exit_chain.h"

#include <cstdlib>

namespace ui {
namespace {

ExitHandler g_handler = nullptr;
bool g_hooked = false;  // RunExitChain is registered with std::atexit
bool g_ran = false;

}  // namespace

ExitHandler CurrentExitHandler() { return g_handler; }

void SetExitHandler(ExitHandler handler) {
  g_handler = handler;
  if (!g_hooked) {
    g_hooked = true;
    std::atexit(RunExitChain);
  }
}

void RunExitChain() {
  if (g_ran) return;
  g_ran = true;
  while (g_handler != nullptr) {
    const ExitHandler handler = g_handler;
    g_handler = nullptr;
    handler();
  }
}

void EndProgram() { std::exit(0); }

}  // namespace ui
