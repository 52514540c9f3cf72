/*
 * Builds at compile time the table that describes the 135 fields of the pilot screen, and answers
 * lookups on it. BuildTable sends each field through TableBuilder::Add, which hands out the
 * numbers in call order, so the order of those calls is the numbering. SetRowExtents and
 * CraftTypeOfField rely on these numbers, and the static_asserts stop the build when the runs no
 * longer meet them. FieldAt turns a number into an entry, from which the label, size and stepping
 * rule are read. Nothing here touches a pilot's record; the entries carry only offsets into it.
 */
#include "pilot/field_table.h"

#include <array>
#include <string>

namespace pilot {

namespace {

// The craft types of the statistics rows, top to bottom (8-10, 18, 19, 21 and 22 are not shown).
constexpr std::array<int, 17> kStatisticsCraftTypes = {0,  1,  2,  3,  4,  5,  6,  7, 11,
                                                       12, 13, 14, 15, 16, 17, 20, 23};

// Indexed by the Craft row c, which the MAZE, historical and battle patch fields carry as index1.
constexpr std::array<std::string_view, kCraftCount> kCraftLabels = {"X-Wing", "Y-Wing", "A-Wing"};

// The CraftType labels; the types the screen does not show have none.
constexpr std::array<std::string_view, kCraftTypeCount> kCraftTypeLabels = {"X-Wing",
                                                                            "Y-Wing",
                                                                            "A-Wing",
                                                                            "Tie-Fighters",
                                                                            "Tie-Interceptors",
                                                                            "Tie-Bombers",
                                                                            "Assault Gunboats",
                                                                            "Transports",
                                                                            "",
                                                                            "",
                                                                            "",
                                                                            "Freighters",
                                                                            "Calamari Cruisers",
                                                                            "Nebulon-B Frigates",
                                                                            "Corellian Corvettes",
                                                                            "Star Destroyers",
                                                                            "Advanced Tie-Fighters",
                                                                            "Mines",
                                                                            "",
                                                                            "",
                                                                            "Comm. Sats",
                                                                            "",
                                                                            "",
                                                                            "Space Probes"};

// Indexed directly by the value of FieldGroup, so the order must follow the enumerators; the empty
// first heading belongs to the pilot strip.
constexpr std::array<std::string_view, 8> kGroupHeadings = {"",
                                                            "MAZE",
                                                            "HISTORICAL MISSIONS HIGH SCORES",
                                                            "Battle Patches",
                                                            "TOUR OF DUTY MISSION SCORES",
                                                            "KILL STATISTICS",
                                                            "CAPTURE STATISTICS",
                                                            "MISC. STATISTICS"};

// The kill run has one field for each entry of kStatisticsCraftTypes, so the capture run begins at
// 93 + 17 = 110. Another craft type in that list would move the second number and the literal
// ranges in SetRowExtents.
constexpr uint16_t kFirstKillField = 93;
constexpr uint16_t kFirstCaptureField = 110;

using Table = std::array<FieldEntry, kFieldCount>;

// What a field is called: its record field, its place in that field's array, its label.
struct Naming {
  std::string_view name;
  std::string_view label;
  // FieldLabel tests for -1 to tell a total from a craft type's row, and a tour's completed count
  // from a mission score.
  int index1 = -1;
  int index2 = -1;
};

// Adds one entry; fields arrive in number order, each run under the screen area it stands in.
struct TableBuilder {
  // Each number starts at 0, so an entry that no Add has reached fails NumbersRunInOrder.
  Table table{};
  uint16_t next = 1;
  // Stays in force for the Adds that follow until it is set again.
  FieldGroup group = FieldGroup::PilotStrip;

  constexpr void Add(int x_px, int y_px, int width_cells, FieldKind kind, std::size_t offset,
                     Naming naming, int maximum = 0) {
    // Numbers start at 1, the array at 0. The table is built in a constant expression, so one Add
    // too many would index past the end and stop the build.
    FieldEntry& e = table[next - 1];
    e.number = next++;
    e.x_px = static_cast<int16_t>(x_px);
    e.y_px = static_cast<int16_t>(y_px);
    e.width_cells = static_cast<int16_t>(width_cells);
    e.kind = kind;
    e.offset = offset;
    // Flags pass no maximum, because StepField toggles them without looking at it.
    e.maximum = static_cast<uint8_t>(maximum);
    e.group = group;
    e.name = naming.name;
    e.label = naming.label;
    e.index1 = static_cast<int8_t>(naming.index1);
    e.index2 = static_cast<int8_t>(naming.index2);
  }
};

// The statistics rows are clickable from their value across their label.
constexpr void SetRowExtents(Table& table) {
  for (FieldEntry& e : table) {
    const uint16_t f = e.number;
    // Goes by number and not by group, so it must run after the last Add. Fields 134 and 135 share
    // the kill column's extents because they stand in that column despite their late numbers.
    if ((f >= 93 && f <= 109) || f == 134 || f == 135) {
      e.row_x1_px = 10;
      e.row_x2_px = 184;
    } else if (f >= 110 && f <= 126) {
      e.row_x1_px = 196;
      e.row_x2_px = 367;
    } else if (f >= 127 && f <= 133) {
      e.row_x1_px = 377;
      e.row_x2_px = 634;
    }
  }
}

// The calls give 1-9 to the strip, 10-15 to the MAZE, 16-33 to the historical scores, 34-51 to the
// battle patches, 52-54 to the completed counts, 55-92 to the mission scores, 93-109 to kills,
// 110-126 to captures, 127-133 to the misc. column and 134-135 to the kill totals. A call inserted
// between others renumbers those after it.
constexpr Table BuildTable() {
  using K = FieldKind;
  using G = FieldGroup;
  TableBuilder b;
  // The offset 0 is only a filler: the name is not kept in the record.
  b.Add(50, 10, 8, K::Name, 0, {"PilotName", "Pilot"});
  b.Add(50, 25, 20, K::Status, kPilotStatus.offset, {"PilotStatus", "Status"}, 2);
  b.Add(50, 40, 20, K::Rank, kPilotRank.offset, {"PilotRank", "Rank"}, 5);
  b.Add(317, 10, 8, K::Number32, kTourOfDutyPoints.offset,
        {"TourOfDutyPoints", "Tour Of Duty Points"});
  b.Add(317, 25, 8, K::Number16, kAcePoints.offset, {"AcePoints", "Ace Points"});
  b.Add(517, 10, 3, K::YesNoFlag, kCorrelianCross.offset, {"CorrelianCross", "Correlian Cross"});
  b.Add(517, 25, 3, K::YesNoFlag, kMantooineMedallion.offset,
        {"MantooineMedallion", "Mantooine Medallion"});
  b.Add(517, 40, 3, K::YesNoFlag, kStarOfAlderaan.offset, {"StarOfAlderaan", "Star Of Alderaan"});
  b.Add(107, 55, 85, K::DecorationLevel, kKalidorCrescent.offset,
        {"KalidorCrescent", "Kalidor Crescent"}, 6);
  b.group = G::Maze;
  // The numbers run down a column here: the high scores take 10-12 before the levels take 13-15.
  for (int c = 0; c < kCraftCount; ++c) {
    b.Add(50, 100 + 15 * c, 8, K::Number16, MazeHighScore(c).offset,
          {"MazeHighScore", "High Score", c});
  }
  for (int c = 0; c < kCraftCount; ++c) {
    b.Add(130, 100 + 15 * c, 1, K::SteppedNumber, MazeLevel(c).offset, {"MazeLevel", "Level", c},
          8);
  }
  b.group = G::HistoricalMissions;
  for (int c = 0; c < kCraftCount; ++c) {
    for (int n = 1; n <= 6; ++n) {
      // Here the numbers run along the row, with n counted from 1. Y-Wing No. 3 (c = 1, n = 3) is
      // field 16 + 6 + 2 = 24 and stands at x 265, y 115.
      b.Add(115 + 50 * n, 100 + 15 * c, 6, K::Number16, HistoricalScore(c, n).offset,
            {"HistoricalScore", "No.", c, n});
    }
  }
  b.group = G::BattlePatches;
  for (int c = 0; c < kCraftCount; ++c) {
    for (int n = 1; n <= 6; ++n) {
      b.Add(448 + 20 * n, 100 + 15 * c, 1, K::YNFlag, BattlePatch(c, n).offset,
            {"BattlePatch", "", c, n});
    }
  }
  b.group = G::TourOfDuty;
  for (int t = 1; t <= 3; ++t) {
    // The tour's mission count is the maximum, so stepping forwards from it wraps to 0 instead of
    // counting missions the tour does not have.
    b.Add(46, 158 + 12 * t, 2, K::SteppedNumber, TourCompleted(t).offset,
          {"TourCompleted", "COMP", t}, MissionsInTour(t));
  }
  for (int t = 1; t <= 3; ++t) {
    // Each row is as long as its tour has missions. The three rows must fill 55-92, 38 fields
    // together, for the kills to begin at 93.
    for (int m = 1; m <= MissionsInTour(t); ++m) {
      b.Add(32 + 36 * m, 158 + 12 * t, 5, K::Number16, TourScore(t, m).offset,
            {"TourScore", "Mission", t, m});
    }
  }
  b.group = G::KillStatistics;
  for (std::size_t i = 0; i < kStatisticsCraftTypes.size(); ++i) {
    // Begins two rows of 11 pixels below the column's top at 261, which leaves 261 and 272 free
    // for Total and Surface.
    const int y_px = 283 + 11 * static_cast<int>(i);
    const int k = kStatisticsCraftTypes[i];
    // The label stays empty because FieldLabel takes the text from the craft type in index1.
    b.Add(10, y_px, 6, K::Number16, Kills(k).offset, {"Kills", "", k});
  }
  b.group = G::CaptureStatistics;
  for (std::size_t i = 0; i < kStatisticsCraftTypes.size(); ++i) {
    const int y_px = 261 + 11 * static_cast<int>(i);
    const int k = kStatisticsCraftTypes[i];
    b.Add(193, y_px, 6, K::Number16, Captures(k).offset, {"Captures", "", k});
  }
  b.group = G::MiscStatistics;
  b.Add(376, 261, 10, K::Number32, kLasersFired.offset, {"LasersFired", "Lasers Fired"});
  b.Add(376, 272, 10, K::Number32, kLaserHits.offset, {"LaserHits", "Laser Hits"});
  b.Add(376, 283, 10, K::Number32, kLaserGroundHits.offset,
        {"LaserGroundHits", "Laser Ground Hits"});
  b.Add(376, 294, 6, K::Number16, kHomingProjectilesFired.offset,
        {"HomingProjectilesFired", "Homing Projectiles Fired"});
  b.Add(376, 305, 6, K::Number16, kHomingProjectileHits.offset,
        {"HomingProjectileHits", "Homing Projectile Hits"});
  b.Add(376, 316, 6, K::Number16, kHomingGroundHits.offset,
        {"HomingGroundHits", "Homing Proj. Ground Hits"});
  b.Add(376, 327, 6, K::Number16, kCraftLost.offset, {"CraftLost", "Craft(s) Lost"});
  // Returns to the kill column for its two top rows. They have no index1, so FieldLabel gives
  // their own labels and not a craft type's.
  b.group = G::KillStatistics;
  b.Add(10, 261, 6, K::Number16, kKillsTotal.offset, {"KillsTotal", "Total"});
  b.Add(10, 272, 6, K::Number16, kKillsSurface.offset, {"KillsSurface", "Surface"});
  SetRowExtents(b.table);
  return b.table;
}

constexpr Table kFields = BuildTable();

// Every field got its number, in order, and the runs came out as long as the screen has rows.
constexpr bool NumbersRunInOrder() {
  for (uint16_t i = 0; i < kFieldCount; ++i) {
    if (kFields[i].number != i + 1) return false;
  }
  return true;
}
static_assert(NumbersRunInOrder());
// If an earlier run grew and kFieldCount with it, the numbers would still run in order; this ties
// field 93 to the first kill count.
static_assert(kFields[kFirstKillField - 1].offset == Kills(0).offset);
// The shown craft types are exactly those with a label.
constexpr bool LabelsMarkTheShownCraftTypes() {
  int labelled = 0;
  for (const std::string_view label : kCraftTypeLabels) labelled += label.empty() ? 0 : 1;
  for (const int k : kStatisticsCraftTypes) {
    // The count below would miss a label sitting at the wrong type, and this test would miss a
    // label too many; the two are needed together.
    if (kCraftTypeLabels[static_cast<std::size_t>(k)].empty()) return false;
  }
  return labelled == static_cast<int>(kStatisticsCraftTypes.size());
}
static_assert(LabelsMarkTheShownCraftTypes());
static_assert(kFields[kFirstCaptureField - 1].offset == Captures(0).offset);

// Stands in for a number outside 1..135: a field of no kind that has no place.
constexpr FieldEntry kNoField{};

}  // namespace

// The reference is to constant data that lives as long as the program, so a caller may keep it. A
// caller can tell kNoField by its number 0.
const FieldEntry& FieldAt(uint16_t number) {
  if (number < 1 || number > kFieldCount) return kNoField;
  return kFields[number - 1];
}

bool IsSteppingField(const FieldEntry& field) {
  switch (field.kind) {
    case FieldKind::Status:
    case FieldKind::Rank:
    case FieldKind::DecorationLevel:
    case FieldKind::YesNoFlag:
    case FieldKind::YNFlag:
    case FieldKind::SteppedNumber:
      return field.number != 0;
    case FieldKind::Name:
    case FieldKind::Number16:
    case FieldKind::Number32:
      return false;
  }
  return false;
}

bool ResultIsTheValue(const FieldEntry& field) {
  return field.kind == FieldKind::Number16 || field.kind == FieldKind::Number32;
}

// A number outside 1..135 gives false, since kNoField is of kind Name.
bool IsWideField(uint16_t number) { return FieldAt(number).kind == FieldKind::Number32; }

// Both runs follow kStatisticsCraftTypes, so the distance from a run's start is the index into it:
// field 101 gives index 8 and so type 11, Freighters, and so does field 118. The totals 134 and
// 135 belong to neither run and give -1.
int CraftTypeOfField(uint16_t number) {
  if (number >= kFirstKillField && number < kFirstKillField + kStatisticsCraftTypes.size()) {
    return kStatisticsCraftTypes[number - kFirstKillField];
  }
  if (number >= kFirstCaptureField && number < kFirstCaptureField + kStatisticsCraftTypes.size()) {
    return kStatisticsCraftTypes[number - kFirstCaptureField];
  }
  return -1;
}

std::string_view CraftLabel(int craft) {
  if (craft < 0 || craft >= kCraftCount) return "";
  return kCraftLabels[static_cast<std::size_t>(craft)];
}

// The -1 from CraftTypeOfField can be passed straight in and gives the empty text.
std::string_view CraftTypeLabel(int craft_type) {
  if (craft_type < 0 || craft_type >= kCraftTypeCount) return "";
  return kCraftTypeLabels[static_cast<std::size_t>(craft_type)];
}

std::string FieldLabel(const FieldEntry& field) {
  const std::string label(field.label);
  switch (field.group) {
    case FieldGroup::Maze:
      return std::string(CraftLabel(field.index1)) + " " + label;
    case FieldGroup::HistoricalMissions:
      return std::string(CraftLabel(field.index1)) + " " + label + " " +
             std::to_string(field.index2);
    case FieldGroup::BattlePatches:
      return std::string(CraftLabel(field.index1)) + " " + std::to_string(field.index2);
    case FieldGroup::TourOfDuty: {
      // Appended, not "literal" + std::string&&: GCC 12 reports a false -Wrestrict on that.
      std::string text = "Tour ";
      text.append(std::to_string(field.index1)).append(" ").append(label);
      // A completed count has index2 -1 and ends after its label; missions count from 1, so a
      // score gets its number.
      if (field.index2 > 0) text.append(" ").append(std::to_string(field.index2));
      return text;
    }
    case FieldGroup::KillStatistics:
    case FieldGroup::CaptureStatistics:
      return field.index1 >= 0 ? std::string(CraftTypeLabel(field.index1)) : label;
    case FieldGroup::PilotStrip:
    case FieldGroup::MiscStatistics:
      break;
  }
  return label;
}

std::string_view GroupHeading(FieldGroup group) {
  return kGroupHeadings[static_cast<std::size_t>(group)];
}

std::size_t FieldSize(const FieldEntry& field) {
  // This covers kNoField too, so a number without a field shows no record bytes.
  if (field.kind == FieldKind::Name) return 0;
  if (field.kind == FieldKind::Number16) return 2;
  if (field.kind == FieldKind::Number32) return 4;
  return 1;  // enumerations, flags and stepped numbers are one byte each
}

}  // namespace pilot
