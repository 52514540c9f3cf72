// The entry line's identical key polls slept through in one wait, for the backends with a
// window: a key ends the wait at once, and the milliseconds slept count as polls made.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>

namespace platform {

// Takes the first of `keys` into `code` as soon as one is queued (`made` = the polls it was
// worth, 1..polls), or false with `made` = polls once `polls` milliseconds have passed.
// `look()` handles what has come in and gives the clock; `wait(ms)` waits for events.
template <typename Look, typename Wait>
bool TakeKeyWithin(std::deque<int>& keys, uint32_t polls, uint32_t& made, int& code,
                   uint64_t start_ms, Look look, Wait wait) {
  const uint64_t end_ms = start_ms + polls;
  for (;;) {
    const uint64_t now_ms = look();
    if (!keys.empty()) {
      code = keys.front();
      keys.pop_front();
      made = static_cast<uint32_t>(std::clamp<uint64_t>(now_ms - start_ms, 1, polls));
      return true;
    }
    if (now_ms >= end_ms) {
      made = polls;
      return false;
    }
    wait(end_ms - now_ms);
  }
}

}  // namespace platform
