// The title screen: the stored picture, the version written twice to thicken it, and a small
// craft cut out of the picture that flies diagonally across it.
#include "app/title_screen.h"

#include <cstddef>
#include <vector>

#include "picture/title_picture.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace app {
namespace {

constexpr const char* kVersionText = "Ver. 1.06";
constexpr uint32_t kFlightStepMs = 20;
constexpr uint32_t kStartUpPauseMs = 10000;

// The craft's block in the picture.
constexpr int kSpriteX1 = 557;
constexpr int kSpriteY1 = 299;
constexpr int kSpriteX2 = 586;
constexpr int kSpriteY2 = 317;
constexpr int kSpriteW = kSpriteX2 - kSpriteX1;  // 29: the block is 30 wide
constexpr int kSpriteH = kSpriteY2 - kSpriteY1;  // 18: and 19 high

constexpr int kFlightStartX = 5;
constexpr int kFlightStepX = 5;
constexpr int kFlightEndX = 563;  // the flight runs while x < 563

// The craft's top for a horizontal position: it climbs one pixel per two to the right.
constexpr int FlightY(int x) { return kSpriteY1 - x / 2; }

void DrawVersion() {
  ui::SetColor(1);
  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 5);
  ui::OutTextXY(495, 20, kVersionText);
  ui::OutTextXY(496, 21, kVersionText);
}

// True for the keys that press the Continue button. Every other key is read and passed by
// (an extended key with its scan code), so that none is left for the main screen.
bool ContinueKey() {
  const int code = ui::ReadKey();
  if (code == 0) ui::ReadKey();
  return code == ui::kKeyEnter || code == ui::kKeySpace;
}

// The button takes a click inside it, or Enter or Space (keys typed after the picture was
// drawn: the picture reads the ones before it for Esc).
void WaitForContinue() {
  ui::DrawButton(400, 246, 70, 20, 1);
  ui::SetColor(15);
  ui::OutTextXY(405, 248, "Continue");
  ui::MouseSetPos(420, 262);
  ui::MouseShow();
  for (;;) {
    if (ui::MouseButtons() != 0 && ui::MouseInRect(400, 246, 469, 265)) break;
    if (ui::KeyPressed() && ContinueKey()) break;
  }
  ui::MouseHide();
}

}  // namespace

void TitleFlyBy() {
  const std::size_t size = ui::ImageSize(kSpriteX1, kSpriteY1, kSpriteX2, kSpriteY2);
  std::vector<uint8_t> sprite(size);
  std::vector<uint8_t> background(size);
  ui::GetImage(kSpriteX1, kSpriteY1, kSpriteX2, kSpriteY2, sprite.data());
  ui::GetImage(0, kSpriteY1, kSpriteW, kSpriteY2, background.data());
  for (int x = kFlightStartX; x < kFlightEndX; x += kFlightStepX) {
    ui::Delay(kFlightStepMs);
    const int previous_x = x - kFlightStepX;
    ui::PutImage(previous_x, FlightY(previous_x), background.data(), ui::kCopyPut);
    ui::GetImage(x, FlightY(x), x + kSpriteW, FlightY(x) + kSpriteH, background.data());
    ui::PutImage(x, FlightY(x), sprite.data(), ui::kOrPut);
  }
  ui::PutImage(kSpriteX1, kSpriteY1, sprite.data(), ui::kCopyPut);
}

void ShowTitleScreen(TitleForm form) {
  // Only an Esc pressed while the picture is drawn ends the program, not one typed earlier
  // where nothing read it.
  ui::FlushKeys();
  if (form == TitleForm::Continue) ui::ClearViewPort();
  picture::ShowTitlePicture();
  DrawVersion();
  TitleFlyBy();
  if (form == TitleForm::StartUp) {
    ui::Delay(kStartUpPauseMs);
    ui::ClearViewPort();
    picture::RestorePalette();
    return;
  }
  WaitForContinue();
  ui::ClearViewPort();
  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 4);
  picture::RestorePalette();
}

}  // namespace app
