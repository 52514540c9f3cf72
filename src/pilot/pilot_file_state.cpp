/*
 * Judges or reads a pilot's file, or its backup, without touching the open session or PilotRecord.
 * Both entry points check the name before any directory access and look the file up without regard
 * to case; one judges it by the facts found there, the other reads its first record.
 */
#include "pilot/pilot_file_state.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "pilot/file_io.h"
#include "pilot/pilot_backup.h"
#include "pilot/pilot_dir.h"
#include "pilot/pilot_file.h"

namespace pilot {

namespace {

std::string FileNameOf(const std::string& name, PilotCopy copy) {
  return copy == PilotCopy::Backup ? BackupFileName(PilotFileName(name)) : PilotFileName(name);
}

}  // namespace

PilotFileCheck CheckPilotFile(const std::string& name, PilotCopy copy) {
  PilotFileCheck check;
  check.file_name = FileNameOf(name, copy);
  if (!NameCanNameFile(name)) {
    check.state = PilotFileState::InvalidName;
    return check;
  }
  const io::UniqueFd dir_fd = io::OpenCurrentDirectory();
  const auto found = dir_fd.IsOpen() ? dir::FindPilotFile(dir_fd.Get(), check.file_name)
                                     : std::nullopt;
  if (!found) {
    // A current directory that cannot be opened ends here too.
    check.state = PilotFileState::Missing;
    return check;
  }
  check.file_name = found->name;
  check.size_bytes = static_cast<uint64_t>(found->info.st_size);
  check.state = StateOfExistingFile(dir::HoldsARecord(found->info), dir::IsReadOnly(found->info));
  return check;
}

bool PeekPilotRecord(const std::string& name, RecordBytes& record, PilotCopy copy) {
  if (!NameCanNameFile(name)) return false;
  const io::UniqueFd dir_fd = io::OpenCurrentDirectory();
  if (!dir_fd.IsOpen()) return false;
  const auto found = dir::FindPilotFile(dir_fd.Get(), FileNameOf(name, copy));
  if (!found) return false;
  const io::UniqueFd file(
      ::openat(dir_fd.Get(), found->name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat info {};
  // The size is taken from the opened file, since the name may have passed to another file after
  // the look-up.
  if (!file.IsOpen() || ::fstat(file.Get(), &info) != 0 || !dir::HoldsARecord(info)) return false;
  // Read into a local first, so a read that fails half way leaves the caller's record untouched.
  RecordBytes read{};
  if (!io::ReadAll(file.Get(), read.data(), kRecordSize, 0)) return false;
  record = read;
  return true;
}

}  // namespace pilot
