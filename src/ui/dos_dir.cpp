// The directory search. FindFirst reads the whole current directory at once and keeps the
// matching names in byte order, so FindNext walks a stable list even while files come and go.
#include "ui/dos_dir.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>
#include <vector>

namespace ui {
namespace {

constexpr int kAttrHidden = 0x02;
constexpr int kAttrDirectory = 0x10;
constexpr int kNoMoreFiles = 18;
constexpr int kPathNotFound = 3;

struct Search {
  std::vector<SearchRec> found;
  std::size_t next = 0;
  int error = kNoMoreFiles;
};

Search g_search;

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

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
    if (i >= part.size() || Lower(p) != Lower(part[i])) return false;
    ++i;
  }
  return i == part.size();
}

// Splits at the last dot: "SMITH.PLT" -> "SMITH", "PLT"; no dot gives an empty extension.
void SplitName(std::string_view text, std::string_view& base, std::string_view& ext) {
  const std::size_t dot = text.rfind('.');
  base = text.substr(0, dot);
  ext = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
}

// What the attribute set lets through besides plain files: directories with 0x10, and names
// that begin with a dot (hidden here) with 0x02.
bool Admitted(const std::string& name, bool is_directory, int attr) {
  if (is_directory && (attr & kAttrDirectory) == 0) return false;
  if (name[0] == '.' && (attr & kAttrHidden) == 0) return false;
  return true;
}

// The directory entry's own type says it for most file systems; a link (judged by what it
// points to) and an unknown type take a stat.
bool IsDirectory(const dirent& entry) {
#ifdef _WIN32
  struct stat st {};
  return stat(entry.d_name, &st) == 0 && S_ISDIR(st.st_mode);
#else
  if (entry.d_type == DT_DIR) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat st {};
  return stat(entry.d_name, &st) == 0 && S_ISDIR(st.st_mode);
#endif
}

void Take(SearchRec& rec) {
  if (g_search.next < g_search.found.size()) {
    rec = g_search.found[g_search.next++];
    g_search.error = 0;
  } else {
    rec = SearchRec{};
    g_search.error = kNoMoreFiles;
  }
}

}  // namespace

bool DosPatternMatch(const std::string& pattern, const std::string& name) {
  std::string_view pattern_base;
  std::string_view pattern_ext;
  std::string_view name_base;
  std::string_view name_ext;
  SplitName(pattern, pattern_base, pattern_ext);
  SplitName(name, name_base, name_ext);
  return PartMatch(pattern_base, name_base) && PartMatch(pattern_ext, name_ext);
}

void FindFirst(const std::string& pattern, int attr, SearchRec& rec) {
  g_search = Search{};
  std::unique_ptr<DIR, DirCloser> dir(opendir("."));
  if (!dir) {
    rec = SearchRec{};
    g_search.error = kPathNotFound;
    return;
  }
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || !DosPatternMatch(pattern, name)) continue;
    const bool is_directory = IsDirectory(*entry);
    if (Admitted(name, is_directory, attr)) g_search.found.push_back(SearchRec{name, is_directory});
  }
  std::sort(g_search.found.begin(), g_search.found.end(),
            [](const SearchRec& a, const SearchRec& b) { return a.name < b.name; });
  Take(rec);
}

void FindNext(SearchRec& rec) { Take(rec); }

int DosError() { return g_search.error; }

}  // namespace ui
