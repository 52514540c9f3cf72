// The fixed layout of the editor's one screen.
#pragma once

namespace app {

// Draws background, frame, headings, labels, grids, message panel, the five command buttons,
// the product-name box and the emblem; releases all click regions and registers the six
// command regions. Leaves Small horizontal 4, colour 4, solid fill 14.
void DrawMainScreen();

// Clears the message panel: solid black fill from (500, 400) up to its green border.
void ClearMessagePanel();

}  // namespace app
