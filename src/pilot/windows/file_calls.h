// The Windows file layer's system calls: an owned handle, whole reads and writes at an offset,
// FlushFileBuffers, MoveFileExW with write-through, hard links. Each gives true or false (the
// reason in GetLastError()); the armed test fault (pilot_file_faults.h) fires here. Names are
// relative to the current directory, in UTF-8.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace pilot::windows {

// An open handle, closed when it goes.
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept;
  ~UniqueHandle() { Reset(); }

  HANDLE Get() const { return handle_; }
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Release();
  void Reset();

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// What the system knows of an open file; the identity is its volume and index.
struct FileFacts {
  DWORD attributes = 0;
  uint64_t size_bytes = 0;
  uint64_t volume = 0;
  uint64_t index = 0;
};

// A file, not a folder or a device.
bool FactsOf(HANDLE file, FileFacts& facts);
bool IsReadOnly(DWORD attributes);

// Which handle: for reading (the pilot may be read-only), for reading and writing, or a new
// file of our own that nobody else may open or remove while it is held.
enum class Access : uint8_t { Read, ReadWrite, CreateOwn };
UniqueHandle OpenFile(const std::string& name, Access access);

// Reads exactly `size` bytes at `offset`; false on an error or an early end of file.
bool ReadAll(HANDLE file, uint8_t* data, std::size_t size, uint64_t offset);
// Writes all `size` bytes at `offset`; false on any error or short write.
bool WriteAll(HANDLE file, const uint8_t* data, std::size_t size, uint64_t offset);
// Copies everything of `from` after `offset` to `to` at the same offsets.
bool CopyTail(HANDLE from, HANDLE to, uint64_t offset);
// Cuts the file to `size` bytes.
bool Truncate(HANDLE file, uint64_t size);
// Gives an open file the attributes (FILE_ATTRIBUTE_NORMAL for none).
bool SetAttributes(HANDLE file, DWORD attributes);
// Flushes a file's data and its metadata to the disk.
bool Flush(HANDLE file);
// Renames `from` over `to` (replacing it), through to the disk before it returns.
bool MoveOver(const std::string& from, const std::string& to);
// Renames `from` to `to`, which must not exist yet.
bool MoveNoReplace(const std::string& from, const std::string& to);
// Makes `to` a second name of the file `from`.
bool HardLink(const std::string& from, const std::string& to);
bool RemoveFile(const std::string& name);

// Whether two open files are one (the same volume and index).
bool SameFile(const FileFacts& a, const FileFacts& b);
// A lock file beside a pilot, made when missing and hidden; anyone may remove it meanwhile.
UniqueHandle OpenLock(const std::string& name);
// Waits until this handle holds the whole file's lock, which goes when the handle is closed.
bool LockWhole(HANDLE file);

}  // namespace pilot::windows
