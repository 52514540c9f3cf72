/*
 * Turns a path into a working folder and, when it names a pilot file, into the pilot in memory.
 * OpenPilotPath hands a folder to WorkInFolder; a file is checked for kind, extension and size
 * before the program moves to its folder and opens it there by bare name. Failures return false
 * with a reason, whose opening words OpenDroppedFile compares to choose its message.
 */
#include "app/open_path.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/ascii.h"
#include "pilot/pilot_file.h"
#include "pilot/pilot_file_state.h"
#include "pilot/pilot_record.h"
#include "pilot/work_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".PLT";

// The name must be longer than the extension: "a.plt" passes, while ".PLT" alone would leave an
// empty pilot name.
bool HasPilotExtension(const std::string& file_name) {
  if (file_name.size() <= kExtension.size()) return false;
  return base::EqualsIgnoringCase(
      std::string_view(file_name).substr(file_name.size() - kExtension.size()), kExtension);
}

// Why a pilot file that is there could not be opened for reading and writing.
std::string WhyNotOpened(const std::string& name, const std::string& file_name) {
  if (pilot::CheckPilotFile(name).state == pilot::PilotFileState::ReadOnly) {
    return "the file is read-only";
  }
  // "r+b" asks for reading and writing yet neither creates nor empties the file. The name is
  // relative, so this must run before the caller goes back to the earlier folder.
  std::FILE* file = std::fopen(file_name.c_str(), "r+b");
  if (file == nullptr) return std::strerror(errno);
  std::fclose(file);
  return "the file cannot be read";
}

}  // namespace

bool NamesPilotFileOrFolder(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(pilot::PathFromText(path), error);
  if (error) return false;
  if (fs::is_directory(status)) return true;
  return fs::exists(status) &&
         HasPilotExtension(pilot::TextOfPath(pilot::PathFromText(path).filename()));
}

bool WorkInFolder(const std::string& path, std::string& reason) {
  std::error_code error;
  const fs::file_status status = fs::status(pilot::PathFromText(path), error);
  // Also false when the status could not be determined, so such a path gets this reason too.
  if (!fs::exists(status)) {
    reason = "no such folder";
    return false;
  }
  if (!fs::is_directory(status)) {
    reason = "not a folder";
    return false;
  }
  return pilot::EnterFolder(path, reason);
}

bool OpenPilotPath(const std::string& path, bool& loaded, std::string& reason) {
  loaded = false;
  std::error_code error;
  const fs::path file = pilot::PathFromText(path);
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(status)) {
    reason = "no such file or folder";
    return false;
  }
  if (fs::is_directory(status)) return WorkInFolder(path, reason);
  const std::string file_name = pilot::TextOfPath(file.filename());
  if (!fs::is_regular_file(status) || !HasPilotExtension(file_name)) {
    reason = "not a pilot file";
    return false;
  }
  const auto size = fs::file_size(file, error);
  // On failure file_size returns the largest value, which would pass the size test, so `error` is
  // tested first. Longer files are accepted.
  if (error || size < pilot::kRecordSize) {
    reason = "not a pilot file (shorter than " + std::to_string(pilot::kRecordSize) + " bytes)";
    return false;
  }
  // Made before EnterFolder so that later failures can return to the folder in use now; success
  // stays in the pilot's folder.
  const pilot::FolderKeeper before;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (!pilot::EnterFolder(pilot::TextOfPath(folder), reason)) return false;
  const std::string name = file_name.substr(0, file_name.size() - kExtension.size());
  if (!pilot::OpenPilotFile(name)) {
    reason = WhyNotOpened(name, file_name);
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
  // Set only after a full read, so a failed open keeps the current pilot's name.
  pilot::PilotName = name.substr(0, pilot::kMaxTextLength);
  loaded = true;
  return true;
}

}  // namespace app
