// What the desktop adds to the window's input: the mouse wheel and files dropped on the window.
#include <climits>

#include "platform/sdl_internal.h"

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

int SdlBackend::TakeWheelNotches() {
  if (NowMs() != last_pump_ms_) Pump();
  const int notches = wheel_notches_;
  wheel_notches_ = 0;
  return notches;
}

}  // namespace platform
