// Pilot files in one directory: finding an existing file without regard to case, where its
// bytes live when it is a symbolic link, and the temporary file that a save is written to
// before it replaces its target.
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
// the exact spelling if it is there, else one that differs only in the case of its extension
// (the last four characters), else the first match in byte order; of several alike, the first
// in byte order. Nothing when none.
std::optional<FoundFile> FindPilotFile(int dir_fd, const std::string& file_name);

// Where the bytes of an entry live: the entry itself, or the end of its chain of symbolic
// links. `dir` is the directory that holds that end, `name` its name there.
struct FileLocation {
  io::UniqueFd dir;
  std::string name;
  struct stat info {};  // of the end, not of a link
};

// Follows `name` in `dir_fd` through any symbolic links. Nothing when a link dangles, loops
// or a directory on the way cannot be opened.
std::optional<FileLocation> LocateFile(int dir_fd, const std::string& name);

// Whether the mode gives nobody a write bit: the DOS read-only attribute's counterpart.
bool IsReadOnly(const struct stat& info);
// Whether it is a regular file of at least one record: anything shorter is not a pilot.
bool HoldsARecord(const struct stat& info);

// Gives a new file the permission bits of the file `old`, and its owner and group where the
// process may set them. False when the bits cannot be set.
bool KeepOwnerAndMode(int fd, const struct stat& old);

// Keeps `target` in `dir_fd` as its backup (pilot_backup.h) before a save replaces it: a hard
// link of it, or where links fail a copy made durable, put in place by rename. False, with the
// old backup as it was, when neither can be made.
bool KeepBackup(int dir_fd, const std::string& target);

// The turn of one pilot file's saves: while a process holds it, no other save or restore of
// that file runs. It is a lock on a hidden file beside the target (".NAME.lock"), which is
// there only while a save holds it (or was killed holding it: the next save takes it over).
// The browser's single page has nobody to take turns with; there it is held at once.
class PilotLock {
 public:
  PilotLock() = default;
  PilotLock(const PilotLock&) = delete;
  PilotLock& operator=(const PilotLock&) = delete;
  ~PilotLock() { Release(); }

  // Waits for the turn of `target` in `dir_fd`. False when the lock cannot be made there.
  bool Acquire(int dir_fd, const std::string& target);
  // Whether this holds the turn of `target` in `dir_fd` (the same folder, however opened).
  bool Holds(int dir_fd, const std::string& target) const;
  // Gives the turn back; nothing when none is held.
  void Release();

 private:
  io::UniqueFd dir_;
  io::UniqueFd file_;
  std::string name_;
  std::string target_;
  struct stat dir_info_ {};
};

// A new, empty file beside a target, removed again when it goes unless Commit() moved it over
// its target.
class TempFile {
 public:
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() { Discard(); }

  // Creates a file of a fresh name in `dir_fd` for `target`, after removing the leftovers of
  // earlier saves of that target (a save that was killed): temporaries that no process holds.
  // The new file is held (locked) until it goes or is committed. `existing`: the target's status,
  // whose permission bits the new file gets, and its owner and group where the process may
  // set them; or nothing for a new file (0666 less the umask). False when it cannot be made.
  bool Create(int dir_fd, const std::string& target, const std::optional<struct stat>& existing);
  bool IsOpen() const { return file_.IsOpen(); }
  int Fd() const { return file_.Get(); }
  // Makes the content durable, renames it over the target and syncs the directory; first,
  // when `keep_backup`, keeps the target as it is now as its backup. On false the temporary
  // file is gone and the target is as it was, unless only the last sync failed.
  bool Commit(bool keep_backup = false);
  // Whether the last Commit renamed the file over its target (whatever came after).
  bool Renamed() const { return renamed_; }
  // Closes and removes the file (nothing when there is none).
  void Discard();

 private:
  io::UniqueFd dir_;
  io::UniqueFd file_;
  std::string name_;
  std::string target_;
  bool renamed_ = false;
};

}  // namespace pilot::dir
