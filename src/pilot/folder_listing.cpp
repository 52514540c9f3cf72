#include "pilot/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "pilot/file_io.h"

namespace pilot {

namespace {

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

// The entry's own type says it on most file systems; a link (judged by what it points to) and
// an unknown type take a stat.
bool IsDirectory(int dir_fd, const dirent& entry) {
  if (entry.d_type == DT_DIR) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat info {};
  return ::fstatat(dir_fd, entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool ListFolder(int dir_fd, const NameFilter& wanted, std::vector<FolderEntry>& entries) {
  entries.clear();
  // A descriptor of its own for the listing, so that the caller's stays open.
  const int copy = ::fcntl(dir_fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return false;
  const std::unique_ptr<DIR, DirCloser> listing(::fdopendir(copy));
  if (!listing) {
    ::close(copy);
    return false;
  }
  ::rewinddir(listing.get());
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !wanted(name)) continue;
    entries.push_back(FolderEntry{std::string(name), IsDirectory(dir_fd, *entry)});
  }
  return true;
}

bool ListCurrentFolder(const NameFilter& wanted, std::vector<FolderEntry>& entries) {
  entries.clear();
  const io::UniqueFd here = io::OpenCurrentDirectory();
  return here.IsOpen() && ListFolder(here.Get(), wanted, entries);
}

}  // namespace pilot
