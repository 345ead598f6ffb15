// POSIX folder listing: opendir/readdir, lstat to see links, stat for their targets.
#include "platform/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/last_error.h"

namespace mirrorix::internal {

namespace platform {
namespace {

// lstat is used first so that a symbolic link is seen as a link rather than as its target. Only a
// link to a regular file counts as regularFile, and a link to a folder is other, so a walk never
// descends through it.
EntryKind kindOf(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return EntryKind::missing;
  if (S_ISLNK(info.st_mode)) {
    // lstat succeeded but stat on the target failed: the link dangles, so the name is reported as
    // missing.
    if (stat(path.c_str(), &info) != 0) return EntryKind::missing;
    return S_ISREG(info.st_mode) ? EntryKind::regularFile : EntryKind::other;
  }
  if (S_ISREG(info.st_mode)) return EntryKind::regularFile;
  return S_ISDIR(info.st_mode) ? EntryKind::folder : EntryKind::other;
}

}  // namespace

bool isFolder(const char* path) {
  struct stat info {};
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool listFolder(const char* path, std::vector<FolderEntry>& entries) {
  DIR* folder = opendir(path);
  if (folder == nullptr) return fail(errno);
  const std::string prefix = std::string(path) + "/";
  for (;;) {
    errno = 0;  // readdir tells its end from a failure by errno alone
    const dirent* entry = readdir(folder);
    if (entry == nullptr) break;
    // Names are kept as the raw bytes the system gives, with no conversion.
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back({name, kindOf(prefix + name)});
  }
  // errno is saved before closedir can change it. Here 0 means readdir reached the end, and any
  // other value means it failed.
  const int error = errno;
  closedir(folder);
  return error == 0 ? succeed() : fail(error);
}

}  // namespace platform

}  // namespace mirrorix::internal
