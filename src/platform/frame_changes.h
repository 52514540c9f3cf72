// Which part of the frame a presentation has to send again: the smallest rectangle that holds
// every pixel that differs from what the window shows.
#pragma once

#include "platform/backend.h"
#include "platform/scaling.h"

namespace platform {

// The rectangle, in frame pixels, around every pixel of `now` that differs from `shown`; the
// whole frame when the palettes differ (every colour may have changed). False when nothing
// differs.
bool ChangedArea(const Frame& now, const Frame& shown, ScreenRect& area);

}  // namespace platform
