// DOM keys, positions and buttons in the program's terms.
#include "platform/web/input.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/ascii.h"
#include "platform/backend.h"

namespace platform {
namespace {

struct NamedKey {
  std::string_view name;
  int scan;
};

// Extended keys: 0 and the scan code. The keypad without Num Lock gives these names too.
constexpr std::array<NamedKey, 20> kExtendedKeys = {{
    {"Home", 71}, {"ArrowUp", 72},   {"PageUp", 73},   {"ArrowLeft", 75}, {"ArrowRight", 77},
    {"End", 79},  {"ArrowDown", 80}, {"PageDown", 81}, {"Insert", 82},    {"Delete", 83},
    {"F1", 59},   {"F2", 60},        {"F3", 61},       {"F4", 62},        {"F5", 63},
    {"F6", 64},   {"F7", 65},        {"F8", 66},       {"F9", 67},        {"F10", 68},
}};

constexpr std::array<NamedKey, 4> kPlainKeys = {{
    {"Enter", 13},
    {"Escape", 27},
    {"Backspace", 8},
    {"Tab", 9},
}};

int Find(const auto& keys, std::string_view name) {
  for (const NamedKey& k : keys) {
    if (k.name == name) return k.scan;
  }
  return -1;
}

}  // namespace

std::vector<int> DosCodesForKey(std::string_view key_name, KeyModifiers modifiers) {
  // The browser's and the desktop's own shortcuts stay theirs.
  if (modifiers.meta) return {};
  if (key_name.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(key_name[0]);
    if (modifiers.ctrl && !modifiers.alt) {
      const char letter = static_cast<char>(c);
      if (base::AsciiUpper(letter) == 'Z' && modifiers.shift) return {0, kScanCtrlShiftZ};
      if (base::IsAsciiLetter(letter)) return {base::AsciiUpper(letter) - 'A' + 1};
      return {};
    }
    // AltGr arrives as Ctrl and Alt together, with the character it made.
    if (modifiers.alt && !modifiers.ctrl) return {};
    if (c >= 32 && c <= 126) return {c};
    return {};
  }
  if (const int code = Find(kPlainKeys, key_name); code >= 0) {
    if (modifiers.alt) return {};  // Alt+Tab and Alt+Enter belong to the desktop
    return {code};
  }
  if (const int scan = Find(kExtendedKeys, key_name); scan >= 0) return {0, scan};
  return {};
}

int FramePixel(double offset_css, double canvas_size_css, int frame_px) {
  if (!(canvas_size_css > 0.0) || !std::isfinite(offset_css)) return 0;
  const double pixel = std::floor(offset_css * frame_px / canvas_size_css);
  return static_cast<int>(std::clamp(pixel, 0.0, static_cast<double>(frame_px - 1)));
}

int WheelNotches(double delta_y, int delta_mode, double& carry) {
  if (!std::isfinite(delta_y) || delta_y == 0.0) return 0;
  // What a browser gives for one click of a wheel: 3 lines, or 50 to 120 pixels.
  constexpr double kLinesPerNotch = 3.0;
  constexpr double kPixelsPerNotch = 100.0;
  constexpr double kSmallestWheelClickPx = 50.0;
  double notches = 0.0;
  switch (delta_mode) {
    case 1:
      notches = delta_y / kLinesPerNotch;
      break;
    case 2:
      notches = delta_y;
      break;
    default:
      notches = delta_y / kPixelsPerNotch;
      if (std::fabs(delta_y) >= kSmallestWheelClickPx && std::fabs(notches) < 1.0) {
        notches = delta_y > 0 ? 1.0 : -1.0;
      }
      break;
  }
  // A wheel click in lines can be less than three of them: it is still a click.
  if (delta_mode == 1 && std::fabs(notches) < 1.0) notches = delta_y > 0 ? 1.0 : -1.0;
  carry = std::clamp(carry + notches, -1000.0, 1000.0);
  const double whole = std::trunc(carry);
  carry -= whole;
  // The DOM counts towards the user as positive; the seam the other way.
  return -static_cast<int>(whole);
}

unsigned ButtonBitOfDomButton(int dom_button) {
  switch (dom_button) {
    case 0:
      return 1u;
    case 1:
      return 4u;
    case 2:
      return 2u;
    default:
      return 0u;
  }
}

}  // namespace platform
