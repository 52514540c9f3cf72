// A glyph's pixels, made from its strokes at a style's scale: what text.cpp draws, and what the
// build bakes for the styles the screens use (see baked_glyphs.h). Internal to ui/.
#pragma once

#include <vector>

#include "ui/raster.h"
#include "ui/text_glyphs.h"

namespace ui {

// A rounded place in the text box: u along the text, v down from the box's top.
struct BoxPoint {
  int u = 0;
  int v = 0;
};

// A glyph's pixels in box coordinates (x along the text from the glyph's pen position, y down
// from the box's top). Placing them is a shift, or a turn for vertical text: rounding, the
// lines and the thinned corners all come out the same wherever the glyph stands.
std::vector<PixelPoint> GlyphPixels(const GlyphScale& s, const StrokeGlyph& g);

}  // namespace ui
