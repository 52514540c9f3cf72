// The window's title: the product and the pilot's name, marked while the record has changes
// that are not in a file.
#pragma once

#include <string>

namespace app {

// "TALMERON - NAME", or "TALMERON" while the name is empty; " *" after it when `changed`.
// Characters that are not printable ASCII show as "?" (a name from a file may hold any byte).
std::string WindowTitle(const std::string& name, bool changed);

// Gives the window the title of PilotName and PilotRecord as they are now.
void ShowWindowTitle();

}  // namespace app
