// The current directory, where the pilot file operations look: going into a pilot's folder,
// and back to where the program was. Paths are UTF-8 on every system.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace pilot {

// A path from its UTF-8 text and back (the system's own form may be another).
std::filesystem::path PathFromText(const std::string& text);
std::string TextOfPath(const std::filesystem::path& path);

// Makes `path` the current directory. False, with `reason` set to the system's words, when it
// cannot be entered.
bool EnterFolder(const std::string& path, std::string& reason);

// The current directory when it was made; GoBack() returns there even when the folder has been
// renamed meanwhile (where the system allows).
class FolderKeeper {
 public:
  FolderKeeper();
  ~FolderKeeper();
  FolderKeeper(const FolderKeeper&) = delete;
  FolderKeeper& operator=(const FolderKeeper&) = delete;

  // Whether the folder could be taken note of.
  bool Kept() const;
  // Goes back; false when the folder is gone.
  bool GoBack() const;

 private:
  struct Where;
  std::unique_ptr<Where> where_;
};

}  // namespace pilot
