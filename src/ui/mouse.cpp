// The mouse over the backend's pointer, the click regions and the bevelled buttons. Every
// query reads the pointer afresh, as the DOS driver's state changes by itself between calls.
#include "ui/mouse.h"

#include <limits>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "ui/exit_chain.h"
#include "ui/graphics.h"

namespace ui {
namespace {

constexpr int kButtonCount = 3;

struct ClickRegion {
  uint16_t id = 0;
  uint16_t x1 = 0;
  uint16_t y1 = 0;
  uint16_t x2 = 0;
  uint16_t y2 = 0;
};

// Oldest first; the hit test walks it from the newest. A region that cannot be had ends the
// program through the new handler, as any allocation does.
std::vector<ClickRegion> g_regions;
int g_pointer_counter = -1;  // hidden, as after a reset
ExitHandler g_saved_exit_handler = nullptr;

platform::PointerState ReadPointer(bool counts_as_poll) {
  if (!platform::Installed()) return platform::PointerState{};
  return platform::Current().Pointer(counts_as_poll);
}

void ApplyPointerCounter() {
  if (platform::Installed()) platform::Current().SetPointerVisible(g_pointer_counter == 0);
}

uint16_t X16() { return static_cast<uint16_t>(MouseX()); }
uint16_t Y16() { return static_cast<uint16_t>(MouseY()); }

void IdleWait() {
  if (platform::Installed()) platform::Current().IdleWait();
}

}  // namespace

bool MousePresent() { return platform::Installed() && platform::Current().PointerAvailable(); }

int MouseReset() {
  g_pointer_counter = -1;
  if (!MousePresent()) return 0;
  // The pointer stays where it is: on a desktop it is the user's, and the reset also runs
  // when the program ends.
  ApplyPointerCounter();
  return kButtonCount;
}

void MouseShow() {
  if (g_pointer_counter < 0) ++g_pointer_counter;
  ApplyPointerCounter();
}

void MouseHide() {
  if (g_pointer_counter > std::numeric_limits<int>::min()) --g_pointer_counter;
  ApplyPointerCounter();
}

int MouseX() { return ReadPointer(false).x_px; }
int MouseY() { return ReadPointer(false).y_px; }
bool MouseLeftDown() { return (ReadPointer(false).buttons & 1u) != 0; }
unsigned MouseButtons() { return ReadPointer(true).buttons; }
int MouseWheel() { return platform::Installed() ? platform::Current().TakeWheelNotches() : 0; }

void MouseForgetClicks() {
  if (platform::Installed()) platform::Current().ForgetPresses();
}

void MouseNewScreen() {
  if (platform::Installed()) platform::Current().NewScreen();
}

void MouseSetPos(int x, int y) {
  if (platform::Installed()) platform::Current().SetPointerPos(x, y);
}

int MousePointerCounter() { return g_pointer_counter; }

void AddClickRegion(uint16_t id, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  g_regions.push_back({id, x1, y1, x2, y2});
}

// Gives the regions' memory back too.
void ClearClickRegions() { std::vector<ClickRegion>().swap(g_regions); }

uint16_t HitTestRegions() {
  for (auto r = g_regions.rbegin(); r != g_regions.rend(); ++r) {
    // The pointer is read afresh for every comparison, as the driver's state was.
    if (r->x1 <= X16() && X16() <= r->x2 && r->y1 <= Y16() && Y16() <= r->y2 && r->id != 0) {
      return r->id;
    }
  }
  return 0;
}

bool MouseInRect(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  return x1 <= X16() && X16() <= x2 && y1 <= Y16() && Y16() <= y2;
}

std::size_t ClickRegionCount() { return g_regions.size(); }

void WaitClick() {
  if (!platform::Installed()) return;
  while (MouseButtons() == 0) IdleWait();
  while (MouseButtons() != 0) IdleWait();
}

void DrawButton(int x, int y, int width, int height, int face) {
  const int x2 = x + width - 1;
  const int y2 = y + height - 1;
  const int highlight = face == 15 ? 7 : 15;
  const int shadow = face == 0 ? 7 : 0;
  const int colour = GetColor();
  MouseHide();
  SetColor(0);
  Rectangle(x, y, x2, y2);
  SetColor(highlight);
  Line(x + 1, y + 1, x2 - 1, y + 1);
  Line(x + 1, y + 2, x2 - 2, y + 2);
  Line(x + 1, y + 3, x + 1, y2 - 1);
  Line(x + 2, y + 3, x + 2, y2 - 2);
  SetColor(shadow);
  Line(x2 - 1, y + 2, x2 - 1, y2 - 1);
  Line(x2 - 2, y + 3, x2 - 2, y2 - 1);
  Line(x + 2, y2 - 1, x2 - 3, y2 - 1);
  Line(x + 3, y2 - 2, x2 - 3, y2 - 2);
  SetColor(face);
  for (int row = y + 3; row <= y2 - 3; ++row) Line(x + 3, row, x2 - 3, row);
  MouseShow();
  SetColor(colour);
}

void MouseStartup() {
  ClearClickRegions();
  g_saved_exit_handler = CurrentExitHandler();
  SetExitHandler(MouseShutdown);
}

void MouseShutdown() {
  SetExitHandler(g_saved_exit_handler);
  ClearClickRegions();
  if (MousePresent()) MouseReset();
}

}  // namespace ui
