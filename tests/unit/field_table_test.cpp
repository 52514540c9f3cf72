/*
 * Checks the table that maps field numbers 1 to 135 to a screen position, a kind, a width and an
 * offset in the pilot record, and the functions that act on its entries. The tests look an entry
 * up with FieldAt and pass it, with a record, to SteppingText or ValueText for display, to
 * StepField for a click, or to StoreResult for an edited number. Expected values are written out
 * as literals, so a changed table row has to be changed here as well. The last test joins lookup,
 * text, parsing and storing into one pass over the fields. Tests that need a record build their
 * own, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/edit_field.h"
#include "pilot/field_table.h"
#include "pilot/pilot_record.h"

namespace {

using pilot::FieldAt;
using pilot::FieldKind;
using pilot::RecordBytes;

// The samples include the ends of evenly spaced rows, which pins the spacing between them. Fields
// 55 to 66 go from x 68 to 464 in 11 steps of 36 pixels, and 93 to 109 go from y 283 to 459 in 16
// steps of 11. Fields 134 and 135 sit at y 261 and 272, directly above field 93 in the same
// column.
TEST(FieldTable, WorkedPositions) {
  const struct {
    uint16_t field;
    int x_px;
    int y_px;
  } cases[] = {{1, 50, 10},     {2, 50, 25},    {3, 50, 40},     {4, 317, 10},    {5, 317, 25},
               {6, 517, 10},    {8, 517, 40},   {9, 107, 55},    {10, 50, 100},   {12, 50, 130},
               {13, 130, 100},  {15, 130, 130}, {16, 165, 100},  {21, 415, 100},  {33, 415, 130},
               {34, 468, 100},  {51, 568, 130}, {52, 46, 170},   {53, 46, 182},   {54, 46, 194},
               {55, 68, 170},   {66, 464, 170}, {67, 68, 182},   {79, 68, 194},   {92, 536, 194},
               {93, 10, 283},   {109, 10, 459}, {110, 193, 261}, {126, 193, 437}, {127, 376, 261},
               {133, 376, 327}, {134, 10, 261}, {135, 10, 272}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    const pilot::FieldEntry& e = FieldAt(c.field);
    // Shows that the lookup returned the entry for this number and not a neighbour's.
    EXPECT_EQ(e.number, c.field);
    EXPECT_EQ(e.x_px, c.x_px);
    EXPECT_EQ(e.y_px, c.y_px);
  }
}

// The fields by kind, with their widths, as the screen lists them.
struct KindRun {
  // Both ends belong to the run, so a run of one field has first equal to last.
  uint16_t first;
  uint16_t last;
  FieldKind kind;
  int width_cells;
};

TEST(FieldTable, KindsAndWidthsCoverEveryField) {
  const KindRun runs[] = {{1, 1, FieldKind::Name, 8},
                          {2, 2, FieldKind::Status, 20},
                          {3, 3, FieldKind::Rank, 20},
                          {4, 4, FieldKind::Number32, 8},
                          {5, 5, FieldKind::Number16, 8},
                          {6, 8, FieldKind::YesNoFlag, 3},
                          {9, 9, FieldKind::DecorationLevel, 85},
                          {10, 12, FieldKind::Number16, 8},
                          {13, 15, FieldKind::SteppedNumber, 1},
                          {16, 33, FieldKind::Number16, 6},
                          {34, 51, FieldKind::YNFlag, 1},
                          {52, 54, FieldKind::SteppedNumber, 2},
                          {55, 92, FieldKind::Number16, 5},
                          {93, 126, FieldKind::Number16, 6},
                          {127, 129, FieldKind::Number32, 10},
                          {130, 135, FieldKind::Number16, 6}};
  // The runs must join without gap or overlap: each has to start where the previous one ended plus
  // one, beginning at field 1.
  uint16_t expected_next = 1;
  for (const KindRun& run : runs) {
    ASSERT_EQ(run.first, expected_next) << "the runs leave a gap";
    for (uint16_t f = run.first; f <= run.last; ++f) {
      SCOPED_TRACE(f);
      EXPECT_EQ(FieldAt(f).kind, run.kind);
      EXPECT_EQ(FieldAt(f).width_cells, run.width_cells);
      const bool numeric = run.kind == FieldKind::Number16 || run.kind == FieldKind::Number32;
      EXPECT_EQ(pilot::ResultIsTheValue(FieldAt(f)), numeric);
      // The name field falls in neither group: its result is not stored as its value, and it does
      // not step.
      EXPECT_EQ(pilot::IsSteppingField(FieldAt(f)), !numeric && run.kind != FieldKind::Name);
      // Width follows the kind, so just fields 4 and 127 to 129 count as wide.
      EXPECT_EQ(pilot::IsWideField(f), run.kind == FieldKind::Number32);
    }
    expected_next = static_cast<uint16_t>(run.last + 1);
  }
  // The last run ends at 135, so this fails when a field is added to the table without a run here.
  EXPECT_EQ(expected_next, pilot::kFieldCount + 1);
}

// The jumps in the statistics offsets come from the craft type, not the row: a kill count lies at
// 1590 + 2 * type and a capture count at 1638 + 2 * type. Field 100 is type 7, at 1604, while
// field 101 is type 11, at 1612.
TEST(FieldTable, EachFieldShowsItsRecordField) {
  // Offsets as the record's layout lists them.
  const struct {
    uint16_t field;
    std::size_t offset;
  } cases[] = {{2, 2},      {3, 3},      {4, 4},      {5, 8},      {6, 10},     {7, 11},
               {8, 12},     {9, 17},     {10, 38},    {12, 46},    {13, 134},   {15, 136},
               {16, 160},   {21, 180},   {22, 224},   {33, 308},   {34, 544},   {39, 549},
               {40, 560},   {51, 581},   {52, 752},   {54, 754},   {55, 760},   {66, 804},
               {67, 860},   {78, 904},   {79, 960},   {92, 1012},  {93, 1590},  {100, 1604},
               {101, 1612}, {107, 1624}, {108, 1630}, {109, 1636}, {110, 1638}, {118, 1660},
               {126, 1684}, {127, 1686}, {128, 1690}, {129, 1694}, {130, 1698}, {131, 1700},
               {132, 1702}, {133, 1704}, {134, 1584}, {135, 1586}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(FieldAt(c.field).offset, c.offset);
  }
}

// Rows are packed on the screen but the type numbers have holes (8 to 10, 18, 19, 21 and 22), so a
// row index cannot serve as a type. Row 8 is type 11, for both field 101 and field 118.
TEST(FieldTable, StatisticsRowsAndTheirCraftTypes) {
  const int types[] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 20, 23};
  for (int row = 0; row < 17; ++row) {
    const auto kill = static_cast<uint16_t>(93 + row);
    const auto capture = static_cast<uint16_t>(110 + row);
    EXPECT_EQ(pilot::CraftTypeOfField(kill), types[row]) << kill;
    EXPECT_EQ(pilot::CraftTypeOfField(capture), types[row]) << capture;
  }
  // 92 and 127 are the nearest fields on either side of the statistics rows; 0 and 136 lie outside
  // the table.
  for (const uint16_t f : {0, 1, 92, 127, 134, 135, 136}) {
    EXPECT_EQ(pilot::CraftTypeOfField(f), -1) << f;
  }
}

// The extent is held apart from the drawing position: field 110 is drawn at x 193, but its extent
// starts at 196. Fields 1 to 92 hold -1 for both ends, and 134 and 135 share the extent of the
// kill rows below them.
TEST(FieldTable, ClickExtentsOfTheStatisticsRows) {
  const struct {
    uint16_t first;
    uint16_t last;
    int x1_px;
    int x2_px;
  } runs[] = {{1, 92, -1, -1},
              {93, 109, 10, 184},
              {110, 126, 196, 367},
              {127, 133, 377, 634},
              {134, 135, 10, 184}};
  for (const auto& run : runs) {
    for (uint16_t f = run.first; f <= run.last; ++f) {
      SCOPED_TRACE(f);
      EXPECT_EQ(FieldAt(f).row_x1_px, run.x1_px);
      EXPECT_EQ(FieldAt(f).row_x2_px, run.x2_px);
    }
  }
}

// FieldAt still returns an entry for such a number, and that entry must be inert: storing or
// stepping through it leaves the record as it was.
TEST(FieldTable, NumbersOutsideTheTableHaveNoField) {
  for (const uint16_t f : {0, 136, 1000, 65535}) {
    SCOPED_TRACE(f);
    const pilot::FieldEntry& e = FieldAt(f);
    EXPECT_FALSE(pilot::IsSteppingField(e));
    EXPECT_FALSE(pilot::IsWideField(f));
    RecordBytes record{};
    // A non-zero result, so that a stray write would show in the all-zero record.
    pilot::StoreResult(e, record, 77);
    pilot::StepField(e, record, false);
    EXPECT_EQ(record, RecordBytes{});
  }
}

// Sets a single byte, which suits the stepping fields, whose value is one byte.
std::string TextOf(uint16_t field, uint8_t value) {
  RecordBytes record{};
  record[FieldAt(field).offset] = value;
  return pilot::SteppingText(FieldAt(field), record);
}

// Values past the last valid one are covered too, and each kind treats them differently: a status
// shows the error text, a rank shows nothing, a decoration level shows the full list, a flag
// counts any non-zero value as set, and a stepped number is printed as it is.
TEST(FieldTable, TextForms) {
  // Level n lists the first n of these six names, so level 6 and above give the whole string.
  const std::string all_honours =
      "Crescent, Bronze Cluster, Silver Talons, Silver Scimitar, Golden Wings, Diamond Eyes";
  const struct {
    uint16_t field;
    uint8_t value;
    std::string text;
  } cases[] = {
      {2, 0, "ALIVE"},
      {2, 1, "CAPTURED"},
      {2, 2, "DEAD"},
      {2, 3, "Unknown <REPORT IT!>"},
      {2, 255, "Unknown <REPORT IT!>"},
      {3, 0, "FLIGHT CADET"},
      {3, 1, "FLIGHT OFFICER"},
      {3, 2, "LIEUTENANT"},
      {3, 3, "LIEUTENANT COMMANDER"},
      {3, 4, "COMMANDER"},
      {3, 5, "GENERAL"},
      {3, 6, ""},
      {3, 200, ""},
      {9, 0, "NOTHING"},
      {9, 1, "Crescent"},
      {9, 2, "Crescent, Bronze Cluster"},
      {9, 3, "Crescent, Bronze Cluster, Silver Talons"},
      {9, 5, "Crescent, Bronze Cluster, Silver Talons, Silver Scimitar, Golden Wings"},
      {9, 6, all_honours},
      {9, 7, all_honours},
      {9, 255, all_honours},
      {6, 0, "NO"},
      {7, 1, "YES"},
      {8, 5, "YES"},
      {34, 0, "N"},
      {51, 1, "Y"},
      {40, 255, "Y"},
      {13, 0, "0"},
      {15, 8, "8"},
      {54, 14, "14"},
      {52, 255, "255"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " at " + std::to_string(c.value));
    EXPECT_EQ(TextOf(c.field, c.value), c.text);
  }
}

// ValueText gives numbers in decimal, signed for field 4 and unsigned for field 5, and takes the
// name from its last argument. Stepped numbers such as field 13 work here as well, but kinds shown
// as words give an empty string and need SteppingText.
TEST(FieldTable, ValueTexts) {
  RecordBytes record{};
  pilot::Set(record, pilot::kAcePoints, 65535);
  pilot::Set(record, pilot::kTourOfDutyPoints, -7);
  pilot::Set(record, pilot::kLasersFired, 100000);
  pilot::Set(record, pilot::kPilotStatus, 1);
  pilot::Set(record, pilot::MazeLevel(0), 4);
  pilot::Set(record, pilot::TourScore(3, 14), 1234);
  const struct {
    uint16_t field;
    std::string text;
  } cases[] = {{1, "SMITH"}, {5, "65535"}, {4, "-7"}, {127, "100000"}, {128, "0"}, {13, "4"},
               {92, "1234"}, {2, ""},      {3, ""},   {6, ""},         {9, ""},    {34, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(pilot::ValueText(FieldAt(c.field), record, "SMITH"), c.text);
  }
}

// Forward adds one, and goes to 0 from the maximum or anything above it. Backward subtracts one,
// and goes to the maximum from 0. An out-of-range value therefore walks down one at a time but
// drops to 0 going forward: status 7 becomes 6 or 0. The maximum belongs to the field, not the
// kind: 8 for fields 13 to 15, 12 for 52 and 53, 14 for 54.
TEST(FieldTable, Stepping) {
  const struct {
    uint16_t field;
    uint8_t from;
    bool backward;
    uint8_t to;
  } cases[] = {
      // Enumerations.
      {2, 0, false, 1},
      {2, 2, false, 0},
      {2, 0, true, 2},
      {2, 7, true, 6},
      {2, 7, false, 0},
      {3, 4, false, 5},
      {3, 5, false, 0},
      {3, 0, true, 5},
      {3, 200, true, 199},
      {9, 6, false, 0},
      {9, 0, true, 6},
      {9, 3, true, 2},
      // Stepped numbers.
      {13, 8, false, 0},
      {14, 0, true, 8},
      {15, 7, false, 8},
      {15, 255, false, 0},
      {52, 12, false, 0},
      {53, 0, true, 12},
      {54, 14, false, 0},
      {54, 0, true, 14},
      {54, 12, false, 13},
      {52, 13, false, 0},
      {52, 255, true, 254},
      // Flags toggle whatever the button.
      {6, 0, false, 1},
      {6, 0, true, 1},
      {7, 1, false, 0},
      {8, 5, true, 0},
      {34, 0, true, 1},
      {51, 255, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " from " + std::to_string(c.from) +
                 (c.backward ? " backward" : " forward"));
    RecordBytes record{};
    // A non-zero fill makes a write to a neighbouring byte visible in the whole-record comparison.
    record.fill(0x3C);
    const std::size_t at = FieldAt(c.field).offset;
    record[at] = c.from;
    RecordBytes expected = record;
    expected[at] = c.to;
    pilot::StepField(FieldAt(c.field), record, c.backward);
    EXPECT_EQ(record, expected) << "only the field's byte changes";
  }
}

// Covers the kinds that do not step: the name (1), 32-bit numbers (4 and 127) and 16-bit numbers
// (the rest).
TEST(FieldTable, NumberFieldsDoNotStep) {
  for (const uint16_t f : {1, 4, 5, 16, 55, 93, 127, 135}) {
    RecordBytes record{};
    record.fill(0x11);
    pilot::StepField(FieldAt(f), record, false);
    pilot::StepField(FieldAt(f), record, true);
    EXPECT_EQ(record[FieldAt(f).offset], 0x11) << f;
  }
}

// A number field takes the result at its own offset, low byte first: 4242 is 0x1092 and is stored
// as 92 10. For the name and the stepping fields the result goes to the 16-bit word at offset 13
// instead, and the field's own bytes stay untouched.
TEST(FieldTable, StoreResult) {
  const struct {
    uint16_t field;
    int32_t result;
    std::size_t offset;  // where the result lands
    std::vector<uint8_t> bytes;
  } cases[] = {
      {5, 4242, 8, {0x92, 0x10}},
      {5, 0x12345, 8, {0x45, 0x23}},  // a 16-bit place takes the low bits
      {135, 65535, 1586, {0xFF, 0xFF}},
      {4, -7, 4, {0xF9, 0xFF, 0xFF, 0xFF}},
      {127, 100000, 1686, {0xA0, 0x86, 0x01, 0x00}},
      {129, INT32_MIN, 1694, {0x00, 0x00, 0x00, 0x80}},
      {1, 12, 13, {12, 0}},
      {2, 0, 13, {0, 0}},
      {13, 7, 13, {7, 0}},
      {54, 14, 13, {14, 0}},
      {34, 0, 13, {0, 0}},
      {9, 0, 13, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    RecordBytes record{};
    // With this fill a stored zero differs from a byte that was left alone.
    record.fill(0xEE);
    RecordBytes expected = record;
    std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + static_cast<long>(c.offset));
    pilot::StoreResult(FieldAt(c.field), record, c.result);
    EXPECT_EQ(record, expected);
  }
}

TEST(FieldTable, AllZeroRecordShowsTheNewPilot) {
  const RecordBytes zero{};
  for (uint16_t f = 1; f <= pilot::kFieldCount; ++f) {
    const pilot::FieldEntry& e = FieldAt(f);
    // The name's text comes from the caller, so a zero record says nothing about it.
    if (e.kind == FieldKind::Name) continue;
    if (!pilot::IsSteppingField(e)) {
      EXPECT_EQ(pilot::ValueText(e, zero, ""), "0") << f;
      continue;
    }
    const std::string text = pilot::SteppingText(e, zero);
    switch (e.kind) {
      case FieldKind::Status:
        EXPECT_EQ(text, "ALIVE");
        break;
      case FieldKind::Rank:
        EXPECT_EQ(text, "FLIGHT CADET");
        break;
      case FieldKind::DecorationLevel:
        EXPECT_EQ(text, "NOTHING");
        break;
      case FieldKind::YesNoFlag:
        EXPECT_EQ(text, "NO") << f;
        break;
      case FieldKind::YNFlag:
        EXPECT_EQ(text, "N") << f;
        break;
      // Stepped numbers are the one stepping kind left here.
      default:
        EXPECT_EQ(text, "0") << f;
        break;
    }
  }
}

// A refresh pass as the main loop runs it: each field's text read back and stored.
TEST(FieldTable, ARefreshPassChangesNothingButTheResultWord) {
  RecordBytes record{};
  // The factor 37 is odd, so any 256 consecutive bytes all differ and a value written to the wrong
  // place is likely to show.
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(i * 37 + 11);
  // Values at or near the limits of their types: they survive the trip through text only if
  // IsWideField picks the right width for each.
  pilot::Set(record, pilot::kLasersFired, 100000);
  pilot::Set(record, pilot::kLaserHits, -123456);
  pilot::Set(record, pilot::kLaserGroundHits, INT32_MIN);
  pilot::Set(record, pilot::kTourOfDutyPoints, INT32_MAX);
  pilot::Set(record, pilot::kKillsTotal, 65535);
  RecordBytes expected = record;
  // The name and every stepping field write to the result word, each over the one before. Field 54
  // is the last of them, so its number remains: its byte at offset 754 is 754 * 37 + 11 = 27909,
  // which leaves 5 in eight bits.
  pilot::Set(expected, pilot::kEditResultWord, pilot::Get(record, pilot::TourCompleted(3)));
  for (uint16_t f = 1; f <= pilot::kFieldCount; ++f) {
    const pilot::FieldEntry& e = FieldAt(f);
    // The choice matters because ValueText is empty for fields shown as words.
    const std::string text = pilot::IsSteppingField(e) ? pilot::SteppingText(e, record)
                                                       : pilot::ValueText(e, record, "ACE");
    // Parsing a text such as a rank yields no meaningful number, but StoreResult keeps it out of
    // the field itself.
    pilot::StoreResult(e, record, edit::TextToNumber(text, pilot::IsWideField(f)));
  }
  EXPECT_EQ(record, expected);
}

}  // namespace
