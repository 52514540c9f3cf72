// The headless backend: scripted input, a virtual clock, PNG screenshots. Used by the program
// talmo-headless and by tests.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"

namespace platform {

struct HeadlessOptions {
  std::string script_text;  // the script itself (not its file name); may be empty
  bool mouse = true;        // false for --no-mouse
};

// Makes a headless backend running `options.script_text`. Returns null and sets `error` to
// "line N: STATEMENT" (with a short reason) for the first statement it does not understand.
std::unique_ptr<Backend> MakeHeadless(const HeadlessOptions& options, std::string& error);

// Writes `frame` as an 8-bit indexed PNG (pixel values = colour indices, PLTE = the palette
// now in force). False when the file cannot be written.
bool WriteIndexedPng(const Frame& frame, const std::string& path);

}  // namespace platform
