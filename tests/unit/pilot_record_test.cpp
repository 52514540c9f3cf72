/*
 * Checks that each named field of a pilot record sits at its listed byte offset and reads and
 * writes only its own bytes. RecordLayout builds one table that pairs hand-written offsets with
 * those the accessors report, and SetDistinct writes a known pattern through a table entry. One
 * test runs each entry on a fresh record and checks all its bytes; another writes the shown
 * entries into a single record and looks for spills into uninterpreted ranges. The remaining tests
 * work without the table, on value round trips and on clearing the global record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "pilot/pilot_file.h"
#include "pilot/pilot_record.h"

namespace {

using pilot::RecordBytes;

// Holds both offsets so that a test can compare them. Since shown defaults to true, only the kills
// and captures rows need to give it.
struct NamedField {
  std::string name;
  std::size_t listed_offset = 0;  // where the file format puts it
  std::size_t offset = 0;         // where the accessor says it is
  int width = 0;                  // 1, 2 or 4 bytes
  bool shown = true;              // kills and captures of unshown craft types are not
};

// The record's layout as the file format lists it: first offsets and strides written out,
// beside the accessors' own offsets.
std::vector<NamedField> RecordLayout() {
  using namespace pilot;
  // The second column must stay literal numbers: taken from the accessors, it would compare them
  // with themselves.
  std::vector<NamedField> fields = {
      {"PilotStatus", 2, kPilotStatus.offset, 1},
      {"PilotRank", 3, kPilotRank.offset, 1},
      {"TourOfDutyPoints", 4, kTourOfDutyPoints.offset, 4},
      {"AcePoints", 8, kAcePoints.offset, 2},
      {"CorrelianCross", 10, kCorrelianCross.offset, 1},
      {"MantooineMedallion", 11, kMantooineMedallion.offset, 1},
      {"StarOfAlderaan", 12, kStarOfAlderaan.offset, 1},
      {"EditResultWord", 13, kEditResultWord.offset, 2},
      {"KalidorCrescent", 17, kKalidorCrescent.offset, 1},
      {"KillsTotal", 1584, kKillsTotal.offset, 2},
      {"KillsSurface", 1586, kKillsSurface.offset, 2},
      {"LasersFired", 1686, kLasersFired.offset, 4},
      {"LaserHits", 1690, kLaserHits.offset, 4},
      {"LaserGroundHits", 1694, kLaserGroundHits.offset, 4},
      {"HomingProjectilesFired", 1698, kHomingProjectilesFired.offset, 2},
      {"HomingProjectileHits", 1700, kHomingProjectileHits.offset, 2},
      {"HomingGroundHits", 1702, kHomingGroundHits.offset, 2},
      {"CraftLost", 1704, kCraftLost.offset, 2},
  };
  // These starts are listed one by one because the spacing differs by kind: 4 bytes between maze
  // scores, 1 between maze levels, 64 between historical blocks and 16 between patch blocks.
  const std::size_t maze_high[] = {38, 42, 46};
  const std::size_t maze_level[] = {134, 135, 136};
  const std::size_t historical_first[] = {160, 224, 288};
  const std::size_t patch_first[] = {544, 560, 576};
  for (int c = 0; c < 3; ++c) {
    const std::string row = '[' + std::to_string(c) + ']';
    fields.push_back({"MazeHighScore" + row, maze_high[c], MazeHighScore(c).offset, 2});
    fields.push_back({"MazeLevel" + row, maze_level[c], MazeLevel(c).offset, 1});
    for (int n = 1; n <= 6; ++n) {
      const std::string cell = row + '[' + std::to_string(n) + ']';
      const std::size_t step = static_cast<std::size_t>(n - 1);
      // A score slot is 4 bytes wide but the field covers only its lower 2, hence stride 4 with
      // width 2. For c = 1 and n = 3 the offset is 224 + 4 * 2 = 232.
      fields.push_back({"HistoricalScore" + cell, historical_first[c] + 4 * step,
                        HistoricalScore(c, n).offset, 2});
      fields.push_back({"BattlePatch" + cell, patch_first[c] + step, BattlePatch(c, n).offset, 1});
    }
  }
  const std::size_t completed[] = {752, 753, 754};
  const std::size_t tour_first[] = {760, 860, 960};
  const int tour_missions[] = {12, 12, 14};
  for (int t = 1; t <= 3; ++t) {
    const std::string tour = '[' + std::to_string(t) + ']';
    fields.push_back({"TourCompleted" + tour, completed[t - 1], TourCompleted(t).offset, 1});
    // Tours and missions count from 1, so both are reduced by one for indexing. Tour 3, mission 14
    // lands at 960 + 4 * 13 = 1012.
    for (int m = 1; m <= tour_missions[t - 1]; ++m) {
      fields.push_back({"TourScore" + tour + '[' + std::to_string(m) + ']',
                        tour_first[t - 1] + 4 * static_cast<std::size_t>(m - 1),
                        TourScore(t, m).offset, 2});
    }
  }
  // Unshown types still get rows, so their offsets are checked too; the flag only keeps them out
  // of the carried-bytes test.
  const std::vector<int> unshown = {8, 9, 10, 18, 19, 21, 22};
  for (int k = 0; k < 24; ++k) {
    const bool shown = std::find(unshown.begin(), unshown.end(), k) == unshown.end();
    const std::string type = '[' + std::to_string(k) + ']';
    const std::size_t step = 2 * static_cast<std::size_t>(k);
    fields.push_back({"Kills" + type, 1590 + step, Kills(k).offset, 2, shown});
    fields.push_back({"Captures" + type, 1638 + step, Captures(k).offset, 2, shown});
  }
  return fields;
}

// Sets a distinctive value of the field's width; gives the little-endian bytes it must leave.
std::vector<uint8_t> SetDistinct(RecordBytes& record, const NamedField& f) {
  if (f.width == 1) {
    pilot::Set(record, pilot::U8Field{f.offset}, 0xC3);
    return {0xC3};
  }
  if (f.width == 2) {
    pilot::Set(record, pilot::U16Field{f.offset}, 0xB2A1);
    return {0xA1, 0xB2};
  }
  // Any width other than 1 or 2 ends up here as a 4-byte write. The pattern has its top bit set,
  // so the stored value is negative.
  pilot::Set(record, pilot::I32Field{f.offset}, static_cast<int32_t>(0x89ABCDEFu));
  return {0xEF, 0xCD, 0xAB, 0x89};
}

TEST(PilotRecord, EveryNamedFieldWritesExactlyItsOwnBytesLittleEndian) {
  for (const NamedField& f : RecordLayout()) {
    SCOPED_TRACE(f.name);
    // Needed before the byte check, which relies on the accessor's own offset and would accept a
    // field that is consistently misplaced.
    ASSERT_EQ(f.offset, f.listed_offset);
    RecordBytes record{};
    // The filler differs from every byte SetDistinct writes, so a missing write shows as clearly
    // as one that runs too far.
    record.fill(0x5A);
    const std::vector<uint8_t> expected = SetDistinct(record, f);
    for (std::size_t i = 0; i < record.size(); ++i) {
      const bool inside = i >= f.offset && i < f.offset + expected.size();
      ASSERT_EQ(record[i], inside ? expected[i - f.offset] : 0x5A) << "byte " << i;
    }
  }
}

TEST(PilotRecord, ValuesReadBackAtTheirWidth) {
  RecordBytes record{};
  for (const int32_t value : {0, -1, -7, 100000, INT32_MIN, INT32_MAX}) {
    pilot::Set(record, pilot::kLasersFired, value);
    EXPECT_EQ(pilot::Get(record, pilot::kLasersFired), value);
  }
  // The word at 13 starts at an odd offset.
  for (const uint16_t value : {0, 1, 0x8000, 0xFFFF}) {
    pilot::Set(record, pilot::kEditResultWord, value);
    EXPECT_EQ(pilot::Get(record, pilot::kEditResultWord), value);
  }
  // The raw byte must come back as 254; a signed read would give -2.
  record[2] = 0xFE;
  EXPECT_EQ(pilot::Get(record, pilot::kPilotStatus), 0xFE);
}

TEST(PilotRecord, BytesNoNameCoversAreLeftAlone) {
  // The uninterpreted ranges of the format, [first, last]; the upper halves of score slots and
  // the entries of unshown craft types among them.
  const std::pair<std::size_t, std::size_t> carried[] = {
      {0, 1},       {15, 16},     {18, 37},     {40, 41},     {44, 45},     {48, 133},
      {137, 159},   {162, 163},   {182, 223},   {246, 287},   {310, 543},   {550, 559},
      {566, 575},   {582, 751},   {755, 759},   {762, 763},   {806, 859},   {906, 959},
      {1014, 1583}, {1588, 1589}, {1606, 1611}, {1626, 1629}, {1632, 1635}, {1654, 1659},
      {1674, 1677}, {1680, 1683}};
  RecordBytes record{};
  for (const NamedField& f : RecordLayout()) {
    // No pattern contains a zero byte, so any write into a carried range is visible below.
    // Kills[8], at 1606, is skipped because 1606 to 1611 is itself a carried range.
    if (f.shown) SetDistinct(record, f);
  }
  for (const auto& [first, last] : carried) {
    for (std::size_t i = first; i <= last; ++i) EXPECT_EQ(record[i], 0) << "byte " << i;
  }
}

TEST(PilotRecord, ClearZeroesTheWholeRecord) {
  // The record is a shared global, so it is first made non-zero; otherwise bytes that were already
  // zero would pass without being cleared.
  pilot::PilotRecord.fill(0x77);
  pilot::ClearPilotRecord();
  for (const uint8_t b : pilot::PilotRecord) ASSERT_EQ(b, 0);
}

}  // namespace
