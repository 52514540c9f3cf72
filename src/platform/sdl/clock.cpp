// The SDL backend's clock and waits. Every wait blocks on the window's events, so the program
// answers at once and the desktop never sees a frozen window, yet no core spins.
#include <algorithm>
#include <thread>

#include "platform/key_wait.h"
#include "platform/sdl/internal.h"

namespace platform {
namespace {

// What a poll that found nothing costs: short enough that the entry line's cursor, which
// counts passes, blinks about once a second.
constexpr uint64_t kIdleWaitMs = 1;
// The longest single wait while a key is awaited; the frame is presented in between.
constexpr uint64_t kKeyWaitSliceMs = 100;

}  // namespace

uint64_t SdlBackend::NowMs() {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SdlBackend::WaitForEvents(uint64_t timeout_ms) {
  EndIfAsked();
  if (!video_ready_ || DisplayLost()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    EndIfAsked();
    return;
  }
  // A frame that waits to be shown shortens the wait.
  if (PresentPending())
    timeout_ms = std::min(timeout_ms, std::max<uint64_t>(MsUntilPresentDue(), 1));
  // Without an event the wait has pumped already; only the frame may be due.
  if (SDL_WaitEventTimeout(nullptr, static_cast<int>(timeout_ms)) == 1) {
    Pump();
  } else {
    last_pump_ms_ = NowMs();
    PresentIfDue();
  }
}

void SdlBackend::Delay(uint32_t ms) {
  polls_in_a_row_ = 0;
  const uint64_t end = NowMs() + ms;
  Pump();
  for (uint64_t now = NowMs(); now < end; now = NowMs()) WaitForEvents(end - now);
}

void SdlBackend::IdleWait() { WaitForEvents(kIdleWaitMs); }

// The polls that find nothing are worth a millisecond each, as in IdleKeyPoll, but are slept
// through in one wait that a key (or a frame to present) ends: the entry line's cursor then
// wakes the process once per blink instead of every few milliseconds.
bool SdlBackend::PollKeyRepeatedly(uint32_t polls, uint32_t& made, int& code) {
  return TakeKeyWithin(
      keys_, polls, made, code, NowMs(),
      [this] {
        if (NowMs() != last_pump_ms_) Pump();
        return NowMs();
      },
      [this](uint64_t ms) { WaitForEvents(ms); });
}

void SdlBackend::WaitForKey() {
  Pump();
  while (keys_.empty()) WaitForEvents(kKeyWaitSliceMs);
}

}  // namespace platform
