// A fresh directory for one test, removed with everything in it when the test is done; made the
// current directory for the test's lifetime when asked to.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

class ScratchDir {
 public:
  enum class Enter { No, Yes };

  explicit ScratchDir(const std::string& prefix, Enter enter = Enter::No) {
    path_ = MakeFresh(prefix);
    if (enter == Enter::Yes) {
      old_dir_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!old_dir_.empty()) std::filesystem::current_path(old_dir_, ignored);
    // A test may have taken the write bits away; the folder must still go.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
#ifdef _WIN32
  // A name of random letters; making the folder fails when it is there already.
  static std::filesystem::path MakeFresh(const std::string& prefix) {
    std::random_device seed;
    std::minstd_rand pick(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = prefix + "-";
      for (int i = 0; i < 6; ++i) name += static_cast<char>('a' + pick() % 26);
      const auto path = std::filesystem::temp_directory_path() / name;
      std::error_code error;
      if (std::filesystem::create_directory(path, error)) return path;
    }
    throw std::runtime_error("cannot make a folder for " + prefix);
  }
#else
  static std::filesystem::path MakeFresh(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    return pattern;
  }
#endif

  std::filesystem::path path_;
  std::filesystem::path old_dir_;
};

}  // namespace testsupport
