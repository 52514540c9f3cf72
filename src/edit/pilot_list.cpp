#include "edit/pilot_list.h"

#include <algorithm>
#include <iterator>

#include "ui/dos_dir.h"

namespace edit {

namespace {
constexpr std::size_t kExtensionChars = 4;  // ".PLT"
constexpr int kAnyAttribute = 63;
}  // namespace

std::string ListedName(std::string_view file_name) {
  const std::size_t stem_chars =
      file_name.size() >= kExtensionChars ? file_name.size() - kExtensionChars : 0;
  return std::string(file_name.substr(0, std::min(stem_chars, kListedNameMax)));
}

bool PilotList::Insert(std::string_view name) {
  if (EntryCount() >= kPilotListMax) return false;
  const std::string_view cut = name.substr(0, kListedNameMax);
  // The hint makes the new name go right before the first equal or greater one.
  names_.emplace_hint(names_.lower_bound(cut), cut);
  return true;
}

uint16_t PilotList::EntryCount() const { return static_cast<uint16_t>(names_.size() + 1); }

std::vector<std::string_view> PilotList::Entries(uint32_t first, std::size_t count) const {
  std::vector<std::string_view> out;
  if (first == 0 || first > EntryCount() || count == 0) return out;
  out.reserve(count);
  if (first == 1) out.push_back(kNewPilotEntry);
  // Entry 2 is the first name; walk to the first one asked for.
  auto it = std::next(names_.begin(), first == 1 ? 0 : static_cast<std::ptrdiff_t>(first - 2));
  for (; it != names_.end() && out.size() < count; ++it) out.push_back(*it);
  return out;
}

std::string PilotList::EntryName(uint32_t number) const {
  const std::vector<std::string_view> one = Entries(number, 1);
  return one.empty() ? std::string() : std::string(one.front());
}

PilotList ListPilotFiles() {
  PilotList list;
  ui::SearchRec rec;
  ui::FindFirst("*.plt", kAnyAttribute, rec);
  while (ui::DosError() == 0) {
    // A directory cannot hold a pilot, nor can ".PLT" alone: the empty name names no file.
    const std::string name = ListedName(rec.name);
    if (!rec.is_directory && !name.empty() && !list.Insert(name)) break;
    ui::FindNext(rec);
  }
  return list;
}

}  // namespace edit
