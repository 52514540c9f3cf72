/*
 * Splits a PILOT argument into folder, bare name and backup mark, and makes that folder the
 * current one for as long as an InPilotFolder lives. ShownPath puts the folder back in front of a
 * file name for messages.
 */
#include "cli/pilot_arg.h"
#include "base/ascii.h"

#include <cstdlib>

#include "cli/field_value.h"
#include "cli/problem.h"

namespace cli {

namespace {

constexpr std::string_view kExtension = ".PLT";
constexpr std::string_view kBackupExtension = ".BAK";
#ifdef _WIN32
constexpr const char* kFolderSeparators = "/\\";
#else
constexpr const char* kFolderSeparators = "/";
#endif

bool EndsWithIgnoringCase(const std::string& text, std::string_view end) {
  return text.size() >= end.size() &&
         base::EqualsIgnoringCase(std::string_view(text).substr(text.size() - end.size()), end);
}

}  // namespace

PilotArg ParsePilotArg(const std::string& text) {
  PilotArg pilot;
  std::string last = text;
  const std::size_t slash = text.find_last_of(kFolderSeparators);
  if (slash != std::string::npos) {
    // In "/smith.plt" the separator is at 0 and the part before it is empty, which would mean the
    // current directory, so the root is set by name.
    pilot.dir = slash == 0 ? "/" : text.substr(0, slash);
    last = text.substr(slash + 1);
  }
  pilot.backup = EndsWithIgnoringCase(last, kBackupExtension);
  // Both extensions are four characters long, and the 4 relies on it.
  if (pilot.backup || EndsWithIgnoringCase(last, kExtension)) last.resize(last.size() - 4);
  pilot.name = last;
  return pilot;
}

std::string ShownPath(const PilotArg& pilot, const std::string& file_name) {
  if (pilot.dir.empty()) return file_name;
  if (pilot.dir == "/") return "/" + file_name;
  return pilot.dir + "/" + file_name;
}

InPilotFolder::InPilotFolder(const PilotArg& pilot) {
  // back_ stays null here, so the destructor has nothing to undo.
  if (pilot.dir.empty()) return;
  // Taken before EnterFolder, while the starting folder is still the current one.
  back_ = std::make_unique<pilot::FolderKeeper>();
  if (!back_->Kept()) throw Problem(".: the current folder cannot be kept");
  std::string reason;
  if (!pilot::EnterFolder(pilot.dir, reason)) throw Problem(pilot.dir + ": " + reason);
}

InPilotFolder::~InPilotFolder() {
  // Going back to a folder that is still open cannot fail for want of a path.
  if (back_ && !back_->GoBack()) std::abort();
}

}  // namespace cli
