// The directory search as DOS gives it, FindFirst, FindNext and the error they leave: the
// chooser's names for the folder listing (folder_listing.h) of the current directory.
#pragma once

#include <string>

namespace pilot {

struct SearchRec {
  std::string name;  // the file name, no directory part
  bool is_directory = false;
};

// Lists the current directory. The pattern is matched as DOS would, without regard to case
// ("*.plt" finds SMITH.PLT and smith.plt); `attr` 63 takes every entry, directories included.
// Entries come in a stable (byte) order. DosError() is 0 while an entry was found.
void FindFirst(const std::string& pattern, int attr, SearchRec& rec);
void FindNext(SearchRec& rec);
int DosError();

// DOS wildcard match without regard to case: '*' and '?' within the name and the extension.
bool DosPatternMatch(const std::string& pattern, const std::string& name);

}  // namespace pilot
