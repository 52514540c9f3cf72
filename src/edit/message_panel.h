// The message panel as the field editor uses it: the black box with the green border at the
// lower right of the main screen.
#pragma once

namespace edit {

// Blackens everything inside the panel's green border: solid fill 0 from (500, 400) up to
// colour 10. Leaves the fill style solid 0.
void ClearMessagePanel();

}  // namespace edit
