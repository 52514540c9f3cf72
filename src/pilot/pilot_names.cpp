#include <string_view>

#include "base/ascii.h"
#include "pilot/pilot_file.h"

namespace pilot {

std::string PilotFileName(const std::string& name) { return name + ".PLT"; }

bool NameCanNameFile(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

bool NameHasOnlyDosCharacters(const std::string& name) {
  static constexpr std::string_view kRefused = " ,;=+<>|\"*?:[].";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127 || kRefused.find(c) != std::string_view::npos) return false;
  }
  return true;
}

bool NameFitsNewFile(const std::string& name) {
  return NameCanNameFile(name) && name.size() <= 8 && NameHasOnlyDosCharacters(name);
}

std::string NewPilotFileName(const std::string& name) {
  return base::AsciiUpper(PilotFileName(name));
}

}  // namespace pilot
