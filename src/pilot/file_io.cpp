/*
 * Wraps the POSIX file calls, with an owning descriptor and true or false as results. Reads and
 * writes name their offset, so the descriptor's own position is neither used nor moved, and they
 * carry on after partial transfers and EINTR. Writing, syncing, renaming and linking ask
 * FaultFires first; an armed fault returns false with errno set, before the system call is made.
 */
#include "pilot/file_io.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "pilot/file_fault_check.h"

namespace pilot {

namespace io {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  // Assigning to itself would otherwise close the very descriptor that is to be kept.
  if (this != &other) {
    Reset();
    fd_ = other.Release();
  }
  return *this;
}

int UniqueFd::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void UniqueFd::Reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

UniqueFd OpenCurrentDirectory() {
  return UniqueFd(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool ReadAll(int fd, uint8_t* data, std::size_t size, off_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    // Zero means the file ended before size bytes; data may be partly filled by then.
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteAll(int fd, const uint8_t* data, std::size_t size, off_t offset) {
  if (FaultFires(FileFault::Write)) {
    errno = ENOSPC;
    return false;
  }
  std::size_t done = 0;
  while (done < size) {
    const ssize_t put = ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

bool CopyTail(int from, int to, off_t offset) {
  std::vector<uint8_t> chunk(64 * 1024);
  for (;;) {
    const ssize_t got = ::pread(from, chunk.data(), chunk.size(), offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    // Both files use the same offset, and each chunk counts as one Write call for the fault hook.
    if (!WriteAll(to, chunk.data(), static_cast<std::size_t>(got), offset)) return false;
    offset += got;
  }
}

bool SyncFile(int fd) {
  if (FaultFires(FileFault::Fsync)) {
    errno = EIO;
    return false;
  }
  return ::fsync(fd) == 0;
}

bool LockFile(int fd) {
#ifdef __EMSCRIPTEN__
  // One page is one process: there is nobody to take turns with.
  (void)fd;
  return true;
#else
  for (;;) {
    if (::flock(fd, LOCK_EX) == 0) return true;
    if (errno != EINTR) return false;
  }
#endif
}

bool TryLockFile(int fd) {
#ifdef __EMSCRIPTEN__
  (void)fd;
  return true;
#else
  // A lock held elsewhere gives false at once instead of waiting.
  return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
#endif
}

bool RenameOver(int dir_fd, const char* from, const char* to) {
  if (FaultFires(FileFault::Rename)) {
    errno = EIO;
    return false;
  }
  return ::renameat(dir_fd, from, dir_fd, to) == 0;
}

bool HardLink(int dir_fd, const char* from, const char* to) {
  if (FaultFires(FileFault::Link)) {
    errno = EPERM;
    return false;
  }
  return ::linkat(dir_fd, from, dir_fd, to, 0) == 0;
}

}  // namespace io
}  // namespace pilot
