// The graphics operations the program draws with, under their BGI names, over one 640x480
// indexed framebuffer and a 16-entry EGA palette.
//
// Glossary
//   (x, y)      pixels, x to the right and y downwards from the screen's top left (0, 0). The
//               viewport's origin is always the screen's top left; clipping is to the viewport.
//   colour      an index 0..15. The palette maps it to a six-bit EGA value, so a palette change
//               recolours what is already on screen.
//   text place  the top left corner of the text's box (the default justification, never
//               changed). Vertical text is turned 90 degrees counter-clockwise, reads upwards,
//               and its box's top left corner is (x, y).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ui {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// The colours under the default palette.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;

// Graph results.
inline constexpr int grOk = 0;
inline constexpr int grNotDetected = -2;
inline constexpr int grInvalidDriver = -4;
inline constexpr int grInvalidMode = -10;

// Drivers and modes that InitGraph knows.
inline constexpr int kVgaDriver = 9;
inline constexpr int kVgaHiMode = 2;

// Fonts and directions for SetTextStyle.
inline constexpr int kDefaultFont = 0;
inline constexpr int kTriplexFont = 1;
inline constexpr int kSmallFont = 2;
inline constexpr int kSansSerifFont = 3;
inline constexpr int kGothicFont = 4;
inline constexpr int kHorizDir = 0;
inline constexpr int kVertDir = 1;

inline constexpr int kSolidFill = 1;
inline constexpr int kCopyPut = 0;
inline constexpr int kOrPut = 2;

// What RegisterBGIdriver and RegisterBGIfont accept: the built-in drivers and fonts.
enum class BgiDriver { Cga, EgaVga, Herc, Att, Pc3270 };
enum class BgiFont { Gothic, SansSerif, Small, Triplex };

struct PaletteType {
  uint8_t size = 16;
  std::array<int8_t, 16> colors{};  // six-bit EGA values
};

struct ViewPortType {
  int16_t x1 = 0;
  int16_t y1 = 0;
  int16_t x2 = 0;
  int16_t y2 = 0;
  bool clip = true;
};

// Registers a built-in driver or font: 0 or more on success, negative on failure.
int RegisterBGIdriver(BgiDriver driver);
int RegisterBGIfont(BgiFont font);

// Opens the screen through the installed backend (platform::Current) in 640x480x16; resets
// the palette to the EGA default, the viewport to the whole screen, colour 15, fill solid 15,
// text style default font, horizontal, size 1. GraphResult tells how it went.
void InitGraph(int& driver, int& mode, const char* driver_path);
int GraphResult();  // the last result, then grOk again
// The message for a result; for a failure of the backend it is the backend's own reason.
const char* GraphErrorMsg(int code);
void CloseGraph();
bool GraphOpen();

void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void GetViewSettings(ViewPortType& view);
void ClearViewPort();  // colour 0 over the whole viewport

void SetColor(int colour);
int GetColor();
void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);  // 0 outside the screen
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int radius);
void Arc(int x, int y, int start_deg, int end_deg, int radius);
void SetFillStyle(int pattern, int colour);
void Bar(int x1, int y1, int x2, int y2);
// Fills the 4-connected area around (x, y) that holds no pixel of `border`; nothing when the
// seed itself is the border colour or lies outside the viewport.
void FloodFill(int x, int y, int border);

void SetTextStyle(int font, int direction, int size);
void OutTextXY(int x, int y, std::string_view text);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);

// Image blocks: a small header (width, height) then the indices, row by row.
std::size_t ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* buffer);
void PutImage(int x, int y, const void* buffer, int mode);

void GetPalette(PaletteType& palette);
void SetAllPalette(const PaletteType& palette);
void SetPalette(int index, int ega_value);
// The EGA default: 0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63.
PaletteType DefaultPalette();

// The framebuffer itself, for screenshots, tools and tests: 640*480 indices.
const std::array<uint8_t, kScreenWidth * kScreenHeight>& FramePixels();

// Opens the framebuffer without a screen (tools and unit tests): same state as InitGraph.
void InitOffscreen();

}  // namespace ui
