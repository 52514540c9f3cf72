// The program's entry and its ways out: banner, registration, switches, graphics start,
// title screen, mouse check, main loop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// Runs the program with its parameters (without the program name). Every end gives exit code
// 0: Main returns 0, or the program ends through ui::EndProgram; the exit handlers run once.
int Main(const std::vector<std::string>& params);

// The parameter with a..z upper-cased, as the switches see it.
std::string UpperCaseParameter(std::string text);
// The name with every A..Z after the first character in lower case ("SMITH" -> "Smith").
std::string DisplayName(const std::string& name);
// The rescue message's title for a rank; a rank above 5 has none and reads "Pilot".
std::string RankTitle(uint8_t rank);

// What happens when memory cannot be had: as any fatal condition, the text screen, one line
// ("Out of memory!"), and the ordinary end with its exit handlers and exit code 0.
[[noreturn]] void OutOfMemory();

}  // namespace app
