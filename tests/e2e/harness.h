// The end-to-end harness: runs talmo-headless with a script in a fresh directory and gives what
// a user would see — console lines, files byte by byte, screenshots pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/indexed_png.h"
#include "support/scratch_dir.h"

namespace e2e {

using Bytes = std::vector<uint8_t>;

struct RunResult {
  int exit_code = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

struct RunOptions {
  std::vector<std::string> headless_options;            // e.g. {"--no-mouse"}
  std::string stdin_text;                               // fed to standard input
  const char* program = nullptr;                        // default: talmo-headless
  std::vector<std::string> unset_env;                   // variables removed for the run
  std::optional<std::chrono::microseconds> kill_after;  // SIGKILL this long after the start
  // Runs at the same time as others tell their script and output files apart by this.
  std::string tag;
};

// Options with only talmo-headless's own options set.
inline RunOptions HeadlessOptions(std::vector<std::string> options) {
  RunOptions o;
  o.headless_options = std::move(options);
  return o;
}

// An indexed screenshot as the headless `shot` statement writes it.
using Shot = testsupport::Shot;

// The virtual time from start until the main screen waits for its first click: the title's
// flight and its 10 s pause, with room to spare.
inline constexpr int kMainScreenReadyMs = 13000;

class TalmoTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the program with `script` (written to script.txt) and `args`, in Dir().
  RunResult Run(const std::string& script, const std::vector<std::string>& args = {},
                const RunOptions& options = {});
  // Runs talmo-pilot with `args` and `stdin_text` as its input, in Dir().
  RunResult RunPilot(const std::vector<std::string>& args, const std::string& stdin_text = "");

  const std::filesystem::path& Dir() const { return dir_; }
  std::filesystem::path PathOf(const std::string& name) const { return dir_ / name; }
  void WriteBytes(const std::string& name, const Bytes& bytes) const;
  Bytes ReadBytes(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // Loads a screenshot; fails the test when it cannot.
  Shot LoadShot(const std::string& name) const;
  // Files in Dir() other than script.txt, sorted.
  std::vector<std::string> Files() const;

 private:
  std::optional<testsupport::ScratchDir> scratch_;
  std::filesystem::path dir_;
};

// A 1706-byte record with the given bytes set (offset, value).
Bytes RecordWith(std::initializer_list<std::pair<std::size_t, uint8_t>> bytes);
// Console output split into lines (the final line break does not make an empty last line).
std::vector<std::string> Lines(const std::string& text);

}  // namespace e2e
