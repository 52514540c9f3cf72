// The editor's one screen. The drawing order matters: the background, the panel and the emblem
// are flood fills, each bounded by the outlines drawn before it.
#include "app/main_screen.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/emblem.h"
#include "edit/editor_state.h"
#include "edit/message_panel.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace app {
namespace {

constexpr int kMainFontSize = 4;
constexpr int kCompFontSize = 2;
constexpr int kProductFontSize = 3;

struct PlacedText {
  const char* text;
  int16_t x_px;
  int16_t y_px;
};

struct Heading {
  PlacedText place;
  int direction;
  int colour;
};

enum class Shape : uint8_t { Line, Rectangle };

struct Outline {
  Shape shape;
  int16_t x1_px;
  int16_t y1_px;
  int16_t x2_px;
  int16_t y2_px;
};

struct CommandButton {
  uint16_t id;
  int16_t x_px;
  int16_t width_px;
  const char* caption;
  int16_t caption_x_px;
};

constexpr std::array kHeadings = {
    Heading{{"TOUR OF DUTY MISSION SCORES", 150, 147}, ui::kHorizDir, 12},
    Heading{{"Tour", 10, 158}, ui::kHorizDir, 12},
    Heading{{"Mission", 400, 147}, ui::kHorizDir, 12},
    Heading{{"MAZE", 70, 70}, ui::kHorizDir, 12},
    Heading{{"HISTORICAL MISSIONS HIGH SCORES", 200, 70}, ui::kHorizDir, 12},
    Heading{{"Battle Patches", 482, 70}, ui::kHorizDir, 11},
    Heading{{"KILL STATISTICS", 177, 261}, ui::kVertDir, 10},
    Heading{{"CAPTURE STATISTICS", 360, 261}, ui::kVertDir, 10},
    Heading{{"MISC. STATISTICS", 621, 261}, ui::kVertDir, 10},
};

constexpr std::array kUpperLabels = {
    PlacedText{"Pilot", 17, 10},   PlacedText{"Status", 10, 25},
    PlacedText{"Rank", 24, 40},    PlacedText{"Kalidor Crescent", 10, 55},
    PlacedText{"X-Wing", 10, 100}, PlacedText{"Y-Wing", 10, 115},
    PlacedText{"A-Wing", 10, 130}, PlacedText{"High Score", 48, 85},
    PlacedText{"Level", 120, 85},  PlacedText{"No. 1", 170, 85},
    PlacedText{"No. 2", 220, 85},  PlacedText{"No. 3", 270, 85},
    PlacedText{"No. 4", 320, 85},  PlacedText{"No. 5", 370, 85},
    PlacedText{"No. 6", 420, 85},  PlacedText{"1", 470, 85},
    PlacedText{"2", 490, 85},      PlacedText{"3", 510, 85},
    PlacedText{"4", 530, 85},      PlacedText{"5", 550, 85},
    PlacedText{"6", 570, 85},
};

constexpr std::array kUpperGrid = {
    Outline{Shape::Rectangle, 464, 97, 580, 142}, Outline{Shape::Line, 464, 112, 580, 112},
    Outline{Shape::Line, 464, 127, 580, 127},     Outline{Shape::Line, 160, 112, 459, 112},
    Outline{Shape::Line, 126, 112, 142, 112},     Outline{Shape::Line, 160, 127, 459, 127},
    Outline{Shape::Line, 126, 127, 142, 127},     Outline{Shape::Line, 46, 112, 104, 112},
    Outline{Shape::Line, 46, 127, 104, 127},      Outline{Shape::Rectangle, 46, 97, 104, 142},
    Outline{Shape::Line, 153, 69, 153, 146},      Outline{Shape::Rectangle, 126, 97, 142, 142},
    Outline{Shape::Rectangle, 160, 97, 459, 142}, Outline{Shape::Rectangle, 209, 97, 259, 142},
    Outline{Shape::Rectangle, 310, 97, 359, 142}, Outline{Shape::Line, 409, 97, 409, 142},
    Outline{Shape::Rectangle, 482, 97, 502, 142}, Outline{Shape::Rectangle, 522, 97, 542, 142},
    Outline{Shape::Line, 562, 97, 562, 142},
};

constexpr std::array kBandSeparators = {
    Outline{Shape::Line, 6, 69, 633, 69},
    Outline{Shape::Line, 6, 146, 633, 146},
    Outline{Shape::Line, 6, 259, 633, 259},
};

constexpr std::array kPilotStripLabels = {
    PlacedText{"Tour Of Duty Points", 200, 10}, PlacedText{"Ace Points", 252, 25},
    PlacedText{"Correlian Cross", 421, 10},     PlacedText{"Mantooine Medallion", 400, 25},
    PlacedText{"Star Of Alderaan", 416, 40},
};

constexpr std::array kCompletionColumn = {
    PlacedText{"1", 25, 170},
    PlacedText{"2", 25, 182},
    PlacedText{"3", 25, 194},
};

constexpr std::array kCompletionGrid = {
    Outline{Shape::Rectangle, 42, 168, 64, 204},
    Outline{Shape::Rectangle, 42, 180, 64, 192},
};

// The kill column's labels; the capture column shows the same without the first two.
constexpr std::array kKillLabels = {
    "Total",
    "Surface",
    "X-Wing",
    "Y-Wing",
    "A-Wing",
    "Tie-Fighters",
    "Tie-Interceptors",
    "Tie-Bombers",
    "Assault Gunboats",
    "Transports",
    "Freighters",
    "Calamari Cruisers",
    "Nebulon-B Frigates",
    "Corellian Corvettes",
    "Star Destroyers",
    "Advanced Tie-Fighters",
    "Mines",
    "Comm. Sats",
    "Space Probes",
};
constexpr std::size_t kFirstCaptureLabel = 2;
constexpr std::array kLaserLabels = {"Lasers Fired", "Laser Hits", "Laser Ground Hits"};
constexpr std::array kHomingLabels = {"Homing Projectiles Fired", "Homing Projectile Hits",
                                      "Homing Proj. Ground Hits", "Craft(s) Lost"};
constexpr int kStatisticsRowPx = 11;

constexpr std::array kDividers = {
    Outline{Shape::Line, 189, 259, 189, 474},
    Outline{Shape::Line, 372, 259, 372, 474},
    Outline{Shape::Line, 372, 374, 633, 374},
    Outline{Shape::Line, 372, 441, 633, 441},
};

constexpr int kButtonTopPx = 448;
constexpr int kButtonHeightPx = 20;
constexpr int kButtonRegionBottomPx = 473;
constexpr int kCaptionYPx = 453;
constexpr int kButtonFace = 7;

constexpr std::array kCommandButtons = {
    CommandButton{edit::kCmdQuit, 590, 40, "QUIT", 599},
    CommandButton{edit::kCmdNew, 545, 40, "NEW", 557},
    CommandButton{edit::kCmdSave, 500, 40, "SAVE", 509},
    CommandButton{edit::kCmdLoad, 455, 40, "LOAD", 464},
    CommandButton{edit::kCmdDelete, 405, 45, "DELETE", 410},
};

void SmallText(int direction, int size) { ui::SetTextStyle(ui::kSmallFont, direction, size); }

void DrawTexts(const auto& texts) {
  for (const PlacedText& t : texts) ui::OutTextXY(t.x_px, t.y_px, t.text);
}

void DrawOutlines(const auto& outlines) {
  for (const Outline& o : outlines) {
    if (o.shape == Shape::Line) {
      ui::Line(o.x1_px, o.y1_px, o.x2_px, o.y2_px);
    } else {
      ui::Rectangle(o.x1_px, o.y1_px, o.x2_px, o.y2_px);
    }
  }
}

// No pixel of colour 15 exists yet, so the fill covers the whole screen. Inside a clipping
// viewport that holds its start, it covers just the cleared viewport: a bar does the same at a
// fraction of the cost.
void DrawBackground() {
  ui::ClearViewPort();
  ui::SetFillStyle(ui::kSolidFill, 7);
  constexpr int kStartX = 319;
  constexpr int kStartY = 239;
  ui::ViewPortType view;
  ui::GetViewSettings(view);
  const int width = view.x2 - view.x1 + 1;
  const int height = view.y2 - view.y1 + 1;
  if (view.clip && kStartX < width && kStartY < height) {
    ui::Bar(0, 0, width - 1, height - 1);
  } else {
    ui::FloodFill(kStartX, kStartY, 15);
  }
}

void DrawFrame() {
  ui::SetColor(9);
  for (int i = 2; i <= 5; ++i) {
    ui::Rectangle(i - 1, i - 1, ui::kScreenWidth - i, ui::kScreenHeight - i);
  }
  ui::SetColor(1);
  ui::Rectangle(0, 0, 639, 479);
  ui::Rectangle(5, 5, 634, 474);
  ui::Line(0, 0, 5, 5);
  ui::Line(0, 479, 5, 474);
  ui::Line(639, 0, 634, 5);
  ui::Line(639, 479, 634, 474);
}

// Every shadow first, then every heading over them.
void DrawHeadings() {
  ui::SetColor(8);
  for (const Heading& h : kHeadings) {
    SmallText(h.direction, kMainFontSize);
    ui::OutTextXY(h.place.x_px + 1, h.place.y_px + 1, h.place.text);
    ui::OutTextXY(h.place.x_px + 1, h.place.y_px + 2, h.place.text);
  }
  for (const Heading& h : kHeadings) {
    SmallText(h.direction, kMainFontSize);
    ui::SetColor(h.colour);
    ui::OutTextXY(h.place.x_px, h.place.y_px, h.place.text);
  }
}

// Three rows of fourteen 36-pixel columns, numbered above.
void DrawTourGrid() {
  ui::Rectangle(66, 168, 570, 204);
  ui::Rectangle(66, 180, 570, 192);
  for (int i = 0; i <= 6; ++i) ui::Rectangle(102 + 72 * i, 168, 138 + 72 * i, 204);
  for (int n = 1; n <= 14; ++n) ui::OutTextXY(45 + 36 * n, 158, std::to_string(n));
}

void DrawCompletionColumn() {
  SmallText(ui::kHorizDir, kCompFontSize);
  ui::OutTextXY(45, 161, "COMP");
  SmallText(ui::kHorizDir, kMainFontSize);
  DrawTexts(kCompletionColumn);
  DrawOutlines(kCompletionGrid);
}

template <std::size_t N>
void DrawLabelColumn(const std::array<const char*, N>& labels, std::size_t first, int x_px,
                     int y_px) {
  for (std::size_t i = first; i < N; ++i) {
    ui::OutTextXY(x_px, y_px, labels[i]);
    y_px += kStatisticsRowPx;
  }
}

void DrawStatisticsLabels() {
  DrawLabelColumn(kKillLabels, 0, 60, 261);
  DrawLabelColumn(kKillLabels, kFirstCaptureLabel, 243, 261);
  DrawLabelColumn(kLaserLabels, 0, 450, 261);
  DrawLabelColumn(kHomingLabels, 0, 426, 294);
}

void DrawMessagePanelBox() {
  ui::SetColor(10);
  ui::Rectangle(373, 375, 633, 440);
  ClearMessagePanel();
}

// The six command regions, in place of any others. Each button's region is 26 pixels high, 6
// more than its button: a click just below still counts.
void RegisterCommandRegions() {
  ui::ClearClickRegions();
  for (const CommandButton& b : kCommandButtons) {
    ui::AddClickRegion(b.id, static_cast<uint16_t>(b.x_px), kButtonTopPx,
                       static_cast<uint16_t>(b.x_px + b.width_px), kButtonRegionBottomPx);
  }
  ui::AddClickRegion(edit::kCmdTitle, 376, 341, 618, 369);
}

void DrawCommandButtons() {
  ui::SetColor(4);
  for (const CommandButton& b : kCommandButtons) {
    ui::DrawButton(b.x_px, kButtonTopPx, b.width_px, kButtonHeightPx, kButtonFace);
    ui::OutTextXY(b.caption_x_px, kCaptionYPx, b.caption);
  }
}

void DrawProductBox() {
  ui::DrawButton(376, 341, 242, 29, 12);
  ui::SetTextStyle(ui::kTriplexFont, ui::kHorizDir, kProductFontSize);
  ui::SetColor(10);
  ui::OutTextXY(430, 342, "TALMERON");
}

void DrawEverything() {
  DrawBackground();
  DrawFrame();
  DrawHeadings();
  SmallText(ui::kHorizDir, kMainFontSize);
  ui::SetColor(0);
  DrawTexts(kUpperLabels);
  DrawOutlines(kUpperGrid);
  DrawOutlines(kBandSeparators);
  DrawTexts(kPilotStripLabels);
  DrawTourGrid();
  DrawCompletionColumn();
  DrawStatisticsLabels();
  DrawOutlines(kDividers);
  DrawMessagePanelBox();
  DrawCommandButtons();
  DrawProductBox();
  DrawEmblem();
}

// What DrawEverything leaves in force besides the pixels.
void SetStateLeftBehind() {
  SmallText(ui::kHorizDir, kMainFontSize);
  ui::SetColor(4);
  ui::SetFillStyle(ui::kSolidFill, 14);
}

// The screen as the last full drawing left it, as an image block. Over a viewport that is the
// whole screen the drawing depends on nothing else (the background fill covers every pixel,
// whatever lay there, and every part sets its own colours and styles), so the copy is put
// back in its place.
std::vector<uint8_t>& DrawnScreen() {
  static std::vector<uint8_t> image;
  return image;
}

bool ViewportIsTheWholeScreen() {
  ui::ViewPortType view;
  ui::GetViewSettings(view);
  return view.x1 == 0 && view.y1 == 0 && view.x2 == ui::kScreenWidth - 1 &&
         view.y2 == ui::kScreenHeight - 1;
}

}  // namespace

void DrawMainScreen() {
  RegisterCommandRegions();
  std::vector<uint8_t>& drawn = DrawnScreen();
  if (!ViewportIsTheWholeScreen()) {
    DrawEverything();
    return;
  }
  if (drawn.empty()) {
    DrawEverything();
    // The copy is taken at the second drawing: the first screen of a process comes sooner
    // without the copy's fresh memory to fill.
    static bool drawn_once = false;
    if (!drawn_once) {
      drawn_once = true;
      return;
    }
    drawn.resize(ui::ImageSize(0, 0, ui::kScreenWidth - 1, ui::kScreenHeight - 1));
    ui::GetImage(0, 0, ui::kScreenWidth - 1, ui::kScreenHeight - 1, drawn.data());
    return;
  }
  ui::PutImage(0, 0, drawn.data(), ui::kCopyPut);
  SetStateLeftBehind();
}

void ClearMessagePanel() { edit::ClearMessagePanel(); }

}  // namespace app
