/*
 * Remembers the current directory as an open descriptor rather than a path, so fchdir finds it
 * again under any name; path bytes pass through unconverted.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "pilot/work_folder.h"

namespace pilot {

struct FolderKeeper::Where {
  int fd = -1;
};

std::filesystem::path PathFromText(const std::string& text) { return text; }
std::string TextOfPath(const std::filesystem::path& path) { return path.string(); }

bool EnterFolder(const std::string& path, std::string& reason) {
  if (::chdir(path.c_str()) == 0) return true;
  reason = std::strerror(errno);
  return false;
}

FolderKeeper::FolderKeeper() : where_(std::make_unique<Where>()) {
  // A failed open leaves -1, which Kept() and GoBack() answer with false and the destructor does
  // not close.
  where_->fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

FolderKeeper::~FolderKeeper() {
  if (where_->fd >= 0) ::close(where_->fd);
}

bool FolderKeeper::Kept() const { return where_->fd >= 0; }

bool FolderKeeper::GoBack() const { return where_->fd >= 0 && ::fchdir(where_->fd) == 0; }

}  // namespace pilot
