// The pilot record: the 1706-byte image of one pilot file, little-endian, unaligned, with its
// named fields at fixed offsets. Bytes that no name covers are carried unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pilot {

inline constexpr std::size_t kRecordSize = 1706;
using RecordBytes = std::array<uint8_t, kRecordSize>;

// The one record of the run.
extern RecordBytes PilotRecord;

// Whether PilotRecord differs from what it was when it was last read from a file, written to
// one, or cleared (a cleared record is a fresh start: nothing in it is lost). The file
// operations and ClearPilotRecord keep the comparison's side up to date.
bool RecordChangedSinceStored();
// PilotRecord as it is now counts as stored.
void MarkRecordStored();
// `stored` counts as stored (what the pilot's file holds, found by other means).
void MarkRecordStoredAs(const RecordBytes& stored);

// A named place in the record, by width.
struct U8Field {
  std::size_t offset;
};
struct U16Field {
  std::size_t offset;
};
struct I32Field {
  std::size_t offset;
};

uint8_t Get(const RecordBytes& record, U8Field field);
uint16_t Get(const RecordBytes& record, U16Field field);
int32_t Get(const RecordBytes& record, I32Field field);
void Set(RecordBytes& record, U8Field field, uint8_t value);
void Set(RecordBytes& record, U16Field field, uint16_t value);
void Set(RecordBytes& record, I32Field field, int32_t value);

// Craft: the rows of the per-craft tables.
enum class Craft : uint8_t { XWing = 0, YWing = 1, AWing = 2 };
inline constexpr int kCraftCount = 3;
// CraftType: index of the kill and capture tables, 0..23.
inline constexpr int kCraftTypeCount = 24;

inline constexpr U8Field kPilotStatus{2};
inline constexpr U8Field kPilotRank{3};
inline constexpr I32Field kTourOfDutyPoints{4};
inline constexpr U16Field kAcePoints{8};
inline constexpr U8Field kCorrelianCross{10};
inline constexpr U8Field kMantooineMedallion{11};
inline constexpr U8Field kStarOfAlderaan{12};
inline constexpr U16Field kEditResultWord{13};
inline constexpr U8Field kKalidorCrescent{17};
inline constexpr U16Field kKillsTotal{1584};
inline constexpr U16Field kKillsSurface{1586};
inline constexpr I32Field kLasersFired{1686};
inline constexpr I32Field kLaserHits{1690};
inline constexpr I32Field kLaserGroundHits{1694};
inline constexpr U16Field kHomingProjectilesFired{1698};
inline constexpr U16Field kHomingProjectileHits{1700};
inline constexpr U16Field kHomingGroundHits{1702};
inline constexpr U16Field kCraftLost{1704};

// The arrays. c: craft row 0..2; n: column 1..6; t: tour 1..3; m: mission 1..12 (1..14 for
// tour 3); k: CraftType 0..23.
constexpr U16Field MazeHighScore(int c) { return {static_cast<std::size_t>(38 + 4 * c)}; }
constexpr U8Field MazeLevel(int c) { return {static_cast<std::size_t>(134 + c)}; }
constexpr U16Field HistoricalScore(int c, int n) {
  return {static_cast<std::size_t>(156 + 64 * c + 4 * n)};
}
constexpr U8Field BattlePatch(int c, int n) { return {static_cast<std::size_t>(543 + 16 * c + n)}; }
constexpr U8Field TourCompleted(int t) { return {static_cast<std::size_t>(751 + t)}; }
constexpr U16Field TourScore(int t, int m) {
  return {static_cast<std::size_t>(656 + 100 * t + 4 * m)};
}
constexpr U16Field Kills(int k) { return {static_cast<std::size_t>(1590 + 2 * k)}; }
constexpr U16Field Captures(int k) { return {static_cast<std::size_t>(1638 + 2 * k)}; }

// Missions in tour t: 12, 12, 14.
constexpr int MissionsInTour(int t) { return t == 3 ? 14 : 12; }

}  // namespace pilot

#include <string>

namespace pilot {
// The current pilot's name, at most 255 characters; its file is PilotName followed by ".PLT".
extern std::string PilotName;
inline constexpr std::size_t kMaxTextLength = 255;
}  // namespace pilot
