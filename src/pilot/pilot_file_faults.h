// A test hook into the pilot file layer: makes a call of one kind fail as a full or broken disk
// would, so that tests can show what a failed save leaves behind at each of its steps. Never
// used by the program itself.
#pragma once

#include <cstdint>

namespace pilot {

enum class FileFault : uint8_t {
  None,
  Write,   // a write of file data fails (ENOSPC)
  Fsync,   // an fsync of a written file or of a folder fails (EIO)
  Rename,  // a rename of a finished file over its target fails (EIO)
  Link,    // a hard link for a backup fails, as on a file system without them (EPERM)
};

// Arms one fault: the `nth` call of its kind from now on fails (1: the next one), once. Each
// kind has its own count, so faults of several kinds can be armed together; arming a kind again
// replaces its count. None disarms every kind.
void FailNthFileCall(FileFault fault, int nth);
// The same for the next call of the kind.
void FailNextFileCall(FileFault fault);

}  // namespace pilot
