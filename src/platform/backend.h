// The seam under ui/: one small interface with three implementations, each in its own folder: the
// SDL2 window (platform/sdl/), the headless run (platform/headless/) and the web page
// (platform/web/). ui/ is its only user.
//
// Glossary
//   frame      640x480 colour indices 0..15, one byte a pixel, row by row from the top left.
//   palette    16 six-bit EGA values; bits 0,1,2 = blue, green, red at 0xAA, bits 3,4,5 =
//              blue, green, red at 0x55. Indices turn into RGB only when a frame is presented.
//   key code   DOS codes: printable 32..126, Enter 13, Esc 27, Backspace 8, Tab 9, Ctrl+A..Z
//              1..26; an extended key is the pair 0, scan code. Ctrl+Shift+Z, which DOS
//              does not tell from Ctrl+Z, is the pair 0, kScanCtrlShiftZ.
//   clock      milliseconds since the backend was made; virtual in the headless backend.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kFrameWidth = 640;
inline constexpr int kFrameHeight = 480;
// The Z key's scan code: no other key sends it as an extended key.
inline constexpr int kScanCtrlShiftZ = 44;

// The picture the program draws. ui/ owns the one instance and hands it to the backend when the
// screen opens; `dirty` is set by ui/ after drawing and cleared by the backend after presenting.
struct Frame {
  std::array<uint8_t, kFrameWidth * kFrameHeight> pixels{};
  std::array<uint8_t, 16> palette{};
  bool dirty = false;
};

struct PointerState {
  int x_px = 0;          // 0..639
  int y_px = 0;          // 0..479
  unsigned buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
};

// How the window shows the frame: "integer" scales by the largest whole factor, "fit" fills the
// largest 4:3 rectangle (a whole-number prescale with nearest pixels, then a smooth scale).
enum class ScaleMode { Default, Integer, Fit };

// The window's settings, given by the program before the screen opens. Zero sizes and
// ScaleMode::Default leave the choice to the backend.
struct ScreenSettings {
  ScaleMode scale = ScaleMode::Default;
  bool fullscreen = false;
  int width_px = 0;
  int height_px = 0;
  // The window's icon: icon_size_px square, four bytes a pixel (red, green, blue, alpha), rows
  // from the top; it outlives the screen. Null for none.
  const uint8_t* icon_rgba = nullptr;
  int icon_size_px = 0;
};

// Turns one six-bit EGA palette value into 0xRRGGBB.
uint32_t EgaToRgb(uint8_t ega);

class Backend {
 public:
  virtual ~Backend() = default;

  // Opens the screen showing `frame` (which outlives the open screen). False with a reason
  // when there is no display.
  virtual bool OpenScreen(Frame* frame, std::string& error) = 0;
  // Closes the screen; harmless when it is not open.
  virtual void CloseScreen() = 0;
  virtual bool ScreenOpen() const = 0;

  // Handles pending window events and presents the frame when it is dirty and due.
  // Never blocks.
  virtual void Pump() = 0;

  // The pointer as the program sees it. `counts_as_poll` marks the reads that the headless
  // clock charges 1 ms for (the button polls); position-only reads pass false.
  virtual PointerState Pointer(bool counts_as_poll) = 0;
  virtual bool PointerAvailable() const = 0;
  virtual void SetPointerVisible(bool visible) = 0;
  virtual void SetPointerPos(int x_px, int y_px) = 0;

  // Takes the next queued key code into `code`; false when none waits. `counts_as_poll`
  // as for Pointer (KeyPressed costs 1 ms of headless time; ReadKey's own check does not).
  virtual bool PollKey(int& code, bool counts_as_poll) = 0;
  // Waits until a key is queued (ReadKey). Costs no CPU while it waits.
  virtual void WaitForKey() = 0;
  // Up to `polls` key polls as PollKey(code, true) makes them, until one finds a key: true with
  // the key in `code`; `made` is the polls made (the last one found the key). A backend may
  // sleep through the polls that find nothing, up to a millisecond each, until a key comes.
  virtual bool PollKeyRepeatedly(uint32_t polls, uint32_t& made, int& code);

  // The clock, and a wait of `ms` milliseconds that keeps the window responsive.
  virtual uint64_t NowMs() = 0;
  virtual void Delay(uint32_t ms) = 0;
  // Called when a poll found nothing new: a short wait that costs almost no CPU.
  virtual void IdleWait() = 0;

  // One line from standard input (the not-a-GIF message waits for it).
  virtual void ReadConsoleLine();

  // What a desktop adds. A backend without a window keeps the defaults.
  // The settings for the next OpenScreen.
  virtual void SetScreenSettings(const ScreenSettings& /*settings*/) {}
  // The window's title, in UTF-8.
  virtual void SetTitle(const std::string& /*title*/) {}
  // One line for the user about a setting the screen could not follow as asked (a window
  // larger than the desktop), once, after OpenScreen; empty when there is none.
  virtual std::string TakeScreenNote() { return {}; }
  // Wheel notches since the last call: positive away from the user (up), negative towards.
  virtual int TakeWheelNotches() { return 0; }
  // Drops the presses latched since the last button poll (a window's taps); scripted clicks wait
  // for their read, so the headless backend keeps the default.
  virtual void ForgetPresses() {}
  // A new screen is being drawn. What a window's user clicked on the old one is forgotten by
  // ForgetPresses at the new screen's first poll; the headless backend ends here the scripted
  // click that the old screen never read, as its user's hand would have let go by now.
  virtual void NewScreen() {}
  // Files dropped on the window wait in order until taken; false when none waits.
  virtual bool DropWaiting() { return false; }
  virtual bool TakeDroppedFile(std::string& /*path*/) { return false; }
  // A text just drawn at (x, y) in colour index `colour` (what the screen says, for a page's
  // screen reader).
  virtual void TextDrawn(int /*x_px*/, int /*y_px*/, int /*colour*/, std::string_view /*text*/) {}
};

// The backend in use. The program's main installs one before anything draws; tests may install
// a headless one. Installing replaces (and destroys) the previous backend.
void Install(std::unique_ptr<Backend> backend);
Backend& Current();
bool Installed();

// Ends the program because its window was closed: the ordinary end (std::exit(0)), so the exit
// handlers run through std::atexit exactly as for ui::EndProgram; nothing is saved.
[[noreturn]] void EndProgramWindowClosed();

}  // namespace platform
