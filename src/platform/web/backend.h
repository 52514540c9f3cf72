// The web backend: the program in a page, built with Emscripten (tools/web.sh). The frame goes
// to the page's canvas, input comes from its DOM events, waits give the browser its turn, and
// the pilot folder is kept in the browser's storage.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace platform {

std::unique_ptr<Backend> MakeWebBackend();

// Opens the page's pilot folder and makes it the current directory: the files kept in the
// browser are read back first. False when the browser keeps nothing (storage refused): the
// folder then lasts as long as the page, the page says so, and the program runs either way.
bool OpenPilotFolder();

}  // namespace platform
