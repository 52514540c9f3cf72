// The field table: for each of the 135 screen fields its place, width, kind, the record field
// it shows, its text form, its stepping rule and where the editor's result is stored. The one
// table read by the refresh pass and by the field editor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pilot/pilot_record.h"

namespace pilot {

inline constexpr uint16_t kFieldCount = 135;

enum class FieldKind : uint8_t {
  Name,             // field 1: PilotName
  Status,           // enumeration, PilotStatus, maximum 2
  Rank,             // enumeration, PilotRank, maximum 5
  DecorationLevel,  // enumeration, KalidorCrescent, maximum 6
  YesNoFlag,        // "YES" / "NO"
  YNFlag,           // "Y" / "N"
  SteppedNumber,    // a byte shown in decimal, stepped up to its maximum
  Number16,         // unsigned 16-bit, typed
  Number32,         // signed 32-bit, typed
};

struct FieldEntry {
  uint16_t number = 0;   // 1..135
  int16_t x_px = 0;      // the value box's place (top left of its inner frame)
  int16_t y_px = 0;
  int16_t width_cells = 0;
  FieldKind kind = FieldKind::Name;
  std::size_t offset = 0;  // the record field's offset (unused for the name)
  uint8_t maximum = 0;     // enumerations and stepped numbers
  // The statistics rows (93..135) are clickable across value and label: these fixed
  // x-extents replace the box's own; -1 where the box itself is the click rectangle.
  int16_t row_x1_px = -1;
  int16_t row_x2_px = -1;
};

// The entry of field `number` (1..135).
const FieldEntry& FieldAt(uint16_t number);

// Whether a click steps the field (enumerations, flags, stepped numbers) rather than opening
// the entry line.
bool IsSteppingField(const FieldEntry& field);
// Whether the result goes back into the field's own number (16- and 32-bit numbers).
bool ResultIsTheValue(const FieldEntry& field);
// Whether TextToNumber reads the field's text as a signed 32-bit value (fields 4, 127-129).
bool IsWideField(uint16_t number);

// The text handed to the editor with the field: the name, the decimal text of a number or a
// stepped byte, and the empty text for enumerations and flags.
std::string ValueText(const FieldEntry& field, const RecordBytes& record, const std::string& name);
// The text a stepping field shows for its byte ("ALIVE", "YES", "Y", "3", ...).
std::string SteppingText(const FieldEntry& field, const RecordBytes& record);
// One step of a stepping field: forwards, or backwards when `backward`; flags toggle.
void StepField(const FieldEntry& field, RecordBytes& record, bool backward);
// Stores the editor's result: into the field's own number, or into EditResultWord.
void StoreResult(const FieldEntry& field, RecordBytes& record, int32_t result);

// The kill and capture tables' CraftType for statistics fields 93..109 and 110..126.
int CraftTypeOfField(uint16_t number);

}  // namespace pilot
