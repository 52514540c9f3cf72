// The mouse over the backend's pointer, the click regions and the bevelled buttons. Every
// query reads the pointer afresh, as the DOS driver's state changes by itself between calls.
#include "ui/mouse.h"

#include <limits>
#include <memory>
#include <utility>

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
  std::unique_ptr<ClickRegion> next;  // the next older region
};

// Newest first. Released one record at a time: a long list must not unwind recursively.
struct ClickRegionList {
  std::unique_ptr<ClickRegion> head;
  std::size_t count = 0;

  void Clear() {
    std::unique_ptr<ClickRegion> rest = std::move(head);
    while (rest) rest = std::move(rest->next);
    count = 0;
  }
  ~ClickRegionList() { Clear(); }
};

ClickRegionList g_regions;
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
  auto region = std::make_unique<ClickRegion>();
  region->id = id;
  region->x1 = x1;
  region->y1 = y1;
  region->x2 = x2;
  region->y2 = y2;
  region->next = std::move(g_regions.head);
  g_regions.head = std::move(region);
  ++g_regions.count;
}

void ClearClickRegions() { g_regions.Clear(); }

uint16_t HitTestRegions() {
  uint16_t result = 0;
  for (const ClickRegion* r = g_regions.head.get(); r != nullptr && result == 0;
       r = r->next.get()) {
    if (r->x1 <= X16() && X16() <= r->x2 && r->y1 <= Y16() && Y16() <= r->y2) result = r->id;
  }
  return result;
}

bool MouseInRect(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  return x1 <= X16() && X16() <= x2 && y1 <= Y16() && Y16() <= y2;
}

std::size_t ClickRegionCount() { return g_regions.count; }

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
