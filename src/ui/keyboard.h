// Keyboard, time, the text screen and the console, as the program sees them.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

// Key codes that ReadKey gives (DOS codes); extended keys come as 0 and then the scan code.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEsc = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyCtrlY = 25;
inline constexpr int kKeyCtrlZ = 26;
inline constexpr int kScanHome = 71;
inline constexpr int kScanUp = 72;
inline constexpr int kScanPgUp = 73;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanEnd = 79;
inline constexpr int kScanDown = 80;
inline constexpr int kScanPgDn = 81;
inline constexpr int kScanIns = 82;
inline constexpr int kScanDel = 83;
inline constexpr int kScanF1 = 59;  // F1..F10 are 59..68
// Ctrl+Shift+Z has no code of its own in DOS (it gives Ctrl+Z's 26); here it comes as 0 and
// the Z key's scan code, which no other key sends, so that it can mean redo.
inline constexpr int kScanCtrlShiftZ = 44;

// True when a key waits. Never waits itself (the backend may idle about a millisecond).
bool KeyPressed();
// KeyPressed up to `passes` times, until one is true; `made` is how many were asked. For a
// loop whose passes would all do the same until a key comes: the wait may sleep meanwhile.
bool KeyPressedWithin(uint32_t passes, uint32_t& made);
// Waits for a key and gives its code; an extended key gives 0 first and its scan code next.
int ReadKey();
// Empties the key buffer, so that keys typed before a question or an entry line came up do
// not answer it. Never waits.
void FlushKeys();
// Waits `delay_ms` milliseconds without spinning a core; the window stays responsive.
void Delay(uint32_t delay_ms);
// Ends graphics so that the following console lines are seen (any mode number).
void TextMode(int mode);

// Console lines, before graphics start or after TextMode.
void ConsoleLine(const std::string& text);
void ReadConsoleLine();

}  // namespace ui
