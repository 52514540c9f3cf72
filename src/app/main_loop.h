// The editor itself: full screens, refresh passes, clicks, and the commands.
#pragma once

namespace app {

// Runs until QUIT.
void RunMainLoop();

}  // namespace app
