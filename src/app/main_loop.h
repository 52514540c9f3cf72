// The editor itself: full screens, refresh passes, clicks, and the commands.
#pragma once

namespace app {

// Runs until QUIT.
void RunMainLoop();

// The SAVE command: writes the record to the pilot's file and says in the message panel how it
// went, until a click. A failed save leaves the file on disk as it was.
void CmdSave();

}  // namespace app
