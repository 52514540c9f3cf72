// The pilot file operations on Windows, with the promises of the POSIX layer: a save writes a
// hidden temporary beside the target in full, flushes it, closes the original and only then
// moves the temporary over it (write-through); the old file stays as NAME.BAK (a hard link
// where the file system has them, else a flushed copy). Names ignore case, as the system does
// itself; read-only is the file's attribute.
#include <optional>
#include <string>
#include <vector>

#include "pilot/file_names.h"
#include "pilot/pilot_backup.h"
#include "pilot/pilot_file.h"
#include "pilot/pilot_file_state.h"
#include "pilot/pilot_record.h"
#include "pilot/windows/file_calls.h"
#include "pilot/windows/wide_text.h"

namespace pilot {

namespace {

using windows::Access;
using windows::FileFacts;
using windows::UniqueHandle;

// A directory entry as the folder spells it.
struct FoundFile {
  std::string name;
  DWORD attributes = 0;
  uint64_t size_bytes = 0;
};

bool HoldsARecord(uint64_t size_bytes) { return size_bytes >= kRecordSize; }

// The file of that name in the current directory, in any case; nothing when there is none or
// it is a folder.
std::optional<FoundFile> FindFile(const std::string& file_name) {
  if (file_name.find_first_of("*?") != std::string::npos) return std::nullopt;
  WIN32_FIND_DATAW data{};
  const HANDLE search = ::FindFirstFileExW(windows::WideFromUtf8(file_name).c_str(),
                                           FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                           0);
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  ::FindClose(search);
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::nullopt;
  FoundFile found;
  found.name = windows::Utf8FromWide(data.cFileName);
  found.attributes = data.dwFileAttributes;
  found.size_bytes = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return found;
}

// Whether anything at all holds the name (a file, a folder).
bool NameTaken(const std::string& name) {
  return ::GetFileAttributesW(windows::WideFromUtf8(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The attributes a new content takes over from the file it replaces.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Removes the files of the stem's pattern that no process holds: what killed saves left.
void RemoveLeftovers(const std::string& stem) {
  WIN32_FIND_DATAW data{};
  const HANDLE search = ::FindFirstFileExW(windows::WideFromUtf8(stem + "*").c_str(),
                                           FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                           0);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> leftovers;
  do {
    const std::string name = windows::Utf8FromWide(data.cFileName);
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && IsTemporaryOf(stem, name)) {
      leftovers.push_back(name);
    }
  } while (::FindNextFileW(search, &data));
  ::FindClose(search);
  // A temporary that a save still writes is held without sharing: it cannot be removed.
  for (const std::string& name : leftovers) windows::RemoveFile(name);
}

// A new file of a fresh temporary name for `target`, held by this process alone.
UniqueHandle CreateTemporary(const std::string& target, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TemporaryName(target);
    UniqueHandle file = windows::OpenFile(name, Access::CreateOwn);
    if (file.IsOpen()) return file;
    if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  name.clear();
  return UniqueHandle();
}

// A copy of `target` under the temporary name, flushed, for a file system without links.
bool CopyToTemporary(const std::string& target, std::string& name) {
  const UniqueHandle from = windows::OpenFile(target, Access::Read);
  FileFacts facts;
  if (!from.IsOpen() || !windows::FactsOf(from.Get(), facts)) return false;
  UniqueHandle to = CreateTemporary(target, name);
  if (!to.IsOpen()) return false;
  const bool made = windows::CopyTail(from.Get(), to.Get(), 0) &&
                    windows::SetAttributes(to.Get(), facts.attributes & kKeptAttributes) &&
                    windows::Flush(to.Get());
  to.Reset();
  if (!made) windows::RemoveFile(name);
  return made;
}

// Keeps `target` as its backup before a save replaces it: a second name of the file, or a
// flushed copy, moved over the old backup in one step.
bool KeepBackup(const std::string& target) {
  std::string name;
  for (int attempt = 0; attempt < 100 && name.empty(); ++attempt) {
    name = TemporaryName(target);
    if (windows::HardLink(target, name)) break;
    const DWORD error = ::GetLastError();
    name.clear();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) continue;
    if (!CopyToTemporary(target, name)) return false;
  }
  if (name.empty()) return false;
  if (::MoveFileExW(windows::WideFromUtf8(name).c_str(),
                    windows::WideFromUtf8(BackupFileName(target)).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  windows::RemoveFile(name);
  return false;
}

// The new content of a pilot file: a hidden temporary, removed again unless Commit() moved it
// over its target.
class TempFile {
 public:
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() { Discard(); }

  bool Create(const std::string& target) {
    Discard();
    RemoveLeftovers(TemporaryStem(target));
    file_ = CreateTemporary(target, name_);
    if (!file_.IsOpen()) return false;
    target_ = target;
    return true;
  }
  bool IsOpen() const { return file_.IsOpen(); }
  HANDLE Handle() const { return file_.Get(); }

  // Flushes the content with the attributes it is to have, keeps the target as its backup
  // when asked, and moves the content over the target. On false the temporary is gone and
  // the target as it was.
  bool Commit(DWORD attributes, bool keep_backup) {
    if (!file_.IsOpen()) return false;
    if (!windows::SetAttributes(file_.Get(), attributes) || !windows::Flush(file_.Get())) {
      Discard();
      return false;
    }
    file_.Reset();
    if ((keep_backup && !KeepBackup(target_)) || !windows::MoveOver(name_, target_)) {
      Discard();
      return false;
    }
    name_.clear();
    target_.clear();
    return true;
  }

  void Discard() {
    file_.Reset();
    if (!name_.empty()) windows::RemoveFile(name_);
    name_.clear();
    target_.clear();
  }

 private:
  UniqueHandle file_;
  std::string name_;
  std::string target_;
};

// Saves of one pilot take turns: a lock on a hidden file beside it, ".NAME.lock", there only
// while a save holds it. Its holder removes it before letting go, so a save that waited may
// find its lock on a file that has lost its name: the turn is ours only when the name still
// leads to the file locked.
class PilotLock {
 public:
  PilotLock() = default;
  PilotLock(const PilotLock&) = delete;
  PilotLock& operator=(const PilotLock&) = delete;
  ~PilotLock() { Release(); }

  bool Acquire(const std::string& target) {
    Release();
    const std::string name = LockName(target);
    for (int attempt = 0; attempt < 1000; ++attempt) {
      UniqueHandle file = windows::OpenLock(name);
      if (!file.IsOpen()) {
        // A lock file that its holder has just removed keeps its name until it is closed.
        if (::GetLastError() != ERROR_ACCESS_DENIED) return false;
        ::Sleep(1);
        continue;
      }
      if (!windows::LockWhole(file.Get())) return false;
      FileFacts held;
      FileFacts named;
      const UniqueHandle again = windows::OpenFile(name, Access::Read);
      if (windows::FactsOf(file.Get(), held) && again.IsOpen() &&
          windows::FactsOf(again.Get(), named) && windows::SameFile(held, named)) {
        file_ = std::move(file);
        name_ = name;
        target_ = target;
        return true;
      }
    }
    return false;
  }
  bool Holds(const std::string& target) const { return file_.IsOpen() && target == target_; }
  void Release() {
    // Removed while still held, so that nobody can lock the name and find it gone after.
    if (file_.IsOpen()) windows::RemoveFile(name_);
    file_.Reset();
    name_.clear();
    target_.clear();
  }

 private:
  UniqueHandle file_;
  std::string name_;
  std::string target_;
};

enum class SessionKind : uint8_t { None, Opened, Created };

// The one pilot file sequence in progress: an Open or a Create until its Close.
struct Session {
  SessionKind kind = SessionKind::None;
  std::string target;                 // the pilot file's name as the folder spells it
  std::optional<FileFacts> existing;  // the file replaced, whose attributes stay
  UniqueHandle original;              // Opened: the existing file, read and write
  PilotLock turn;                     // held from the first step that writes until Close
  TempFile replacement;
  bool written = false;
  bool write_failed = false;

  void Reset() {
    replacement.Discard();
    original.Reset();
    turn.Release();
    target.clear();
    existing.reset();
    written = false;
    write_failed = false;
    kind = SessionKind::None;
  }
};

Session g_session;
bool g_last_close_replaced = false;

// The facts of an existing pilot file that may be written: a file of at least one record
// without the read-only attribute, judged from the file itself once open.
std::optional<FileFacts> WritableFacts(const std::string& name) {
  const UniqueHandle file = windows::OpenFile(name, Access::Read);
  FileFacts facts;
  if (!file.IsOpen() || !windows::FactsOf(file.Get(), facts) ||
      windows::IsReadOnly(facts.attributes) || !HoldsARecord(facts.size_bytes)) {
    return std::nullopt;
  }
  return facts;
}

bool ChooseSaveTarget(const std::string& name, Session& session) {
  if (!NameCanNameFile(name) || !NameHasOnlyDosCharacters(name)) return false;
  if (const auto found = FindFile(PilotFileName(name))) {
    const auto facts = WritableFacts(found->name);
    if (!facts) return false;
    session.target = found->name;
    session.existing = facts;
    return true;
  }
  if (!NameFitsNewFile(name)) return false;
  session.target = NewPilotFileName(name);
  session.existing.reset();
  // A folder already holds the name: it is not ours to replace.
  return !NameTaken(session.target);
}

// Chooses the save's target and waits for its turn. The target is chosen again once the turn is
// had: a save that ran meanwhile may have made the file, or replaced it.
bool ChooseSaveTargetInTurn(const std::string& name, Session& session) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (!ChooseSaveTarget(name, session)) return false;
    if (session.turn.Holds(session.target)) return true;
    if (!session.turn.Acquire(session.target)) return false;
  }
  return false;
}

bool WriteRecordTo(HANDLE file) {
  return windows::Truncate(file, 0) && windows::WriteAll(file, PilotRecord.data(), kRecordSize, 0);
}

std::string FileNameOf(const std::string& name, PilotCopy copy) {
  return copy == PilotCopy::Backup ? BackupFileName(PilotFileName(name)) : PilotFileName(name);
}

// Swaps two names of the current folder in three moves, after each of which both contents
// still have a name.
bool SwapNames(const std::string& a, const std::string& b) {
  const std::string parked = TemporaryName(b);
  if (!windows::MoveNoReplace(b, parked)) return false;
  if (!windows::MoveNoReplace(a, b)) {
    windows::MoveNoReplace(parked, b);
    return false;
  }
  return windows::MoveNoReplace(parked, a);
}

}  // namespace

bool OpenPilotFile(const std::string& name) {
  g_session.Reset();
  if (!NameCanNameFile(name)) return false;
  const auto found = FindFile(PilotFileName(name));
  if (!found || windows::IsReadOnly(found->attributes)) return false;
  UniqueHandle file = windows::OpenFile(found->name, Access::ReadWrite);
  // What was opened is judged: the name may have changed hands since the look-up.
  FileFacts facts;
  if (!file.IsOpen() || !windows::FactsOf(file.Get(), facts) ||
      windows::IsReadOnly(facts.attributes) || !HoldsARecord(facts.size_bytes)) {
    return false;
  }
  g_session.target = found->name;
  g_session.existing = facts;
  g_session.kind = SessionKind::Opened;
  g_session.original = std::move(file);
  return true;
}

bool ReadPilotRecord() {
  if (g_session.kind != SessionKind::Opened) return false;
  RecordBytes record{};
  if (!windows::ReadAll(g_session.original.Get(), record.data(), kRecordSize, 0)) return false;
  PilotRecord = record;
  MarkRecordStored();
  return true;
}

bool CreatePilotFile(const std::string& name) {
  g_session.Reset();
  if (!ChooseSaveTargetInTurn(name, g_session) || !g_session.replacement.Create(g_session.target)) {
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
  if (!s.turn.Holds(s.target) && !s.turn.Acquire(s.target)) return false;
  if (!s.replacement.IsOpen() && !s.replacement.Create(s.target)) return false;
  const HANDLE file = s.replacement.Handle();
  bool ok = WriteRecordTo(file);
  // After an open the original's bytes beyond the record stay, and so does its length.
  if (ok && s.kind == SessionKind::Opened) {
    ok = windows::CopyTail(s.original.Get(), file, kRecordSize);
  }
  s.written = ok;
  s.write_failed = !ok;
  if (!ok) s.replacement.Discard();
  return ok;
}

bool ClosePilotFile() {
  bool ok = !g_session.write_failed;
  g_last_close_replaced = false;
  if (g_session.written) {
    // The system replaces no file that is open without sharing; ours is closed first.
    g_session.original.Reset();
    const DWORD attributes = g_session.existing ? g_session.existing->attributes & kKeptAttributes
                                                : 0;
    ok = g_session.replacement.Commit(attributes, g_session.existing.has_value() && BackupsKept());
    // The move writes through: once it is done, nothing is left to confirm.
    g_last_close_replaced = ok;
  }
  if (g_session.written && ok) MarkRecordStored();
  g_session.Reset();
  return ok;
}

bool LastCloseReplacedFile() { return g_last_close_replaced; }

bool PilotFileExists(const std::string& name) {
  return NameCanNameFile(name) && FindFile(PilotFileName(name)).has_value();
}

bool ErasePilotFile(const std::string& name) {
  if (!NameCanNameFile(name)) return false;
  const auto found = FindFile(PilotFileName(name));
  if (!found || windows::IsReadOnly(found->attributes)) return false;
  return windows::RemoveFile(found->name);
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

PilotFileCheck CheckPilotFile(const std::string& name, PilotCopy copy) {
  PilotFileCheck check;
  check.file_name = FileNameOf(name, copy);
  if (!NameCanNameFile(name)) {
    check.state = PilotFileState::InvalidName;
    return check;
  }
  const auto found = FindFile(check.file_name);
  if (!found) {
    check.state = PilotFileState::Missing;
    return check;
  }
  check.file_name = found->name;
  check.size_bytes = found->size_bytes;
  check.state =
      StateOfExistingFile(HoldsARecord(found->size_bytes), windows::IsReadOnly(found->attributes));
  return check;
}

bool PeekPilotRecord(const std::string& name, RecordBytes& record, PilotCopy copy) {
  if (!NameCanNameFile(name)) return false;
  const auto found = FindFile(FileNameOf(name, copy));
  if (!found) return false;
  const UniqueHandle file = windows::OpenFile(found->name, Access::Read);
  FileFacts facts;
  if (!file.IsOpen() || !windows::FactsOf(file.Get(), facts) || !HoldsARecord(facts.size_bytes)) {
    return false;
  }
  RecordBytes read{};
  if (!windows::ReadAll(file.Get(), read.data(), kRecordSize, 0)) return false;
  record = read;
  return true;
}

namespace {

// What a restore will do, found before it takes the pilot's turn and again after.
struct RestorePlan {
  RestoreResult result;
  bool ready = false;        // the result is not yet final: the renames are to be made
  bool swap = false;         // both files are there
  std::string pilot_target;  // the pilot file's name (to be made, when it is missing)
  std::string backup;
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
  const auto found = FindFile(result.pilot_file);
  if (found) {
    result.pilot_file = found->name;
    result.backup_file = BackupFileName(found->name);
  }
  const auto backup = FindFile(result.backup_file);
  if (!backup) {
    result.outcome = RestoreOutcome::NoBackup;
    return plan;
  }
  result.backup_file = backup->name;
  plan.backup = backup->name;
  if (!HoldsARecord(backup->size_bytes)) {
    result.outcome = RestoreOutcome::NotAPilot;
    return plan;
  }
  if (found && windows::IsReadOnly(found->attributes)) {
    result.outcome = RestoreOutcome::ReadOnly;
    return plan;
  }
  plan.swap = found.has_value();
  if (found) {
    plan.pilot_target = found->name;
  } else {
    // No pilot file: the backup takes the pilot file's name, in the case of its own.
    const auto pilot_name = ChangedExtension(backup->name, kBackupExtension, kPilotExtension);
    if (!pilot_name) return plan;
    plan.pilot_target = *pilot_name;
  }
  plan.ready = true;
  return plan;
}

RestoreResult CarryOut(const RestorePlan& plan) {
  RestoreResult result = plan.result;
  if (plan.swap) {
    if (SwapNames(plan.backup, plan.pilot_target)) result.outcome = RestoreOutcome::Swapped;
    return result;
  }
  if (windows::MoveNoReplace(plan.backup, plan.pilot_target)) {
    result.pilot_file = plan.pilot_target;
    result.outcome = RestoreOutcome::BroughtBack;
  }
  return result;
}

}  // namespace

RestoreResult RestorePilotBackup(const std::string& name) {
  // A restore takes its turn with the pilot's saves, and looks again once it has it.
  PilotLock turn;
  for (int attempt = 0; attempt < 10; ++attempt) {
    const RestorePlan plan = PlanRestore(name);
    if (!plan.ready) return plan.result;
    if (turn.Holds(plan.pilot_target)) return CarryOut(plan);
    if (!turn.Acquire(plan.pilot_target)) return plan.result;
  }
  return PlanRestore(name).result;
}

}  // namespace pilot
