#include "pilot/pilot_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "pilot/file_io.h"
#include "pilot/pilot_backup.h"
#include "pilot/pilot_dir.h"
#include "pilot/pilot_record.h"

namespace pilot {

namespace {

enum class SessionKind : uint8_t { None, Opened, Created };

// The one pilot file sequence in progress: an Open or a Create until its Close.
struct Session {
  SessionKind kind = SessionKind::None;
  io::UniqueFd dir;                     // the directory that holds the pilot file's bytes
  std::string target;                   // their name in it (the end of a link, if the pilot is one)
  std::optional<struct stat> existing;  // the file replaced, whose mode and owner stay
  io::UniqueFd original;                // Opened: the existing file, read and write
  dir::TempFile replacement;            // the new content, put in place by Close once written
  dir::PilotLock turn;                  // held from the first step that writes until Close
  bool written = false;                 // the replacement holds a whole new content
  bool write_failed = false;            // the last write did not get through

  void Reset() {
    replacement.Discard();
    turn.Release();
    original.Reset();
    dir.Reset();
    target.clear();
    existing.reset();
    written = false;
    write_failed = false;
    kind = SessionKind::None;
  }
};

Session g_session;
bool g_last_close_replaced = false;

constexpr off_t kRecordBytes = static_cast<off_t>(kRecordSize);

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Where an existing pilot file's bytes live, if it is one that may be written: a regular file
// of at least one record with a write bit, found through any symbolic links.
std::optional<dir::FileLocation> WritablePilot(int dir_fd, const std::string& file_name) {
  auto at = dir::LocateFile(dir_fd, file_name);
  if (!at || dir::IsReadOnly(at->info) || !dir::HoldsARecord(at->info)) return std::nullopt;
  return at;
}

void TakeTarget(dir::FileLocation&& at, Session& session) {
  session.dir = std::move(at.dir);
  session.target = std::move(at.name);
  session.existing = at.info;
}

// Where a save goes: over the existing file (through a link, into the file it points to),
// keeping its name and mode, or into a new upper-case one.
bool ChooseSaveTarget(int dir_fd, const std::string& name, Session& session) {
  if (!NameCanNameFile(name) || !NameHasOnlyDosCharacters(name)) return false;
  if (const auto found = dir::FindPilotFile(dir_fd, PilotFileName(name))) {
    auto at = WritablePilot(dir_fd, found->name);
    if (!at) return false;
    TakeTarget(std::move(*at), session);
    return true;
  }
  if (!NameFitsNewFile(name)) return false;
  session.target = NewPilotFileName(name);
  session.existing.reset();
  session.dir = io::UniqueFd(::fcntl(dir_fd, F_DUPFD_CLOEXEC, 0));
  // Something that is no regular file already holds the name (a dangling link, a folder): it
  // is not ours to replace.
  struct stat info {};
  return session.dir.IsOpen() &&
         ::fstatat(dir_fd, session.target.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0;
}

// Chooses the save's target and waits for its turn. The target is chosen again once the turn is
// had: a save that ran meanwhile may have made the file, or replaced it.
bool ChooseSaveTargetInTurn(int dir_fd, const std::string& name, Session& session) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (!ChooseSaveTarget(dir_fd, name, session)) return false;
    if (session.turn.Holds(session.dir.Get(), session.target)) return true;
    if (!session.turn.Acquire(session.dir.Get(), session.target)) return false;
  }
  return false;
}

bool WriteRecordTo(int fd) {
  return ::ftruncate(fd, 0) == 0 && io::WriteAll(fd, PilotRecord.data(), kRecordSize, 0);
}

}  // namespace

bool OpenPilotFile(const std::string& name) {
  g_session.Reset();
  if (!NameCanNameFile(name)) return false;
  io::UniqueFd dir_fd = io::OpenCurrentDirectory();
  if (!dir_fd.IsOpen()) return false;
  // Another program's save may put a new file in place between the look-up and the open: the
  // file that has the name then is looked up again.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto found = dir::FindPilotFile(dir_fd.Get(), PilotFileName(name));
    if (!found) return false;
    auto at = WritablePilot(dir_fd.Get(), found->name);
    if (!at) return false;
    io::UniqueFd file(
        ::openat(at->dir.Get(), at->name.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (!file.IsOpen()) return false;
    // What was opened is judged again: the name may have changed hands since the look-up.
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return false;
    if (!SameFile(info, at->info)) continue;
    if (dir::IsReadOnly(info) || !dir::HoldsARecord(info)) return false;
    TakeTarget(std::move(*at), g_session);
    g_session.existing = info;
    g_session.kind = SessionKind::Opened;
    g_session.original = std::move(file);
    return true;
  }
  return false;
}

bool ReadPilotRecord() {
  if (g_session.kind != SessionKind::Opened) return false;
  RecordBytes record{};
  if (!io::ReadAll(g_session.original.Get(), record.data(), kRecordSize, 0)) return false;
  PilotRecord = record;
  MarkRecordStored();
  return true;
}

bool CreatePilotFile(const std::string& name) {
  g_session.Reset();
  io::UniqueFd dir_fd = io::OpenCurrentDirectory();
  if (!dir_fd.IsOpen()) return false;
  if (!ChooseSaveTargetInTurn(dir_fd.Get(), name, g_session) ||
      !g_session.replacement.Create(g_session.dir.Get(), g_session.target, g_session.existing)) {
    g_session.Reset();
    return false;
  }
  g_session.kind = SessionKind::Created;
  return true;
}

bool WritePilotRecord() {
  Session& s = g_session;
  if (s.kind == SessionKind::None) return false;
  // After an open the turn is taken only now: an open that only reads (a LOAD, a question
  // about an existing pilot) holds up nobody's save.
  if (!s.turn.Holds(s.dir.Get(), s.target) && !s.turn.Acquire(s.dir.Get(), s.target)) {
    return false;
  }
  if (!s.replacement.IsOpen() && !s.replacement.Create(s.dir.Get(), s.target, s.existing)) {
    return false;
  }
  const int fd = s.replacement.Fd();
  bool ok = WriteRecordTo(fd);
  // After an open the original's bytes beyond the record stay, and so does its length.
  if (ok && s.kind == SessionKind::Opened) ok = io::CopyTail(s.original.Get(), fd, kRecordBytes);
  // A write that failed half way must not reach the target.
  s.written = ok;
  s.write_failed = !ok;
  if (!ok) s.replacement.Discard();
  return ok;
}

bool ClosePilotFile() {
  // The original stays open until the replacement is in place.
  bool ok = !g_session.write_failed;
  g_last_close_replaced = false;
  // A file that is replaced is kept as its backup first.
  if (g_session.written) {
    ok = g_session.replacement.Commit(g_session.existing.has_value() && BackupsKept());
    g_last_close_replaced = ok || g_session.replacement.Renamed();
  }
  if (g_session.written && ok) MarkRecordStored();
  g_session.Reset();
  return ok;
}

bool LastCloseReplacedFile() { return g_last_close_replaced; }

bool PilotFileExists(const std::string& name) {
  if (!NameCanNameFile(name)) return false;
  const io::UniqueFd dir_fd = io::OpenCurrentDirectory();
  return dir_fd.IsOpen() && dir::FindPilotFile(dir_fd.Get(), PilotFileName(name)).has_value();
}

bool ErasePilotFile(const std::string& name) {
  if (!NameCanNameFile(name)) return false;
  const io::UniqueFd dir_fd = io::OpenCurrentDirectory();
  if (!dir_fd.IsOpen()) return false;
  const auto found = dir::FindPilotFile(dir_fd.Get(), PilotFileName(name));
  if (!found || dir::IsReadOnly(found->info)) return false;
  return ::unlinkat(dir_fd.Get(), found->name.c_str(), 0) == 0;
}

bool RescuePilot(const std::string& name) {
  if (!OpenPilotFile(name)) return false;
  if (!ReadPilotRecord()) {
    ClosePilotFile();
    return false;
  }
  Set(PilotRecord, kPilotStatus, 0);
  const bool written = WritePilotRecord();
  const bool closed = ClosePilotFile();
  return written && closed;
}

}  // namespace pilot
