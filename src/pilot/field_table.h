// The field table: for each of the 135 screen fields its place, width, kind, the record field
// it shows, its text form, its stepping rule and where the editor's result is stored. The one
// table read by the refresh pass and by the field editor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The areas of the main screen, in the order the screen reads: the pilot strip at the top,
// the MAZE, historical missions and battle patches band, the tour of duty band and the three
// statistics columns.
enum class FieldGroup : uint8_t {
  PilotStrip,
  Maze,
  HistoricalMissions,
  BattlePatches,
  TourOfDuty,
  KillStatistics,
  CaptureStatistics,
  MiscStatistics,
};

struct FieldEntry {
  uint16_t number = 0;  // 1..135
  int16_t x_px = 0;     // the value box's place (top left of its inner frame)
  int16_t y_px = 0;
  int16_t width_cells = 0;
  FieldKind kind = FieldKind::Name;
  std::size_t offset = 0;  // the record field's offset (unused for the name)
  uint8_t maximum = 0;     // enumerations and stepped numbers
  // The statistics rows (93..135) are clickable across value and label: these fixed
  // x-extents replace the box's own; -1 where the box itself is the click rectangle.
  int16_t row_x1_px = -1;
  int16_t row_x2_px = -1;
  FieldGroup group = FieldGroup::PilotStrip;
  // The record field it shows, by its name ("PilotStatus", "MazeHighScore"; "PilotName" for
  // field 1), and its place in that field's array: the Craft row c, the tour t or the
  // CraftType k first, then the column n or the mission m; -1 where there is none.
  std::string_view name;
  int8_t index1 = -1;
  int8_t index2 = -1;
  // The screen label of a field of its own ("Status"), or of the column a run stands in
  // ("High Score", "Level", "Mission"); empty for the statistics rows (their craft type's).
  std::string_view label;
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
// The number a typed text stands for: blanks, an optional sign, then decimal digits or "$"
// and hex digits, to the end of the text. A decimal must fit signed 32 bits; hex digits give
// up to 32 bits as they stand ($FFFFFFFF is -1) and a sign negates within 32 bits. Nothing
// when the text is not such a number.
std::optional<int32_t> ParseNumberText(const std::string& text);
// One step of a stepping field: forwards, or backwards when `backward`; flags toggle.
void StepField(const FieldEntry& field, RecordBytes& record, bool backward);
// Stores the editor's result: into the field's own number, or into EditResultWord.
void StoreResult(const FieldEntry& field, RecordBytes& record, int32_t result);

// The kill and capture tables' CraftType for statistics fields 93..109 and 110..126.
int CraftTypeOfField(uint16_t number);

// The label of a Craft row ("X-Wing", "Y-Wing", "A-Wing") and of a CraftType ("Tie-Bombers";
// empty for the types the screen does not show: 8-10, 18, 19, 21, 22).
std::string_view CraftLabel(int craft);
std::string_view CraftTypeLabel(int craft_type);
// The field's whole label as the screen reads it: the label of a field of its own, or the
// row's label with the column's ("X-Wing High Score", "Y-Wing No. 3", "A-Wing 6",
// "Tour 2 COMP", "Tour 3 Mission 14"), a statistics row's craft type ("Tie-Bombers").
std::string FieldLabel(const FieldEntry& field);
// The heading of a screen area ("MAZE", "KILL STATISTICS"); empty for the pilot strip.
std::string_view GroupHeading(FieldGroup group);
// The number of record bytes the field shows: 1 for a byte, 2 or 4 for a number; 0 for the
// name, which is no part of the record.
std::size_t FieldSize(const FieldEntry& field);

}  // namespace pilot
