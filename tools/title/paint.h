// Painting helpers for the title picture generator, over the program's graphics layer:
// filled and shaded polygons and ellipses, ordered dithering between the picture's colours, and
// thickened stroked text.
//
// Glossary
//   colour   an index of the picture's colour table (Ink below names them by how they show on
//            the EGA screen; 7 and 15 both show white, and there is no dark grey).
//   shader   gives the colour of one pixel, or kNoInk to leave it as it is.
//   ramp     colours from dark to light; a level 0..1 picks between neighbours by dithering.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace title {

namespace Ink {
inline constexpr uint8_t kBlack = 0;
inline constexpr uint8_t kDarkRed = 1;
inline constexpr uint8_t kGreen = 2;
inline constexpr uint8_t kOlive = 3;
inline constexpr uint8_t kNavy = 4;
inline constexpr uint8_t kPurple = 5;
inline constexpr uint8_t kTeal = 6;
inline constexpr uint8_t kWhite7 = 7;
inline constexpr uint8_t kGrey = 8;
inline constexpr uint8_t kRed = 9;
inline constexpr uint8_t kLime = 10;
inline constexpr uint8_t kYellow = 11;
inline constexpr uint8_t kBlue = 12;
inline constexpr uint8_t kMagenta = 13;
inline constexpr uint8_t kCyan = 14;
inline constexpr uint8_t kWhite = 15;
}  // namespace Ink

inline constexpr int kNoInk = -1;

struct Pt {
  double x = 0;
  double y = 0;
};

using Shader = std::function<int(int x, int y)>;

// The 4x4 ordered-dither threshold at (x, y), in 0..1.
double DitherThreshold(int x, int y);
// The colour of `ramp` at `level` (0..1, held there) for the pixel (x, y).
uint8_t RampColour(const std::vector<uint8_t>& ramp, double level, int x, int y);
// A shader of one colour.
Shader Solid(uint8_t colour);

// Fills the polygon (even-odd rule, pixel centres) with `shader`, clipped to the picture.
void FillPolygon(const std::vector<Pt>& points, const Shader& shader);
// Fills the ellipse around (cx, cy) with radii rx, ry.
void FillEllipse(double cx, double cy, double rx, double ry, const Shader& shader);
// A line from a to b in `colour` (the graphics layer's Line, rounded end points).
void DrawLine(Pt a, Pt b, uint8_t colour);

// A frame that places shapes drawn in their own units: turned by `angle_deg` (counter-clockwise
// on screen), scaled, then moved to `origin`.
struct Placement {
  Pt origin;
  double angle_deg = 0;
  double scale = 1;
  Pt Apply(Pt local) const;
  std::vector<Pt> Apply(std::initializer_list<Pt> local) const;
  std::vector<Pt> Apply(const std::vector<Pt>& local) const;
};

// Text in `font` and `size`, drawn once for each offset so the strokes come out thicker.
void ThickText(int x, int y, std::string_view text, int font, int size, uint8_t colour,
               std::initializer_list<Pt> offsets);

// A small pseudo-random sequence, the same for the same seed.
class Dice {
 public:
  explicit Dice(uint32_t seed) : state_(seed) {}
  uint32_t Next();
  // In [0, 1).
  double Unit();
  // In [low, high].
  int Between(int low, int high);

 private:
  uint32_t state_;
};

}  // namespace title
