#include "pilot/pilot_dir.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>
#include <vector>

#include "base/ascii.h"
#include "pilot/file_names.h"
#include "pilot/folder_listing.h"
#include "pilot/pilot_record.h"

namespace pilot::dir {

namespace {

// Whether the temporary `name` is a leftover: a regular file that no process holds. A save holds
// its temporary from its making to its rename, so a save still running keeps its own.
bool IsLeftover(int dir_fd, const char* name) {
  const io::UniqueFd file(::openat(dir_fd, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  struct stat info {};
  return file.IsOpen() && ::fstat(file.Get(), &info) == 0 && S_ISREG(info.st_mode) &&
         io::TryLockFile(file.Get());
}

// Removes the temporaries of the stem's pattern that killed saves of that target left.
void RemoveLeftovers(int dir_fd, const std::string& stem) {
  std::vector<FolderEntry> temporaries;
  ListFolder(
      dir_fd, [&](std::string_view name) { return IsTemporaryOf(stem, name); }, temporaries);
  for (const FolderEntry& entry : temporaries) {
    if (IsLeftover(dir_fd, entry.name.c_str())) ::unlinkat(dir_fd, entry.name.c_str(), 0);
  }
}

bool SameFileInfo(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The text of a symbolic link; empty when it cannot be read.
std::string ReadLink(int dir_fd, const std::string& name) {
  std::string text(PATH_MAX, '\0');
  const ssize_t length = ::readlinkat(dir_fd, name.c_str(), text.data(), text.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= text.size()) return {};
  text.resize(static_cast<std::size_t>(length));
  return text;
}

constexpr int kMaxLinkHops = 40;
constexpr std::size_t kExtensionChars = 4;  // ".PLT"

// How near a found name comes to the one asked for: the exact spelling (0); the name exact and
// only its extension's case other (1: "alpha" finds alpha.plt before ALPHA.PLT); any (2).
int Nearness(const std::string& asked, const std::string& found) {
  if (found == asked) return 0;
  const std::size_t stem = asked.size() >= kExtensionChars ? asked.size() - kExtensionChars : 0;
  return found.compare(0, stem, asked, 0, stem) == 0 ? 1 : 2;
}

}  // namespace

namespace {

// The listing's way: every entry of the folder, compared without regard to case.
std::optional<FoundFile> FindByListing(int dir_fd, const std::string& file_name) {
  std::vector<FolderEntry> alike;
  ListFolder(
      dir_fd, [&](std::string_view name) { return base::EqualsIgnoringCase(name, file_name); },
      alike);
  std::optional<FoundFile> best;
  int best_nearness = 3;
  for (FolderEntry& entry : alike) {
    FoundFile found;
    found.name = std::move(entry.name);
    if (::fstatat(dir_fd, found.name.c_str(), &found.info, 0) != 0) continue;
    if (!S_ISREG(found.info.st_mode)) continue;
    const int nearness = Nearness(file_name, found.name);
    if (nearness == 0) return found;
    if (!best || nearness < best_nearness ||
        (nearness == best_nearness && found.name < best->name)) {
      best = std::move(found);
      best_nearness = nearness;
    }
  }
  return best;
}

// The regular file `name` in `dir_fd`, if there is one.
std::optional<FoundFile> RegularFileNamed(int dir_fd, const std::string& name) {
  FoundFile found;
  found.name = name;
  if (::fstatat(dir_fd, name.c_str(), &found.info, 0) != 0 || !S_ISREG(found.info.st_mode)) {
    return std::nullopt;
  }
  return found;
}

// An ASCII letter in the other case, and a name with every such letter so.
char CaseTurned(char c) {
  return c == base::AsciiUpper(c) ? base::AsciiLower(c) : base::AsciiUpper(c);
}

std::string CaseTurned(std::string name) {
  for (char& c : name) c = CaseTurned(c);
  return name;
}

// Whether the folder ignores case itself (a DOS or Windows disk): there a name asked for leads
// to the file whatever its spelling, and only the listing tells how the folder spells it.
bool FolderIgnoresCase(int dir_fd, const FoundFile& found) {
  const std::string turned = CaseTurned(found.name);
  struct stat info {};
  return turned != found.name && ::fstatat(dir_fd, turned.c_str(), &info, 0) == 0 &&
         info.st_dev == found.info.st_dev && info.st_ino == found.info.st_ino;
}

}  // namespace

// The nearest two kinds of match (Nearness 0 and 1) are the name itself and the few spellings
// of its extension: those are asked for by name, so that a pilot named as the folder spells it
// opens without a listing of the folder. Only a name in another case needs the listing.
std::optional<FoundFile> FindPilotFile(int dir_fd, const std::string& file_name) {
  // What the listing can never give: asked for by name, it would be a path.
  if (file_name.empty() ||
      file_name.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
    return std::nullopt;
  }
  const std::size_t stem = file_name.size() >= kExtensionChars ? file_name.size() - kExtensionChars
                                                               : 0;
  std::vector<std::size_t> letters;  // where the extension has letters
  for (std::size_t i = stem; i < file_name.size(); ++i) {
    if (base::IsAsciiLetter(file_name[i])) letters.push_back(i);
  }
  std::optional<FoundFile> best;
  // Spelling 0 is the name as asked; each bit turns the case of one letter of the extension.
  for (unsigned spelling = 0; spelling < (1u << letters.size()); ++spelling) {
    std::string name = file_name;
    for (std::size_t bit = 0; bit < letters.size(); ++bit) {
      if ((spelling >> bit) & 1u) name[letters[bit]] = CaseTurned(name[letters[bit]]);
    }
    auto found = RegularFileNamed(dir_fd, name);
    if (!found) continue;
    if (FolderIgnoresCase(dir_fd, *found)) return FindByListing(dir_fd, file_name);
    if (spelling == 0) return found;
    if (!best || found->name < best->name) best = std::move(found);
  }
  return best ? best : FindByListing(dir_fd, file_name);
}

std::optional<FileLocation> LocateFile(int dir_fd, const std::string& name) {
  FileLocation at;
  at.dir = io::UniqueFd(::fcntl(dir_fd, F_DUPFD_CLOEXEC, 0));
  at.name = name;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    if (!at.dir.IsOpen() || at.name.empty() ||
        ::fstatat(at.dir.Get(), at.name.c_str(), &at.info, AT_SYMLINK_NOFOLLOW) != 0) {
      return std::nullopt;
    }
    if (!S_ISLNK(at.info.st_mode)) return at;
    const std::string text = ReadLink(at.dir.Get(), at.name);
    const std::size_t slash = text.rfind('/');
    if (slash == std::string::npos) {
      at.name = text;
      continue;
    }
    const std::string folder = slash == 0 ? "/" : text.substr(0, slash);
    at.dir =
        io::UniqueFd(::openat(at.dir.Get(), folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    at.name = text.substr(slash + 1);
  }
  return std::nullopt;
}

bool IsReadOnly(const struct stat& info) {
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool HoldsARecord(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_size >= static_cast<off_t>(kRecordSize);
}

// The owner and group are kept where the process may set them. A group that cannot be kept
// gets no more than everybody else, so nobody new can read the pilot.
bool KeepOwnerAndMode(int fd, const struct stat& old) {
  mode_t mode = old.st_mode & 0777;
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    struct stat now {};
    if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0 &&
        (::fstat(fd, &now) != 0 || now.st_gid != old.st_gid)) {
      mode = (mode & ~static_cast<mode_t>(070)) | ((mode & 07) << 3);
    }
  }
  return ::fchmod(fd, mode) == 0;
}

bool PilotLock::Acquire(int dir_fd, const std::string& target) {
  Release();
  dir_ = io::UniqueFd(::fcntl(dir_fd, F_DUPFD_CLOEXEC, 0));
  if (!dir_.IsOpen() || ::fstat(dir_.Get(), &dir_info_) != 0) {
    Release();
    return false;
  }
  target_ = target;
#ifndef __EMSCRIPTEN__
  name_ = LockName(target);
  // The lock file goes when its holder is done, so the one locked may be gone by the time the
  // lock is had: the turn is ours only when the name still leads to the file locked.
  for (int attempt = 0; attempt < 100; ++attempt) {
    io::UniqueFd file(::openat(dir_.Get(), name_.c_str(),
                               O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644));
    if (!file.IsOpen() || !io::LockFile(file.Get())) break;
    struct stat held {};
    struct stat named {};
    if (::fstat(file.Get(), &held) == 0 &&
        ::fstatat(dir_.Get(), name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFileInfo(held, named)) {
      file_ = std::move(file);
      return true;
    }
  }
  name_.clear();
  Release();
  return false;
#else
  return true;
#endif
}

bool PilotLock::Holds(int dir_fd, const std::string& target) const {
  struct stat info {};
  return dir_.IsOpen() && target == target_ && ::fstat(dir_fd, &info) == 0 &&
         SameFileInfo(info, dir_info_);
}

void PilotLock::Release() {
  // Removed while still held, so that nobody can lock the name and find it gone after.
  if (file_.IsOpen() && !name_.empty()) ::unlinkat(dir_.Get(), name_.c_str(), 0);
  file_.Reset();
  dir_.Reset();
  name_.clear();
  target_.clear();
}

bool TempFile::Create(int dir_fd, const std::string& target,
                      const std::optional<struct stat>& existing) {
  Discard();
  dir_ = io::UniqueFd(::fcntl(dir_fd, F_DUPFD_CLOEXEC, 0));
  if (!dir_.IsOpen()) return false;
  const std::string stem = TemporaryStem(target);
  RemoveLeftovers(dir_.Get(), stem);
  const mode_t create_mode = existing ? 0600 : 0666;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = TemporaryName(target);
    const int fd = ::openat(dir_.Get(), name.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, create_mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      break;
    }
    file_ = io::UniqueFd(fd);
    name_ = std::move(name);
    target_ = target;
    if (!io::TryLockFile(fd) || (existing && !KeepOwnerAndMode(fd, *existing))) {
      Discard();
      return false;
    }
    return true;
  }
  dir_.Reset();
  return false;
}

bool TempFile::Commit(bool keep_backup) {
  renamed_ = false;
  if (!file_.IsOpen()) return false;
  if (!io::SyncFile(file_.Get())) {
    Discard();
    return false;
  }
  // The backup is in place before the new content takes the name, so that the old content
  // always has a name.
  if (keep_backup && !KeepBackup(dir_.Get(), target_)) {
    Discard();
    return false;
  }
  if (!io::RenameOver(dir_.Get(), name_.c_str(), target_.c_str())) {
    Discard();
    return false;
  }
  // Held until here, so that no other save takes it for a leftover.
  renamed_ = true;
  file_.Reset();
  name_.clear();
  const bool synced = io::SyncFile(dir_.Get());
  dir_.Reset();
  return synced;
}

void TempFile::Discard() {
  if (!name_.empty() && dir_.IsOpen()) ::unlinkat(dir_.Get(), name_.c_str(), 0);
  file_.Reset();
  name_.clear();
  target_.clear();
  dir_.Reset();
}

}  // namespace pilot::dir
