// The title picture's scene: a star field, planets, a capital ship under attack, a large
// starfighter, the product name with its subtitle and credits, and the small craft of the fly-by.
#include "scene.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "paint.h"
#include "parts.h"
#include "ui/graphics.h"

namespace title {
namespace {

using namespace Ink;

constexpr int kLetteringCentreX = 450;

// The fly-by craft in its 30x19 block, nose along the flight path (up and to the right, one
// pixel up for two across).
void DrawFlyByCraft() {
  // Kept inside its block, on black, so that the OR put shows it as drawn.
  ui::SetFillStyle(ui::kSolidFill, kBlack);
  ui::Bar(kFlyByX1, kFlyByY1, kFlyByX2, kFlyByY2);
  DrawSmallFighter({kFlyByX1 + 15.0, kFlyByY1 + 8.5}, 26.6, 1.0);
}

// Text centred on the product name's middle.
void CentredText(int y, std::string_view text, int font, int size, uint8_t colour) {
  ui::SetTextStyle(font, ui::kHorizDir, size);
  ThickText(kLetteringCentreX - ui::TextWidth(text) / 2, y, text, font, size, colour, {{0, 0}});
}

void DrawLettering() {
  ui::SetTextStyle(ui::kTriplexFont, ui::kHorizDir, 6);
  const int x = kLetteringCentreX - ui::TextWidth("TALMERON") / 2;
  const int y = 44;
  // A dark red shadow, a yellow glint along the upper left edges, and the red letters over both.
  ThickText(x + 4, y + 4, "TALMERON", ui::kTriplexFont, 6, kDarkRed,
            {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}, {2, 2}});
  ThickText(x, y, "TALMERON", ui::kTriplexFont, 6, kYellow, {{-1, -1}, {0, -1}, {-1, 0}});
  ThickText(x, y, "TALMERON", ui::kTriplexFont, 6, kRed,
            {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}, {2, 0}, {0, 2}, {2, 2}});
  ui::SetTextStyle(ui::kTriplexFont, ui::kHorizDir, 2);
  const int sub_x = kLetteringCentreX - ui::TextWidth("PILOT FILE EDITOR") / 2;
  ThickText(sub_x, 104, "PILOT FILE EDITOR", ui::kTriplexFont, 2, kYellow, {{0, 0}, {1, 0}});
  CentredText(134, "Ranks, decorations, scores and tours", ui::kSmallFont, 4, kCyan);
  CentredText(146, "for every pilot, on the desktop", ui::kSmallFont, 4, kCyan);
  CentredText(166, "Design, code and artwork", ui::kSmallFont, 4, kGrey);
  CentredText(178, "the TALMERON team", ui::kSmallFont, 4, kWhite);
}

}  // namespace

void DrawTitleScene() {
  DrawNebula();
  DrawStars();
  DrawGiantPlanet();
  DrawRingedPlanet();
  DrawCapitalShip();
  DrawDistantFighters();
  DrawStarfighter();
  DrawLaserFire();
  DrawLettering();
  DrawFlyByCraft();
}

}  // namespace title
