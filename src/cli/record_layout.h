// The record as JSON sees it: every named record field under a snake_case key made from its
// name, array elements and kill/capture table entries under paths ("maze_level[2]",
// "tour_score[0][11]", "kills.tie_bombers"), and the bytes no name covers as unshown runs.
//
// Glossary
//   slot    one value of the record: a screen field of the field table, or EditResultWord
//   path    a slot's JSON key with its array positions (0-based, as JSON counts) or its
//           table entry's name; `set` and `diff` name slots by their paths
//   run     a stretch of record bytes that no slot covers, named by its first offset
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pilot/field_table.h"
#include "pilot/pilot_record.h"

namespace cli {

enum class Storage : uint8_t { Byte, Word, Long };  // unsigned 8, unsigned 16, signed 32 bits

struct Slot {
  std::string key;   // the top-level JSON key
  std::string path;  // the key with the slot's place in it
  std::size_t offset = 0;
  Storage storage = Storage::Byte;
  const pilot::FieldEntry* field = nullptr;  // null for EditResultWord, which no field shows
};

struct UnshownRun {
  std::size_t offset = 0;
  std::size_t size = 0;
};

struct ValueRange {
  int64_t min = 0;
  int64_t max = 0;
};

// "TourOfDutyPoints" -> "tour_of_duty_points", "Nebulon-B Frigates" -> "nebulon_b_frigates".
std::string SnakeCase(std::string_view name);

// Every slot, the top-level keys in record order (by their first byte), each key's slots in
// the order of their places.
const std::vector<Slot>& Slots();
// The runs of bytes that no slot covers, in offset order.
const std::vector<UnshownRun>& UnshownRuns();
// The slot of a path, or null.
const Slot* FindSlot(std::string_view path);

// Whether the slot is an enumeration, whose JSON form has its text beside it under
// key + "_text".
bool HasText(const Slot& slot);
inline constexpr std::string_view kTextSuffix = "_text";
inline constexpr std::string_view kUnshownKey = "unshown";

// The run's bytes as lower-case hex digits, two a byte.
std::string UnshownHex(const pilot::RecordBytes& record, const UnshownRun& run);

int64_t SlotValue(const Slot& slot, const pilot::RecordBytes& record);
void SetSlotValue(const Slot& slot, pilot::RecordBytes& record, int64_t value);
// What the slot's bytes can hold (JSON takes any of it, so that every file comes back).
ValueRange StorageRange(const Slot& slot);
// What the editor lets a user give the slot: 0 to the maximum for enumerations and stepped
// numbers, 0 or 1 for flags, the storage range for numbers.
ValueRange EditorRange(const Slot& slot);

// The slot's value in its screen text form: decimal numbers; enumerations and flags as their
// text with the byte beside it ("DEAD (2)", "YES (5)"), so that two values that read alike
// still differ.
std::string SlotText(const Slot& slot, const pilot::RecordBytes& record);

}  // namespace cli
