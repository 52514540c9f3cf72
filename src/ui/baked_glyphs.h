// The glyphs of the styles that the screens draw, made at build time (glyph_table_gen runs
// GlyphPixels over them), so that a process's first screens draw at once instead of making
// each glyph first. Other styles make their glyphs when first drawn. Internal to ui/.
#pragma once

#include <array>
#include <cstdint>

#include "ui/graphics.h"

namespace ui {

// One glyph: points first_point .. first_point + point_count - 1 of its style's points.
struct BakedGlyph {
  uint32_t first_point = 0;
  uint32_t point_count = 0;
};

struct BakedStyle {
  int font = kDefaultFont;
  int size = 1;
  const BakedGlyph* glyphs = nullptr;  // kGlyphCount of them, for chars kFirstGlyphChar on
  const int16_t* points = nullptr;     // x, y of each point in box coordinates
};

// The styles baked: the small font at the sizes of the main screen, the chooser and the title,
// and the triplex of the product's name.
inline constexpr std::array<std::array<int, 2>, 4> kBakedStyles = {
    {{kSmallFont, 2}, {kSmallFont, 4}, {kSmallFont, 5}, {kTriplexFont, 3}}};

// The baked glyphs of a style (either direction), or null when it is not baked.
const BakedStyle* BakedStyleOf(int font, int size);

}  // namespace ui
