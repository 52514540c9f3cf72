// talmo-pilot from the shell: every command on small fixture pilots, checked by what a user
// sees: its lines, its exit status, and the pilot files byte by byte.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "e2e/harness.h"

namespace e2e {
namespace {

// Adds the check that the refusal tests share: a refused command must explain itself in one line
// and leave the directory as it found it.
class PilotCliTest : public TalmoTest {
 protected:
  // The command fails with status 1, one line on standard error that names the file and the
  // field, and leaves every file as it was.
  void ExpectRefused(const std::vector<std::string>& args, const std::string& file,
                     const std::string& field, const std::string& stdin_text = "") {
    SCOPED_TRACE(testing::PrintToString(args));
    // Files() is sorted, so the two lists compare entry by entry, and a new, missing or changed
    // file makes them differ. Input files must be written before the call so that they stand in
    // both lists. The listing does not go down into subfolders.
    std::vector<std::pair<std::string, Bytes>> before;
    for (const std::string& name : Files()) before.emplace_back(name, ReadBytes(name));
    const RunResult r = RunPilot(args, stdin_text);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(file), std::string::npos) << file << " in " << r.err;
    EXPECT_NE(r.err.find(field), std::string::npos) << field << " in " << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    std::vector<std::pair<std::string, Bytes>> after;
    for (const std::string& name : Files()) after.emplace_back(name, ReadBytes(name));
    EXPECT_EQ(after, before);
  }
};

// The same seed gives the same bytes on each run, so a failure can be repeated. Each byte is the
// low 8 bits of one generator output.
Bytes RandomBytes(std::size_t size, uint32_t seed) {
  std::mt19937 generator(seed);
  Bytes bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(generator());
  return bytes;
}

// Stores the low byte first: 4242 is 0x1092, so offset 1012 gets 0x92 and 1013 gets 0x10.
void PutWord(Bytes& record, std::size_t offset, uint16_t value) {
  record.at(offset) = static_cast<uint8_t>(value);
  record.at(offset + 1) = static_cast<uint8_t>(value >> 8);
}

// The cast to unsigned turns a negative value into its two's complement bits before the shifts: -7
// becomes 0xFFFFFFF9 and is stored as F9 FF FF FF.
void PutLong(Bytes& record, std::size_t offset, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) record.at(offset + i) = static_cast<uint8_t>(bits >> (8 * i));
}

// One of every kind of value: enumerations in and out of range, flags of 0, 1 and 5, stepped
// numbers, 16-bit numbers, negative and large 32-bit ones, a kill and a capture count.
Bytes EveryKindRecord() {
  Bytes r(1706, 0);
  r[2] = 1;                      // status CAPTURED
  r[3] = 3;                      // rank LIEUTENANT COMMANDER
  PutLong(r, 4, -7);             // tour of duty points
  PutWord(r, 8, 65535);          // ace points
  r[10] = 5;                     // Correlian Cross, a flag byte of 5
  r[12] = 1;                     // Star Of Alderaan
  r[17] = 2;                     // Kalidor Crescent level 2
  PutWord(r, 42, 1000);          // Y-Wing MAZE high score
  r[136] = 8;                    // A-Wing MAZE level
  PutWord(r, 180, 123);          // X-Wing historical No. 6
  r[581] = 1;                    // A-Wing battle patch 6
  r[754] = 14;                   // tour 3 completed
  PutWord(r, 1012, 4242);        // tour 3 mission 14
  PutWord(r, 1584, 77);          // kills total
  // Kill counts are 16-bit words from 1590 and capture counts are words from 1638. Index 23 lands
  // on 1590 + 46 = 1636, the last word before the captures begin.
  PutWord(r, 1590 + 2 * 23, 9);  // kills: Space Probes
  PutWord(r, 1638 + 2 * 12, 3);  // captures: Calamari Cruisers
  PutLong(r, 1686, 100000);      // lasers fired
  // Written as a subtraction because 2147483648 does not fit an int, so its negation would have a
  // wider type.
  PutLong(r, 1690, -2147483647 - 1);
  PutWord(r, 1704, 2);  // craft lost
  return r;
}

TEST_F(PilotCliTest, ShowGivesEveryFieldWithItsLabelGroupedAsOnTheScreen) {
  // The file is Smith.plt and the command says SMITH: the name is found whatever its case, and the
  // first output line must show it as the file spells it.
  WriteBytes("Smith.plt", EveryKindRecord());
  const RunResult r = RunPilot({"show", "SMITH"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  // The pilot strip first, then every area under its heading, each field once.
  const std::vector<std::string> expected_start = {
      "Pilot                       Smith",
      "Status                      CAPTURED",
      "Rank                        LIEUTENANT COMMANDER",
      "Tour Of Duty Points         -7",
      "Ace Points                  65535",
      "Correlian Cross             YES",
      "Mantooine Medallion         NO",
      "Star Of Alderaan            YES",
      "Kalidor Crescent            Crescent, Bronze Cluster",
      "",
      "MAZE",
      "  X-Wing High Score         0",
      "  Y-Wing High Score         1000",
      "  A-Wing High Score         0",
      "  X-Wing Level              0",
      "  Y-Wing Level              0",
      "  A-Wing Level              8",
      "",
      "HISTORICAL MISSIONS HIGH SCORES"};
  // The slice below takes 19 lines, the length of expected_start, so shorter output has to stop
  // the test here.
  ASSERT_GE(lines.size(), expected_start.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 19), expected_start);
  const std::vector<std::string> expected_lines = {"  X-Wing No. 6              123",
                                                   "  A-Wing 6                  Y",
                                                   "  A-Wing 5                  N",
                                                   "  Tour 3 COMP               14",
                                                   "  Tour 3 Mission 14         4242",
                                                   "  Space Probes              9",
                                                   "  Calamari Cruisers         3",
                                                   "  Lasers Fired              100000",
                                                   "  Laser Hits                -2147483648",
                                                   "  Homing Proj. Ground Hits  0",
                                                   "  Craft(s) Lost             2"};
  // These lines may stand anywhere in the output. "A-Wing 5" is N beside "A-Wing 6" as Y, which
  // would catch a flag read from the neighbouring byte.
  for (const std::string& line : expected_lines) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
  std::vector<std::string> headings;
  for (const std::string& line : lines) {
    // A heading is a line that is not indented and has no two spaces in a row. Value lines fail
    // one of these tests: they are indented, or padding separates their label from the value.
    if (!line.empty() && line[0] != ' ' && line.find("  ") == std::string::npos) {
      headings.push_back(line);
    }
  }
  EXPECT_EQ(headings,
            (std::vector<std::string>{"MAZE", "HISTORICAL MISSIONS HIGH SCORES", "Battle Patches",
                                      "TOUR OF DUTY MISSION SCORES", "KILL STATISTICS",
                                      "CAPTURE STATISTICS", "MISC. STATISTICS"}));
  // 134 fields and the name: 135 value lines, 7 headings, 7 blank lines between the areas.
  EXPECT_EQ(lines.size(), 135u + 7u + 7u);
  // The kill column reads from its top: Total and Surface first.
  const auto kill = std::find(lines.begin(), lines.end(), "KILL STATISTICS");
  // kill[1] to kill[3] read the lines after the heading, so the search must have found it first.
  ASSERT_NE(kill, lines.end());
  EXPECT_EQ(kill[1], "  Total                     77");
  EXPECT_EQ(kill[2], "  Surface                   0");
  EXPECT_EQ(kill[3], "  X-Wing                    0");
}

TEST_F(PilotCliTest, ShowNamesValuesOutsideTheirRangesAsTheScreenDoes) {
  // Status 7, rank 6 and Kalidor level 9 lie beyond the values that set accepts, yet show must
  // still print a line for each and end with 0.
  WriteBytes("ODD.PLT", RecordWith({{2, 7}, {3, 6}, {17, 9}, {134, 200}}));
  const RunResult r = RunPilot({"show", "odd"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  EXPECT_EQ(lines[1], "Status                      Unknown <REPORT IT!>");
  // No name belongs to rank 6, so the label stands with its padding and nothing after it.
  EXPECT_EQ(lines[2], "Rank                        ");
  // The level adds names one by one: level 2 gives the first two, and 9 gives all six, the same
  // number as the highest level set accepts.
  EXPECT_EQ(lines[8],
            "Kalidor Crescent            Crescent, Bronze Cluster, Silver Talons, "
            "Silver Scimitar, Golden Wings, Diamond Eyes");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  X-Wing Level              200"), lines.end());
}

TEST_F(PilotCliTest, JsonThenApplyGivesTheSameBytesForAnyRecord) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    // Random bytes also fill the unshown parts and the enumerations, so the JSON must carry values
    // that have no name as well as the usual ones.
    const Bytes record = RandomBytes(1706, seed);
    WriteBytes("FROM.PLT", record);
    const RunResult json = RunPilot({"json", "from"});
    ASSERT_EQ(json.exit_code, 0) << json.err;
    // Without this, TO.PLT would still hold the record of the previous seed, and apply would keep
    // its bytes for anything the JSON left out. Removing it makes apply build the pilot from the
    // JSON alone.
    std::filesystem::remove(PathOf("TO.PLT"));
    const RunResult applied = RunPilot({"apply", "-", "to"}, json.out);
    ASSERT_EQ(applied.exit_code, 0) << applied.err;
    EXPECT_EQ(ReadBytes("TO.PLT"), record);
  }
}

TEST_F(PilotCliTest, ApplyKeepsTheTailOfALongerFile) {
  const Bytes record = RandomBytes(1706, 11);
  WriteBytes("FROM.PLT", record);
  const RunResult json = RunPilot({"json", "FROM.PLT"});
  ASSERT_EQ(json.exit_code, 0);
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // later command reads it. This also covers JSON from a named file, where the step above the
  // second apply uses standard input.
  std::ofstream(PathOf("from.json")) << json.out;
  Bytes longer = RandomBytes(1706 + 300, 12);
  WriteBytes("LONG.PLT", longer);
  // A longer file's json gives its first record; applying it back changes nothing.
  const RunResult own = RunPilot({"json", "long"});
  ASSERT_EQ(RunPilot({"apply", "-", "long"}, own.out).exit_code, 0);
  EXPECT_EQ(ReadBytes("LONG.PLT"), longer);
  ASSERT_EQ(RunPilot({"apply", "from.json", "long"}).exit_code, 0);
  // The expected file is the new record over the first 1706 bytes, with the other 300 bytes of the
  // long file as they were.
  std::copy(record.begin(), record.end(), longer.begin());
  EXPECT_EQ(ReadBytes("LONG.PLT"), longer);
}

TEST_F(PilotCliTest, JsonHasKeysFromTheNamesArraysTablesAndTexts) {
  WriteBytes("SMITH.PLT", EveryKindRecord());
  const RunResult r = RunPilot({"json", "smith"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Whole lines are compared, commas included, so they also fix the order: space_probes has no
  // comma because it closes its object, while calamari_cruisers is followed by another member.
  // Keys under "unshown" are byte offsets and the values are hex with two digits a byte, so the 12
  // digits at 1606 cover bytes 1606 to 1611.
  const std::vector<std::string> expected = {
      "  \"pilot_status\": 1,",
      "  \"pilot_status_text\": \"CAPTURED\",",
      "  \"pilot_rank_text\": \"LIEUTENANT COMMANDER\",",
      "  \"tour_of_duty_points\": -7,",
      "  \"correlian_cross\": 5,",
      "  \"edit_result_word\": 0,",
      "  \"kalidor_crescent_text\": \"Crescent, Bronze Cluster\",",
      "  \"maze_high_score\": [",
      "    \"space_probes\": 9",
      "    \"calamari_cruisers\": 3,",
      "  \"lasers_fired\": 100000,",
      "  \"unshown\": {",
      "    \"0\": \"0000\",",
      "    \"1606\": \"000000000000\","};
  const std::vector<std::string> lines = Lines(r.out);
  for (const std::string& line : expected) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
  EXPECT_EQ(lines.front(), "{");
  EXPECT_EQ(lines.back(), "}");
}

TEST_F(PilotCliTest, ApplyKeepsWhatTheJsonLeavesOut) {
  const Bytes record = RandomBytes(1706, 21);
  WriteBytes("SMITH.PLT", record);
  // 258 is 0x0102, whose two bytes differ, so a swapped byte order would show. The rank name is
  // given in lower case and the hex in mixed case, and both must be accepted.
  const RunResult r = RunPilot({"apply", "-", "smith"},
                               R"({"ace_points": 5, "kills": {"mines": 258},
                                "pilot_rank_text": "general", "unshown": {"15": "abCD"}})");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  Bytes expected = record;
  PutWord(expected, 8, 5);
  PutWord(expected, 1590 + 2 * 17, 258);
  expected[3] = 5;
  // Hex text goes into the file in the order it is written: the span starts at 15, so AB lands
  // there and CD at 16.
  expected[15] = 0xAB;
  expected[16] = 0xCD;
  EXPECT_EQ(ReadBytes("SMITH.PLT"), expected);
}

TEST_F(PilotCliTest, ApplyRefusesWhatItCannotWrite) {
  WriteBytes("SMITH.PLT", RandomBytes(1706, 31));
  // The number limits here come from the width of the field: 256 is the first value too big for a
  // byte, and 2147483648 the first too big for a signed 32-bit field. Offset 16 is refused as a
  // key because it lies inside the span that starts at 15. Status 2 is DEAD, so a text of ALIVE
  // beside it contradicts the number.
  const struct {
    const char* json;
    const char* field;
  } cases[] = {
      {R"({"pilot_rank": 256})", "pilot_rank"},
      {R"({"ace_points": -1})", "ace_points"},
      {R"({"tour_of_duty_points": 2147483648})", "tour_of_duty_points"},
      {R"({"maze_level": [1, 2]})", "maze_level"},
      {R"({"tour_score": [[1]]})", "tour_score"},
      {R"({"maze_level": [1, 2, 2.5]})", "maze_level[2]"},
      {R"({"kills": {"ewoks": 1}})", "ewoks"},
      {R"({"pilot_name": "SMITH"})", "pilot_name"},
      {R"({"unshown": {"16": "00"}})", "16"},
      {R"({"unshown": {"15": "zz00"}})", "unshown.15"},
      {R"({"pilot_status": 2, "pilot_status_text": "ALIVE"})", "pilot_status_text"},
      {R"({"pilot_rank_text": "ADMIRAL"})", "pilot_rank_text"},
      {R"({"ace_points": "5"})", "ace_points"},
      {R"([1, 2])", "object"},
      {R"({"ace_points": 1)", "not JSON"},
      // Numbers beyond a double's range.
      {R"({"ace_points": 1e400})", "number overflow"},
      {R"({"kills": {"mines": -1e400}})", "number overflow"},
  };
  for (const auto& c : cases) {
    // Written before ExpectRefused takes its first listing, so in.json itself does not count as a
    // change.
    std::ofstream(PathOf("in.json"), std::ios::trunc) << c.json;
    ExpectRefused({"apply", "in.json", "smith"}, "in.json", c.field);
    // Nor is a new pilot made of it.
    ExpectRefused({"apply", "in.json", "rookie"}, "in.json", c.field);
  }
  ExpectRefused({"apply", "missing.json", "smith"}, "missing.json", "No such file");
}

TEST_F(PilotCliTest, SetTakesEachKindOfFieldAsTheEditorDoes) {
  // Each case gives the offset of the field's first byte and the bytes expected from there on; the
  // rest of the record must stay the same.
  struct Case {
    const char* assignment;
    std::size_t offset;
    Bytes bytes;
  };
  // Names match in any case, "$" starts a hex number, and indexes count from zero, so
  // TOUR_SCORE[2][13] is tour 3, mission 14, at 1012. Numbers are stored low byte first: 300 is
  // 0x012C and becomes 2C 01. In a signed field hex gives the bits, so $FFFFFFFF is accepted and
  // stored as four FF bytes.
  const Case cases[] = {
      {"pilot_status=dead", 2, {2}},
      {"pilot_status=Captured", 2, {1}},
      {"pilot_rank=LIEUTENANT commander", 3, {3}},
      {"pilot_rank=$5", 3, {5}},
      {"kalidor_crescent=crescent, bronze cluster", 17, {2}},
      {"kalidor_crescent=6", 17, {6}},
      {"correlian_cross=yes", 10, {1}},
      {"star_of_alderaan=N", 12, {0}},
      {"battle_patch[2][5]=y", 581, {1}},
      {"maze_level[0]=8", 134, {8}},
      {"tour_completed[2]=14", 754, {14}},
      {"tour_completed[0]=$C", 752, {12}},
      {"ace_points=65535", 8, {0xFF, 0xFF}},
      {"TOUR_SCORE[2][13] = $1234", 1012, {0x34, 0x12}},
      {"historical_score[1][0]=7", 224, {7, 0}},
      {"kills.tie_bombers=300", 1600, {0x2C, 0x01}},
      {"captures.x_wing=1", 1638, {1, 0}},
      {"tour_of_duty_points=-7", 4, {0xF9, 0xFF, 0xFF, 0xFF}},
      {"laser_hits=$FFFFFFFF", 1690, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"lasers_fired=2147483647", 1686, {0xFF, 0xFF, 0xFF, 0x7F}},
      {"edit_result_word=513", 13, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.assignment);
    const Bytes record = RandomBytes(1706, 41);
    // Each case starts again from the same record, so no case builds on the result of an earlier
    // one.
    WriteBytes("SMITH.PLT", record);
    const RunResult r = RunPilot({"set", "smith", c.assignment});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    Bytes expected = record;
    std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + static_cast<long>(c.offset));
    EXPECT_EQ(ReadBytes("SMITH.PLT"), expected);
  }
}

TEST_F(PilotCliTest, SetChangesAllOrNothing) {
  WriteBytes("SMITH.PLT", Bytes(1706, 0));
  // Both assignments are good, so both must arrive: rank 5 at offset 3 and level 3 at 135, with
  // zeros elsewhere.
  const RunResult r = RunPilot({"set", "smith", "pilot_rank=general", "maze_level[1]=3"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(ReadBytes("SMITH.PLT"), RecordWith({{3, 5}, {135, 3}}));
  // The message has to name the second assignment, whose 9 is above the top level of 8. The file
  // comparison in ExpectRefused then shows that the rank was not written either and is still 5.
  ExpectRefused({"set", "smith", "pilot_rank=flight cadet", "maze_level[1]=9"}, "SMITH.PLT",
                "maze_level[1]");
}

TEST_F(PilotCliTest, SetRefusesBadNamesBadValuesAndValuesOutOfRange) {
  WriteBytes("SMITH.PLT", RandomBytes(1706, 51));
  // The range cases sit just past the limit: status 3, rank 6, Kalidor level 7, MAZE level 9, ace
  // points 65536. The limit of tour_completed depends on the tour: 13 is refused for index 0,
  // while index 2 takes 14 in the test of accepted values. A group such as kills needs a member
  // name, and unshown bytes cannot be set at all.
  const struct {
    const char* assignment;
    const char* field;
  } cases[] = {
      {"pilot_colour=red", "pilot_colour"},
      {"maze_level[3]=1", "maze_level[3]"},
      {"kills.ewoks=1", "kills.ewoks"},
      {"kills=1", "kills"},
      {"unshown.0=1", "unshown.0"},
      {"pilot_status=zombie", "pilot_status"},
      {"pilot_status=3", "pilot_status"},
      {"pilot_rank=6", "pilot_rank"},
      {"kalidor_crescent=7", "kalidor_crescent"},
      {"maze_level[0]=9", "maze_level[0]"},
      {"tour_completed[0]=13", "tour_completed[0]"},
      {"correlian_cross=2", "correlian_cross"},
      {"correlian_cross=maybe", "correlian_cross"},
      {"ace_points=65536", "ace_points"},
      {"ace_points=-1", "ace_points"},
      {"ace_points=$10000", "ace_points"},
      {"ace_points=12abc", "ace_points"},
      {"ace_points=", "ace_points"},
      {"tour_of_duty_points=2147483648", "tour_of_duty_points"},
      {"tour_of_duty_points=$100000000", "tour_of_duty_points"},
  };
  // One SMITH.PLT serves all cases, because each refusal is checked to leave it unchanged.
  for (const auto& c : cases) ExpectRefused({"set", "smith", c.assignment}, "SMITH.PLT", c.field);
}

TEST_F(PilotCliTest, FilesThatAreNoWritablePilotAreNeverWritten) {
  // 1705 bytes is one less than a record.
  WriteBytes("SHORT.PLT", Bytes(1705, 1));
  WriteBytes("LOCKED.PLT", RecordWith({{2, 2}}));
  std::filesystem::permissions(PathOf("LOCKED.PLT"), std::filesystem::perms::owner_read);
  // show is in the list because a short file is refused for reading too, not just for writing.
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"set", "short", "pilot_status=alive"},
        std::vector<std::string>{"rescue", "short"}, std::vector<std::string>{"show", "short"}}) {
    ExpectRefused(command, "SHORT.PLT", "shorter than a pilot record");
  }
  ExpectRefused({"set", "locked", "pilot_status=alive"}, "LOCKED.PLT", "read-only");
  ExpectRefused({"rescue", "LOCKED"}, "LOCKED.PLT", "read-only");
  ExpectRefused({"set", "nobody", "pilot_status=alive"}, "nobody.PLT", "no such pilot");
  // The C++ literal holds a single backslash, and the command must reject the name itself instead
  // of looking for a file.
  ExpectRefused({"rescue", "b\\c"}, "b\\c", "names no pilot file");
  // Reading needs no write permission.
  const RunResult shown = RunPilot({"show", "locked"});
  EXPECT_EQ(shown.exit_code, 0) << shown.err;
  EXPECT_EQ(Lines(shown.out).at(1), "Status                      DEAD");
}

TEST_F(PilotCliTest, DiffGivesOneLineForEachDifferenceAndItsStatus) {
  const Bytes a = EveryKindRecord();
  WriteBytes("A.PLT", a);
  WriteBytes("SAME.PLT", a);
  // Equal files give status 0 and no output, as the shell's diff does.
  RunResult r = RunPilot({"diff", "a", "same"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "");
  Bytes b = a;
  b[2] = 2;
  // The flag goes from 5 to 1 and both read as YES, so the line below has to come from comparing
  // the stored numbers, which it shows in brackets.
  b[10] = 1;
  PutWord(b, 1590 + 2 * 17, 4);
  // The word is stored as EF BE, and the unshown bytes print in file order, hence "efbe" below.
  PutWord(b, 40, 0xBEEF);  // the unshown half of a MAZE slot
  WriteBytes("B.PLT", b);
  r = RunPilot({"diff", "a", "b"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(Lines(r.out), (std::vector<std::string>{
                              "pilot_status: CAPTURED (1) -> DEAD (2)",
                              "correlian_cross: YES (5) -> YES (1)",
                              "kills.mines: 0 -> 4",
                              "unshown.40: 0000 -> efbe",
                          }));
  // A pilot that does not exist also gives 1, so the status alone does not tell a failure from a
  // difference.
  EXPECT_EQ(RunPilot({"diff", "a", "nobody"}).exit_code, 1);
}

TEST_F(PilotCliTest, RescueSetsTheStatusAndKeepsTheRestOfTheFile) {
  Bytes file = RandomBytes(1706 + 40, 61);
  // The random record needs a known status, since the message quotes the old one. Apart from this
  // byte, the record and the 40 bytes after it must come through unchanged.
  file[2] = 2;
  WriteBytes("Smith.Plt", file);
  const RunResult r = RunPilot({"rescue", "SMITH"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Smith.Plt: rescued, status DEAD (2) -> ALIVE (0)\n");
  file[2] = 0;
  EXPECT_EQ(ReadBytes("Smith.Plt"), file);
  // The exact list shows that rescue leaves a Smith.Bak, spelled like the pilot file, and nothing
  // else.
  EXPECT_EQ(Files(), (std::vector<std::string>{"Smith.Bak", "Smith.Plt"}));
  ExpectRefused({"rescue", "jones"}, "jones.PLT", "no such pilot");
}

TEST_F(PilotCliTest, APilotCanBeGivenByThePathOfItsFile) {
  std::filesystem::create_directory(PathOf("squad"));
  WriteBytes("squad/wedge.plt", RecordWith({{3, 2}}));
  // The file part of a path matches in any case, as a bare pilot name does. The path below is
  // absolute and has no extension, which must find the same file.
  ASSERT_EQ(RunPilot({"set", "squad/WEDGE.PLT", "pilot_rank=general"}).exit_code, 0);
  EXPECT_EQ(ReadBytes("squad/wedge.plt"), RecordWith({{3, 5}}));
  const RunResult shown = RunPilot({"show", (Dir() / "squad" / "Wedge").string()});
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  EXPECT_EQ(Lines(shown.out).at(0), "Pilot                       wedge");
  // A new pilot made by apply gets the editor's upper-case name in the pilot's folder.
  ASSERT_EQ(RunPilot({"apply", "-", "squad/biggs"}, R"({"pilot_rank": 1})").exit_code, 0);
  // The JSON gives just the rank, so the rest of a new pilot must be zeros.
  EXPECT_EQ(ReadBytes("squad/BIGGS.PLT"), RecordWith({{3, 1}}));
  ExpectRefused({"show", "nowhere/wedge"}, "nowhere", "No such file");
  // The input "{}" is a valid JSON object, so the refusal can only be about the name, which has 11
  // characters.
  ExpectRefused({"apply", "-", "squad/toolongname"}, "TOOLONGNAME.PLT", "8 characters", "{}");
}

TEST_F(PilotCliTest, CommandLineProblemsAreUsageErrors) {
  WriteBytes("SMITH.PLT", Bytes(1706, 0));
  // The lines cover no command, an unknown one, too few and too many operands, an assignment
  // without "=", and an unknown option. They give status 2, apart from the 1 of a command that was
  // understood but refused.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"fly"},
        std::vector<std::string>{"show"}, std::vector<std::string>{"show", "a", "b"},
        std::vector<std::string>{"set", "smith"},
        std::vector<std::string>{"set", "smith", "pilot_rank"},
        std::vector<std::string>{"--colour", "show", "smith"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    const RunResult r = RunPilot(args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_EQ(ReadBytes("SMITH.PLT"), Bytes(1706, 0));
}

TEST_F(PilotCliTest, HelpForTheProgramAndEachCommandAndTheVersion) {
  const RunResult help = RunPilot({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  for (const char* command : {"show", "json", "apply", "set", "diff", "rescue", "restore"}) {
    // The two leading spaces match the indented entry in the command list, so the word inside
    // running text is not enough.
    EXPECT_NE(help.out.find(std::string("  ") + command), std::string::npos) << command;
    const RunResult own = RunPilot({command, "--help"});
    EXPECT_EQ(own.exit_code, 0) << command;
    EXPECT_NE(own.out.find(std::string("Usage: talmo-pilot ") + command), std::string::npos)
        << own.out;
  }
  const RunResult version = RunPilot({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  // rfind with position 0 can match at the start alone, so this tests a prefix. It fixes the major
  // version and leaves the rest free.
  EXPECT_EQ(version.out.rfind("talmo-pilot 1.", 0), 0u) << version.out;
  EXPECT_NE(version.out.find("JSON for Modern C++"), std::string::npos) << "NOTICE's credits";
  // Nothing is coloured.
  EXPECT_EQ(help.out.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace e2e
