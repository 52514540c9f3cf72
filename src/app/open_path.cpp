#include "app/open_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/ascii.h"
#include "pilot/pilot_file.h"
#include "pilot/pilot_record.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".PLT";

bool HasPilotExtension(const std::string& file_name) {
  if (file_name.size() <= kExtension.size()) return false;
  return base::EqualsIgnoringCase(
      std::string_view(file_name).substr(file_name.size() - kExtension.size()), kExtension);
}

std::string SystemWord(int error) { return std::strerror(error); }

// The working folder as it was, to go back to when a step cannot be finished.
class FolderKeeper {
 public:
  FolderKeeper() : fd_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~FolderKeeper() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderKeeper(const FolderKeeper&) = delete;
  FolderKeeper& operator=(const FolderKeeper&) = delete;
  void GoBack() const {
    if (fd_ >= 0 && ::fchdir(fd_) != 0) {
      // The folder we came from is gone; staying where we are is all that can be done.
    }
  }

 private:
  int fd_ = -1;
};

// Why a pilot file that is there could not be opened for reading and writing.
std::string WhyNotOpened(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    return "the file is read-only";
  }
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return SystemWord(errno);
  ::close(fd);
  return "the file cannot be read";
}

}  // namespace

bool NamesPilotFileOrFolder(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) return false;
  if (fs::is_directory(status)) return true;
  return fs::exists(status) && HasPilotExtension(fs::path(path).filename().string());
}

bool WorkInFolder(const std::string& path, std::string& reason) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) {
    reason = "no such folder";
    return false;
  }
  if (!fs::is_directory(status)) {
    reason = "not a folder";
    return false;
  }
  if (::chdir(path.c_str()) != 0) {
    reason = SystemWord(errno);
    return false;
  }
  return true;
}

bool OpenPilotPath(const std::string& path, bool& loaded, std::string& reason) {
  loaded = false;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) {
    reason = "no such file or folder";
    return false;
  }
  if (fs::is_directory(status)) return WorkInFolder(path, reason);
  const fs::path file(path);
  const std::string file_name = file.filename().string();
  if (!fs::is_regular_file(status) || !HasPilotExtension(file_name)) {
    reason = "not a pilot file";
    return false;
  }
  const auto size = fs::file_size(file, error);
  if (error || size < pilot::kRecordSize) {
    reason = "not a pilot file (shorter than " + std::to_string(pilot::kRecordSize) + " bytes)";
    return false;
  }
  const FolderKeeper before;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (::chdir(folder.c_str()) != 0) {
    reason = SystemWord(errno);
    return false;
  }
  const std::string name = file_name.substr(0, file_name.size() - kExtension.size());
  if (!pilot::OpenPilotFile(name)) {
    reason = WhyNotOpened(file_name);
    before.GoBack();
    return false;
  }
  const bool read = pilot::ReadPilotRecord();
  pilot::ClosePilotFile();
  if (!read) {
    reason = "the file cannot be read";
    before.GoBack();
    return false;
  }
  pilot::PilotName = name.substr(0, pilot::kMaxTextLength);
  loaded = true;
  return true;
}

}  // namespace app
