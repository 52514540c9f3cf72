// The chooser's list of pilots: "< NEW PILOT >" first, then the names of the pilot files of
// the current directory in ascending order.
//
// Glossary
//   listed name   a pilot file's name without its last four characters (".PLT"), cut to 13
//                 characters; bytes, not letters: names outside ASCII are kept as they are.
//   entry number  1-based; entry 1 is always "< NEW PILOT >".
//   order         byte by byte by character code (unsigned); of two names where one is the
//                 start of the other, the shorter comes first. Equal names are both kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "edit/choose_pilot.h"

namespace edit {

inline constexpr std::size_t kListedNameMax = 13;
// EntryCount is 16-bit: "< NEW PILOT >" and at most 65534 names.
inline constexpr uint16_t kPilotListMax = 65535;

// The listed name of the found file `file_name` (empty when it is shorter than its extension).
std::string ListedName(std::string_view file_name);

// The entries of one chooser call. Owns its names; they are released with the list.
class PilotList {
 public:
  // Inserts `name` (cut to 13 characters) before the first name that is equal or greater, or
  // at the end. False, with the list unchanged, when it already holds kPilotListMax entries.
  bool Insert(std::string_view name);

  // The number of entries, "< NEW PILOT >" included (at least 1).
  uint16_t EntryCount() const;

  // Up to `count` names from entry number `first` on (1-based); fewer, or none, past the end.
  // The views stay valid until the next Insert.
  std::vector<std::string_view> Entries(uint32_t first, std::size_t count) const;

  // The name of entry `number`; empty when there is no such entry (0 or past the end).
  std::string EntryName(uint32_t number) const;

 private:
  // std::less<> compares std::string by char_traits, which is byte order. Inserting at the
  // lower bound puts an equal name before the ones already there.
  std::multiset<std::string, std::less<>> names_;
};

// Lists the pilot files of the current directory through FindFirst("*.plt", 63) and FindNext
// until the search reports an error. Directories, and files named only ".PLT", are left out:
// they cannot hold a pilot. Listing stops when the list is full.
PilotList ListPilotFiles();

}  // namespace edit
