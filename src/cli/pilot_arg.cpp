#include "base/ascii.h"
#include "cli/pilot_arg.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cli/field_value.h"
#include "cli/problem.h"

namespace cli {

namespace {

constexpr std::string_view kExtension = ".PLT";
constexpr std::string_view kBackupExtension = ".BAK";

bool EndsWithIgnoringCase(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && base::EqualsIgnoringCase(std::string_view(text).substr(text.size() - end.size()), end);
}

}  // namespace

PilotArg ParsePilotArg(const std::string& text) {
  PilotArg pilot;
  std::string last = text;
  const std::size_t slash = text.rfind('/');
  if (slash != std::string::npos) {
    pilot.dir = slash == 0 ? "/" : text.substr(0, slash);
    last = text.substr(slash + 1);
  }
  pilot.backup = EndsWithIgnoringCase(last, kBackupExtension);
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
  if (pilot.dir.empty()) return;
  back_ = pilot::io::OpenCurrentDirectory();
  if (!back_.IsOpen()) throw Problem(std::string(".: ") + std::strerror(errno));
  if (::chdir(pilot.dir.c_str()) != 0) throw Problem(pilot.dir + ": " + std::strerror(errno));
}

InPilotFolder::~InPilotFolder() {
  // Going back to a folder that is still open cannot fail for want of a path.
  if (back_.IsOpen() && ::fchdir(back_.Get()) != 0) std::abort();
}

}  // namespace cli
