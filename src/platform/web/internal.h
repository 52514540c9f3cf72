// The web backend's own declarations: the class (backend.cpp, present.cpp) and the
// page's side of it (library.js), which calls back into the functions at the end.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/button_latch.h"
#include "platform/web/input.h"

namespace platform {

class WebBackend final : public Backend {
 public:
  WebBackend();
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  bool OpenScreen(Frame* frame, std::string& error) override;
  void CloseScreen() override;
  bool ScreenOpen() const override { return open_; }
  void Pump() override;

  PointerState Pointer(bool counts_as_poll) override;
  bool PointerAvailable() const override { return true; }
  void SetPointerVisible(bool visible) override;
  void SetPointerPos(int x_px, int y_px) override;

  int TakeWheelNotches() override;
  void ForgetPresses() override { buttons_.ForgetPresses(); }

  bool PollKey(int& code, bool counts_as_poll) override;
  void WaitForKey() override;
  bool PollKeyRepeatedly(uint32_t polls, uint32_t& made, int& code) override;
  void TextDrawn(int x_px, int y_px, int colour, std::string_view text) override;

  uint64_t NowMs() override;
  void Delay(uint32_t ms) override;
  void IdleWait() override;
  // A page has no console to type into.
  void ReadConsoleLine() override {}
  // The page's title stands for the window's, and its canvas for the window: only the scale
  // mode applies (a page neither sizes the browser's window nor leaves it full screen unasked).
  void SetTitle(const std::string& title) override;
  void SetScreenSettings(const ScreenSettings& settings) override;

  // From the page's events.
  void OnPointerMove(int x_px, int y_px);
  void OnButton(int x_px, int y_px, unsigned bit, bool down);
  void OnFocusLost();
  void OnWheel(double delta_y, int delta_mode);
  bool OnKey(const std::string& key_name, const KeyModifiers& modifiers);

 private:
  // Waits up to `timeout_ms`, less when an event comes; the browser runs meanwhile.
  void WaitForEvents(uint64_t timeout_ms);
  void IdleKeyPoll();
  void PresentIfDue();
  void Present();
  void QueueCodes(const std::vector<int>& codes);
  // Before a wait for input: what the message panel came to say goes to the page's screen
  // reader, and the page learns whether keys are awaited (its device keyboard).
  void BeforeInputWait(bool keys_wanted);

  Frame* frame_ = nullptr;
  bool open_ = false;
  Frame shown_;  // what the canvas shows now
  bool shown_valid_ = false;
  std::vector<uint8_t> rgba_;  // the canvas's pixels, four bytes each
  uint64_t last_present_ms_ = 0;

  PointerState pointer_{kFrameWidth / 2, kFrameHeight / 2, 0};  // the position
  ButtonLatch buttons_;
  uint64_t input_events_ = 0;    // input events handled so far
  uint64_t polled_events_ = 0;   // input_events_ at the last button poll
  unsigned polls_in_a_row_ = 0;  // button polls since the last Delay
  std::deque<int> keys_;
  unsigned idle_key_polls_ = 0;
  int wheel_notches_ = 0;     // positive away from the user
  double wheel_carry_ = 0.0;  // a touchpad's steps short of a notch

  double start_ms_ = 0.0;
  std::string panel_said_;  // the message panel's texts since the last wait for input
  bool keys_wanted_ = false;
};

}  // namespace platform
