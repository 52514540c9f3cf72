// Backups: before a save replaces an existing pilot file (the editor's SAVE, the rescue switch,
// talmo-pilot's set, apply and rescue), the old file is kept beside the file it replaces as its
// backup, NAME.BAK. One generation: the next save replaces it. A pilot that is a symbolic link
// has its backup beside the file the link points to, the one that is replaced.
#pragma once

#include <cstdint>
#include <string>

namespace pilot {

// Whether saves keep backups: on, unless the command line (--no-backup) turns them off.
void SetBackupsKept(bool kept);
bool BackupsKept();

// The backup's name for a pilot file's name: its ".PLT" becomes ".BAK" letter by letter in the
// same case (SMITH.PLT: SMITH.BAK, smith.plt: smith.bak); a name without ".PLT" gets ".BAK".
std::string BackupFileName(const std::string& file_name);

enum class RestoreOutcome : uint8_t {
  Swapped,      // the pilot file and its backup changed places
  BroughtBack,  // there was no pilot file: the backup took its name
  NoBackup,     // nothing to restore from
  InvalidName,  // the name names no file
  ReadOnly,     // the pilot file is read-only and stays as it is
  NotAPilot,    // the backup is shorter than one record, or the pilot file is
  Failed,       // a rename failed; both files are as they were
  // As Swapped and BroughtBack, but the folder could not be synced after the renames: the
  // files have their new names, which a power loss may still undo.
  SwappedUnsynced,
  BroughtBackUnsynced,
};

struct RestoreResult {
  RestoreOutcome outcome = RestoreOutcome::Failed;
  std::string pilot_file;   // as the folder spells it (or the name looked for)
  std::string backup_file;  // likewise
};

// Swaps the pilot file (found without regard to case, through links) and its backup in one
// step, so that a second restore undoes the first; with no pilot file, the backup becomes it.
// It takes its turn with the pilot's saves (pilot_file.h).
RestoreResult RestorePilotBackup(const std::string& name);

}  // namespace pilot
