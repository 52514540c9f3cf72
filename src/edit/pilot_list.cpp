/*
 * Gathers the *.plt files of the current directory into a sorted list and answers lookups by entry
 * number. ListPilotFiles fills the list through Insert. Entry 1 is never stored, so the stored
 * names start at number 2. Lookups by number go through an index of pointers into the set, which
 * Insert marks stale and At rebuilds when next needed.
 */
#include "edit/pilot_list.h"

#include <algorithm>

#include "pilot/dos_search.h"
#include "pilot/pilot_file.h"

namespace edit {

namespace {
constexpr std::size_t kExtensionChars = 4;  // ".PLT"
constexpr int kAnyAttribute = 63;
}  // namespace

std::string PilotNameOf(std::string_view file_name) {
  const std::size_t stem_chars =
      file_name.size() >= kExtensionChars ? file_name.size() - kExtensionChars : 0;
  return std::string(file_name.substr(0, stem_chars));
}

std::string ListedName(std::string_view file_name) {
  return PilotNameOf(file_name).substr(0, kListedNameMax);
}

bool PilotList::Insert(std::string_view name) {
  // The count includes entry 1, so this stops at 65534 stored names and the 16-bit cast in
  // EntryCount cannot wrap to 0.
  if (EntryCount() >= kPilotListMax) return false;
  const std::string_view cut = name.substr(0, kListedNameMax);
  // The hint makes the new entry go right before the first equal or greater one.
  entries_.emplace_hint(entries_.lower_bound(cut), Entry{std::string(cut), std::string(name)});
  by_number_stale_ = true;
  return true;
}

uint16_t PilotList::EntryCount() const { return static_cast<uint16_t>(entries_.size() + 1); }

const PilotList::Entry& PilotList::At(uint32_t number) const {
  if (by_number_stale_) {
    by_number_.clear();
    by_number_.reserve(entries_.size());
    for (const Entry& e : entries_) by_number_.push_back(&e);
    by_number_stale_ = false;
  }
  // Number 2 is index 0; callers must have ruled out 0, 1 and numbers past the end.
  return *by_number_[number - 2];
}

std::vector<std::string_view> PilotList::Entries(uint32_t first, std::size_t count) const {
  std::vector<std::string_view> out;
  if (first == 0 || first > EntryCount() || count == 0) return out;
  out.reserve(count);
  if (first == 1) out.push_back(kNewPilotEntry);
  // Entry 2 is the first name.
  for (uint32_t number = std::max<uint32_t>(first, 2); number <= EntryCount() && out.size() < count;
       ++number) {
    out.push_back(At(number).listed);
  }
  return out;
}

std::string PilotList::EntryName(uint32_t number) const {
  if (number == 1) return std::string(kNewPilotEntry);
  if (number == 0 || number > EntryCount()) return {};
  return At(number).name;
}

uint16_t PilotList::FirstStartingWith(std::string_view start) const {
  uint16_t number = 2;
  // Byte order puts ZED before able, so matches without regard to case need not be adjacent and a
  // binary search would not do.
  for (const Entry& entry : entries_) {
    if (pilot::NameStartsWith(entry.name, start)) return number;
    ++number;
  }
  return 0;
}

PilotList ListPilotFiles() {
  PilotList list;
  pilot::SearchRec rec;
  pilot::FindFirst("*.plt", kAnyAttribute, rec);
  while (pilot::DosError() == 0) {
    // A directory cannot hold a pilot, nor can ".PLT" alone: the empty name names no file.
    const std::string name = PilotNameOf(rec.name);
    // Skipped files never reach Insert, so only a full list ends the loop here.
    if (!rec.is_directory && !name.empty() && !list.Insert(name)) break;
    pilot::FindNext(rec);
  }
  return list;
}

}  // namespace edit
