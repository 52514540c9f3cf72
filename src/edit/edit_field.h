// The field editor: shows one field's value box, steps it, or runs the one-line entry in the
// message panel; for the name field it opens an existing pilot or starts a new one.
#pragma once

#include <cstdint>
#include <string>

namespace edit {

// Shows, steps or edits the field CurrentField at (x, y), `width` cells wide, with the caller's
// text. Returns TextToNumber of the text shown at the end (signed 32-bit for fields 4 and
// 127..129, unsigned 16-bit otherwise).
int32_t EditField(int16_t x, int16_t y, int16_t width, std::string text, bool step_backward);

// The text the last EditField call showed at its end (the accepted entry after Enter, the
// caller's text after Esc). LOAD's new-pilot prompt takes the typed name from it.
const std::string& LastShownText();

// The number a text stands for: blanks, an optional sign, decimal digits or "$" and hex digits,
// to the end of the text. 0 when it is not a number. `wide`: the signed 32-bit value; else the
// value as unsigned 16-bit (a number outside 0..65535 counts as not a number).
int32_t TextToNumber(const std::string& text, bool wide);

}  // namespace edit
