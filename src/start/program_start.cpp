/*
 * Hands the program its arguments without the program name and, on Windows, ties unconnected
 * output streams to the parent's console; elsewhere the arguments are copied as they come and the
 * streams stay untouched.
 */
#include "start/program_start.h"

#ifdef _WIN32
// windows.h first: the shell's header builds on its types.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>

#include "pilot/windows/wide_text.h"
#endif

namespace start {

#ifdef _WIN32

std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // A command line that cannot be split gives an empty list, the same as no arguments.
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(pilot::windows::Utf8FromWide(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

namespace {

// Whether the standard handle leads somewhere (a file, a pipe, a console) already.
bool Connected(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void UseStartingConsole() {
  const bool out = Connected(STD_OUTPUT_HANDLE);
  const bool err = Connected(STD_ERROR_HANDLE);
  // Both handles are checked before attaching, because attaching can itself change the standard
  // handles. It fails when the parent has no console, and the streams then stay as they were.
  if ((out && err) || !::AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!out && std::freopen("CONOUT$", "w", stdout) != nullptr)
    std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (!err && std::freopen("CONOUT$", "w", stderr) != nullptr)
    std::setvbuf(stderr, nullptr, _IONBF, 0);
}

#else

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // With argc 0 there is no name to skip, and starting at argv + 1 would put the range's start
  // past its end.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void UseStartingConsole() {}

#endif

}  // namespace start
