// A pilot, a file or a value that cannot be used: the command stops with exit status 1 and this
// one line on standard error, and nothing is written.
#pragma once

#include <stdexcept>
#include <string>

namespace cli {

class Problem : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The same problem with the file it concerns before it: "SMITH.PLT: pilot_rank: ...".
inline Problem InFile(const std::string& file, const Problem& problem) {
  return Problem(file + ": " + problem.what());
}

}  // namespace cli
