// The emblem in the top right corner of the main screen. The icon generator in tools/ draws it
// too, so the desktop icons and the window icon are the screen's own emblem.
#pragma once

namespace app {

// The square the icons show: the 35x41 pixels the emblem covers on the screen, centred in a
// 43x43 square, so a margin of ground stays around it.
inline constexpr int kEmblemSquareLeftPx = 561;
inline constexpr int kEmblemSquareTopPx = 9;
inline constexpr int kEmblemSquareSidePx = 43;

// Draws the emblem by outlines and flood fills bounded by colour 0, so the ground under its box
// must hold no colour 0 and no fill colour of its own (the main screen's grey is right).
// Leaves Small horizontal 4, colour 4, solid fill 14.
void DrawEmblem();

}  // namespace app
