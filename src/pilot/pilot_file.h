// The pilot file operations. A pilot file is PilotName followed by ".PLT" in the current
// directory and holds one 1706-byte record. Each operation gives true or false; callers show
// their own messages. At most one pilot file is open at a time.
//
// On this file system: an existing file is found without regard to case and keeps its name
// when saved over; a new one is created in upper case. A name is a name, not a path. Saving is
// atomic (a temporary file beside the target, written in full, fsync'ed, renamed over it), so
// a failed save leaves the old file as it was. A file without a write bit in its mode is
// read-only: it cannot be opened and is not replaced. A file shorter than one record is not a
// pilot: it is neither opened nor replaced. A pilot file that is a symbolic link is written
// through it: the file it points to is replaced (in that file's folder) and the link stays; a
// replaced file keeps its permission bits, and its owner and group where the process may set
// them. A save first removes what earlier saves of the same file left behind when killed.
// Saves of one pilot file take turns, in this process and among processes: from its first step
// that writes (the create, or the write after an open) to its close, a save holds the pilot's
// lock, and a second save of it waits; both succeed, and the file holds the later one.
#pragma once

#include <string>
#include <string_view>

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
// Whether every character is one that DOS allows in a file name: no control character and
// none of space , ; = + < > | " * ? : [ ] or ".".
bool NameHasOnlyDosCharacters(const std::string& name);
// The name a new pilot file gets: PilotFileName with a to z upper-cased (smith: SMITH.PLT).
std::string NewPilotFileName(const std::string& name);
// Whether `name` starts with `start`, without regard to case (as names are found).
bool NameStartsWith(std::string_view name, std::string_view start);

// Opens the existing pilot file for reading and writing. False when it is absent, the name is
// no file name, it is read-only, not a regular file, or shorter than one record.
bool OpenPilotFile(const std::string& name);
// Reads record 0 of the open file into PilotRecord. False (PilotRecord untouched) on failure.
bool ReadPilotRecord();
// Starts a new content for the pilot file (created, or replacing an existing one on close).
// False when the name is invalid, the target is read-only, shorter than one record or a link
// that leads nowhere, or the temporary file cannot be made.
// A new file needs NameFitsNewFile; an existing one (found without regard to case) may be
// longer than 8 characters but must still pass NameHasOnlyDosCharacters, so a name with a
// space or a comma is never saved.
bool CreatePilotFile(const std::string& name);
// Writes PilotRecord as record 0: after CreatePilotFile the file's whole content; after
// OpenPilotFile the first 1706 bytes, keeping the rest. Nothing reaches the target before
// ClosePilotFile.
bool WritePilotRecord();
// Closes the open file. A written file is made durable and put in place atomically; false when
// that fails (the old file then stays as it was; only when the last directory sync fails is
// the new content already in place). A created file that was never written leaves the old
// file, or no file, as before. True when nothing was open.
bool ClosePilotFile();
// Whether the last ClosePilotFile put the new content in place: true after a save, and also
// when it gave false only because the folder could not be synced after the rename (the file
// then holds the new content, which a power loss may still undo).
bool LastCloseReplacedFile();
// Whether a pilot file of this name is there (found without regard to case, through links).
bool PilotFileExists(const std::string& name);
// Deletes the pilot file (found without regard to case). False when it cannot be deleted: no
// such regular file, an invalid name, or read-only (DOS refuses to delete those too).
bool ErasePilotFile(const std::string& name);
// Opens, reads, sets PilotStatus to 0, writes back, closes. False when it cannot be opened or
// any step after that fails.
bool RescuePilot(const std::string& name);

}  // namespace pilot
