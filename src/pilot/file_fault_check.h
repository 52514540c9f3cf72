// Where the file layers ask the test hook (pilot_file_faults.h) whether a call is to fail.
#pragma once

#include "pilot/pilot_file_faults.h"

namespace pilot {

// Whether this call of the kind is the armed one; the fault is used up if so.
bool FaultFires(FileFault kind);

}  // namespace pilot
