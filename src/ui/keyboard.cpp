// Keyboard, time and the console over the backend. KeyPressed may take a key from the backend
// to answer; it keeps that key here until ReadKey asks for it, so nothing is lost.
#include "ui/keyboard.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "ui/graphics.h"

namespace ui {
namespace {

static_assert(kScanCtrlShiftZ == platform::kScanCtrlShiftZ);

std::optional<int> g_lookahead;

}  // namespace

bool KeyPressed() {
  if (g_lookahead) return true;
  if (!platform::Installed()) return false;
  int code = 0;
  if (!platform::Current().PollKey(code, true)) return false;
  g_lookahead = code;
  return true;
}

bool KeyPressedWithin(uint32_t passes, uint32_t& made) {
  made = 0;
  if (passes == 0) return false;
  made = 1;
  if (g_lookahead) return true;
  if (!platform::Installed()) {
    made = passes;
    return false;
  }
  int code = 0;
  if (!platform::Current().PollKeyRepeatedly(passes, made, code)) return false;
  g_lookahead = code;
  return true;
}

int ReadKey() {
  if (g_lookahead) {
    const int code = *g_lookahead;
    g_lookahead.reset();
    return code;
  }
  platform::Backend& backend = platform::Current();
  int code = 0;
  while (!backend.PollKey(code, false)) backend.WaitForKey();
  return code;
}

void FlushKeys() {
  g_lookahead.reset();
  if (!platform::Installed()) return;
  int code = 0;
  while (platform::Current().PollKey(code, false)) {
  }
}

void Delay(uint32_t delay_ms) {
  if (platform::Installed()) {
    platform::Current().Delay(delay_ms);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
  }
}

void TextMode(int /*mode: every text mode is the console*/) { CloseGraph(); }

void ConsoleLine(const std::string& text) { std::cout << text << '\n' << std::flush; }

void ReadConsoleLine() {
  if (platform::Installed()) {
    platform::Current().ReadConsoleLine();
    return;
  }
  std::string line;
  std::getline(std::cin, line);
}

}  // namespace ui
