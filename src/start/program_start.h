// What every program does first on its system: take its arguments as UTF-8 texts, and (the
// editor, a window program on Windows) write its console lines to the console it was started
// from, if any.
#pragma once

#include <string>
#include <vector>

namespace start {

// The arguments after the program's name, in UTF-8 (on Windows from the wide command line,
// whatever the code page).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// A program without a console window of its own (Windows' GUI programs) writes standard output
// and standard error to the console of the program that started it, where they go nowhere
// else already. Nothing elsewhere.
void UseStartingConsole();

}  // namespace start
