// Draws every graphics primitive and the stroked fonts at the sizes the program uses, with
// labels, into one picture for people to look at:
//
//   draw_primitives [OUTPUT.png]     (default docs/primitives.png)
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/backend.h"
#include "platform/png_shot.h"
#include "ui/graphics.h"

namespace {

// Each section draws at a fixed corner of one shared offscreen screen, and main then copies the
// pixels and the palette into a frame and writes it as a PNG. The current colour, fill style, text
// style and palette are state held by ui, so what one call sets stays in force for the next.
// Sections therefore choose their own colours and styles after calling Caption, which changes
// them. Where an area is filled, its outline is drawn first, because FloodFill spreads until it
// meets the border colour passed to it. The background has to come before everything else, as it
// repaints the whole screen.
constexpr int kInk = 0;
constexpr int kCaption = 1;

// Leaves the small font at size 4 and the caption colour selected, so a caller that needs other
// settings must make them after this call.
void Caption(int x, int y, const std::string& text) {
  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 4);
  ui::SetColor(kCaption);
  ui::OutTextXY(x, y, text);
}

void DrawBackground() {
  ui::ClearViewPort();
  ui::SetFillStyle(ui::kSolidFill, 7);
  // The border colour is 15, which the cleared screen does not contain, so the fill reaches every
  // edge. The frame is drawn afterwards because a black outline would not stop this fill and would
  // be painted over.
  ui::FloodFill(319, 239, 15);
  ui::SetColor(kInk);
  ui::Rectangle(0, 0, ui::kScreenWidth - 1, ui::kScreenHeight - 1);
}

// Lines of every slope from one centre, every 15 degrees.
void DrawLines(int x, int y) {
  Caption(x, y, "Line: every 15 degrees");
  const int cx = x + 45;
  const int cy = y + 58;
  ui::SetColor(kInk);
  for (int deg = 0; deg < 360; deg += 15) {
    const double rad = deg * M_PI / 180.0;
    // Screen y grows downwards, so the sine is subtracted to make angles run anticlockwise.
    // Rounding keeps the tips on the circle: at 15 degrees the offsets are 38.6 and 10.4, giving
    // 39 and 10, where a bare cast would give 38 and 10.
    ui::Line(cx, cy, cx + static_cast<int>(std::lround(40 * std::cos(rad))),
             cy - static_cast<int>(std::lround(40 * std::sin(rad))));
  }
}

void DrawRectanglesAndBars(int x, int y) {
  Caption(x, y, "Rectangle, Bar");
  ui::SetColor(kInk);
  for (int i = 0; i < 4; ++i)
    ui::Rectangle(x + 3 * i, y + 14 + 3 * i, x + 60 - 3 * i, y + 60 - 3 * i);
  const int colours[] = {4, 2, 1, 14};
  // Each bar starts 12 columns right of and 8 rows below the last, less than its own size, so
  // later bars partly cover earlier ones.
  for (int i = 0; i < 4; ++i) {
    ui::SetFillStyle(ui::kSolidFill, colours[i]);
    ui::Bar(x + 70 + 12 * i, y + 14 + 8 * i, x + 100 + 12 * i, y + 40 + 8 * i);
  }
}

void DrawCirclesAndArcs(int x, int y) {
  Caption(x, y, "Circle r 1, 3, 8, 15, 25");
  ui::SetColor(kInk);
  const int radii[] = {1, 3, 8, 15, 25};
  int cx = x + 2;
  for (const int r : radii) {
    // The radius is added before and after drawing, so circles of any size stay 4 pixels apart.
    // From x + 2, the first centres fall at x + 7, x + 15 and x + 30.
    cx += r + 4;
    ui::Circle(cx, y + 45, r);
    cx += r;
  }
  Caption(x, y + 80, "Arc 195-345, 300-60, 0-180");
  ui::SetColor(4);
  ui::Arc(x + 20, y + 115, 195, 345, 10);
  // The end angle is smaller than the start, the case of an arc that runs through 0 degrees.
  ui::Arc(x + 60, y + 115, 300, 60, 15);
  ui::Arc(x + 110, y + 120, 0, 180, 20);
}

// FloodFill bounded by a circle, a rectangle, and the layout's emblem with its arc and lines.
void DrawFills(int x, int y) {
  Caption(x, y, "FloodFill");
  ui::SetColor(kInk);
  ui::Circle(x + 20, y + 35, 15);
  ui::SetFillStyle(ui::kSolidFill, 14);
  ui::FloodFill(x + 20, y + 35, kInk);
  ui::Rectangle(x + 45, y + 20, x + 80, y + 50);
  // The diagonal splits the rectangle into two separate areas. At x + 70 it is near y + 41, so the
  // seed at y + 28 lies in the upper right half; the seed at x + 50, y + 45 lies in the lower
  // left.
  ui::Line(x + 45, y + 20, x + 80, y + 50);
  ui::SetFillStyle(ui::kSolidFill, 2);
  ui::FloodFill(x + 70, y + 28, kInk);
  ui::SetFillStyle(ui::kSolidFill, 12);
  ui::FloodFill(x + 50, y + 45, kInk);

  // The emblem: fills bounded by 8-connected outlines, flowing around the arc and lines.
  const int ex = x + 110;
  const int ey = y + 35;
  ui::SetColor(kInk);
  ui::Circle(ex, ey, 15);
  ui::Arc(ex, ey, 195, 345, 10);
  ui::Line(ex - 3, ey + 3, ex - 7, ey + 7);
  ui::Line(ex - 3, ey + 3, ex - 3, ey + 9);
  ui::Line(ex + 3, ey + 3, ex + 7, ey + 7);
  ui::Line(ex + 3, ey + 3, ex + 3, ey + 9);
  ui::Line(ex + 7, ey - 14, ex + 13, ey - 18);
  ui::Line(ex + 13, ey - 8, ex + 15, ey - 13);
  ui::Line(ex + 12, ey - 18, ex + 19, ey - 25);
  ui::Line(ex + 15, ey - 13, ex + 19, ey - 25);
  // This seed is outside the circle, in the shape closed by the four lines above and the circle's
  // edge. A gap in that outline would let the colour run out over the grey ground.
  ui::SetFillStyle(ui::kSolidFill, 6);
  ui::FloodFill(ex + 11, ey - 15, kInk);
  ui::SetFillStyle(ui::kSolidFill, 15);
  ui::FloodFill(ex - 5, ey + 7, kInk);
  ui::FloodFill(ex + 5, ey + 7, kInk);
  ui::Line(ex - 7, ey - 7, ex - 2, ey - 5);
  ui::Line(ex + 7, ey - 7, ex + 2, ey - 5);
  ui::SetFillStyle(ui::kSolidFill, 14);
  // The fill from the centre stops at the black arc and lines, so the two wedges just filled keep
  // colour 15.
  ui::FloodFill(ex, ey, kInk);
  // These come after the face fill, which stops only at black and would paint over marks in colour
  // 4.
  ui::SetColor(4);
  ui::Circle(ex + 5, ey - 2, 1);
  ui::Circle(ex - 5, ey - 2, 1);
  ui::PutPixel(ex + 5, ey - 2, 4);
  ui::PutPixel(ex - 5, ey - 2, 4);
}

// A block taken with GetImage, put back by copy and by OR over a striped ground.
void DrawImages(int x, int y) {
  Caption(x, y, "GetImage, PutImage copy / OR");
  const int bx = x;
  const int by = y + 16;
  ui::SetFillStyle(ui::kSolidFill, 0);
  ui::Bar(bx, by, bx + 19, by + 19);
  ui::SetColor(9);
  ui::Circle(bx + 10, by + 10, 7);
  ui::SetColor(12);
  ui::Line(bx, by + 19, bx + 19, by);
  // Corners are inclusive, so the block is 20 by 20. ImageSize and GetImage must be given the same
  // corners, or the buffer would not match what is stored.
  std::vector<unsigned char> block(ui::ImageSize(bx, by, bx + 19, by + 19));
  ui::GetImage(bx, by, bx + 19, by + 19, block.data());

  for (int i = 0; i < 2; ++i) {
    const int gx = x + 40 + 60 * i;
    for (int stripe = 0; stripe < 4; ++stripe) {
      ui::SetFillStyle(ui::kSolidFill, stripe == 0 ? 2 : (stripe == 1 ? 4 : (stripe == 2 ? 6 : 7)));
      ui::Bar(gx, by + 5 * stripe, gx + 29, by + 5 * stripe + 4);
    }
    // Copy replaces the stripes with the block's black ground. OR combines colour indexes, so
    // black lets the stripes show and colour 9 over stripe 4 becomes 13.
    ui::PutImage(gx + 5, by, block.data(), i == 0 ? ui::kCopyPut : ui::kOrPut);
  }
}

void DrawPalette(int x, int y) {
  Caption(x, y, "Palette 0..15; SetPalette(13, 43)");
  // The palette is read once at the end of main, so this change recolours index 13 everywhere in
  // the picture, including sections already drawn.
  ui::SetPalette(13, 43);
  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 2);
  for (int i = 0; i < 16; ++i) {
    const int sx = x + 16 * i;
    ui::SetFillStyle(ui::kSolidFill, i);
    ui::Bar(sx, y + 14, sx + 13, y + 28);
    ui::SetColor(kInk);
    ui::Rectangle(sx, y + 14, sx + 13, y + 28);
    // Number colour is chosen for contrast: 15 on the dark swatches, black on the others.
    ui::SetColor(i == 0 || i == 1 || i == 4 || i == 8 ? 15 : 0);
    ui::OutTextXY(sx + 2, y + 17, std::to_string(i));
  }
}

// A value the way a field shows it: cyan frame, blue inside, light grey text.
void ValueBox(int x, int y, int cells, const std::string& text) {
  const int w = ui::TextWidth("m");
  const int h = ui::TextHeight("m");
  ui::SetColor(3);
  ui::Rectangle(x - 1, y - 1, x + cells * w + 3, y + h + 1);
  ui::SetFillStyle(ui::kSolidFill, 1);
  // The border is the frame's colour 3, so the frame must be complete before this fill, and the
  // text must follow it or be covered.
  ui::FloodFill(x + 1, y + 1, 3);
  ui::SetColor(7);
  ui::OutTextXY(x + 1, y - 1, text);
}

void DrawFonts(int x, int y) {
  Caption(x, y, "Small 2, 4, 5; Triplex 3");
  ui::SetColor(kInk);
  int row = y + 16;
  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 2);
  ui::OutTextXY(x, row,
                "Small 2:  ESC  COMP  THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789");
  // The height is measured in the style still selected, so each advance has to come before the
  // next SetTextStyle.
  row += ui::TextHeight("m") + 8;

  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 4);
  ui::OutTextXY(x, row, "Small 4:  abcdefghijklmnopqrstuvwxyz  ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  row += ui::TextHeight("m") + 4;
  ui::OutTextXY(x, row, "0123456789  .,:;-+()<>!?$  The quick brown fox jumps over the lazy dog.");
  row += ui::TextHeight("m") + 8;
  // Labels and values at their distance on the main screen: 11 rows apart.
  const char* labels[] = {"Tour Of Duty Points", "Kalidor Crescent", "Homing Proj. Ground Hits",
                          "Advanced Tie-Fighters"};
  const char* values[] = {"123456", "SILVER", "65535", "$7FFF"};
  for (int i = 0; i < 4; ++i) {
    // Set again on each pass because ValueBox changes the colour.
    ui::SetColor(kInk);
    ui::OutTextXY(x, row + 11 * i, labels[i]);
    ValueBox(x + 150, row + 11 * i, 8, values[i]);
  }
  // A message panel: black inside a green frame.
  const int px = x + 240;
  ui::SetColor(10);
  ui::Rectangle(px, row - 3, px + 260, row + 44);
  ui::SetFillStyle(ui::kSolidFill, 0);
  ui::FloodFill(px + 5, row + 5, 10);
  ui::SetColor(12);
  ui::OutTextXY(px + 12, row, "PILOT NAME EXISTS ON DISK!!!");
  ui::SetColor(14);
  ui::OutTextXY(px + 12, row + 15, "Edit Smith(Y/N)?  Current Value is: 42");
  ui::SetColor(7);
  ui::OutTextXY(px + 7, row + 30, "Press <ESC> to retain old value.");
  // Four rows of 11 plus 10 puts the next text 10 rows below the panel's bottom edge at row + 44.
  row += 4 * 11 + 10;

  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 5);
  ui::SetColor(kInk);
  ui::OutTextXY(x, row, "Small 5:  Ver. 1.06   SELECT A PILOT   < NEW PILOT >   Smith");
  row += ui::TextHeight("m") + 12;

  // The product-name box as the main screen has it.
  ui::SetFillStyle(ui::kSolidFill, 12);
  ui::Bar(x, row, x + 241, row + 28);
  ui::SetTextStyle(ui::kTriplexFont, ui::kHorizDir, 3);
  ui::SetColor(10);
  ui::OutTextXY(x + 54, row + 1, "TALMERON");
  ui::SetColor(kInk);
  ui::OutTextXY(x + 260, row + 1, "Triplex 3: Pilot");
  row += 40;

  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 4);
  // Two grey copies, one column right and one and two rows down, form a shadow. The coloured copy
  // goes last so that it lies on top.
  ui::SetColor(8);
  ui::OutTextXY(x + 1, row + 1, "TOUR OF DUTY MISSION SCORES");
  ui::OutTextXY(x + 1, row + 2, "TOUR OF DUTY MISSION SCORES");
  ui::SetColor(12);
  ui::OutTextXY(x, row, "TOUR OF DUTY MISSION SCORES");
  ui::SetColor(11);
  ui::OutTextXY(x + 200, row, "Battle Patches");
  ui::SetColor(4);
  ui::OutTextXY(x + 320, row, "QUIT  NEW  SAVE  LOAD  DELETE");
}

void DrawVerticalText(int x, int y) {
  ui::SetTextStyle(ui::kSmallFont, ui::kVertDir, 4);
  ui::SetColor(8);
  ui::OutTextXY(x + 1, y + 1, "KILL STATISTICS");
  ui::OutTextXY(x + 1, y + 2, "KILL STATISTICS");
  ui::SetColor(10);
  ui::OutTextXY(x, y, "KILL STATISTICS");
  ui::SetColor(kCaption);
  ui::OutTextXY(x + 16, y, "Small vertical 4, reading upwards");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string output = argc > 1 ? argv[1] : "docs/primitives.png";
  ui::InitOffscreen();
  DrawBackground();
  DrawLines(10, 8);
  DrawRectanglesAndBars(130, 8);
  DrawCirclesAndArcs(290, 8);
  DrawFills(440, 8);
  DrawImages(10, 160);
  DrawPalette(250, 160);
  DrawVerticalText(590, 160);
  DrawFonts(10, 215);

  // Taken only after all sections have drawn, so the frame holds the finished pixels and the
  // palette as DrawPalette left it.
  platform::Frame frame;
  frame.pixels = ui::FramePixels();
  ui::PaletteType palette;
  ui::GetPalette(palette);
  for (std::size_t i = 0; i < frame.palette.size(); ++i) {
    frame.palette[i] = static_cast<uint8_t>(palette.colors[i]);
  }
  if (!platform::WriteIndexedPng(frame, output)) {
    std::cerr << "draw_primitives: cannot write " << output << "\n";
    return 1;
  }
  return 0;
}
