// The pilot chooser behind LOAD.
#pragma once

#include <string>
#include <string_view>

namespace edit {

// The first entry of the list, which starts a new pilot.
inline constexpr std::string_view kNewPilotEntry = "< NEW PILOT >";

// Lists the pilot files of the current directory, sorted, "< NEW PILOT >" first, and lets the
// user scroll and pick one with the mouse or the keys (the arrows, PgUp, PgDn, Home and End
// move the highlight, typed characters go to the first name starting with them, Enter picks
// the highlighted entry, Esc cancels). Returns the picked name (without ".PLT"),
// "< NEW PILOT >", or the empty text when the ESC box is clicked or Esc pressed. Sets
// RedrawScreen.
std::string ChoosePilot();

}  // namespace edit
