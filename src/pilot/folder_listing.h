// The one listing of a pilot folder: what the chooser's directory search (dos_search.h), the
// look-up of a pilot named in another case and the clearing of a save's leftovers all read.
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

// The entries of the folder `dir_fd` whose names `wanted` takes ("." and ".." never), in the
// folder's own order. `dir_fd` stays open and where it was. False, with `entries` empty, when
// the folder cannot be read.
bool ListFolder(int dir_fd, const std::function<bool(std::string_view name)>& wanted,
                std::vector<FolderEntry>& entries);

}  // namespace pilot
