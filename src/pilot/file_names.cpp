/*
 * Builds and recognises file names as plain strings, without touching the files themselves. A
 * temporary name is a stem cut from the target plus a random suffix; matching a leftover tests the
 * same stem, suffix length and characters, so the two sides must change together. Backup names
 * come from an extension swap.
 */
#include "pilot/file_names.h"

#include <random>

#include "base/ascii.h"
#include "pilot/pilot_backup.h"

namespace pilot {

namespace {

bool g_backups_kept = true;

constexpr std::string_view kSuffixChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kSuffixLength = 6;
// In bytes, the longest temporary name is 1 + 240 + 5 + 6 = 252.
constexpr std::size_t kStemTargetMax = 240;

// Uniqueness comes from creating the file exclusively; the random characters only spread the
// tries.
std::string RandomSuffix() {
  static std::minstd_rand generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kSuffixChars.size() - 1);
  std::string suffix(kSuffixLength, 'A');
  for (char& c : suffix) c = kSuffixChars[pick(generator)];
  return suffix;
}

}  // namespace

std::string TemporaryStem(const std::string& target) {
  // '.' rather than ".": GCC 12 reports a false -Wrestrict on "literal" + std::string&&.
  return '.' + target.substr(0, kStemTargetMax) + ".tmp-";
}

std::string TemporaryName(const std::string& target) {
  return TemporaryStem(target) + RandomSuffix();
}

std::string LockName(const std::string& target) {
  return '.' + target.substr(0, kStemTargetMax) + ".lock";
}

bool IsTemporaryOf(const std::string& stem, std::string_view name) {
  // The length test runs first because substr throws when the stem is longer than the name.
  return name.size() == stem.size() + kSuffixLength && name.substr(0, stem.size()) == stem &&
         name.substr(stem.size()).find_first_not_of(kSuffixChars) == std::string_view::npos;
}

std::optional<std::string> ChangedExtension(const std::string& name, std::string_view from,
                                            std::string_view to) {
  // Keeps the unsigned subtraction below from wrapping.
  if (name.size() < from.size()) return std::nullopt;
  std::string changed = name;
  const std::size_t start = name.size() - from.size();
  for (std::size_t i = 0; i < from.size(); ++i) {
    const char c = name[start + i];
    // Only the name's character is raised, so `from` must be in capitals; `to` needs at least as
    // many characters.
    if (base::AsciiUpper(c) != from[i]) return std::nullopt;
    // Smith.Plt becomes Smith.Bak: P is a capital, l and t are not.
    const bool lower = c != base::AsciiUpper(c);
    changed[start + i] = lower ? base::AsciiLower(to[i]) : to[i];
  }
  return changed;
}

void SetBackupsKept(bool kept) { g_backups_kept = kept; }
bool BackupsKept() { return g_backups_kept; }

std::string BackupFileName(const std::string& file_name) {
  if (auto changed = ChangedExtension(file_name, kPilotExtension, kBackupExtension)) {
    return *changed;
  }
  return file_name + std::string(kBackupExtension);
}

}  // namespace pilot
