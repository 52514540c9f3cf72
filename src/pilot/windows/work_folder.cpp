/*
 * Changes the process's current directory and remembers an earlier one as a UTF-16 path, so going
 * back looks that path up anew.
 */
#include "pilot/work_folder.h"

#include <windows.h>

#include "pilot/windows/wide_text.h"

namespace pilot {

struct FolderKeeper::Where {
  std::wstring path;
};

std::filesystem::path PathFromText(const std::string& text) {
  return std::filesystem::path(windows::WideFromUtf8(text));
}

std::string TextOfPath(const std::filesystem::path& path) {
  return windows::Utf8FromWide(path.wstring());
}

bool EnterFolder(const std::string& path, std::string& reason) {
  if (::SetCurrentDirectoryW(windows::WideFromUtf8(path).c_str())) return true;
  reason = windows::SystemWords(::GetLastError());
  return false;
}

FolderKeeper::FolderKeeper() : where_(std::make_unique<Where>()) {
  // Without a buffer the call counts the terminating null, with one it does not: C:\pilots gives
  // 10, then 9.
  const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return;
  std::wstring path(size, L'\0');
  const DWORD got = ::GetCurrentDirectoryW(size, path.data());
  // A result of `size` or more means the directory's path grew between the calls; the path stays
  // empty and Kept() is false.
  if (got == 0 || got >= size) return;
  path.resize(got);
  where_->path = std::move(path);
}

FolderKeeper::~FolderKeeper() = default;

bool FolderKeeper::Kept() const { return !where_->path.empty(); }

bool FolderKeeper::GoBack() const { return Kept() && ::SetCurrentDirectoryW(where_->path.c_str()); }

}  // namespace pilot
