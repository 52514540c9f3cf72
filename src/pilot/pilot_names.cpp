#include <string_view>

#include "base/ascii.h"
#include "pilot/pilot_file.h"

namespace pilot {

std::string PilotFileName(const std::string& name) { return name + ".PLT"; }

#ifdef _WIN32
namespace {

// The devices that Windows finds under these names in every folder, whatever the extension:
// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9.
bool NamesADevice(const std::string& name) {
  std::string stem = base::AsciiUpper(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

// What no Windows file name holds: its reserved characters, control characters, and an end
// in a dot or a space (which the system would drop).
bool WindowsRefuses(const std::string& name) {
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 32 ||
        std::string_view("<>:\"|?*").find(c) != std::string_view::npos) {
      return true;
    }
  }
  return name.back() == '.' || name.back() == ' ' || NamesADevice(name);
}

}  // namespace
#endif

bool NameCanNameFile(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
#ifdef _WIN32
  if (WindowsRefuses(name)) return false;
#endif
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

bool NameStartsWith(std::string_view name, std::string_view start) {
  return start.size() <= name.size() &&
         base::EqualsIgnoringCase(name.substr(0, start.size()), start);
}

}  // namespace pilot
