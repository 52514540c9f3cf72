// What the desktop adds to the window's input: the mouse wheel and files dropped on the window.
#include <climits>
#include <cstddef>
#include <string>
#include <utility>

#include "platform/sdl/internal.h"

namespace platform {

void SdlBackend::HandleWheel(const SDL_MouseWheelEvent& event) {
  if (event.y == 0) return;  // a sideways scroll
  const int notches = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
  // Nobody reads the wheel while the main screen waits; the sum must not run over meanwhile.
  if ((notches > 0 && wheel_notches_ > INT_MAX - notches) ||
      (notches < 0 && wheel_notches_ < INT_MIN - notches)) {
    return;
  }
  wheel_notches_ += notches;
  ++input_events_;
}

// A drop of many files keeps the first few; the editor opens them one by one.
constexpr std::size_t kDropQueueLimit = 16;

void SdlBackend::HandleDrop(const SDL_DropEvent& event) {
  if (event.file == nullptr) return;
  if (event.type == SDL_DROPFILE && drops_.size() < kDropQueueLimit)
    drops_.emplace_back(event.file);
  SDL_free(event.file);  // SDL hands the text over to us, dropped text included
  ++input_events_;
}

bool SdlBackend::DropWaiting() {
  if (NowMs() != last_pump_ms_) Pump();
  return !drops_.empty();
}

bool SdlBackend::TakeDroppedFile(std::string& path) {
  if (drops_.empty()) return false;
  path = std::move(drops_.front());
  drops_.pop_front();
  return true;
}

int SdlBackend::TakeWheelNotches() {
  if (NowMs() != last_pump_ms_) Pump();
  const int notches = wheel_notches_;
  wheel_notches_ = 0;
  return notches;
}

}  // namespace platform
