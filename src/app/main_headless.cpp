// talmo-headless [--script FILE] [--no-mouse] [--picture FILE] [--] [PROGRAM ARGUMENTS...]
// The same program over the headless backend: scripted input, virtual clock, screenshots.
// Status 2 means the harness could not start (bad option, unreadable file, script error) or
// could not write a shot.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/startup.h"
#include "picture/title_picture.h"
#include "platform/headless/backend.h"
#include "platform/headless/script.h"
#include "start/program_start.h"

namespace {

constexpr int kHarnessError = 2;

// main prints this, then platform::kStatementHelp, then kUsageEnd; the heading that ends it
// introduces the statement list.
constexpr const char* kUsage =
    "usage: talmo-headless [--script FILE] [--no-mouse] [--picture FILE] [--] [PROGRAM "
    "ARGUMENTS...]\n"
    "Runs the editor in the current directory with a virtual clock and scripted input.\n"
    "\n"
    "Options (before the program's arguments):\n"
    "  --script FILE   the script: one statement a line, '#' starts a comment\n"
    "  --no-mouse      the program finds no pointing device\n"
    "  --picture FILE  these bytes instead of the stored title picture\n"
    "  --help          this text\n"
    "  --              ends the options; everything after it is the program's\n"
    "\n"
    "Statements, each run after the one before it is done:\n";
constexpr const char* kUsageEnd =
    "\n"
    "Exit status: the program's own; 2 when the options, a file or the script are faulty or a\n"
    "shot cannot be written; 3 when the script is used up and the program still waits.\n";

// An empty file name means the option was not given, so --script "" runs with no script text and
// --picture "" keeps the stored picture.
struct HeadlessArgs {
  std::string script_file;
  std::string picture_file;
  bool mouse = true;
  bool help = false;
  std::vector<std::string> params;  // for the program itself
};

// Takes the file whole, in binary so no byte is translated. `bytes` is assigned only on success; a
// false return leaves it as it was.
bool ReadFile(const std::string& path, std::string& bytes) {
  // A directory opens like a file and reads as nothing; it is not an empty script or picture.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  // An empty file makes this insertion set failbit on `text`, but the test below looks at `in`
  // alone, so the result is an empty string and success.
  text << in.rdbuf();
  if (in.bad()) return false;
  bytes = text.str();
  return true;
}

// The harness's own options come first and begin with "--"; "--" itself ends them.
bool ParseArgs(const std::vector<std::string>& words, HeadlessArgs& args, std::string& error) {
  const std::size_t argc = words.size();
  // Shared by both loops: the first stops where the options end, the second copies the rest. With
  // `--no-mouse -- --script a`, i is 2 once "--" is passed, mouse is false and params holds
  // "--script" and "a".
  std::size_t i = 0;
  for (; i < argc; ++i) {
    const std::string& arg = words[i];
    if (arg == "--") {
      ++i;
      break;
    }
    // Matches at the start of the word only. The word that stops the loop here is not skipped: it
    // becomes the program's first argument, and so does one like -x.
    if (arg.rfind("--", 0) != 0) break;
    // Words after --help go unexamined, but a faulty option before it is still reported.
    if (arg == "--help") {
      args.help = true;
      return true;
    }
    if (arg == "--no-mouse") {
      args.mouse = false;
    } else if (arg == "--script" || arg == "--picture") {
      // The next word is taken whatever it looks like: --script --help names a file called --help.
      if (i + 1 >= argc) {
        error = arg + " needs a file";
        return false;
      }
      (arg == "--script" ? args.script_file : args.picture_file) = words[++i];
    } else {
      error = "unknown option " + arg;
      return false;
    }
  }
  for (; i < argc; ++i) args.params.push_back(words[i]);
  return true;
}

int HarnessError(const std::string& message) {
  std::cerr << "talmo-headless: " << message << '\n';
  return kHarnessError;
}

}  // namespace

int main(int argc, char** argv) {
  HeadlessArgs args;
  std::string error;
  if (!ParseArgs(start::ProgramArguments(argc, argv), args, error)) return HarnessError(error);
  if (args.help) {
    std::cout << kUsage << platform::kStatementHelp << kUsageEnd;
    return 0;
  }

  platform::HeadlessOptions options;
  options.mouse = args.mouse;
  if (!args.script_file.empty() && !ReadFile(args.script_file, options.script_text)) {
    return HarnessError("cannot read the script " + args.script_file);
  }
  if (!args.picture_file.empty()) {
    std::string bytes;
    if (!ReadFile(args.picture_file, bytes)) {
      return HarnessError("cannot read the picture " + args.picture_file);
    }
    picture::OverrideTitlePicture(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
  // A null backend comes with its reason in `error`, which a successful ParseArgs left empty.
  auto backend = platform::MakeHeadless(options, error);
  if (!backend) return HarnessError(error);
  platform::Install(std::move(backend));
  return app::Main(args.params);
}
