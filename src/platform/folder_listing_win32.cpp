// Win32 folder listing: FindFirstFileW/FindNextFileW, names converted to UTF-8.
#include "platform/folder_listing.h"

#include <cerrno>
#include <string>

#include <windows.h>

#include "platform/last_error.h"
#include "platform/wide_text.h"

namespace mirrorix::internal {

namespace platform {
namespace {

// The reparse-point bit marks a link. The link's own directory bit tells a folder link apart
// without touching its target. For any other link, GetFileAttributesW follows it to the target.
EntryKind kindOf(const WIN32_FIND_DATAW& data, const std::wstring& path) {
  const DWORD attributes = data.dwFileAttributes;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EntryKind::other;  // a link to a folder
    const DWORD target = GetFileAttributesW(openablePath(path).c_str());
    if (target == INVALID_FILE_ATTRIBUTES) return EntryKind::missing;
    // A file link whose target turns out to be a folder is still other, matching the POSIX
    // listing.
    return (target & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::other : EntryKind::regularFile;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EntryKind::folder;
  // Device entries are other; anything else that is not a folder counts as a regular file.
  return (attributes & FILE_ATTRIBUTE_DEVICE) != 0 ? EntryKind::other : EntryKind::regularFile;
}

}  // namespace

bool isFolder(const char* path) {
  const DWORD attributes = GetFileAttributesW(openablePath(widen(path)).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool listFolder(const char* path, std::vector<FolderEntry>& entries) {
  // The trailing backslash lets folder + name form each entry's full path and folder + "*" form
  // the search pattern.
  const std::wstring folder = widen(path) + L"\\";
  WIN32_FIND_DATAW data;
  const HANDLE search = FindFirstFileW(openablePath(folder + L"*").c_str(), &data);
  // Only access denied becomes EACCES; every other reason the search cannot start is reported as
  // ENOENT.
  if (search == INVALID_HANDLE_VALUE) return fail(GetLastError() == ERROR_ACCESS_DENIED ? EACCES : ENOENT);
  do {
    const std::wstring name = data.cFileName;
    // In a do-while loop, continue jumps to the condition, so FindNextFileW still advances past
    // "." and "..".
    if (name == L"." || name == L"..") continue;
    entries.push_back({narrow(name), kindOf(data, folder + name)});
  } while (FindNextFileW(search, &data));
  // The error is read before FindClose can replace it. ERROR_NO_MORE_FILES marks the normal end,
  // and any other error becomes EIO.
  const DWORD error = GetLastError();
  FindClose(search);
  return error == ERROR_NO_MORE_FILES ? succeed() : fail(EIO);
}

}  // namespace platform

}  // namespace mirrorix::internal
