// Screenshots of a frame, for the headless backend's `shot` statement, tests and the picture
// generators.
#pragma once

#include <string>

#include "platform/backend.h"

namespace platform {

// Writes `frame` as an 8-bit indexed PNG (pixel values = colour indices, PLTE = the palette
// now in force). False when the file cannot be written.
bool WriteIndexedPng(const Frame& frame, const std::string& path);

}  // namespace platform
