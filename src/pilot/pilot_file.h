// The pilot file operations. A pilot file is PilotName followed by ".PLT" in the current
// directory and holds one 1706-byte record. Each operation gives true or false; callers show
// their own messages. At most one pilot file is open at a time.
//
// On this file system: an existing file is found without regard to case and keeps its name
// when saved over; a new one is created in upper case. A name is a name, not a path. Saving is
// atomic (a temporary file beside the target, written in full, fsync'ed, renamed over it), so
// a failed save leaves the old file as it was. A file without a write bit in its mode is
// read-only: it cannot be opened and is not replaced. A file shorter than one record is not a
// pilot: opening it fails.
#pragma once

#include <string>

namespace pilot {

// Sets all 1706 bytes of PilotRecord to 0.
void ClearPilotRecord();
// The name followed by ".PLT", unchanged otherwise.
std::string PilotFileName(const std::string& name);

// Whether a name can name a pilot file at all (not empty, no "/", "\" or NUL, not "." or "..").
bool NameCanNameFile(const std::string& name);
// Whether a new file may get this name: as above, at most 8 characters, and none that DOS
// refuses in a file name.
bool NameFitsNewFile(const std::string& name);

// Opens the existing pilot file for reading and writing. False when it is absent, the name is
// no file name, it is read-only, not a regular file, or shorter than one record.
bool OpenPilotFile(const std::string& name);
// Reads record 0 of the open file into PilotRecord. False (PilotRecord untouched) on failure.
bool ReadPilotRecord();
// Starts a new content for the pilot file (created, or replacing an existing one on close).
// False when the name is invalid, the target is read-only or the temporary file cannot be made.
bool CreatePilotFile(const std::string& name);
// Writes PilotRecord as record 0: after CreatePilotFile the file's whole content; after
// OpenPilotFile the first 1706 bytes, keeping the rest. Nothing reaches the target before
// ClosePilotFile.
bool WritePilotRecord();
// Closes the open file. A written file is made durable and put in place atomically; false when
// that fails (the old file then stays as it was).
bool ClosePilotFile();
// Deletes the pilot file. False when it cannot be deleted.
bool ErasePilotFile(const std::string& name);
// Opens, reads, sets PilotStatus to 0, writes back, closes. False when it cannot be opened or
// any step after that fails.
bool RescuePilot(const std::string& name);

}  // namespace pilot
