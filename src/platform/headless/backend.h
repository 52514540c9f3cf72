// The headless backend: scripted input, a virtual clock, PNG screenshots (platform/png_shot.h).
// Used by the program talmo-headless and by tests.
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

}  // namespace platform
