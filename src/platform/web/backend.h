// The web backend: the program in a page, built with Emscripten (tools/web.sh). The frame goes
// to the page's canvas, input comes from its DOM events, waits give the browser its turn, and
// the pilot folder is the game folder itself or one the page keeps.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace platform {

std::unique_ptr<Backend> MakeWebBackend();

// Where the pilot folder is: the game folder on the disk itself (the player picked it), a
// folder kept in the browser's storage, or one that lasts only as long as the page (storage
// refused; the page says so, and the program runs either way).
enum class PilotFolder { GameFolder, InBrowser, InMemory };

// Opens the page's pilot folder and makes it the current directory, its files read first.
PilotFolder OpenPilotFolder();

}  // namespace platform
