// The graphics state (one frame, colours, viewport, text style, last result) and the BGI-named
// operations over it. The raster work is in raster*.cpp, the fonts in text.cpp.
#include "ui/graphics.h"

#include <string>

#include "platform/backend.h"
#include "ui/raster.h"
#include "ui/text.h"

namespace ui {

namespace {

// All operations share one state that lives as long as the process. Setters change its colours,
// fill, viewport or text style; drawing calls wrap its frame in a fresh canvas and pass that to
// the raster or text code with the values current at that moment. Drawing lands in memory whether
// or not a backend shows the frame. Most failures are left in the state's result, which stays
// until GraphResult takes it or a reset clears it.
constexpr int grError = -11;
constexpr int grInvalidFont = -13;
constexpr int kEmptyFill = 0;

struct GraphState {
  platform::Frame frame;
  bool open = false;       // after InitGraph or InitOffscreen, until CloseGraph
  bool on_screen = false;  // the backend's screen shows the frame
  int colour = 15;
  int fill_pattern = kSolidFill;
  int fill_colour = 15;
  ViewPortType view{0, 0, kScreenWidth - 1, kScreenHeight - 1, true};
  TextStyle text;
  int result = grOk;
  std::string backend_reason;  // why the backend could not open the screen
};

// Built on first use and never moved, which matters because InitGraph hands the frame's address to
// the backend.
GraphState& State() {
  static GraphState state;
  return state;
}

// Keeps the low four bits, so 16 wraps to 0 and -1 becomes 15.
uint8_t ColourIndex(int colour) { return static_cast<uint8_t>(colour & 0x0F); }

ClipRect ClipOf(const GraphState& g) {
  if (!g.view.clip) return ClipRect{};
  return ClipRect{g.view.x1, g.view.y1, g.view.x2, g.view.y2};
}

// A canvas over the frame, clipped to the viewport; the frame counts as drawn on.
Canvas DrawingCanvas() {
  GraphState& g = State();
  // Set before anything is drawn, so it holds even when clipping leaves no pixel changed.
  g.frame.dirty = true;
  return Canvas{g.frame.pixels, ClipOf(g)};
}

// Only the empty pattern is told apart: it paints index 0 whatever the fill colour, and every
// other pattern number paints solid.
uint8_t FillIndex(const GraphState& g) {
  return g.fill_pattern == kEmptyFill ? 0 : ColourIndex(g.fill_colour);
}

// The state every InitGraph and InitOffscreen starts from.
void ResetState() {
  GraphState& g = State();
  g.frame.pixels.fill(0);
  const PaletteType palette = DefaultPalette();
  for (std::size_t i = 0; i < g.frame.palette.size(); ++i) {
    g.frame.palette[i] = static_cast<uint8_t>(palette.colors[i]);
  }
  g.frame.dirty = true;
  g.colour = 15;
  g.fill_pattern = kSolidFill;
  g.fill_colour = 15;
  g.view = ViewPortType{0, 0, kScreenWidth - 1, kScreenHeight - 1, true};
  g.text = TextStyle{};
  g.result = grOk;
}

}  // namespace

// Success gives the enumerator's position, 0 for Cga up to 4 for Pc3270. A value cast from outside
// the enum falls past the switch and also leaves the failure for GraphResult.
int RegisterBGIdriver(BgiDriver driver) {
  switch (driver) {
    case BgiDriver::Cga:
    case BgiDriver::EgaVga:
    case BgiDriver::Herc:
    case BgiDriver::Att:
    case BgiDriver::Pc3270:
      return static_cast<int>(driver);
  }
  State().result = grInvalidDriver;
  return grInvalidDriver;
}

// Gives the number SetTextStyle takes, not the enumerator's position: Gothic stands first in the
// enum but gives 4.
int RegisterBGIfont(BgiFont font) {
  switch (font) {
    case BgiFont::Gothic:
      return kGothicFont;
    case BgiFont::SansSerif:
      return kSansSerifFont;
    case BgiFont::Small:
      return kSmallFont;
    case BgiFont::Triplex:
      return kTriplexFont;
  }
  State().result = grInvalidFont;
  return grInvalidFont;
}

// Driver and mode are only read. They are checked before the reset, so a refused call leaves the
// picture and the styles as they were.
void InitGraph(int& driver, int& mode, const char* /*driver_path: the drivers are built in*/) {
  GraphState& g = State();
  if (driver != kVgaDriver) {
    g.result = grInvalidDriver;
    return;
  }
  if (mode != kVgaHiMode) {
    g.result = grInvalidMode;
    return;
  }
  // Dropped here so that GraphErrorMsg cannot report the reason of an earlier attempt.
  g.backend_reason.clear();
  if (!platform::Installed()) {
    g.backend_reason = "no graphics backend";
    g.result = grNotDetected;
    return;
  }
  // Comes before opening, so the backend receives a blank frame with the default palette. It also
  // sets the result to grOk, so a failure below has to be stored after it.
  ResetState();
  // A screen already showing is kept: a second call only resets the state.
  if (!g.on_screen) {
    std::string reason;
    if (!platform::Current().OpenScreen(&g.frame, reason)) {
      g.backend_reason = reason.empty() ? "the screen could not be opened" : reason;
      g.result = grNotDetected;
      return;
    }
  }
  g.on_screen = true;
  g.open = true;
}

// Reading clears the result, so a caller that needs it twice must keep it: after a refused
// SetViewPort the first call gives -11, the next 0.
int GraphResult() {
  GraphState& g = State();
  const int result = g.result;
  g.result = grOk;
  return result;
}

const char* GraphErrorMsg(int code) {
  switch (code) {
    case grOk:
      return "No error";
    case grNotDetected: {
      const GraphState& g = State();
      // This pointer leads into the stored reason and holds only until a later InitGraph changes
      // that string.
      return g.backend_reason.empty() ? "Graphics hardware not detected" : g.backend_reason.c_str();
    }
    case grInvalidDriver:
      return "Invalid graphics driver";
    case grInvalidMode:
      return "Invalid graphics mode for the driver";
    case grError:
      return "Graphics error";
    case grInvalidFont:
      return "Invalid font";
    default:
      return "Unknown graphics error";
  }
}

// Only the flags change; pixels, palette and styles stay readable until the next reset.
void CloseGraph() {
  GraphState& g = State();
  if (g.on_screen && platform::Installed()) platform::Current().CloseScreen();
  g.on_screen = false;
  g.open = false;
}

bool GraphOpen() { return State().open; }

void InitOffscreen() {
  GraphState& g = State();
  // The old screen is closed before the reset blanks the frame it was showing.
  if (g.on_screen && platform::Installed()) platform::Current().CloseScreen();
  ResetState();
  g.on_screen = false;
  g.open = true;
}

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  GraphState& g = State();
  // Corners are inclusive, so x2 may be at most 639 and x1 == x2 is one pixel wide. A bad
  // rectangle leaves the old viewport in force, and these bounds let the int16_t casts below keep
  // every value.
  if (x1 < 0 || y1 < 0 || x2 >= kScreenWidth || y2 >= kScreenHeight || x1 > x2 || y1 > y2) {
    g.result = grError;
    return;
  }
  g.view = ViewPortType{static_cast<int16_t>(x1), static_cast<int16_t>(y1),
                        static_cast<int16_t>(x2), static_cast<int16_t>(y2), clip};
}

void GetViewSettings(ViewPortType& view) { view = State().view; }

void ClearViewPort() {
  GraphState& g = State();
  Canvas canvas = DrawingCanvas();
  // The bounds come from the viewport itself, so the same area is cleared when clipping is off.
  RasterBar(canvas, g.view.x1, g.view.y1, g.view.x2, g.view.y2, 0);
}

void SetColor(int colour) { State().colour = colour & 0x0F; }

int GetColor() { return State().colour; }

void PutPixel(int x, int y, int colour) {
  Canvas canvas = DrawingCanvas();
  RasterPixel(canvas, x, y, ColourIndex(colour));
}

// Ignores the viewport. Rows lie one after another, so (10, 2) is index 2 * 640 + 10 = 1290.
int GetPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return State()
      .frame.pixels[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)];
}

void Line(int x1, int y1, int x2, int y2) {
  Canvas canvas = DrawingCanvas();
  RasterLine(canvas, x1, y1, x2, y2, ColourIndex(State().colour));
}

void Rectangle(int x1, int y1, int x2, int y2) {
  Canvas canvas = DrawingCanvas();
  const uint8_t c = ColourIndex(State().colour);
  RasterLine(canvas, x1, y1, x2, y1, c);
  RasterLine(canvas, x2, y1, x2, y2, c);
  RasterLine(canvas, x2, y2, x1, y2, c);
  RasterLine(canvas, x1, y2, x1, y1, c);
}

void Circle(int x, int y, int radius) {
  Canvas canvas = DrawingCanvas();
  RasterCircle(canvas, x, y, radius, ColourIndex(State().colour));
}

void Arc(int x, int y, int start_deg, int end_deg, int radius) {
  Canvas canvas = DrawingCanvas();
  RasterArc(canvas, x, y, start_deg, end_deg, radius, ColourIndex(State().colour));
}

// The pattern is stored unchecked; FillIndex gives it meaning when Bar or FloodFill runs.
void SetFillStyle(int pattern, int colour) {
  GraphState& g = State();
  g.fill_pattern = pattern;
  g.fill_colour = colour & 0x0F;
}

void Bar(int x1, int y1, int x2, int y2) {
  Canvas canvas = DrawingCanvas();
  RasterBar(canvas, x1, y1, x2, y2, FillIndex(State()));
}

void FloodFill(int x, int y, int border) {
  Canvas canvas = DrawingCanvas();
  // The border is masked like any drawn colour, so it can match the indices held in the frame.
  RasterFloodFill(canvas, x, y, ColourIndex(border), FillIndex(State()));
}

// Stored already normalised, so drawing and measuring work from the same style.
void SetTextStyle(int font, int direction, int size) {
  State().text = NormalisedStyle(font, direction, size);
}

void OutTextXY(int x, int y, std::string_view text) {
  Canvas canvas = DrawingCanvas();
  DrawText(canvas, State().text, x, y, text, ColourIndex(State().colour));
  // The backend is told of the text as requested, even where clipping hid some of it.
  if (platform::Installed()) platform::Current().TextDrawn(x, y, ColourIndex(State().colour), text);
}

int TextWidth(std::string_view text) { return TextWidthPx(State().text, text); }

int TextHeight(std::string_view /*text: the height is the style's*/) {
  return TextHeightPx(State().text);
}

std::size_t ImageSize(int x1, int y1, int x2, int y2) { return RasterImageSize(x1, y1, x2, y2); }

// Reads the frame directly, without the viewport and without marking it dirty. The caller owns the
// buffer and sizes it with ImageSize for the same corners.
void GetImage(int x1, int y1, int x2, int y2, void* buffer) {
  RasterGetImage(State().frame.pixels, x1, y1, x2, y2, static_cast<uint8_t*>(buffer));
}

void PutImage(int x, int y, const void* buffer, int mode) {
  Canvas canvas = DrawingCanvas();
  RasterPutImage(canvas, x, y, static_cast<const uint8_t*>(buffer), mode);
}

void GetPalette(PaletteType& palette) {
  const GraphState& g = State();
  palette.size = static_cast<uint8_t>(g.frame.palette.size());
  for (std::size_t i = 0; i < g.frame.palette.size(); ++i) {
    palette.colors[i] = static_cast<int8_t>(g.frame.palette[i]);
  }
}

// Entries past palette.size keep their values, and a size above 16 counts as 16. Values are cut to
// six bits, so 64 becomes 0.
void SetAllPalette(const PaletteType& palette) {
  GraphState& g = State();
  const std::size_t count = palette.size < g.frame.palette.size() ? palette.size
                                                                  : g.frame.palette.size();
  for (std::size_t i = 0; i < count; ++i) {
    // -1 keeps an entry as it is.
    if (palette.colors[i] >= 0) g.frame.palette[i] = static_cast<uint8_t>(palette.colors[i] & 0x3F);
  }
  g.frame.dirty = true;
}

// A bad index is refused with grError, but a value out of range is only cut to six bits.
void SetPalette(int index, int ega_value) {
  GraphState& g = State();
  if (index < 0 || index >= static_cast<int>(g.frame.palette.size())) {
    g.result = grError;
    return;
  }
  g.frame.palette[static_cast<std::size_t>(index)] = static_cast<uint8_t>(ega_value & 0x3F);
  g.frame.dirty = true;
}

// Index and EGA value agree only for 0 to 5 and 7: brown, 6, maps to 20, and 8 to 15 map to 56 to
// 63.
PaletteType DefaultPalette() {
  PaletteType palette;
  palette.size = 16;
  palette.colors = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  return palette;
}

// A reference to the live frame, not a snapshot: later drawing shows through it.
const std::array<uint8_t, kScreenWidth * kScreenHeight>& FramePixels() {
  return State().frame.pixels;
}

}  // namespace ui
