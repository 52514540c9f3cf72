#include "pilot/field_table.h"

#include <array>

namespace pilot {

namespace {

// The craft types of the statistics rows, top to bottom (8-10, 18, 19, 21 and 22 are not shown).
constexpr std::array<int, 17> kStatisticsCraftTypes = {0,  1,  2,  3,  4,  5,  6,  7, 11,
                                                       12, 13, 14, 15, 16, 17, 20, 23};

constexpr uint16_t kFirstKillField = 93;
constexpr uint16_t kFirstCaptureField = 110;

using Table = std::array<FieldEntry, kFieldCount>;

// Adds one entry; fields arrive in number order.
struct TableBuilder {
  Table table{};
  uint16_t next = 1;

  constexpr void Add(int x_px, int y_px, int width_cells, FieldKind kind, std::size_t offset,
                     int maximum = 0) {
    FieldEntry& e = table[next - 1];
    e.number = next++;
    e.x_px = static_cast<int16_t>(x_px);
    e.y_px = static_cast<int16_t>(y_px);
    e.width_cells = static_cast<int16_t>(width_cells);
    e.kind = kind;
    e.offset = offset;
    e.maximum = static_cast<uint8_t>(maximum);
  }
};

// The statistics rows are clickable from their value across their label.
constexpr void SetRowExtents(Table& table) {
  for (FieldEntry& e : table) {
    const uint16_t f = e.number;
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

constexpr Table BuildTable() {
  using K = FieldKind;
  TableBuilder b;
  b.Add(50, 10, 8, K::Name, 0);
  b.Add(50, 25, 20, K::Status, kPilotStatus.offset, 2);
  b.Add(50, 40, 20, K::Rank, kPilotRank.offset, 5);
  b.Add(317, 10, 8, K::Number32, kTourOfDutyPoints.offset);
  b.Add(317, 25, 8, K::Number16, kAcePoints.offset);
  b.Add(517, 10, 3, K::YesNoFlag, kCorrelianCross.offset);
  b.Add(517, 25, 3, K::YesNoFlag, kMantooineMedallion.offset);
  b.Add(517, 40, 3, K::YesNoFlag, kStarOfAlderaan.offset);
  b.Add(107, 55, 85, K::DecorationLevel, kKalidorCrescent.offset, 6);
  for (int c = 0; c < kCraftCount; ++c) {
    b.Add(50, 100 + 15 * c, 8, K::Number16, MazeHighScore(c).offset);
  }
  for (int c = 0; c < kCraftCount; ++c) {
    b.Add(130, 100 + 15 * c, 1, K::SteppedNumber, MazeLevel(c).offset, 8);
  }
  for (int c = 0; c < kCraftCount; ++c) {
    for (int n = 1; n <= 6; ++n) {
      b.Add(115 + 50 * n, 100 + 15 * c, 6, K::Number16, HistoricalScore(c, n).offset);
    }
  }
  for (int c = 0; c < kCraftCount; ++c) {
    for (int n = 1; n <= 6; ++n) {
      b.Add(448 + 20 * n, 100 + 15 * c, 1, K::YNFlag, BattlePatch(c, n).offset);
    }
  }
  for (int t = 1; t <= 3; ++t) {
    b.Add(46, 158 + 12 * t, 2, K::SteppedNumber, TourCompleted(t).offset, MissionsInTour(t));
  }
  for (int t = 1; t <= 3; ++t) {
    for (int m = 1; m <= MissionsInTour(t); ++m) {
      b.Add(32 + 36 * m, 158 + 12 * t, 5, K::Number16, TourScore(t, m).offset);
    }
  }
  for (std::size_t i = 0; i < kStatisticsCraftTypes.size(); ++i) {
    const int y_px = 283 + 11 * static_cast<int>(i);
    b.Add(10, y_px, 6, K::Number16, Kills(kStatisticsCraftTypes[i]).offset);
  }
  for (std::size_t i = 0; i < kStatisticsCraftTypes.size(); ++i) {
    const int y_px = 261 + 11 * static_cast<int>(i);
    b.Add(193, y_px, 6, K::Number16, Captures(kStatisticsCraftTypes[i]).offset);
  }
  b.Add(376, 261, 10, K::Number32, kLasersFired.offset);
  b.Add(376, 272, 10, K::Number32, kLaserHits.offset);
  b.Add(376, 283, 10, K::Number32, kLaserGroundHits.offset);
  b.Add(376, 294, 6, K::Number16, kHomingProjectilesFired.offset);
  b.Add(376, 305, 6, K::Number16, kHomingProjectileHits.offset);
  b.Add(376, 316, 6, K::Number16, kHomingGroundHits.offset);
  b.Add(376, 327, 6, K::Number16, kCraftLost.offset);
  b.Add(10, 261, 6, K::Number16, kKillsTotal.offset);
  b.Add(10, 272, 6, K::Number16, kKillsSurface.offset);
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
static_assert(kFields[kFirstKillField - 1].offset == Kills(0).offset);
static_assert(kFields[kFirstCaptureField - 1].offset == Captures(0).offset);

// Stands in for a number outside 1..135: a field of no kind that has no place.
constexpr FieldEntry kNoField{};

}  // namespace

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

bool IsWideField(uint16_t number) { return FieldAt(number).kind == FieldKind::Number32; }

int CraftTypeOfField(uint16_t number) {
  if (number >= kFirstKillField && number < kFirstKillField + kStatisticsCraftTypes.size()) {
    return kStatisticsCraftTypes[number - kFirstKillField];
  }
  if (number >= kFirstCaptureField && number < kFirstCaptureField + kStatisticsCraftTypes.size()) {
    return kStatisticsCraftTypes[number - kFirstCaptureField];
  }
  return -1;
}

}  // namespace pilot
