// What the file tests ask of a file on every system: its identity (two names of one file
// share it), whether it is read-only (no write bit; on Windows its attribute), and how many
// descriptors or handles the process holds open.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace testsupport {

#ifdef _WIN32

inline uint64_t FileIdentity(const std::string& name) {
  const HANDLE file = ::CreateFileA(name.c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = file != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(file, &info);
  if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
  return known ? (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow : 0;
}

inline int OpenHandles() {
  DWORD count = 0;
  ::GetProcessHandleCount(::GetCurrentProcess(), &count);
  return static_cast<int>(count);
}

#else

inline uint64_t FileIdentity(const std::string& name) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_ino) : 0;
}

inline int OpenHandles() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

#endif

// Gives the file the permission bits `mode` (on Windows: read-only when no write bit is set).
inline void SetMode(const std::string& name, unsigned mode) {
  std::filesystem::permissions(name, static_cast<std::filesystem::perms>(mode));
}

}  // namespace testsupport
