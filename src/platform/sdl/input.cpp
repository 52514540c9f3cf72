// Input from the SDL window: the pointer in frame pixels, and keys as DOS codes. Printable
// keys come from text input, the others from key events.
#include <algorithm>
#include <array>

#include "platform/sdl/internal.h"

namespace platform {
namespace {

// As in the BIOS buffer, keys beyond this many codes are dropped.
constexpr std::size_t kKeyQueueLimit = 64;
struct ExtendedKey {
  SDL_Keycode sym;
  int scan;
};

constexpr std::array<ExtendedKey, 20> kExtendedKeys = {{
    {SDLK_HOME, 71}, {SDLK_UP, 72},   {SDLK_PAGEUP, 73},   {SDLK_LEFT, 75},   {SDLK_RIGHT, 77},
    {SDLK_END, 79},  {SDLK_DOWN, 80}, {SDLK_PAGEDOWN, 81}, {SDLK_INSERT, 82}, {SDLK_DELETE, 83},
    {SDLK_F1, 59},   {SDLK_F2, 60},   {SDLK_F3, 61},       {SDLK_F4, 62},     {SDLK_F5, 63},
    {SDLK_F6, 64},   {SDLK_F7, 65},   {SDLK_F8, 66},       {SDLK_F9, 67},     {SDLK_F10, 68},
}};

// The keypad's second meanings, while Num Lock is off.
constexpr std::array<ExtendedKey, 10> kKeypadKeys = {{
    {SDLK_KP_7, 71},
    {SDLK_KP_8, 72},
    {SDLK_KP_9, 73},
    {SDLK_KP_4, 75},
    {SDLK_KP_6, 77},
    {SDLK_KP_1, 79},
    {SDLK_KP_2, 80},
    {SDLK_KP_3, 81},
    {SDLK_KP_0, 82},
    {SDLK_KP_PERIOD, 83},
}};

int ScanOf(const std::array<ExtendedKey, 20>& keys, SDL_Keycode sym) {
  for (const ExtendedKey& k : keys) {
    if (k.sym == sym) return k.scan;
  }
  return 0;
}

int KeypadScanOf(SDL_Keycode sym) {
  for (const ExtendedKey& k : kKeypadKeys) {
    if (k.sym == sym) return k.scan;
  }
  return 0;
}

// The single-code keys that text input does not give.
int PlainCodeOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    default:
      return 0;
  }
}

unsigned ButtonBit(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 1u;
    case SDL_BUTTON_RIGHT:
      return 2u;
    case SDL_BUTTON_MIDDLE:
      return 4u;
    default:
      return 0u;
  }
}

}  // namespace

void SdlBackend::Pump() {
  EndIfAsked();
  if (!video_ready_ || DisplayLost()) return;
  last_pump_ms_ = NowMs();
  SDL_Event event{};
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
  PresentIfDue();
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      EndProgramWindowClosed();
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_MOUSEMOTION:
      PointerFromEvent(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const unsigned bit = ButtonBit(event.button.button);
      if (event.type == SDL_MOUSEBUTTONDOWN) buttons_.Press(bit);
      else buttons_.Release(bit);
      PointerFromEvent(event.button.x, event.button.y);
      break;
    }
    case SDL_TEXTINPUT:
      for (const char* c = event.text.text; *c != '\0'; ++c) {
        if (*c >= 32 && *c <= 126) QueueKey(*c);
      }
      break;
    case SDL_KEYDOWN:
      HandleKey(event.key);
      break;
    case SDL_MOUSEWHEEL:
      HandleWheel(event.wheel);
      break;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
      HandleDrop(event.drop);
      break;
    default:
      break;
  }
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      EndProgramWindowClosed();
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      redraw_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      KeepMinimumSize(event.data1, event.data2);
      redraw_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A release outside the window is never reported; no button stays held by it.
      buttons_.ReleaseAll();
      ++input_events_;
      break;
    default:
      break;
  }
}

void SdlBackend::HandleKey(const SDL_KeyboardEvent& event) {
  const SDL_Keycode sym = event.keysym.sym;
  const uint16_t mod = event.keysym.mod;
  const bool alt = (mod & KMOD_ALT) != 0;
  const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
  if (sym == SDLK_F11 || (alt && enter)) {
    if (event.repeat == 0) ToggleFullscreen();
    return;
  }
  if (sym == SDLK_F10) {
    if (event.repeat == 0) SwitchScaleMode();
    return;
  }
  if ((mod & KMOD_CTRL) != 0 && !alt && sym >= SDLK_a && sym <= SDLK_z) {
    // Shift makes no other Ctrl key a key of its own; Ctrl+Shift+Z is told apart (redo).
    if (sym == SDLK_z && (mod & KMOD_SHIFT) != 0) {
      QueueExtended(kScanCtrlShiftZ);
      return;
    }
    QueueKey(static_cast<int>(sym - SDLK_a) + 1);
    return;
  }
  if (const int code = PlainCodeOf(sym); code != 0) {
    QueueKey(code);
    return;
  }
  int scan = ScanOf(kExtendedKeys, sym);
  if (scan == 0 && (mod & KMOD_NUM) == 0) scan = KeypadScanOf(sym);
  if (scan != 0) QueueExtended(scan);
}

void SdlBackend::PointerFromEvent(int x, int y) {
  // The bars beside the frame give positions outside it; they are clamped to its edge.
  WindowToFrame(x, y, pointer_.x_px, pointer_.y_px);
  ++input_events_;
}

void SdlBackend::QueueKey(int code) {
  ++input_events_;
  if (keys_.size() < kKeyQueueLimit) keys_.push_back(code);
}

void SdlBackend::QueueExtended(int scan) {
  ++input_events_;
  if (keys_.size() + 2 > kKeyQueueLimit) return;
  keys_.push_back(0);
  keys_.push_back(scan);
}

PointerState SdlBackend::Pointer(bool counts_as_poll) {
  if (!counts_as_poll) {
    // Position reads come in bursts (a hit test reads the position for every region);
    // the events of the last millisecond are enough for them.
    if (NowMs() != last_pump_ms_) Pump();
    PointerState seen = pointer_;
    seen.buttons = buttons_.Peek();
    return seen;
  }
  Pump();
  // A caller that polls the buttons in a loop waits here, not on a core. Nobody counts
  // these polls, and any event ends the wait at once. A held button is taken again by loops
  // that pause between their polls (the main loop, the chooser), so the first poll after a
  // pause answers at once while a button is down; polls in a row still wait.
  const bool repeat_poll = polls_in_a_row_ > 0;
  if (input_events_ == polled_events_ && (buttons_.Peek() == 0 || repeat_poll)) {
    WaitForEvents(kButtonPollWaitMs);
  }
  ++polls_in_a_row_;
  polled_events_ = input_events_;
  PointerState seen = pointer_;
  seen.buttons = buttons_.Poll();
  return seen;
}

// A key poll that finds nothing costs about a millisecond, as the entry line's blink expects,
// but the waits are gathered: one longer wait every kIdleKeyPollBatch polls instead of a
// wake-up every millisecond, which kept the process busy while a user thought about a value.
// A key ends the wait at once.
void SdlBackend::IdleKeyPoll() {
  if (++idle_key_polls_ < kIdleKeyPollBatch) return;
  idle_key_polls_ = 0;
  WaitForEvents(kIdleKeyPollBatch);
}

bool SdlBackend::PollKey(int& code, bool counts_as_poll) {
  // The idle wait of the pass before has just pumped.
  if (NowMs() != last_pump_ms_) Pump();
  if (keys_.empty() && counts_as_poll) IdleKeyPoll();
  if (keys_.empty()) return false;
  code = keys_.front();
  keys_.pop_front();
  return true;
}

}  // namespace platform
