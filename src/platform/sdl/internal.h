// The SDL2 backend's own declarations, shared by its files: the window and its presentation
// (window.cpp, present.cpp), input (input.cpp), what the desktop adds to input (desktop.cpp:
// the wheel, dropped files), and the clock with its waits (clock.cpp).
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/button_latch.h"
#include "platform/frame_scaler.h"
#include "platform/scaling.h"

namespace platform {

// The ends of the session (session.cpp). InstallSessionEnds hooks the end signals and the
// display's loss, once, before SDL starts. DisplayLost: the display went away and the program
// is ending; no SDL call may follow. EndIfAsked ends the program when an end signal came.
void InstallSessionEnds();
bool DisplayLost();
void EndIfAsked();

// How long a button poll that finds nothing new waits for an event. Any event (and a frame that
// falls due) ends the wait at once, so its length costs no answer; it only bounds how late an
// end signal is seen.
inline constexpr uint64_t kButtonPollWaitMs = 250;
// Key polls that find nothing are waited for in batches of this many milliseconds.
inline constexpr unsigned kIdleKeyPollBatch = 10;

struct SdlDestroyer {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

class SdlBackend final : public Backend {
 public:
  SdlBackend() = default;
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool OpenScreen(Frame* frame, std::string& error) override;
  void CloseScreen() override;
  bool ScreenOpen() const override { return window_ != nullptr; }
  void Pump() override;
  void SetScreenSettings(const ScreenSettings& settings) override;
  void SetTitle(const std::string& title) override;
  std::string TakeScreenNote() override;

  PointerState Pointer(bool counts_as_poll) override;
  bool PointerAvailable() const override { return true; }
  void SetPointerVisible(bool visible) override;
  void SetPointerPos(int x_px, int y_px) override;

  int TakeWheelNotches() override;
  void ForgetPresses() override { buttons_.ForgetPresses(); }
  bool DropWaiting() override;
  bool TakeDroppedFile(std::string& path) override;

  bool PollKey(int& code, bool counts_as_poll) override;
  void WaitForKey() override;
  bool PollKeyRepeatedly(uint32_t polls, uint32_t& made, int& code) override;

  uint64_t NowMs() override;
  void Delay(uint32_t ms) override;
  void IdleWait() override;
  void IdleKeyPoll();

 private:
  // Window (window.cpp).
  bool MakeWindow(std::string& error);
  void SetIcon();
  void KeepMinimumSize(int width_px, int height_px);
  void FitWindowFrame(WindowSize first);
  void ToggleFullscreen();
  void ApplyPointerVisibility();
  void WindowToFrame(int window_x, int window_y, int& frame_x, int& frame_y) const;
  void FrameToWindow(int frame_x, int frame_y, int& window_x, int& window_y) const;

  // Presentation and scaling (present.cpp).
  void PresentIfDue();
  // Shows `changed` (frame pixels) anew: through the renderer when there is one, else on the
  // window's surface.
  void Present(const ScreenRect& changed = ScreenRect{0, 0, kFrameWidth, kFrameHeight});
  bool PresentWithRenderer(const ScreenRect& changed);
  bool PresentOnSurface(const ScreenRect& changed);
  bool PresentPending() const;
  uint64_t MsUntilPresentDue();
  void UploadFrame(const ScreenRect& area);
  SDL_Texture* Prescaled(int wanted);
  void OutputSize(int& width_px, int& height_px) const;
  ScaleMode ScaleModeInForce() const;
  ScreenRect CurrentFrameRect() const;
  void SwitchScaleMode();

  // Input.
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleKey(const SDL_KeyboardEvent& event);
  void PointerFromEvent(int x, int y);
  void QueueKey(int code);
  void QueueExtended(int scan);
  void HandleWheel(const SDL_MouseWheelEvent& event);
  void HandleDrop(const SDL_DropEvent& event);

  // Waits up to `timeout_ms` for an event (or for nothing, without a window), then pumps.
  void WaitForEvents(uint64_t timeout_ms);

  std::unique_ptr<SDL_Window, SdlDestroyer> window_;
  std::unique_ptr<SDL_Renderer, SdlDestroyer> renderer_;
  std::unique_ptr<SDL_Texture, SdlDestroyer> texture_;
  std::unique_ptr<SDL_Texture, SdlDestroyer> prescaled_;  // "fit"'s whole-number prescale
  int prescale_factor_ = 0;
  // Without a renderer: the window's surface, drawn by our own scaler (through `shadow_` when
  // its pixels are not 8 bits a channel).
  FrameScaler scaler_;
  std::unique_ptr<SDL_Surface, SdlDestroyer> shadow_;
  int surface_w_ = 0;
  int surface_h_ = 0;
  ScreenSettings settings_;
  std::string screen_note_;                    // what the window could not do as the settings asked
  ScaleMode scale_mode_ = ScaleMode::Default;  // F10 makes it a choice
  std::string title_ = "TALMERON";
  Frame* frame_ = nullptr;
  bool video_ready_ = false;  // SDL's video subsystem is initialised
  bool fullscreen_ = false;
  bool redraw_ = false;  // the window needs the frame again though nothing was drawn
  uint64_t last_present_ms_ = 0;
  Frame shown_;  // what the window shows now
  uint64_t last_pump_ms_ = 0;

  PointerState pointer_{kFrameWidth / 2, kFrameHeight / 2, 0};  // buttons: see buttons_
  ButtonLatch buttons_;
  bool pointer_visible_ = false;
  uint64_t input_events_ = 0;    // input events handled so far
  uint64_t polled_events_ = 0;   // input_events_ at the last button poll
  unsigned polls_in_a_row_ = 0;  // button polls since the last Delay
  std::deque<int> keys_;
  unsigned idle_key_polls_ = 0;    // key polls that found nothing since the last wait
  int wheel_notches_ = 0;          // positive away from the user
  std::deque<std::string> drops_;  // dropped files, oldest first

  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace platform
