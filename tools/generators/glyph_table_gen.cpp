// Bakes the glyphs of the styles in ui/baked_glyphs.h: each glyph's pixels as GlyphPixels makes
// them, written as a C++ table that defines BakedStyleOf.
//
//   glyph_table_gen OUTPUT.cpp
//
// Built from ui/'s own glyph sources, so the table is what drawing would make at run time.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "ui/baked_glyphs.h"
#include "ui/font.h"
#include "ui/glyph_shapes.h"
#include "ui/text.h"
#include "ui/text_glyphs.h"

namespace {

bool FitsInt16(int value) {
  return value >= std::numeric_limits<int16_t>::min() &&
         value <= std::numeric_limits<int16_t>::max();
}

// One style's two arrays, kBakedGlyphsN and kBakedPointsN. False when a point does not fit.
bool WriteStyle(std::ostream& out, std::size_t n, int font, int size) {
  const ui::GlyphScale scale = ui::ScaleOf(ui::TextStyle{font, ui::kHorizDir, size});
  std::ostringstream glyphs;
  std::ostringstream points;
  uint32_t first = 0;
  for (int i = 0; i < ui::kGlyphCount; ++i) {
    const auto c = static_cast<unsigned char>(ui::kFirstGlyphChar + i);
    const std::vector<ui::PixelPoint> pixels =
        ui::GlyphPixels(scale, ui::GlyphOf(*scale.strokes, c));
    glyphs << "    {" << first << ", " << pixels.size() << "},\n";
    for (const ui::PixelPoint& p : pixels) {
      if (!FitsInt16(p.x) || !FitsInt16(p.y)) return false;
      points << p.x << ", " << p.y << ", ";
    }
    if (!pixels.empty()) points << "\n";
    first += static_cast<uint32_t>(pixels.size());
  }
  out << "constexpr BakedGlyph kBakedGlyphs" << n << "[] = {\n" << glyphs.str() << "};\n";
  out << "constexpr int16_t kBakedPoints" << n << "[] = {\n" << points.str() << "0};\n\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: glyph_table_gen OUTPUT.cpp\n";
    return 2;
  }
  std::ostringstream out;
  out << "// Made by glyph_table_gen at build time from ui/'s glyph sources.\n"
      << "#include \"ui/baked_glyphs.h\"\n\nnamespace ui {\nnamespace {\n\n";
  for (std::size_t n = 0; n < ui::kBakedStyles.size(); ++n) {
    if (!WriteStyle(out, n, ui::kBakedStyles[n][0], ui::kBakedStyles[n][1])) {
      std::cerr << "glyph_table_gen: a point of style " << n << " is out of range\n";
      return 1;
    }
  }
  out << "constexpr BakedStyle kBakedStyleTable[] = {\n";
  for (std::size_t n = 0; n < ui::kBakedStyles.size(); ++n) {
    out << "    {" << ui::kBakedStyles[n][0] << ", " << ui::kBakedStyles[n][1] << ", kBakedGlyphs"
        << n << ", kBakedPoints" << n << "},\n";
  }
  out << "};\n\n}  // namespace\n\n"
      << "const BakedStyle* BakedStyleOf(int font, int size) {\n"
      << "  for (const BakedStyle& style : kBakedStyleTable) {\n"
      << "    if (style.font == font && style.size == size) return &style;\n"
      << "  }\n  return nullptr;\n}\n\n}  // namespace ui\n";
  std::ofstream file(argv[1], std::ios::binary);
  file << out.str();
  if (!file.flush()) {
    std::cerr << "glyph_table_gen: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
