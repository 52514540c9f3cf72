// The program's entry and its ways out: banner, registration, switches, graphics start,
// title screen, mouse check, main loop.
#pragma once

#include <string>
#include <vector>

namespace app {

// Runs the program with its parameters (without the program name). Returns only to end the
// program with exit code 0; every other end goes through ui::EndProgram.
int Main(const std::vector<std::string>& params);

}  // namespace app
