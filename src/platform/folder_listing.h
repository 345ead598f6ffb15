// The entries of a folder, for the identity command that reads folders of
// level files recursively. Names are UTF-8 on Windows (converted from the
// wide API) and the bytes the system gives on POSIX. Symbolic links to
// folders are reported as `other`, so a walk never follows them (and never
// loops); a link to a regular file is a regular file, a link whose target is
// missing is `missing` (a name the caller may want to report).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mirrorix::internal {

namespace platform {

enum class EntryKind : uint8_t { regularFile, folder, missing, other };

struct FolderEntry {
  std::string name;  // the name alone, without the folder
  EntryKind kind;
};

// Whether `path` names a folder (links followed).
[[nodiscard]] bool isFolder(const char* path);

// The entries of the folder `path` in the order the system gives, without
// "." and "..". False, with getLastError() telling why, when the folder
// cannot be read.
[[nodiscard]] bool listFolder(const char* path, std::vector<FolderEntry>& entries);

}  // namespace platform

}  // namespace mirrorix::internal
