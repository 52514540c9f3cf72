// The message panel as the field editor uses it: the black box with the green border at the
// lower right of the main screen.
#pragma once

#include <string>

namespace edit {

// The x of the panel's green border on the right. Nothing written in the panel may reach it:
// an erase in colour 0 or a text over it would open the border, and the panel's fill would
// then run out over the whole screen.
inline constexpr int kPanelBorderX = 633;

// Blackens everything inside the panel's green border: solid fill 0 from (500, 400) up to
// colour 10. Leaves the fill style solid 0.
void ClearMessagePanel();

// The line `before` + `name` + `after` as it fits in the panel from `x_px` in the text style in
// force: the name is cut so that the whole line stays clear of the border (`before` and `after`
// are short texts of the program's own).
std::string PanelLine(int x_px, const std::string& before, const std::string& name,
                      const std::string& after);

}  // namespace edit
