// What the page's DOM events mean to the program: keys as DOS codes, pointer positions in frame
// pixels, buttons as the seam's bits. Pure, so that it builds and is tested natively too.
//
// Glossary
//   key name   a DOM KeyboardEvent.key value: the character typed ("a", "A", "$") or a named
//              key ("Enter", "ArrowUp", "F1", "Home" also for the keypad without Num Lock).
//   offset     a position in CSS pixels from the canvas's top left, with the canvas's size in
//              CSS pixels: the canvas may be scaled to any size.
#pragma once

#include <string_view>
#include <vector>

namespace platform {

struct KeyModifiers {
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
  bool shift = false;
};

// The DOS codes of one key press, as the SDL window gives them: a printable character, one of
// the single-code keys, Ctrl+A..Z, or 0 and a scan code (Ctrl+Shift+Z is 0 and
// kScanCtrlShiftZ). Empty for a key the program has no code for (Shift alone, F11,
// Alt+letter): the page keeps its own meaning for those.
std::vector<int> DosCodesForKey(std::string_view key_name, KeyModifiers modifiers);

// A pointer position along one axis in frame pixels, clamped to 0..frame_px-1.
int FramePixel(double offset_css, double canvas_size_css, int frame_px);

// The seam's bit for a DOM mouse button number (0 left, 1 middle, 2 right); 0 for the others.
unsigned ButtonBitOfDomButton(int dom_button);

// Wheel notches of one DOM wheel event (WheelEvent.deltaY and deltaMode: 0 pixels, 1 lines,
// 2 pages), positive away from the user as the seam counts them. A wheel's click is one notch
// whatever each browser makes of it in pixels or lines; a touchpad's small steps gather in
// `carry` (kept between events) until they make one.
int WheelNotches(double delta_y, int delta_mode, double& carry);

}  // namespace platform
