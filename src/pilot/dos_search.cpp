// FindFirst reads the whole current directory at once and keeps the matching names in byte
// order, so FindNext walks a stable list even while files come and go.
#include "pilot/dos_search.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/ascii.h"
#include "pilot/folder_listing.h"

namespace pilot {
namespace {

constexpr int kAttrHidden = 0x02;
constexpr int kAttrDirectory = 0x10;
constexpr int kNoMoreFiles = 18;
constexpr int kPathNotFound = 3;

struct Search {
  std::vector<FolderEntry> found;
  std::size_t next = 0;
  int error = kNoMoreFiles;
};

Search g_search;

// One part (name or extension) as DOS matches it: '?' takes one character, or none once the
// part has ended; '*' takes the rest of the part, and what follows it in the pattern is passed by.
bool PartMatch(std::string_view pattern, std::string_view part) {
  std::size_t i = 0;
  for (char p : pattern) {
    if (p == '*') return true;
    if (p == '?') {
      if (i < part.size()) ++i;
      continue;
    }
    if (i >= part.size() || base::AsciiUpper(p) != base::AsciiUpper(part[i])) return false;
    ++i;
  }
  return i == part.size();
}

// Splits at the last dot: "SMITH.PLT" -> "SMITH", "PLT"; no dot gives an empty extension.
void SplitName(std::string_view text, std::string_view& base_name, std::string_view& ext) {
  const std::size_t dot = text.rfind('.');
  base_name = text.substr(0, dot);
  ext = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
}

bool PatternMatch(std::string_view pattern, std::string_view name) {
  std::string_view pattern_base;
  std::string_view pattern_ext;
  std::string_view name_base;
  std::string_view name_ext;
  SplitName(pattern, pattern_base, pattern_ext);
  SplitName(name, name_base, name_ext);
  return PartMatch(pattern_base, name_base) && PartMatch(pattern_ext, name_ext);
}

// What the attribute set lets through besides plain files: directories with 0x10, and names
// that begin with a dot (hidden here) with 0x02.
bool Admitted(const FolderEntry& entry, int attr) {
  if (entry.is_directory && (attr & kAttrDirectory) == 0) return false;
  if (entry.name[0] == '.' && (attr & kAttrHidden) == 0) return false;
  return true;
}

void Take(SearchRec& rec) {
  if (g_search.next < g_search.found.size()) {
    const FolderEntry& entry = g_search.found[g_search.next++];
    rec = SearchRec{entry.name, entry.is_directory};
    g_search.error = 0;
  } else {
    rec = SearchRec{};
    g_search.error = kNoMoreFiles;
  }
}

}  // namespace

bool DosPatternMatch(const std::string& pattern, const std::string& name) {
  return PatternMatch(pattern, name);
}

void FindFirst(const std::string& pattern, int attr, SearchRec& rec) {
  g_search = Search{};
  std::vector<FolderEntry> entries;
  const auto matches = [&](std::string_view name) { return PatternMatch(pattern, name); };
  if (!ListCurrentFolder(matches, entries)) {
    rec = SearchRec{};
    g_search.error = kPathNotFound;
    return;
  }
  for (FolderEntry& entry : entries) {
    if (Admitted(entry, attr)) g_search.found.push_back(std::move(entry));
  }
  std::sort(g_search.found.begin(), g_search.found.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  Take(rec);
}

void FindNext(SearchRec& rec) { Take(rec); }

int DosError() { return g_search.error; }

}  // namespace pilot
