// What the build makes for the desktop from the program's own sources: the window icon from
// the main screen's emblem, the credits from NOTICE.
#include <gtest/gtest.h>

#include <string>

#include "app/emblem.h"
#include "app/main_screen.h"
#include "app/window_icon.h"
#include "credits/credits.h"
#include "platform/backend.h"
#include "ui/graphics.h"

namespace {

// Every icon pixel that lies wholly inside one pixel of the emblem's square has that pixel's
// colour; the grey ground around the emblem is transparent.
TEST(WindowIcon, IsTheMainScreensEmblem) {
  ui::InitOffscreen();
  app::DrawMainScreen();
  ui::PaletteType palette;
  ui::GetPalette(palette);
  constexpr int kSide = app::kEmblemSquareSidePx;
  constexpr int kSize = app::kWindowIconSizePx;
  int compared = 0;
  int opaque = 0;
  for (int oy = 0; oy < kSize; ++oy) {
    for (int ox = 0; ox < kSize; ++ox) {
      const int sx = ox * kSide / kSize;
      const int sy = oy * kSide / kSize;
      if ((ox + 1) * kSide > (sx + 1) * kSize || (oy + 1) * kSide > (sy + 1) * kSize) continue;
      const int colour = ui::GetPixel(app::kEmblemSquareLeftPx + sx, app::kEmblemSquareTopPx + sy);
      const std::size_t at = (static_cast<std::size_t>(oy) * kSize + static_cast<std::size_t>(ox)) *
                             4;
      const auto& icon = app::kWindowIconRgba;
      SCOPED_TRACE("icon pixel " + std::to_string(ox) + "," + std::to_string(oy));
      ++compared;
      if (colour == 7) {
        EXPECT_EQ(icon[at + 3], 0);
        continue;
      }
      ++opaque;
      const uint32_t rgb = platform::EgaToRgb(static_cast<uint8_t>(palette.colors[colour]));
      EXPECT_EQ(icon[at + 0], (rgb >> 16) & 0xFF);
      EXPECT_EQ(icon[at + 1], (rgb >> 8) & 0xFF);
      EXPECT_EQ(icon[at + 2], rgb & 0xFF);
      EXPECT_EQ(icon[at + 3], 255);
    }
  }
  // 43 pixels become 64: about every other row and column lies inside one pixel.
  EXPECT_GT(compared, kSize * kSize / 10);
  EXPECT_GT(opaque, compared / 4);
}

TEST(Credits, HoldTheHersheyAcknowledgementsAndNoLicenceTexts) {
  const std::string credits(credits::Text());
  for (const char* line :
       {"The Hershey Fonts were originally created by Dr. A. V. Hershey while",
        "working at the U. S. National Bureau of Standards.",
        "The format of the Font data in this distribution was originally created by", "James Hurt",
        "Cognition, Inc.", "900 Technology Park Drive", "Billerica, MA 01821",
        "(mit-eddie!ci-dandelion!hurt)", "SDL2", "libpng", "zlib", "CLI11",
        "JSON for Modern C++"}) {
    EXPECT_NE(credits.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(credits.find("== Licences"), std::string::npos);
  EXPECT_EQ(credits.find("Redistribution and use"), std::string::npos);
  ASSERT_FALSE(credits.empty());
  EXPECT_EQ(credits.back(), '\n');
  EXPECT_NE(credits.substr(credits.size() - 2), "\n\n");
}

}  // namespace
