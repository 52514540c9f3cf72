#include "pilot/pilot_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "pilot/file_io.h"
#include "pilot/pilot_dir.h"
#include "pilot/pilot_record.h"

namespace pilot {

namespace {

enum class SessionKind : uint8_t { None, Opened, Created };

// The one pilot file sequence in progress: an Open or a Create until its Close.
struct Session {
  SessionKind kind = SessionKind::None;
  io::UniqueFd dir;           // the directory the sequence started in
  std::string target;         // the pilot file's name in it
  std::optional<mode_t> mode; // the existing file's mode, kept by a replacement
  io::UniqueFd original;      // Opened: the existing file, read and write
  dir::TempFile replacement;  // the new content, put in place by Close once written
  bool written = false;       // the replacement holds a whole new content
  bool write_failed = false;  // the last write did not get through

  void Reset() {
    replacement.Discard();
    original.Reset();
    dir.Reset();
    target.clear();
    mode.reset();
    written = false;
    write_failed = false;
    kind = SessionKind::None;
  }
};

Session g_session;

constexpr off_t kRecordBytes = static_cast<off_t>(kRecordSize);

bool IsPilotSized(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_size >= kRecordBytes;
}

// Where a save goes: the existing file under its own name and mode, or a new upper-case one.
bool ChooseSaveTarget(int dir_fd, const std::string& name, Session& session) {
  if (!NameCanNameFile(name) || !NameHasOnlyDosCharacters(name)) return false;
  if (const auto found = dir::FindPilotFile(dir_fd, PilotFileName(name))) {
    if (dir::IsReadOnly(found->info)) return false;
    session.target = found->name;
    session.mode = found->info.st_mode;
    return true;
  }
  if (!NameFitsNewFile(name)) return false;
  session.target = NewPilotFileName(name);
  session.mode.reset();
  // Something that is no regular file already holds the name: it is not ours to replace.
  struct stat info {};
  return ::fstatat(dir_fd, session.target.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0;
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
  const auto found = dir::FindPilotFile(dir_fd.Get(), PilotFileName(name));
  if (!found || dir::IsReadOnly(found->info) || !IsPilotSized(found->info)) return false;
  io::UniqueFd file(::openat(dir_fd.Get(), found->name.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
  if (!file.IsOpen()) return false;
  // What was opened is judged again: the name may have changed hands since the look-up.
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0 || dir::IsReadOnly(info) || !IsPilotSized(info)) {
    return false;
  }
  g_session.kind = SessionKind::Opened;
  g_session.dir = std::move(dir_fd);
  g_session.target = found->name;
  g_session.mode = info.st_mode;
  g_session.original = std::move(file);
  return true;
}

bool ReadPilotRecord() {
  if (g_session.kind != SessionKind::Opened) return false;
  RecordBytes record{};
  if (!io::ReadAll(g_session.original.Get(), record.data(), kRecordSize, 0)) return false;
  PilotRecord = record;
  return true;
}

bool CreatePilotFile(const std::string& name) {
  g_session.Reset();
  io::UniqueFd dir_fd = io::OpenCurrentDirectory();
  if (!dir_fd.IsOpen()) return false;
  if (!ChooseSaveTarget(dir_fd.Get(), name, g_session) ||
      !g_session.replacement.Create(dir_fd.Get(), g_session.target, g_session.mode)) {
    g_session.Reset();
    return false;
  }
  g_session.kind = SessionKind::Created;
  g_session.dir = std::move(dir_fd);
  return true;
}

bool WritePilotRecord() {
  Session& s = g_session;
  if (s.kind == SessionKind::None) return false;
  if (!s.replacement.IsOpen() &&
      !s.replacement.Create(s.dir.Get(), s.target, s.mode)) {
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
  if (g_session.written) ok = g_session.replacement.Commit();
  g_session.Reset();
  return ok;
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
