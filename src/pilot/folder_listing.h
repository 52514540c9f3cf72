// The one listing of a pilot folder: what the chooser's directory search (dos_search.h), the
// look-up of a pilot named in another case and the clearing of a save's leftovers all read.
// Each system has its own (folder_listing.cpp, windows/folder_listing.cpp).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pilot {

struct FolderEntry {
  std::string name;           // as the folder spells it
  bool is_directory = false;  // a link counts as what it points to
};

using NameFilter = std::function<bool(std::string_view name)>;

// The entries of the current directory whose names `wanted` takes ("." and ".." never), in the
// folder's own order. False, with `entries` empty, when the folder cannot be read.
bool ListCurrentFolder(const NameFilter& wanted, std::vector<FolderEntry>& entries);

#ifndef _WIN32
// The same for the folder `dir_fd`, which stays open and where it was.
bool ListFolder(int dir_fd, const NameFilter& wanted, std::vector<FolderEntry>& entries);
#endif

}  // namespace pilot
