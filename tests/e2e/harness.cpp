/*
 * Runs a program as a child process in a scratch directory of its own for each test and hands back
 * its exit code and output. SetUp has to come first, because the other methods resolve names
 * against dir_. Run passes the script, the input and both outputs through files in that directory:
 * the child opens them, and the parent reads the outputs once the child has ended. RunPilot is Run
 * with another program, and the file and screenshot helpers then look at what the child left
 * behind.
 */
#include "e2e/harness.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

constexpr auto kRunLimit = std::chrono::seconds(240);

}  // namespace

void TalmoTest::SetUp() {
  scratch_.emplace("talmo-e2e");
  dir_ = scratch_->path();
}

void TalmoTest::TearDown() { scratch_.reset(); }

RunResult TalmoTest::Run(const std::string& script, const std::vector<std::string>& args,
                         const RunOptions& options) {
  const std::string& tag = options.tag;
  // An untagged run leaves script.txt in place, and Files() skips that name. A run tagged "a" uses
  // .script-a, .stdouta, .stderra and .stdina, so runs that overlap need different tags.
  const auto script_path = dir_ / (tag.empty() ? "script.txt" : ".script-" + tag);
  std::ofstream(script_path) << script;
  const auto out_path = dir_ / (".stdout" + tag);
  const auto err_path = dir_ / (".stderr" + tag);
  const auto in_path = dir_ / (".stdin" + tag);
  std::ofstream(in_path) << options.stdin_text;

  std::vector<std::string> argv_text = {options.program ? options.program : TALMO_HEADLESS};
  if (!options.program) {
    for (const auto& o : options.headless_options) argv_text.push_back(o);
    argv_text.push_back("--script");
    argv_text.push_back(script_path.string());
    // The "--" ends the harness options, so an argument in args that starts with "--" still
    // reaches the program.
    argv_text.push_back("--");
  }
  for (const auto& a : args) argv_text.push_back(a);
  // These pointers aim into the strings of argv_text, so that vector must be complete by now: a
  // later push_back could move them. execv needs the closing null.
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    // Relative names in the script and the arguments resolve in the scratch directory. A failed
    // child leaves by _exit, so it does not run the exit handlers or flush the stdio buffers it
    // copied from the test process.
    if (chdir(dir_.c_str()) != 0) _exit(127);
    for (const auto& name : options.unset_env) unsetenv(name.c_str());
    const int in = open(in_path.c_str(), O_RDONLY);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  RunResult result;
  int status = 0;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // A kill asked for by the test is no failure, unlike the one at kRunLimit below.
    if (options.kill_after && elapsed >= *options.kill_after) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    if (elapsed > kRunLimit) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "the program did not end";
      break;
    }
    std::chrono::nanoseconds pause = std::chrono::milliseconds(2);
    // The check above has already ended the loop if kill_after was reached, so the difference is
    // positive. With kill_after at 500 µs the sleep is at most 500 µs instead of 2 ms.
    if (options.kill_after) pause = std::min(pause, *options.kill_after - elapsed);
    std::this_thread::sleep_for(pause);
  }
  // A child ended by SIGKILL (9) gives 137.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadText(out_path);
  result.err = ReadText(err_path);
  // Removed so that Files() lists what the program made and not the harness's own files.
  std::filesystem::remove(out_path);
  std::filesystem::remove(err_path);
  std::filesystem::remove(in_path);
  if (!tag.empty()) std::filesystem::remove(script_path);
  return result;
}

RunResult TalmoTest::RunPilot(const std::vector<std::string>& args, const std::string& stdin_text) {
  RunOptions options;
  options.program = TALMO_PILOT;
  options.stdin_text = stdin_text;
  return Run("", args, options);
}

void TalmoTest::WriteBytes(const std::string& name, const Bytes& bytes) const {
  std::ofstream out(dir_ / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

Bytes TalmoTest::ReadBytes(const std::string& name) const {
  const std::string text = ReadText(dir_ / name);
  return Bytes(text.begin(), text.end());
}

bool TalmoTest::Exists(const std::string& name) const {
  return std::filesystem::exists(dir_ / name);
}

std::vector<std::string> TalmoTest::Files() const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) {
    const std::string name = e.path().filename().string();
    if (name != "script.txt") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

Shot TalmoTest::LoadShot(const std::string& name) const {
  Shot shot;
  std::string error;
  if (!testsupport::ReadIndexedPng((dir_ / name).string(), shot, error)) ADD_FAILURE() << error;
  return shot;
}

Bytes RecordWith(std::initializer_list<std::pair<std::size_t, uint8_t>> bytes) {
  Bytes record(1706, 0);
  // at() throws for an offset beyond 1705 instead of writing outside the record.
  for (const auto& [offset, value] : bytes) record.at(offset) = value;
  return record;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

}  // namespace e2e
