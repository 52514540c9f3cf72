/*
 * Places the frame in an output and maps points between the two, all in whole numbers and without
 * state. FrameRect turns a mode and an output size into a rectangle, and ChooseWindowSize uses the
 * same rectangle to size a window. PrescaleFactor, OutputToFrame and FrameToOutput take that
 * rectangle as given, so it must belong to the output's present size.
 */
#include "platform/scaling.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// 25% larger than the frame on both sides.
constexpr int kFitWidth_px = kFrameWidth * 5 / 4;
constexpr int kFitHeight_px = kFrameHeight * 5 / 4;

ScreenRect Centred(int width_px, int height_px, int rect_width_px, int rect_height_px) {
  return ScreenRect{(width_px - rect_width_px) / 2, (height_px - rect_height_px) / 2, rect_width_px,
                    rect_height_px};
}

// One unit m for both sides keeps the shape exactly 4:3: 1366x768 gives m = 256, so 1024x768 at x
// = 171. The floor of 1 keeps the rectangle from being empty.
ScreenRect FitRect(int width_px, int height_px) {
  const int m = std::max(1, std::min(width_px / 4, height_px / 3));
  return Centred(width_px, height_px, 4 * m, 3 * m);
}

// Along one axis: the frame pixel under the middle of output pixel `pos`.
int ToFrame(int pos, int start, int length, int frame_length) {
  if (length <= 0) return 0;
  const int64_t offset = static_cast<int64_t>(pos) - start;
  // Doubling reaches the pixel's middle without fractions: at 1280 across 640, offset 3 gives 7 *
  // 640 / 2560 = 1.
  const int64_t pixel = offset < 0 ? -1 : (2 * offset + 1) * frame_length / (2 * length);
  return static_cast<int>(std::clamp<int64_t>(pixel, 0, frame_length - 1));
}

int ToOutput(int pixel, int start, int length, int frame_length) {
  return start +
         static_cast<int>((2 * static_cast<int64_t>(pixel) + 1) * length / (2 * frame_length));
}

}  // namespace

WindowSize ChooseWindowSize(ScaleMode mode, int asked_w, int asked_h, int room_w, int room_h) {
  // Taken before the room is raised to the frame's size, after which an unknown room would look
  // like a real one.
  const bool known = room_w > 0 && room_h > 0;
  room_w = std::max(room_w, kFrameWidth);
  room_h = std::max(room_h, kFrameHeight);
  if (asked_w < kFrameWidth || asked_h < kFrameHeight) {
    if (!known) return WindowSize{kFrameWidth, kFrameHeight, false};
    if (mode == ScaleMode::Default) mode = DefaultScaleMode(room_w, room_h);
    const ScreenRect rect = FrameRect(mode, room_w, room_h);
    return WindowSize{rect.width_px, rect.height_px, false};
  }
  if (!known) return WindowSize{asked_w, asked_h, false};
  const WindowSize size{std::min(asked_w, room_w), std::min(asked_h, room_h), false};
  return WindowSize{size.width_px, size.height_px,
                    size.width_px != asked_w || size.height_px != asked_h};
}

int IntegerFactor(int width_px, int height_px) {
  return std::max(1, std::min(width_px / kFrameWidth, height_px / kFrameHeight));
}

ScaleMode DefaultScaleMode(int width_px, int height_px) {
  const bool roomy = width_px >= kFitWidth_px && height_px >= kFitHeight_px;
  // 1024x768 has factor 1 and is roomy, so it gets Fit; 1280x960 has factor 2 and stays Integer.
  return IntegerFactor(width_px, height_px) == 1 && roomy ? ScaleMode::Fit : ScaleMode::Integer;
}

ScreenRect FrameRect(ScaleMode mode, int width_px, int height_px) {
  if (mode == ScaleMode::Default) mode = DefaultScaleMode(width_px, height_px);
  // IntegerFactor never falls below 1, so without the size tests a 600x480 output would get a
  // 640-wide rectangle starting at x = -20.
  if (mode == ScaleMode::Fit || width_px < kFrameWidth || height_px < kFrameHeight) {
    return FitRect(width_px, height_px);
  }
  const int factor = IntegerFactor(width_px, height_px);
  return Centred(width_px, height_px, kFrameWidth * factor, kFrameHeight * factor);
}

int PrescaleFactor(const ScreenRect& rect) {
  // Rounds up: a width of 1024 gives 1663 / 640 = 2.
  const int across = (rect.width_px + kFrameWidth - 1) / kFrameWidth;
  const int down = (rect.height_px + kFrameHeight - 1) / kFrameHeight;
  return std::max(1, std::max(across, down));
}

void OutputToFrame(const ScreenRect& rect, int x_px, int y_px, int& frame_x, int& frame_y) {
  frame_x = ToFrame(x_px, rect.x_px, rect.width_px, kFrameWidth);
  frame_y = ToFrame(y_px, rect.y_px, rect.height_px, kFrameHeight);
}

// Unlike OutputToFrame, this does not clamp.
void FrameToOutput(const ScreenRect& rect, int frame_x, int frame_y, int& x_px, int& y_px) {
  x_px = ToOutput(frame_x, rect.x_px, rect.width_px, kFrameWidth);
  y_px = ToOutput(frame_y, rect.y_px, rect.height_px, kFrameHeight);
}

}  // namespace platform
