// The pilot chooser behind LOAD.
#pragma once

#include <string>
#include <string_view>

namespace edit {

// The first entry of the list, which starts a new pilot.
inline constexpr std::string_view kNewPilotEntry = "< NEW PILOT >";

// Lists the pilot files of the current directory, sorted, "< NEW PILOT >" first, and lets the
// user scroll and pick one. Returns the picked name (without ".PLT"), "< NEW PILOT >", or the
// empty text when the ESC box is clicked. Sets RedrawScreen.
std::string ChoosePilot();

}  // namespace edit
