// The page's keys, positions and buttons as the program sees them: the same DOS codes as the
// SDL window, frame pixels at any canvas size.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/web/input.h"

namespace {

using platform::DosCodesForKey;
using platform::KeyModifiers;

struct KeyCase {
  std::string key;
  KeyModifiers mods;
  std::vector<int> codes;
};

TEST(WebInput, KeysGiveTheDosCodes) {
  const KeyModifiers none{};
  const KeyModifiers ctrl{true, false, false};
  const KeyModifiers alt{false, true, false};
  const KeyModifiers alt_gr{true, true, false};
  const KeyModifiers meta{false, false, true};
  const KeyModifiers ctrl_shift{true, false, false, true};
  const KeyModifiers shift{false, false, false, true};
  const KeyCase cases[] = {
      {"a", none, {97}},
      {"A", none, {65}},
      {"$", none, {36}},
      {" ", none, {32}},
      {"~", none, {126}},
      {"Enter", none, {13}},
      {"Escape", none, {27}},
      {"Backspace", none, {8}},
      {"Tab", none, {9}},
      {"Home", none, {0, 71}},
      {"ArrowUp", none, {0, 72}},
      {"PageUp", none, {0, 73}},
      {"ArrowLeft", none, {0, 75}},
      {"ArrowRight", none, {0, 77}},
      {"End", none, {0, 79}},
      {"ArrowDown", none, {0, 80}},
      {"PageDown", none, {0, 81}},
      {"Insert", none, {0, 82}},
      {"Delete", none, {0, 83}},
      {"F1", none, {0, 59}},
      {"F10", none, {0, 68}},
      // Ctrl+A..Z in either case; Ctrl with anything else is the browser's.
      {"a", ctrl, {1}},
      {"Y", ctrl, {25}},
      {"z", ctrl, {26}},
      {"1", ctrl, {}},
      // Shift tells Ctrl+Shift+Z from Ctrl+Z (Caps Lock alone gives "Z" and stays Ctrl+Z); it
      // makes no other Ctrl key a key of its own.
      {"Z", ctrl_shift, {0, 44}},
      {"z", ctrl_shift, {0, 44}},
      {"Z", ctrl, {26}},
      {"Y", ctrl_shift, {25}},
      {"Z", shift, {90}},
      // AltGr makes characters on many layouts; Alt and the system key alone make none.
      {"@", alt_gr, {64}},
      {"x", alt, {}},
      {"Enter", alt, {}},
      {"a", meta, {}},
      // Keys without a code stay the page's.
      {"F11", none, {}},
      {"F12", none, {}},
      {"Shift", none, {}},
      {"Dead", none, {}},
      {"é", none, {}},
      {"", none, {}},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(DosCodesForKey(c.key, c.mods), c.codes) << "key \"" << c.key << "\"";
  }
}

TEST(WebInput, PositionsMapToFramePixelsAtAnyScale) {
  // Twice the size: every frame pixel is two CSS pixels wide.
  EXPECT_EQ(platform::FramePixel(0.0, 1280.0, 640), 0);
  EXPECT_EQ(platform::FramePixel(1.9, 1280.0, 640), 0);
  EXPECT_EQ(platform::FramePixel(2.0, 1280.0, 640), 1);
  EXPECT_EQ(platform::FramePixel(1279.5, 1280.0, 640), 639);
  // Smaller than the frame (a narrow window).
  EXPECT_EQ(platform::FramePixel(160.0, 320.0, 640), 320);
  // Outside the canvas (a held button dragged off it) clamps to the edge.
  EXPECT_EQ(platform::FramePixel(-5.0, 960.0, 480), 0);
  EXPECT_EQ(platform::FramePixel(2000.0, 960.0, 480), 479);
  // A canvas with no size yet gives the corner, not a division by zero.
  EXPECT_EQ(platform::FramePixel(10.0, 0.0, 640), 0);
}

TEST(WebInput, DomButtonsBecomeTheSeamsBits) {
  EXPECT_EQ(platform::ButtonBitOfDomButton(0), 1u);  // left
  EXPECT_EQ(platform::ButtonBitOfDomButton(2), 2u);  // right
  EXPECT_EQ(platform::ButtonBitOfDomButton(1), 4u);  // middle
  EXPECT_EQ(platform::ButtonBitOfDomButton(3), 0u);  // back
  EXPECT_EQ(platform::ButtonBitOfDomButton(-1), 0u);
}

TEST(WebInput, WheelClicksAreNotchesInEveryBrowsersUnits) {
  struct WheelCase {
    const char* what;
    std::vector<std::pair<double, int>> events;  // deltaY, deltaMode
    int notches;                                 // positive away from the user
  };
  const WheelCase cases[] = {
      {"a click towards the user in pixels", {{100.0, 0}}, -1},
      {"a click away in pixels", {{-100.0, 0}}, 1},
      {"a small click in pixels is still one", {{53.0, 0}}, -1},
      {"a fast turn in pixels", {{300.0, 0}}, -3},
      {"a click in lines", {{3.0, 1}}, -1},
      {"a click of one line", {{-1.0, 1}}, 1},
      {"a page", {{1.0, 2}}, -1},
      {"a touchpad's small steps gather",
       {{20.0, 0}, {20.0, 0}, {20.0, 0}, {20.0, 0}, {20.0, 0}},
       -1},
      {"steps back and forth cancel", {{30.0, 0}, {-30.0, 0}, {30.0, 0}}, 0},
      {"nothing", {{0.0, 0}}, 0},
  };
  for (const WheelCase& c : cases) {
    double carry = 0.0;
    int notches = 0;
    for (const auto& [delta, mode] : c.events)
      notches += platform::WheelNotches(delta, mode, carry);
    EXPECT_EQ(notches, c.notches) << c.what;
  }
}

}  // namespace
