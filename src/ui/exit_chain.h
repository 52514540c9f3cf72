// The chain of exit handlers: every way the program ends runs it once. A module that installs
// a handler keeps the one it replaces and puts it back when it runs, so the chain goes on.
#pragma once

namespace ui {

using ExitHandler = void (*)();

// The handler now installed (null for none).
ExitHandler CurrentExitHandler();
void SetExitHandler(ExitHandler handler);
// Runs the chain until no handler is left; runs at most once per process. Hooked to
// std::atexit the first time a handler is installed.
void RunExitChain();
// Ends the program through its ordinary end: exit handlers run, exit code 0.
[[noreturn]] void EndProgram();

}  // namespace ui
