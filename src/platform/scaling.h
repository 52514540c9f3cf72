// How the 640x480 frame fills a window: the arithmetic of the two scale modes, apart from any
// library so that it can be tested alone.
//
// Glossary
//   output  the drawable area in pixels: the window, or the screen in full screen.
//   rect    where the frame lands in the output: its top left corner and size in output pixels.
#pragma once

#include "platform/backend.h"

namespace platform {

struct ScreenRect {
  int x_px = 0;
  int y_px = 0;
  int width_px = 0;
  int height_px = 0;
  bool operator==(const ScreenRect&) const = default;
};

// The largest whole factor at which the frame fits the output; at least 1.
int IntegerFactor(int width_px, int height_px);

// The mode used while none was asked for: "fit" when the whole factor is 1 and the output is
// at least 25% larger than the frame (800x600 or more), else "integer".
ScaleMode DefaultScaleMode(int width_px, int height_px);

// The frame's place in the output, centred. Integer: the frame times the whole factor. Fit:
// the largest 4:3 rectangle (4m x 3m). An output smaller than the frame gets the fit
// rectangle in either mode, so that nothing of the frame is cut. ScaleMode::Default is
// resolved by DefaultScaleMode.
ScreenRect FrameRect(ScaleMode mode, int width_px, int height_px);

// A window's size on a desktop whose usable area, less the window manager's frame, leaves
// room_w x room_h (0 when unknown; never taken as less than 640x480).
struct WindowSize {
  int width_px = 0;
  int height_px = 0;
  bool reduced = false;  // an asked size did not fit and was cut to the room
  bool operator==(const WindowSize&) const = default;
};
// Without an asked size (0 or less than the frame): the frame's rectangle in the room in
// `mode`, or 640x480 when the room is unknown. An asked size is taken where it fits; a side
// that does not is cut to the room.
WindowSize ChooseWindowSize(ScaleMode mode, int asked_w, int asked_h, int room_w, int room_h);

// The whole-number prescale of "fit": the smallest whole factor at which the frame covers the
// rectangle; at least 1. The smooth scale takes the prescaled frame the rest of the way (down),
// so that every frame pixel keeps hard edges and only the seams between pixels are blended.
int PrescaleFactor(const ScreenRect& rect);

// A point of the output as a frame pixel, clamped to 0..639 and 0..479 (the bars beside the
// frame give points outside it).
void OutputToFrame(const ScreenRect& rect, int x_px, int y_px, int& frame_x, int& frame_y);
// The middle of a frame pixel as a point of the output.
void FrameToOutput(const ScreenRect& rect, int frame_x, int frame_y, int& x_px, int& y_px);

}  // namespace platform
