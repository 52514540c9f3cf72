// Drawing the stroked text: each glyph's strokes as 1-pixel lines, fitted to small sizes.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "ui/baked_glyphs.h"
#include "ui/glyph_shapes.h"
#include "ui/text.h"
#include "ui/text_glyphs.h"

namespace ui {

namespace {

// Box coordinates to the screen for the style's direction.
struct Placement {
  int x = 0;
  int y = 0;
  bool vertical = false;
  int width_px = 0;

  PixelPoint ToScreen(const BoxPoint& b) const {
    if (vertical) return PixelPoint{x + b.v, y + width_px - 1 - b.u};
    return PixelPoint{x + b.u, y + b.v};
  }
};

// Every redraw writes the same few hundred texts: each font and size's scale and advances are
// worked out once, and each glyph's pixels the first time it is drawn (taken from the baked
// ones when the style has them).
struct SizedFont {
  bool ready = false;
  GlyphScale scale;
  const BakedStyle* baked = nullptr;
  std::array<int, 256> advance_px{};
  std::array<bool, 256> drawn{};
  std::array<std::vector<PixelPoint>, 256> pixels;
  std::array<std::array<int, 4>, 256> bounds{};  // the pixels' left, top, right, bottom
};

SizedFont& FontOf(const TextStyle& style) {
  constexpr std::size_t kSizes = 10;
  static std::array<SizedFont, (kGothicFont + 1) * kSizes> fonts;
  SizedFont& f = fonts[static_cast<std::size_t>(style.font) * kSizes +
                       static_cast<std::size_t>(style.size - 1)];
  if (!f.ready) {
    f.scale = ScaleOf(style);
    f.baked = BakedStyleOf(style.font, style.size);
    for (std::size_t c = 0; c < f.advance_px.size(); ++c) {
      f.advance_px[c] =
          AdvancePx(f.scale, GlyphOf(*f.scale.strokes, static_cast<unsigned char>(c)));
    }
    f.ready = true;
  }
  return f;
}

const std::vector<PixelPoint>& GlyphPixelsOf(SizedFont& f, unsigned char c) {
  if (!f.drawn[c]) {
    if (f.baked != nullptr) {
      const BakedGlyph& g = f.baked->glyphs[GlyphIndex(c)];
      const int16_t* p = f.baked->points + 2 * static_cast<std::size_t>(g.first_point);
      f.pixels[c].resize(g.point_count);
      for (PixelPoint& pixel : f.pixels[c]) {
        pixel = PixelPoint{p[0], p[1]};
        p += 2;
      }
    } else {
      f.pixels[c] = GlyphPixels(f.scale, GlyphOf(*f.scale.strokes, c));
    }
    std::array<int, 4> b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const PixelPoint& p : f.pixels[c])
      b = {std::min(b[0], p.x), std::min(b[1], p.y), std::max(b[2], p.x), std::max(b[3], p.y)};
    f.bounds[c] = f.pixels[c].empty() ? std::array<int, 4>{0, 0, 0, 0} : b;
    f.drawn[c] = true;
  }
  return f.pixels[c];
}

int WidthPx(const SizedFont& f, std::string_view text) {
  int width = 0;
  for (const char c : text) width += f.advance_px[static_cast<unsigned char>(c)];
  return width;
}

}  // namespace

TextStyle NormalisedStyle(int font, int direction, int size) {
  TextStyle style;
  style.font = (font >= kDefaultFont && font <= kGothicFont) ? font : kDefaultFont;
  style.direction = direction == kVertDir ? kVertDir : kHorizDir;
  style.size = size < 1 ? 1 : (size > 10 ? 10 : size);
  return style;
}

int TextWidthPx(const TextStyle& style, std::string_view text) {
  return WidthPx(FontOf(style), text);
}

int TextHeightPx(const TextStyle& style) { return FontOf(style).scale.height_px; }

void DrawText(Canvas& canvas, const TextStyle& style, int x, int y, std::string_view text,
              uint8_t colour) {
  SizedFont& f = FontOf(style);
  const GlyphScale& s = f.scale;
  const int width_px = WidthPx(f, text);
  // Text that cannot reach the screen is not walked, which also keeps far-off places from
  // overflowing the pixel arithmetic.
  const int64_t reach = static_cast<int64_t>(width_px) + 4 * s.height_px + kScreenWidth;
  if (x < -reach || x > reach || y < -reach || y > reach) return;
  const Placement where{x, y, style.direction == kVertDir, width_px};
  const ClipRect& clip = canvas.clip;
  int pen_px = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const std::vector<PixelPoint>& pixels = GlyphPixelsOf(f, byte);
    // A level glyph that lies inside the clip needs no check a pixel.
    const std::array<int, 4>& b = f.bounds[byte];
    const int left = x + pen_px;
    if (!where.vertical && left + b[0] >= clip.x1 && left + b[2] <= clip.x2 &&
        y + b[1] >= clip.y1 && y + b[3] <= clip.y2) {
      uint8_t* origin = canvas.pixels.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidth + x +
                        pen_px;
      for (const PixelPoint& p : pixels)
        origin[static_cast<std::ptrdiff_t>(p.y) * kScreenWidth + p.x] = colour;
    } else {
      for (const PixelPoint& p : pixels) {
        const PixelPoint at = where.ToScreen(BoxPoint{p.x + pen_px, p.y});
        RasterPixel(canvas, at.x, at.y, colour);
      }
    }
    pen_px += f.advance_px[byte];
  }
}

}  // namespace ui
