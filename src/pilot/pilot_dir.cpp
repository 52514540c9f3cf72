#include "pilot/pilot_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <random>

namespace pilot::dir {

namespace {

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size(); ++i) {
    if (b[i] == '\0' || FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return b[i] == '\0';
}

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

// A listing of `dir_fd` from its start, without taking the descriptor over.
std::unique_ptr<DIR, DirCloser> ListDirectory(int dir_fd) {
  const int copy = ::dup(dir_fd);
  if (copy < 0) return nullptr;
  DIR* listing = ::fdopendir(copy);
  if (listing == nullptr) {
    ::close(copy);
    return nullptr;
  }
  ::rewinddir(listing);
  return std::unique_ptr<DIR, DirCloser>(listing);
}

// Six characters for a temporary name; uniqueness comes from O_EXCL, this only spreads tries.
std::string RandomSuffix() {
  static std::minstd_rand generator{std::random_device{}()};
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof(kChars) - 2);
  std::string suffix(6, 'A');
  for (char& c : suffix) c = kChars[pick(generator)];
  return suffix;
}

}  // namespace

std::optional<FoundFile> FindPilotFile(int dir_fd, const std::string& file_name) {
  auto listing = ListDirectory(dir_fd);
  if (!listing) return std::nullopt;
  std::optional<FoundFile> best;
  while (const dirent* entry = ::readdir(listing.get())) {
    if (!SameIgnoringCase(file_name, entry->d_name)) continue;
    FoundFile found;
    found.name = entry->d_name;
    if (::fstatat(dir_fd, entry->d_name, &found.info, 0) != 0) continue;
    if (!S_ISREG(found.info.st_mode)) continue;
    if (found.name == file_name) return found;
    if (!best || found.name < best->name) best = std::move(found);
  }
  return best;
}

bool IsReadOnly(const struct stat& info) {
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool TempFile::Create(int dir_fd, const std::string& target, std::optional<mode_t> mode) {
  Discard();
  dir_ = io::UniqueFd(::dup(dir_fd));
  if (!dir_.IsOpen()) return false;
  // A leading dot keeps it out of sight; the target's name is cut so the whole stays short.
  // '.' rather than ".": GCC 12 reports a false -Wrestrict on "literal" + std::string&&.
  const std::string stem = '.' + target.substr(0, 200) + ".tmp-";
  const mode_t create_mode = mode ? 0600 : 0666;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = stem + RandomSuffix();
    const int fd = ::openat(dir_.Get(), name.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, create_mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      break;
    }
    file_ = io::UniqueFd(fd);
    name_ = std::move(name);
    target_ = target;
    if (mode && ::fchmod(fd, *mode & 0777) != 0) {
      Discard();
      return false;
    }
    return true;
  }
  dir_.Reset();
  return false;
}

bool TempFile::Commit() {
  if (!file_.IsOpen()) return false;
  if (!io::SyncFile(file_.Get())) {
    Discard();
    return false;
  }
  file_.Reset();
  if (!io::RenameOver(dir_.Get(), name_.c_str(), target_.c_str())) {
    Discard();
    return false;
  }
  name_.clear();
  const bool synced = io::SyncFile(dir_.Get());
  dir_.Reset();
  return synced;
}

void TempFile::Discard() {
  file_.Reset();
  if (!name_.empty() && dir_.IsOpen()) ::unlinkat(dir_.Get(), name_.c_str(), 0);
  name_.clear();
  target_.clear();
  dir_.Reset();
}

}  // namespace pilot::dir
