// The loop state: single objects for the whole run. StepBackward and InsertMode start true.
#include "edit/editor_state.h"

namespace edit {

uint16_t CurrentField = 0;
bool RefreshPass = false;
bool StepBackward = true;
bool RedrawScreen = false;
bool InsertMode = true;

}  // namespace edit
