// The pilot chooser behind LOAD.
#pragma once

#include <string>

namespace edit {

// Lists the pilot files of the current directory, sorted, "< NEW PILOT >" first, and lets the
// user scroll and pick one. Returns the picked name (without ".PLT"), "< NEW PILOT >", or the
// empty text when the ESC box is clicked. Sets RedrawScreen.
std::string ChoosePilot();

}  // namespace edit
