// Pilot files and folders named by a path, for --open, -C, a path given bare, and a file
// dropped on the window. Each either does all it says or leaves the editor as it was (the
// working folder, PilotName and PilotRecord) and gives the reason.
#pragma once

#include <string>

namespace app {

// A path the command line takes as --open when it is given bare: an existing folder, or an
// existing file whose name ends in ".PLT" in any case.
bool NamesPilotFileOrFolder(const std::string& path);

// Works in the folder `path`. False with the reason ("no such folder", "not a folder", or the
// system's word, such as "Permission denied").
bool WorkInFolder(const std::string& path, std::string& reason);

// A folder: works in it (`loaded` stays false). A pilot file: works in its folder and loads it
// as "/L" does (PilotName is its name without ".PLT"; `loaded` true). False with the reason:
// "no such file or folder", "not a pilot file" (no ".PLT", not a regular file, shorter than
// one record), "the file is read-only", or the system's word.
bool OpenPilotPath(const std::string& path, bool& loaded, std::string& reason);

}  // namespace app
