// The web backend's input, clock and waits. The page's event handlers call the functions at the
// end of this file; every wait of the program hands the browser its turn until an event or the
// time is up, so the page stays live and an idle program costs nothing.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/key_wait.h"
#include "platform/web/backend.h"
#include "platform/web/input.h"
#include "platform/web/internal.h"

extern "C" {
// library.js
void talmo_web_wait(int timeout_ms);
int talmo_web_open_folder(const char* path);
void talmo_web_announce(const char* text);
void talmo_web_want_keys(int wanted);
}

namespace platform {
namespace {

// How long a button poll that finds nothing new waits for an event.
constexpr uint32_t kButtonPollWaitMs = 50;
// Key polls that find nothing are waited for in batches of this many milliseconds.
constexpr unsigned kIdleKeyPollBatch = 10;
// As in the BIOS buffer, keys beyond this many codes are dropped.
constexpr std::size_t kKeyQueueLimit = 64;
// The longest single wait while a key is awaited.
constexpr uint64_t kKeyWaitSliceMs = 100;
constexpr uint64_t kIdleWaitMs = 1;
constexpr int kMaxWheelNotches = 1 << 20;

constexpr const char* kPilotFolder = "/pilots";

// The main screen's message panel, inside its green border: the texts drawn there are what the
// program says to the user (the questions, "Pilot SMITH Saved.").
constexpr int kPanelLeft = 373;
constexpr int kPanelTop = 375;
constexpr int kPanelRight = 633;
constexpr int kPanelBottom = 440;
constexpr std::size_t kPanelSaidLimit = 1024;

WebBackend* g_web = nullptr;

}  // namespace

std::unique_ptr<Backend> MakeWebBackend() { return std::make_unique<WebBackend>(); }

PilotFolder OpenPilotFolder() {
  switch (talmo_web_open_folder(kPilotFolder)) {
    case 2:
      return PilotFolder::GameFolder;
    case 1:
      return PilotFolder::InBrowser;
    default:
      return PilotFolder::InMemory;
  }
}

WebBackend::WebBackend() : start_ms_(emscripten_get_now()) { g_web = this; }

WebBackend::~WebBackend() {
  CloseScreen();
  if (g_web == this) g_web = nullptr;
}

uint64_t WebBackend::NowMs() {
  return static_cast<uint64_t>(std::max(0.0, emscripten_get_now() - start_ms_));
}

void WebBackend::Pump() { PresentIfDue(); }

void WebBackend::WaitForEvents(uint64_t timeout_ms) {
  // The browser shows the canvas only while the program waits: what was drawn goes out first.
  if (open_ && frame_ != nullptr && frame_->dirty) Present();
  talmo_web_wait(static_cast<int>(std::min<uint64_t>(timeout_ms, 1000)));
}

void WebBackend::Delay(uint32_t ms) {
  polls_in_a_row_ = 0;
  const uint64_t end = NowMs() + ms;
  Pump();
  for (uint64_t now = NowMs(); now < end; now = NowMs()) WaitForEvents(end - now);
}

void WebBackend::IdleWait() { WaitForEvents(kIdleWaitMs); }

void WebBackend::TextDrawn(int x_px, int y_px, int colour, std::string_view text) {
  // Colour 0 is the panel's black: an erasure.
  const bool in_panel = x_px >= kPanelLeft && x_px <= kPanelRight && y_px >= kPanelTop &&
                        y_px <= kPanelBottom;
  if (colour == 0 || !in_panel) return;
  if (panel_said_.size() + text.size() >= kPanelSaidLimit) return;
  if (!panel_said_.empty()) panel_said_ += ' ';
  panel_said_.append(text);
}

void WebBackend::BeforeInputWait(bool keys_wanted) {
  if (!panel_said_.empty()) {
    talmo_web_announce(panel_said_.c_str());
    panel_said_.clear();
  }
  if (keys_wanted != keys_wanted_) {
    keys_wanted_ = keys_wanted;
    talmo_web_want_keys(keys_wanted ? 1 : 0);
  }
}

void WebBackend::WaitForKey() {
  Pump();
  BeforeInputWait(true);
  while (keys_.empty()) WaitForEvents(kKeyWaitSliceMs);
}

PointerState WebBackend::Pointer(bool counts_as_poll) {
  PointerState state = pointer_;
  if (!counts_as_poll) {
    // MouseLeftDown right after a poll agrees with that poll, even for a tap already up.
    state.buttons = buttons_.Peek();
    return state;
  }
  Pump();
  BeforeInputWait(false);
  // A caller that polls the buttons in a loop waits here; any event ends the wait at once.
  // The first poll after a pause answers at once while a button is held: the loops take a
  // held button again at their own pace.
  const bool held = buttons_.Peek() != 0;
  if (input_events_ == polled_events_ && (!held || polls_in_a_row_ > 0)) {
    WaitForEvents(kButtonPollWaitMs);
  }
  ++polls_in_a_row_;
  polled_events_ = input_events_;
  // A press is seen by one poll at least, even when its release came before that poll.
  state = pointer_;
  state.buttons = buttons_.Poll();
  return state;
}

void WebBackend::SetPointerPos(int x_px, int y_px) {
  // A page cannot move the user's pointer; the program sees the position until it moves.
  pointer_.x_px = std::clamp(x_px, 0, kFrameWidth - 1);
  pointer_.y_px = std::clamp(y_px, 0, kFrameHeight - 1);
}

// A key poll that finds nothing costs about a millisecond, as the entry line's blink expects;
// the waits are gathered into one every kIdleKeyPollBatch polls.
void WebBackend::IdleKeyPoll() {
  if (++idle_key_polls_ < kIdleKeyPollBatch) return;
  idle_key_polls_ = 0;
  WaitForEvents(kIdleKeyPollBatch);
}

bool WebBackend::PollKey(int& code, bool counts_as_poll) {
  Pump();
  if (keys_.empty() && counts_as_poll) IdleKeyPoll();
  if (keys_.empty()) return false;
  code = keys_.front();
  keys_.pop_front();
  return true;
}

// The polls that find nothing are slept through in one wait, until a key comes or their
// milliseconds have passed (the entry line's cursor blinks by them).
bool WebBackend::PollKeyRepeatedly(uint32_t polls, uint32_t& made, int& code) {
  const uint64_t start_ms = NowMs();
  Pump();
  BeforeInputWait(true);
  return TakeKeyWithin(
      keys_, polls, made, code, start_ms, [this] { return NowMs(); },
      [this](uint64_t ms) { WaitForEvents(ms); });
}

void WebBackend::OnPointerMove(int x_px, int y_px) {
  pointer_.x_px = x_px;
  pointer_.y_px = y_px;
  ++input_events_;
}

void WebBackend::OnButton(int x_px, int y_px, unsigned bit, bool down) {
  if (down) {
    buttons_.Press(bit);
  } else {
    buttons_.Release(bit);
  }
  OnPointerMove(x_px, y_px);
}

void WebBackend::OnFocusLost() {
  // A release outside the page is never reported; no button stays held by it.
  buttons_.ReleaseAll();
  ++input_events_;
}

void WebBackend::OnWheel(double delta_y, int delta_mode) {
  const int notches = WheelNotches(delta_y, delta_mode, wheel_carry_);
  if (notches == 0) return;
  // Nobody reads the wheel while the main screen waits; the sum must not run over meanwhile.
  wheel_notches_ = std::clamp(wheel_notches_ + notches, -kMaxWheelNotches, kMaxWheelNotches);
  ++input_events_;
}

int WebBackend::TakeWheelNotches() {
  const int notches = wheel_notches_;
  wheel_notches_ = 0;
  return notches;
}

bool WebBackend::OnKey(const std::string& key_name, const KeyModifiers& modifiers) {
  const std::vector<int> codes = DosCodesForKey(key_name, modifiers);
  if (codes.empty()) return false;
  QueueCodes(codes);
  return true;
}

void WebBackend::QueueCodes(const std::vector<int>& codes) {
  ++input_events_;
  if (keys_.size() + codes.size() > kKeyQueueLimit) return;
  keys_.insert(keys_.end(), codes.begin(), codes.end());
}

}  // namespace platform

// The page's event handlers call these; positions come in CSS pixels of the canvas.
namespace {

char g_key_name[32] = {};

int FrameX(double offset_x, double width) {
  return platform::FramePixel(offset_x, width, platform::kFrameWidth);
}
int FrameY(double offset_y, double height) {
  return platform::FramePixel(offset_y, height, platform::kFrameHeight);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* talmo_web_key_name() { return g_key_name; }

EMSCRIPTEN_KEEPALIVE int talmo_web_on_key(int ctrl, int alt, int meta, int shift) {
  if (platform::g_web == nullptr) return 0;
  g_key_name[sizeof g_key_name - 1] = '\0';
  const platform::KeyModifiers modifiers{ctrl != 0, alt != 0, meta != 0, shift != 0};
  return platform::g_web->OnKey(g_key_name, modifiers) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void talmo_web_on_move(double x, double y, double width, double height) {
  if (platform::g_web != nullptr)
    platform::g_web->OnPointerMove(FrameX(x, width), FrameY(y, height));
}

EMSCRIPTEN_KEEPALIVE void talmo_web_on_button(double x, double y, double width, double height,
                                              int dom_button, int down) {
  const unsigned bit = platform::ButtonBitOfDomButton(dom_button);
  if (platform::g_web == nullptr || bit == 0) return;
  platform::g_web->OnButton(FrameX(x, width), FrameY(y, height), bit, down != 0);
}

EMSCRIPTEN_KEEPALIVE void talmo_web_on_wheel(double delta_y, int delta_mode) {
  if (platform::g_web != nullptr) platform::g_web->OnWheel(delta_y, delta_mode);
}

EMSCRIPTEN_KEEPALIVE void talmo_web_on_focus_lost() {
  if (platform::g_web != nullptr) platform::g_web->OnFocusLost();
}

}  // extern "C"
