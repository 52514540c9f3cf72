// PILOT on the command line: a name, found in the current directory as the editor finds it
// (SMITH, smith and Smith are one pilot), or a path to a pilot file (pilots/smith.plt), whose
// folder the pilot file operations then work in.
#pragma once

#include <memory>
#include <string>

#include "pilot/work_folder.h"

namespace cli {

struct PilotArg {
  std::string dir;      // the folder; empty for the current directory
  std::string name;     // the pilot's name: the file name without ".PLT" (or ".BAK")
  bool backup = false;  // the argument named the pilot's backup, NAME.BAK
};

// Splits the argument at its last "/" (or "\" on Windows); a last part that ends in ".PLT" (in any
// case) loses it, one that ends in ".BAK" too and names the backup.
PilotArg ParsePilotArg(const std::string& text);

// How messages name a file of that folder: "pilots/SMITH.PLT", or "SMITH.PLT" here.
std::string ShownPath(const PilotArg& pilot, const std::string& file_name);

// Makes the pilot's folder the current directory while it lives, and goes back after. Throws
// a Problem when the folder cannot be entered.
class InPilotFolder {
 public:
  explicit InPilotFolder(const PilotArg& pilot);
  ~InPilotFolder();
  InPilotFolder(const InPilotFolder&) = delete;
  InPilotFolder& operator=(const InPilotFolder&) = delete;

 private:
  std::unique_ptr<pilot::FolderKeeper> back_;
};

}  // namespace cli
