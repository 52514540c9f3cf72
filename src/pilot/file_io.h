// The pilot file layer's system calls: an owned descriptor, whole reads and writes, fsync and
// rename, locks. Each gives true or false; the armed test fault (pilot_file_faults.h) fires here.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace pilot::io {

// An open descriptor, closed when it goes.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  ~UniqueFd() { Reset(); }

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  int Release();
  void Reset();

 private:
  int fd_ = -1;
};

// Opens the current directory; every later step of one file sequence works relative to it.
UniqueFd OpenCurrentDirectory();

// Reads exactly `size` bytes at `offset`; false on an error or an early end of file.
bool ReadAll(int fd, uint8_t* data, std::size_t size, off_t offset);
// Writes all `size` bytes at `offset`; false on any error or short write.
bool WriteAll(int fd, const uint8_t* data, std::size_t size, off_t offset);
// Copies everything of `from` after `offset` to `to` at the same offsets.
bool CopyTail(int from, int to, off_t offset);
// Flushes a file (or a directory) to the disk.
bool SyncFile(int fd);
// Takes the lock of the open file `fd` for this descriptor, waiting while another holds it; it
// goes when the descriptor is closed. Locks are advisory: only those who ask take turns.
bool LockFile(int fd);
// Takes it only when nobody holds it; false at once otherwise.
bool TryLockFile(int fd);
// Renames `from` over `to`, both in the directory `dir_fd`.
bool RenameOver(int dir_fd, const char* from, const char* to);
// Makes `to` a second name of the file `from`, both in `dir_fd`; sets errno on false.
bool HardLink(int dir_fd, const char* from, const char* to);

}  // namespace pilot::io
