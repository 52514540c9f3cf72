// Pilot files in one directory: finding an existing file without regard to case, and the
// temporary file that a save is written to before it replaces its target.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "pilot/file_io.h"

namespace pilot::dir {

struct FoundFile {
  std::string name;  // as the directory spells it
  struct stat info {};
};

// The regular file in `dir_fd` whose name equals `file_name` without regard to ASCII case:
// the exact spelling if it is there, else the first match in byte order. Nothing when none.
std::optional<FoundFile> FindPilotFile(int dir_fd, const std::string& file_name);

// Whether the mode gives nobody a write bit: the DOS read-only attribute's counterpart.
bool IsReadOnly(const struct stat& info);

// A new, empty file beside a target, removed again when it goes unless Commit() moved it over
// its target.
class TempFile {
 public:
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() { Discard(); }

  // Creates a file of a fresh name in `dir_fd` for `target`. `mode`: the target's mode to
  // copy, or nothing for a new file (0666 less the umask). False when it cannot be made.
  bool Create(int dir_fd, const std::string& target, std::optional<mode_t> mode);
  bool IsOpen() const { return file_.IsOpen(); }
  int Fd() const { return file_.Get(); }
  // Makes the content durable, renames it over the target and syncs the directory. On false
  // the temporary file is gone and the target is as it was, unless only the last sync failed.
  bool Commit();
  // Closes and removes the file (nothing when there is none).
  void Discard();

 private:
  io::UniqueFd dir_;
  io::UniqueFd file_;
  std::string name_;
  std::string target_;
};

}  // namespace pilot::dir
