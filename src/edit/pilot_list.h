// The chooser's list of pilots: "< NEW PILOT >" first, then the names of the pilot files of
// the current directory in ascending order.
//
// Glossary
//   pilot name    a pilot file's name without its last four characters (".PLT"); bytes, not
//                 letters: names outside ASCII are kept as they are.
//   listed name   the pilot name cut to 13 characters: what a row shows. The entry keeps the
//                 whole pilot name, so that a click loads the file the row was listed from.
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

// The pilot name of the found file `file_name` (empty when it is shorter than its extension).
std::string PilotNameOf(std::string_view file_name);
// Its listed name: the pilot name cut to 13 characters.
std::string ListedName(std::string_view file_name);

// The entries of one chooser call. Owns its names; they are released with the list.
class PilotList {
 public:
  // Inserts the pilot name `name`, listed cut to 13 characters, before the first entry whose
  // listed name is equal or greater, or at the end. False, with the list unchanged, when it
  // already holds kPilotListMax entries.
  bool Insert(std::string_view name);

  // The number of entries, "< NEW PILOT >" included (at least 1).
  uint16_t EntryCount() const;

  // Up to `count` listed names from entry number `first` on (1-based); fewer, or none, past
  // the end. The views stay valid until the next Insert.
  std::vector<std::string_view> Entries(uint32_t first, std::size_t count) const;

  // The whole pilot name of entry `number` ("< NEW PILOT >" for entry 1); empty when there is
  // no such entry (0 or past the end).
  std::string EntryName(uint32_t number) const;

  // The entry number of the first pilot name, in the list's order, that starts with `start`
  // without regard to case; 0 when none does ("< NEW PILOT >" is no name).
  uint16_t FirstStartingWith(std::string_view start) const;

 private:
  struct Entry {
    std::string listed;  // what the row shows
    std::string name;    // the whole pilot name
  };
  // Orders by listed name, byte by byte (std::string_view compares by char_traits). Inserting
  // at the lower bound puts an equal name before the ones already there.
  struct ByListedName {
    using is_transparent = void;
    static std::string_view Key(const Entry& e) { return e.listed; }
    static std::string_view Key(std::string_view s) { return s; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return Key(a) < Key(b);
    }
  };
  std::multiset<Entry, ByListedName> entries_;
  // The entries in order, for lookups by number in constant time; made again after an Insert.
  mutable std::vector<const Entry*> by_number_;
  mutable bool by_number_stale_ = false;

  // Entry number `number` (2 to EntryCount()).
  const Entry& At(uint32_t number) const;
};

// Lists the pilot files of the current directory through FindFirst("*.plt", 63) and FindNext
// until the search reports an error. Directories, and files named only ".PLT", are left out:
// they cannot hold a pilot. Listing stops when the list is full.
PilotList ListPilotFiles();

}  // namespace edit
