// The stroked fonts at a size: the scale of each axis, glyph advances in whole pixels, and where
// a glyph's points land in the text box. Internal to ui/: text.cpp draws with it.
#pragma once

#include <array>
#include <cstddef>

#include "ui/font.h"
#include "ui/text.h"

namespace ui {

// Floors for the ink of glyphs of real width (see text_glyphs.cpp).
inline constexpr std::size_t kInkFloorCount = 3;

// A style's measures.
struct GlyphScale {
  const StrokeFont* strokes = nullptr;
  double sx = 0.0;         // pixels per Hershey unit across
  double sy = 0.0;         // and down
  double top_units = 0.0;  // the Hershey y at the box's top row
  int height_px = 0;       // TextHeight
  int gap_px = 0;          // blank columns after each glyph's ink
  double pen_px = 0.0;     // what a glyph's ink adds to its span: one pixel, more when enlarged
  std::array<int, kInkFloorCount> floor_cols{};
};

// Where a glyph point lands, as (u along the text, v down from the box's top), unrounded.
struct BoxSpot {
  double u = 0.0;
  double v = 0.0;
};

GlyphScale ScaleOf(const TextStyle& style);
// The glyph that shows byte `c`: bytes outside the font's characters show as "?".
const StrokeGlyph& GlyphOf(const StrokeFont& font, unsigned char c);
// Its place among the font's glyphs.
std::size_t GlyphIndex(unsigned char c);
// The glyph's advance in whole pixels: its ink columns and the gap, or its bearings for a blank.
int AdvancePx(const GlyphScale& s, const StrokeGlyph& g);
// Where point `p` of glyph `g` lands when the glyph starts `pen_px` along the text.
BoxSpot SpotOf(const GlyphScale& s, const StrokeGlyph& g, int pen_px, const StrokePoint& p);

}  // namespace ui
