// The record as talmo-pilot's JSON sees it: keys, paths, unshown runs, and the key table of
// docs/pilot-json.md.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "cli/key_table.h"
#include "cli/problem.h"
#include "cli/record_json.h"
#include "cli/record_layout.h"

namespace {

// A capital after a small letter starts a new word, and a run of other characters becomes a single
// underscore: the dot and blank in "Comm. Sats" give comm_sats, not comm__sats.
TEST(RecordLayout, KeysAreTheNamesInSnakeCase) {
  const struct {
    const char* name;
    const char* key;
  } cases[] = {{"PilotStatus", "pilot_status"},
               {"TourOfDutyPoints", "tour_of_duty_points"},
               {"HomingProjectilesFired", "homing_projectiles_fired"},
               {"X-Wing", "x_wing"},
               {"Nebulon-B Frigates", "nebulon_b_frigates"},
               {"Comm. Sats", "comm_sats"},
               {"Advanced Tie-Fighters", "advanced_tie_fighters"}};
  for (const auto& c : cases) EXPECT_EQ(cli::SnakeCase(c.name), c.key);
}

TEST(RecordLayout, SlotsCoverTheInterpretedBytesOnceAndRunsTheRest) {
  // 134 screen fields of the record and EditResultWord; 248 bytes interpreted, 1458 not.
  EXPECT_EQ(cli::Slots().size(), 135u);
  // Paths are the lookup keys, so each must be unique; insert reports false in its second member
  // for a path met before.
  std::set<std::string> paths;
  std::size_t shown_bytes = 0;
  for (const cli::Slot& s : cli::Slots()) {
    EXPECT_TRUE(paths.insert(s.path).second) << s.path;
    // This compares addresses, not contents: FindSlot has to return the very element that Slots()
    // holds, so the table must live in one place and not be built anew per call.
    EXPECT_EQ(cli::FindSlot(s.path), &s);
    shown_bytes += s.storage == cli::Storage::Byte ? 1 : s.storage == cli::Storage::Word ? 2 : 4;
  }
  EXPECT_EQ(shown_bytes, 248u);
  std::size_t unshown_bytes = 0;
  for (const cli::UnshownRun& run : cli::UnshownRuns()) unshown_bytes += run.size;
  // Shown and unshown bytes together make the whole record: 248 + 1458 = 1706. A field that
  // becomes shown moves its bytes from one total to the other.
  EXPECT_EQ(unshown_bytes, 1458u);
  // A few runs the record's layout names: the file's first two bytes, the high halves of the
  // score slots, the kill and capture entries of the types nobody sees.
  const std::set<std::pair<std::size_t, std::size_t>> runs = [] {
    // Offset and size are looked up as a pair, so a run that is split, or merged with a neighbour,
    // is missed even when its bytes are still unshown. For example, tour_score[0][0] is at 760 and
    // the run {762, 2} follows its low word.
    std::set<std::pair<std::size_t, std::size_t>> r;
    for (const cli::UnshownRun& run : cli::UnshownRuns()) r.emplace(run.offset, run.size);
    return r;
  }();
  for (const auto& run : {std::pair<std::size_t, std::size_t>{0, 2},
                          {15, 2},
                          {18, 20},
                          {40, 2},
                          {162, 2},
                          {762, 2},
                          {1606, 6},
                          {1626, 4},
                          {1632, 4},
                          {1654, 6},
                          {1680, 4}}) {
    EXPECT_TRUE(runs.count(run)) << run.first;
  }
}

TEST(RecordLayout, PathsNameTheRecordsPlaces) {
  const struct {
    const char* path;
    std::size_t offset;
  } cases[] = {{"pilot_status", 2},           {"edit_result_word", 13},
               {"maze_high_score[2]", 46},    {"historical_score[1][0]", 224},
               {"battle_patch[2][5]", 581},   {"tour_completed[0]", 752},
               {"tour_score[0][0]", 760},     {"tour_score[2][13]", 1012},
               {"kills.x_wing", 1590},        {"kills.space_probes", 1636},
               {"captures.freighters", 1660}, {"craft_lost", 1704}};
  for (const auto& c : cases) {
    const cli::Slot* slot = cli::FindSlot(c.path);
    // The assertion ends the test on an unknown path, before the next line would follow a null
    // pointer.
    ASSERT_NE(slot, nullptr) << c.path;
    EXPECT_EQ(slot->offset, c.offset) << c.path;
  }
  // An index below the highest one is not enough for a path to exist: tour_score[2][13] is found
  // above, while this place has no slot.
  EXPECT_EQ(cli::FindSlot("tour_score[0][12]"), nullptr);
  EXPECT_EQ(cli::FindSlot("kills.transport"), nullptr);
}

TEST(RecordJson, AProblemLeavesTheRecordAsItWas) {
  pilot::RecordBytes record{};
  // A nonzero byte tells a record left alone from one that was reset to zeros.
  record[8] = 9;
  const pilot::RecordBytes before = record;
  // The first key is good; the second is not: the first must not stick either.
  const auto json = nlohmann::json::parse(R"({"ace_points": 1, "pilot_rank": 300})");
  EXPECT_THROW(cli::ApplyJson(json, record), cli::Problem);
  EXPECT_EQ(record, before);
}

TEST(PilotJsonDoc, KeyTableIsTheGeneratorsOutput) {
  // Binary mode keeps the line ends as they are on disk, since the comparison below is byte for
  // byte.
  std::ifstream in(std::string(TALMO_SOURCE_DIR) + "/docs/pilot-json.md", std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream doc;
  doc << in.rdbuf();
  ASSERT_NE(doc.str().find(cli::kKeyTableBegin), std::string::npos);
  // Putting the current table into the document must change nothing.
  EXPECT_EQ(cli::WithCurrentKeyTable(doc.str()), doc.str())
      << "docs/pilot-json.md is out of date: run build/pilot_json_keys docs/pilot-json.md";
}

}  // namespace
