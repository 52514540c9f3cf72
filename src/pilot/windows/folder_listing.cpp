// The listing of a pilot folder on Windows: FindFirstFileExW over every name, in UTF-8.
#include <windows.h>

#include "pilot/folder_listing.h"
#include "pilot/windows/wide_text.h"

namespace pilot {

bool ListCurrentFolder(const NameFilter& wanted, std::vector<FolderEntry>& entries) {
  entries.clear();
  WIN32_FIND_DATAW data{};
  const HANDLE search =
      ::FindFirstFileExW(L"*", FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    const std::string name = windows::Utf8FromWide(data.cFileName);
    if (name == "." || name == ".." || !wanted(name)) continue;
    entries.push_back(FolderEntry{name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (::FindNextFileW(search, &data));
  ::FindClose(search);
  return true;
}

}  // namespace pilot
