// The window's button latch: a press that is released before the program looks (a touchpad
// tap, a click sent from a remote desktop) is still seen once. Pure state, no SDL.
#pragma once

namespace platform {

class ButtonLatch {
 public:
  // The window reported a press or a release of the buttons in `bits`.
  void Press(unsigned bits) {
    held_ |= bits;
    pressed_since_poll_ |= bits;
  }
  void Release(unsigned bits) { held_ &= ~bits; }
  // Every button let go at once (the window lost the focus: its releases are never reported).
  void ReleaseAll() { held_ = 0; }
  // Presses that are up again and not yet shown are dropped: what was clicked while the program
  // asked for keys answers nothing after it. A held button still reads as held.
  void ForgetPresses() {
    pressed_since_poll_ = 0;
    latched_at_poll_ = 0;
  }

  // A button poll (MouseButtons): what is held, and what was pressed since the last poll even
  // if it is up again. Later polls give the real state.
  unsigned Poll() {
    const unsigned seen = held_ | pressed_since_poll_;
    latched_at_poll_ = seen & ~held_;
    pressed_since_poll_ = 0;
    return seen;
  }
  // A read that is no poll (MouseLeftDown right after the poll): it agrees with the last poll
  // until the next one, and sees presses since.
  unsigned Peek() const { return held_ | pressed_since_poll_ | latched_at_poll_; }

 private:
  unsigned held_ = 0;                // bit 0 left, bit 1 right, bit 2 middle
  unsigned pressed_since_poll_ = 0;  // presses the program has not been shown yet
  unsigned latched_at_poll_ = 0;     // what the last poll showed only through the latch
};

}  // namespace platform
