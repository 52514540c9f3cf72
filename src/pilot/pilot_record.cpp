/*
 * Holds the run's one record beside a copy of its last stored state, and tells unsaved changes by
 * comparing the two in full. Fields are reached through at(), so an offset past the record throws
 * std::out_of_range rather than touching other memory.
 */
#include "pilot/pilot_record.h"

#include "pilot/pilot_file.h"

namespace pilot {

RecordBytes PilotRecord{};
std::string PilotName;

namespace {
RecordBytes g_stored{};  // PilotRecord when it was last read, written or cleared
}  // namespace

bool RecordChangedSinceStored() { return PilotRecord != g_stored; }

void MarkRecordStored() { g_stored = PilotRecord; }

void MarkRecordStoredAs(const RecordBytes& stored) { g_stored = stored; }

// Fields are unaligned and little-endian: assembled byte by byte, never through a cast.
uint8_t Get(const RecordBytes& record, U8Field field) { return record.at(field.offset); }

uint16_t Get(const RecordBytes& record, U16Field field) {
  const uint16_t low = record.at(field.offset);
  const uint16_t high = record.at(field.offset + 1);
  return static_cast<uint16_t>(low | (high << 8));
}

int32_t Get(const RecordBytes& record, I32Field field) {
  uint32_t value = 0;
  // Runs from the highest byte down, with i going 3, 2, 1, 0: the bytes 78 56 34 12 give
  // 0x12345678.
  for (std::size_t i = 4; i-- > 0;) value = (value << 8) | record.at(field.offset + i);
  return static_cast<int32_t>(value);
}

void Set(RecordBytes& record, U8Field field, uint8_t value) { record.at(field.offset) = value; }

void Set(RecordBytes& record, U16Field field, uint16_t value) {
  record.at(field.offset) = static_cast<uint8_t>(value & 0xFF);
  record.at(field.offset + 1) = static_cast<uint8_t>(value >> 8);
}

void Set(RecordBytes& record, I32Field field, int32_t value) {
  // Shifted as unsigned, so a negative value keeps its bit pattern: -2 is stored as FE FF FF FF.
  uint32_t bits = static_cast<uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) {
    record.at(field.offset + i) = static_cast<uint8_t>(bits & 0xFF);
    bits >>= 8;
  }
}

void ClearPilotRecord() {
  PilotRecord.fill(0);
  MarkRecordStored();
}

}  // namespace pilot
