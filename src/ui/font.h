// The stroked fonts as tables of pen moves, made at build time from the Hershey glyphs by
// tools/generators/font_table_gen. Internal to ui/: the text drawing (text.cpp) is their only
// reader.
//
// Glossary
//   unit     one step of the Hershey grid; x to the right, y downwards, (0, 0) near the
//            middle of the glyph cell.
//   bearing  `left` and `right` bound the glyph's cell in the Hershey design.
//   ink      `ink_left` and `ink_right` bound the glyph's points (both 0 for a blank).
//   stroke   a run of points joined by lines; a point with pen_down false starts a new run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ui {

inline constexpr int kFirstGlyphChar = 32;
inline constexpr int kGlyphCount = 96;  // chars 32..127

struct StrokePoint {
  int8_t x = 0;
  int8_t y = 0;
  bool pen_down = false;  // false: lift the pen and start a new stroke here
};

struct StrokeGlyph {
  int8_t left = 0;
  int8_t right = 0;
  int8_t ink_left = 0;
  int8_t ink_right = 0;
  uint16_t first = 0;  // index of its first point in the font's points
  uint16_t count = 0;  // number of points
};

struct StrokeFont {
  std::array<StrokeGlyph, kGlyphCount> glyphs{};
  const StrokePoint* points = nullptr;
  std::size_t point_count = 0;
  int8_t cap_top = 0;   // top of the capitals ("H")
  int8_t baseline = 0;  // foot of the capitals
  int8_t bottom = 0;    // lowest point of any glyph (descenders)
};

// The tables. Small is the Hershey "futural", Triplex "rowmant", SansSerif "futuram",
// Gothic "gothiceng".
extern const StrokeFont kSmallStrokes;
extern const StrokeFont kTriplexStrokes;
extern const StrokeFont kSansSerifStrokes;
extern const StrokeFont kGothicStrokes;

}  // namespace ui
