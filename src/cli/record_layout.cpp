/*
 * Turns the field table into a list of slots, each tying a JSON path to an offset and a width in
 * the record. The list is built on first use and kept for the rest of the run. The unshown runs
 * are worked out as the gaps the slots leave, so asking for the runs builds the slots too.
 * Reading, writing, ranges and texts then all go by a slot's storage width and, where it has one,
 * its table entry.
 */
#include "cli/record_layout.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>

#include "base/ascii.h"

namespace cli {

namespace {

using pilot::FieldEntry;
using pilot::FieldGroup;
using pilot::FieldKind;

// A size other than 2 or 4 counts as one byte, so only the field's first byte would then belong to
// the slot.
Storage StorageOf(const FieldEntry& field) {
  switch (pilot::FieldSize(field)) {
    case 2:
      return Storage::Word;
    case 4:
      return Storage::Long;
    default:
      return Storage::Byte;
  }
}

std::size_t StorageSize(Storage storage) {
  switch (storage) {
    case Storage::Byte:
      return 1;
    case Storage::Word:
      return 2;
    case Storage::Long:
      return 4;
  }
  return 1;
}

// The record counts tours t, columns n and missions m from 1, Craft rows c from 0; JSON counts
// every array from 0.
std::string PathOf(const FieldEntry& field, const std::string& key) {
  // In the two statistics tables the row's craft label stands in place of a number, as in
  // "kills.tie_bombers". A negative index means the field has no such position.
  const bool table = field.group == FieldGroup::KillStatistics ||
                     field.group == FieldGroup::CaptureStatistics;
  if (table && field.index1 >= 0) {
    return key + "." + SnakeCase(pilot::CraftTypeLabel(field.index1));
  }
  std::string path = key;
  if (field.index1 >= 0) {
    // Only the tour group counts its first index from 1: tour 1, column 12 becomes "[0][11]",
    // while an index1 of 2 in another group stays "[2]".
    const int first_base = field.group == FieldGroup::TourOfDuty ? 1 : 0;
    path += '[' + std::to_string(field.index1 - first_base) + ']';
  }
  // '[' rather than "[": GCC 12 reports a false -Wrestrict on "literal" + std::string&&.
  if (field.index2 >= 0) path += '[' + std::to_string(field.index2 - 1) + ']';
  return path;
}

std::vector<Slot> BuildSlots() {
  std::vector<Slot> slots;
  for (uint16_t number = 1; number <= pilot::kFieldCount; ++number) {
    const FieldEntry& field = pilot::FieldAt(number);
    if (field.kind == FieldKind::Name) continue;  // the name is the file's, not the record's
    Slot slot;
    slot.key = SnakeCase(field.name);
    slot.path = PathOf(field, slot.key);
    slot.offset = field.offset;
    slot.storage = StorageOf(field);
    // The slot points at the table's own entry, which must therefore outlive the list.
    slot.field = &field;
    slots.push_back(std::move(slot));
  }
  // This word has no table entry, so its field stays null; HasText, EditorRange and SlotText test
  // for that before they look at the kind.
  Slot result_word;
  result_word.key = SnakeCase("EditResultWord");
  result_word.path = result_word.key;
  result_word.offset = pilot::kEditResultWord.offset;
  result_word.storage = Storage::Word;
  slots.push_back(std::move(result_word));

  // Sorting by each slot's own offset could split a key. With key A at offsets 10 and 14 and key B
  // at 12, the smallest offsets 10 and 12 give A, A, B, not A, B, A. The stable sort keeps a key's
  // slots in field number order.
  std::map<std::string, std::size_t> first_offset;
  for (const Slot& s : slots) {
    auto [it, fresh] = first_offset.emplace(s.key, s.offset);
    if (!fresh) it->second = std::min(it->second, s.offset);
  }
  std::stable_sort(slots.begin(), slots.end(), [&](const Slot& a, const Slot& b) {
    return first_offset.at(a.key) < first_offset.at(b.key);
  });
  return slots;
}

std::vector<UnshownRun> BuildUnshownRuns() {
  // One flag for each record byte. Every slot must end inside the record, since the index is not
  // checked.
  std::array<bool, pilot::kRecordSize> covered{};
  for (const Slot& s : Slots()) {
    for (std::size_t i = 0; i < StorageSize(s.storage); ++i) covered[s.offset + i] = true;
  }
  std::vector<UnshownRun> runs;
  for (std::size_t i = 0; i < covered.size(); ++i) {
    if (covered[i]) continue;
    // A byte right after the last run lengthens it, otherwise a new run starts: uncovered bytes 5,
    // 6 and 9 give the runs {5, 2} and {9, 1}.
    if (!runs.empty() && runs.back().offset + runs.back().size == i) {
      ++runs.back().size;
    } else {
      runs.push_back({i, 1});
    }
  }
  return runs;
}

}  // namespace

std::string SnakeCase(std::string_view name) {
  std::string out;
  bool gap = false;  // a separator is owed before the next letter or digit
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool upper = c >= 'A' && c <= 'Z';
    const bool lower = c >= 'a' && c <= 'z';
    const bool digit = c >= '0' && c <= '9';
    if (!upper && !lower && !digit) {
      // Separators before the first letter or digit leave nothing, several in a row leave one '_',
      // and trailing ones none, because the '_' is written only when another character follows.
      gap = !out.empty();
      continue;
    }
    // A capital after a small letter or a digit starts a new word: TourOfDuty -> tour_of_duty.
    if (upper && i > 0 && !out.empty() && out.back() != '_') {
      const char before = name[i - 1];
      // Capitals in a row stay one word, and a digit after a letter starts none: "TIE16Bit"
      // becomes "tie16_bit".
      if ((before >= 'a' && before <= 'z') || (before >= '0' && before <= '9')) gap = true;
    }
    if (gap) out += '_';
    gap = false;
    out += base::AsciiLower(c);
  }
  return out;
}

// The list does not change once built, so references to it and the pointers from FindSlot stay
// valid.
const std::vector<Slot>& Slots() {
  static const std::vector<Slot> slots = BuildSlots();
  return slots;
}

const std::vector<UnshownRun>& UnshownRuns() {
  static const std::vector<UnshownRun> runs = BuildUnshownRuns();
  return runs;
}

// The whole path must match exactly; the bare key of an array finds nothing.
const Slot* FindSlot(std::string_view path) {
  for (const Slot& s : Slots()) {
    if (s.path == path) return &s;
  }
  return nullptr;
}

// Flags are left out here although SlotText shows a text for them, so in JSON they are plain
// numbers.
bool HasText(const Slot& slot) {
  if (slot.field == nullptr) return false;
  const FieldKind kind = slot.field->kind;
  return kind == FieldKind::Status || kind == FieldKind::Rank || kind == FieldKind::DecorationLevel;
}

std::string UnshownHex(const pilot::RecordBytes& record, const UnshownRun& run) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::size_t i = run.offset; i < run.offset + run.size; ++i) {
    // The high half comes first: 0x3A gives "3a".
    hex += kHexDigits[record[i] >> 4];
    hex += kHexDigits[record[i] & 0xF];
  }
  return hex;
}

// The 64-bit result holds the unsigned word and the signed long alike, so 65535 and -1 both come
// back as they are.
int64_t SlotValue(const Slot& slot, const pilot::RecordBytes& record) {
  switch (slot.storage) {
    case Storage::Byte:
      return pilot::Get(record, pilot::U8Field{slot.offset});
    case Storage::Word:
      return pilot::Get(record, pilot::U16Field{slot.offset});
    case Storage::Long:
      return pilot::Get(record, pilot::I32Field{slot.offset});
  }
  return 0;
}

// The value must already lie within StorageRange: the casts keep only the low bits, so 256 in a
// byte slot would store 0.
void SetSlotValue(const Slot& slot, pilot::RecordBytes& record, int64_t value) {
  switch (slot.storage) {
    case Storage::Byte:
      pilot::Set(record, pilot::U8Field{slot.offset}, static_cast<uint8_t>(value));
      return;
    case Storage::Word:
      pilot::Set(record, pilot::U16Field{slot.offset}, static_cast<uint16_t>(value));
      return;
    case Storage::Long:
      pilot::Set(record, pilot::I32Field{slot.offset}, static_cast<int32_t>(value));
      return;
  }
}

ValueRange StorageRange(const Slot& slot) {
  switch (slot.storage) {
    case Storage::Byte:
      return {0, std::numeric_limits<uint8_t>::max()};
    case Storage::Word:
      return {0, std::numeric_limits<uint16_t>::max()};
    case Storage::Long:
      return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  }
  return {};
}

ValueRange EditorRange(const Slot& slot) {
  if (slot.field == nullptr) return StorageRange(slot);
  // With no default case, the switch names every kind. Name is listed for that reason only, as
  // BuildSlots makes no slot for it.
  switch (slot.field->kind) {
    case FieldKind::Status:
    case FieldKind::Rank:
    case FieldKind::DecorationLevel:
    case FieldKind::SteppedNumber:
      // This can be narrower than the storage: a maximum of 3 gives 0..3 in a byte that could hold
      // 255.
      return {0, slot.field->maximum};
    case FieldKind::YesNoFlag:
    case FieldKind::YNFlag:
      return {0, 1};
    case FieldKind::Name:
    case FieldKind::Number16:
    case FieldKind::Number32:
      break;
  }
  return StorageRange(slot);
}

std::string SlotText(const Slot& slot, const pilot::RecordBytes& record) {
  const std::string number = std::to_string(SlotValue(slot, record));
  if (slot.field == nullptr) return number;
  switch (slot.field->kind) {
    case FieldKind::Status:
    case FieldKind::Rank:
    case FieldKind::DecorationLevel:
    case FieldKind::YesNoFlag:
    case FieldKind::YNFlag: {
      const std::string text = pilot::SteppingText(*slot.field, record);
      // A value without a text shows its bare number, so it can still be read.
      return text.empty() ? number : text + " (" + number + ")";
    }
    case FieldKind::Name:
    case FieldKind::SteppedNumber:
    case FieldKind::Number16:
    case FieldKind::Number32:
      break;
  }
  return number;
}

}  // namespace cli
