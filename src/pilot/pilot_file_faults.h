// A test hook into the pilot file layer: makes the next call of one kind fail as a full or
// broken disk would, so that tests can show what a failed save leaves behind. Never used by
// the program itself.
#pragma once

#include <cstdint>

namespace pilot {

enum class FileFault : uint8_t {
  None,
  Write,   // the next write of file data fails (ENOSPC)
  Fsync,   // the next fsync of a written file fails (EIO)
  Rename,  // the next rename of a finished file over its target fails (EIO)
  Link,    // the next hard link for a backup fails, as on a file system without them (EPERM)
};

// Arms one fault; it fires once, at the next call of its kind. None disarms.
void FailNextFileCall(FileFault fault);

}  // namespace pilot
