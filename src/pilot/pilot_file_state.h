// What a pilot name finds in the current directory, for callers that explain a refusal, and a
// reading that needs no write permission (showing or comparing a pilot changes nothing).
#pragma once

#include <cstdint>
#include <string>

#include "pilot/pilot_record.h"

namespace pilot {

enum class PilotFileState : uint8_t {
  Pilot,        // a regular file of at least one record, with a write bit
  ReadOnly,     // a pilot file without a write bit: it may be read, never written
  TooShort,     // a regular file shorter than one record: not a pilot
  Missing,      // no regular file of that name, in any case
  InvalidName,  // the name names no file at all
};

struct PilotFileCheck {
  PilotFileState state = PilotFileState::Missing;
  // The file as the directory spells it; for a missing one, the name looked for.
  std::string file_name;
  uint64_t size_bytes = 0;
};

// How an existing regular file is judged, on every system: too short before read-only, so that
// a short file is never called a pilot of any kind.
constexpr PilotFileState StateOfExistingFile(bool holds_a_record, bool read_only) {
  if (!holds_a_record) return PilotFileState::TooShort;
  return read_only ? PilotFileState::ReadOnly : PilotFileState::Pilot;
}

// Which file of a pilot: the pilot file, or its backup NAME.BAK (pilot_backup.h).
enum class PilotCopy : uint8_t { File, Backup };

// Finds the pilot file of `name` (or its backup) without regard to case and judges it.
PilotFileCheck CheckPilotFile(const std::string& name, PilotCopy copy = PilotCopy::File);

// Reads the first record of the existing pilot file (or its backup) into `record`, opening it
// for reading only, so that a read-only pilot can be read too. False (record untouched) when
// there is no such file, it is shorter than one record, or it cannot be read.
bool PeekPilotRecord(const std::string& name, RecordBytes& record,
                     PilotCopy copy = PilotCopy::File);

}  // namespace pilot
