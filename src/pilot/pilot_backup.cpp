#include "pilot/pilot_backup.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "pilot/file_io.h"
#include "pilot/file_names.h"
#include "pilot/pilot_dir.h"
#include "pilot/pilot_file.h"
#include "pilot/pilot_record.h"

namespace pilot {

namespace {

// A copy of `target` under a temporary name, made durable, for a file system without links.
bool CopyToTemporary(int dir_fd, const std::string& target, const std::string& name) {
  const io::UniqueFd from(::openat(dir_fd, target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  struct stat info {};
  if (!from.IsOpen() || ::fstat(from.Get(), &info) != 0) return false;
  const io::UniqueFd to(
      ::openat(dir_fd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!to.IsOpen()) return false;
  if (!dir::KeepOwnerAndMode(to.Get(), info) || !io::CopyTail(from.Get(), to.Get(), 0) ||
      !io::SyncFile(to.Get())) {
    ::unlinkat(dir_fd, name.c_str(), 0);
    return false;
  }
  return true;
}

// Whether a failed renameat2 only says that the file system (or the C library) has no such
// rename, so that the plain way is worth a try.
[[maybe_unused]] bool RenameFlagsUnknown() {
  return errno == EINVAL || errno == ENOSYS || errno == ENOTSUP;
}

// Renames `from` to `to` in one folder, replacing nothing that holds the name already.
bool RenameNoReplace(int dir_fd, const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(dir_fd, from.c_str(), dir_fd, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (!RenameFlagsUnknown()) return false;
#endif
  struct stat info {};
  if (::fstatat(dir_fd, to.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return false;
  return ::renameat(dir_fd, from.c_str(), dir_fd, to.c_str()) == 0;
}

// Swaps two names of one folder in one step where the file system can; else in three renames,
// after each of which both contents still have a name.
bool SwapNames(int dir_fd, const std::string& a, const std::string& b) {
#ifdef RENAME_EXCHANGE
  if (::renameat2(dir_fd, a.c_str(), dir_fd, b.c_str(), RENAME_EXCHANGE) == 0) return true;
  if (!RenameFlagsUnknown()) return false;
#endif
  const std::string parked = TemporaryName(b);
  if (!RenameNoReplace(dir_fd, b, parked)) return false;
  if (::renameat(dir_fd, a.c_str(), dir_fd, b.c_str()) != 0) {
    ::renameat(dir_fd, parked.c_str(), dir_fd, b.c_str());
    return false;
  }
  return ::renameat(dir_fd, parked.c_str(), dir_fd, a.c_str()) == 0;
}

}  // namespace

namespace dir {

bool KeepBackup(int dir_fd, const std::string& target) {
  const std::string backup = BackupFileName(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = TemporaryName(target);
    bool made = io::HardLink(dir_fd, target.c_str(), name.c_str());
    if (!made && errno == EEXIST) continue;
    if (!made) made = CopyToTemporary(dir_fd, target, name);
    if (!made) return false;
    // The rename puts the new backup in place of the old one in one step. When the backup is
    // already this very file (a save killed after its backup was made), the rename does
    // nothing and leaves the temporary name, which goes too.
    const bool renamed = ::renameat(dir_fd, name.c_str(), dir_fd, backup.c_str()) == 0;
    ::unlinkat(dir_fd, name.c_str(), 0);
    return renamed;
  }
  return false;
}

}  // namespace dir

namespace {

// What a restore will do, found before it takes the pilot's turn and again after.
struct RestorePlan {
  RestoreResult result;
  bool ready = false;                   // false: `result` is the whole answer already
  std::optional<dir::FileLocation> at;  // the pilot file's bytes, if there is a pilot file
  io::UniqueFd here;
  std::string backup;        // as the folder spells it
  std::string pilot_target;  // the name the pilot file has, or will have, there

  int Folder() const { return at ? at->dir.Get() : here.Get(); }
};

RestorePlan PlanRestore(const std::string& name) {
  RestorePlan plan;
  RestoreResult& result = plan.result;
  result.pilot_file = PilotFileName(name);
  result.backup_file = BackupFileName(result.pilot_file);
  if (!NameCanNameFile(name)) {
    result.outcome = RestoreOutcome::InvalidName;
    return plan;
  }
  plan.here = io::OpenCurrentDirectory();
  if (!plan.here.IsOpen()) return plan;
  const auto found = dir::FindPilotFile(plan.here.Get(), result.pilot_file);
  // The pilot's bytes, and so its backup, live at the end of any chain of links.
  if (found) {
    plan.at = dir::LocateFile(plan.here.Get(), found->name);
    if (!plan.at) return plan;
    result.pilot_file = found->name;
    result.backup_file = BackupFileName(plan.at->name);
  }
  const auto backup = dir::FindPilotFile(plan.Folder(), result.backup_file);
  if (!backup) {
    result.outcome = RestoreOutcome::NoBackup;
    return plan;
  }
  result.backup_file = backup->name;
  plan.backup = backup->name;
  if (!dir::HoldsARecord(backup->info)) {
    result.outcome = RestoreOutcome::NotAPilot;
    return plan;
  }
  if (plan.at && dir::IsReadOnly(plan.at->info)) {
    result.outcome = RestoreOutcome::ReadOnly;
    return plan;
  }
  if (plan.at) {
    plan.pilot_target = plan.at->name;
  } else {
    // No pilot file: the backup takes the pilot file's name, in the case of its own.
    const auto pilot_name = ChangedExtension(backup->name, kBackupExtension, kPilotExtension);
    if (!pilot_name) return plan;
    plan.pilot_target = *pilot_name;
  }
  plan.ready = true;
  return plan;
}

RestoreResult CarryOut(RestorePlan& plan) {
  RestoreResult& result = plan.result;
  const int folder = plan.Folder();
  if (plan.at) {
    if (!SwapNames(folder, plan.backup, plan.pilot_target)) return result;
    result.outcome = io::SyncFile(folder) ? RestoreOutcome::Swapped
                                          : RestoreOutcome::SwappedUnsynced;
    return result;
  }
  if (!RenameNoReplace(folder, plan.backup, plan.pilot_target)) return result;
  result.pilot_file = plan.pilot_target;
  result.outcome = io::SyncFile(folder) ? RestoreOutcome::BroughtBack
                                        : RestoreOutcome::BroughtBackUnsynced;
  return result;
}

}  // namespace

RestoreResult RestorePilotBackup(const std::string& name) {
  // A restore takes its turn with the pilot's saves, and looks again once it has it.
  dir::PilotLock turn;
  for (int attempt = 0; attempt < 10; ++attempt) {
    RestorePlan plan = PlanRestore(name);
    if (!plan.ready) return plan.result;
    if (turn.Holds(plan.Folder(), plan.pilot_target)) return CarryOut(plan);
    if (!turn.Acquire(plan.Folder(), plan.pilot_target)) return plan.result;
  }
  RestoreResult failed;
  failed.pilot_file = PilotFileName(name);
  failed.backup_file = BackupFileName(failed.pilot_file);
  return failed;
}

}  // namespace pilot
