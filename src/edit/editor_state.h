// The editor's loop state, shared by the main loop and the field editor.
#pragma once

#include <cstdint>

namespace edit {

// Command codes: the ids of the command regions.
inline constexpr uint16_t kCmdQuit = 1000;
inline constexpr uint16_t kCmdNew = 1001;
inline constexpr uint16_t kCmdSave = 1002;
inline constexpr uint16_t kCmdLoad = 1003;
inline constexpr uint16_t kCmdDelete = 1004;
inline constexpr uint16_t kCmdTitle = 1005;

extern uint16_t CurrentField;  // 0 nothing, 1..135 a field, 1000..1005 a command
extern bool RefreshPass;       // true while a pass shows the fields in order
extern bool StepBackward;      // the last click was not with the left button
extern bool RedrawScreen;      // abandon the screen: draw it anew and refresh
extern bool InsertMode;        // the entry line inserts (true) or overwrites

}  // namespace edit
