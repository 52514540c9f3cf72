/*
 * Wraps the Windows calls that reading and saving a file are built from, taking UTF-8 names and
 * handing opened files back in a UniqueHandle that owns them. Reads and writes carry their own
 * offset, so they do not depend on where an earlier call left the file pointer. The write, flush,
 * replacing rename and hard link first ask FaultFires, and when it fires they set an error and
 * give false without touching the disk.
 */
#include "pilot/windows/file_calls.h"

#include <algorithm>
#include <vector>

#include "pilot/file_fault_check.h"
#include "pilot/windows/wide_text.h"

namespace pilot {

namespace windows {

namespace {

// Splits a 64-bit offset into the two halves Windows takes: 0x100000010 becomes Offset 0x10 and
// OffsetHigh 1.
OVERLAPPED At(uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

// The most that one call moves, which also keeps a size_t length within the DWORD that ReadFile
// and WriteFile accept.
constexpr DWORD kChunkBytes = 64 * 1024;

}  // namespace

UniqueHandle& UniqueHandle::operator=(UniqueHandle&& other) noexcept {
  // Without this test, moving a handle onto itself would close it and leave the object empty.
  if (this != &other) {
    Reset();
    handle_ = other.Release();
  }
  return *this;
}

// Ownership passes to the caller, who must close the handle; the destructor no longer will.
HANDLE UniqueHandle::Release() {
  HANDLE handle = handle_;
  handle_ = INVALID_HANDLE_VALUE;
  return handle;
}

void UniqueHandle::Reset() {
  if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
}

bool FactsOf(HANDLE file, FileFacts& facts) {
  BY_HANDLE_FILE_INFORMATION info{};
  // Pipes, consoles and folders are refused before facts is written, so a false result leaves it
  // unchanged.
  if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  facts.attributes = info.dwFileAttributes;
  facts.size_bytes = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  facts.volume = info.dwVolumeSerialNumber;
  facts.index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return true;
}

bool IsReadOnly(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_READONLY) != 0; }

UniqueHandle OpenFile(const std::string& name, Access access) {
  const std::wstring wide = WideFromUtf8(name);
  // Our own handles let others read, write and rename: a save replaces a file that another
  // program (or this one) still holds open. A temporary is held alone, so that no other save
  // takes it for a leftover.
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  switch (access) {
    case Access::Read:
      return UniqueHandle(::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    case Access::ReadWrite:
      return UniqueHandle(::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // CREATE_NEW fails when the name is taken, so an existing file is never opened or emptied
    // here. DELETE access lets the file be renamed or removed through this handle.
    case Access::CreateOwn:
      return UniqueHandle(::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0,
                                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr));
  }
  return UniqueHandle();
}

bool ReadAll(HANDLE file, uint8_t* data, std::size_t size, uint64_t offset) {
  std::size_t done = 0;
  while (done < size) {
    OVERLAPPED at = At(offset + done);
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - done, kChunkBytes));
    // Zero bytes means the file ended before size was reached, which counts as failure; data may
    // then be partly filled.
    if (!::ReadFile(file, data + done, want, &got, &at) || got == 0) return false;
    done += got;
  }
  return true;
}

bool WriteAll(HANDLE file, const uint8_t* data, std::size_t size, uint64_t offset) {
  // Counted once per call, however many chunks follow. CopyTail calls this for each chunk it
  // reads, so each of those counts separately.
  if (FaultFires(FileFault::Write)) {
    ::SetLastError(ERROR_DISK_FULL);
    return false;
  }
  std::size_t done = 0;
  while (done < size) {
    OVERLAPPED at = At(offset + done);
    DWORD put = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - done, kChunkBytes));
    if (!::WriteFile(file, data + done, want, &put, &at) || put == 0) return false;
    done += put;
  }
  return true;
}

bool CopyTail(HANDLE from, HANDLE to, uint64_t offset) {
  std::vector<uint8_t> chunk(kChunkBytes);
  for (;;) {
    OVERLAPPED at = At(offset);
    DWORD got = 0;
    // A positioned read at the end of the file may fail with ERROR_HANDLE_EOF instead of giving
    // zero bytes; both are the normal end. From offset 1706 in a 2000-byte file, one read gives
    // 294 bytes and the next, at 2000, ends the loop.
    if (!::ReadFile(from, chunk.data(), kChunkBytes, &got, &at)) {
      return ::GetLastError() == ERROR_HANDLE_EOF;
    }
    if (got == 0) return true;
    if (!WriteAll(to, chunk.data(), got, offset)) return false;
    offset += got;
  }
}

// Sets the length directly, without moving the file pointer; a size beyond the present end
// lengthens the file.
bool Truncate(HANDLE file, uint64_t size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  return ::SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end);
}

bool SetAttributes(HANDLE file, DWORD attributes) {
  FILE_BASIC_INFO basic{};
  // The structure also carries the file's times, so the present ones are read first and written
  // back unchanged.
  if (!::GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic)) return false;
  // Windows takes 0 as "leave the attributes alone", so clearing them all needs
  // FILE_ATTRIBUTE_NORMAL.
  basic.FileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
  return ::SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
}

bool Flush(HANDLE file) {
  if (FaultFires(FileFault::Fsync)) {
    ::SetLastError(ERROR_CRC);
    return false;
  }
  return ::FlushFileBuffers(file);
}

bool MoveOver(const std::string& from, const std::string& to) {
  if (FaultFires(FileFault::Rename)) {
    ::SetLastError(ERROR_CRC);
    return false;
  }
  // Without MOVEFILE_COPY_ALLOWED a move to another volume fails rather than turning into a copy.
  return ::MoveFileExW(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// Gives false when the target name already exists, leaving both files as they were.
bool MoveNoReplace(const std::string& from, const std::string& to) {
  return ::MoveFileExW(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str(),
                       MOVEFILE_WRITE_THROUGH);
}

bool HardLink(const std::string& from, const std::string& to) {
  if (FaultFires(FileFault::Link)) {
    ::SetLastError(ERROR_NOT_SUPPORTED);
    return false;
  }
  // Windows takes the new name first, hence the swapped order.
  return ::CreateHardLinkW(WideFromUtf8(to).c_str(), WideFromUtf8(from).c_str(), nullptr);
}

bool RemoveFile(const std::string& name) { return ::DeleteFileW(WideFromUtf8(name).c_str()); }

bool SameFile(const FileFacts& a, const FileFacts& b) {
  // An index is unique only within its volume, so both must match.
  return a.volume == b.volume && a.index == b.index;
}

// OPEN_ALWAYS creates the lock file or opens the one already there, and full sharing lets a second
// saver open it too; the waiting happens in LockWhole.
UniqueHandle OpenLock(const std::string& name) {
  return UniqueHandle(::CreateFileW(WideFromUtf8(name).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr));
}

bool LockWhole(HANDLE file) {
  OVERLAPPED at{};
  // With no LOCKFILE_FAIL_IMMEDIATELY the call waits until the lock is free. The range may reach
  // past the end of the file, so an empty file can be locked.
  return ::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &at);
}

}  // namespace windows
}  // namespace pilot
