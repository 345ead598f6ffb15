// The file layer's tests' native calls on POSIX; see native_files.h.
#include "support/native_files.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

using mirrorix::internal::platform::kInvalidHandle;

namespace {

// The POSIX layer's handle of a descriptor is the descriptor plus one.
FileHandle handleOf(int descriptor) { return static_cast<FileHandle>(descriptor) + 1; }

}  // namespace

PipeEnds openPipe() {
  int ends[2];
  if (pipe(ends) != 0) return {kInvalidHandle, kInvalidHandle};
  return {handleOf(ends[0]), handleOf(ends[1])};
}

FileHandle openForAppending(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  return descriptor < 0 ? kInvalidHandle : handleOf(descriptor);
}

std::vector<std::string> nullDeviceNames() { return {"/dev/null"}; }

bool isLockConflict(uint32_t error) { return error == EAGAIN || error == EACCES; }

std::string utf8Name(const std::filesystem::path& path) { return path.string(); }

void createFolders(const std::filesystem::path& path) { std::filesystem::create_directories(path); }

}  // namespace testsupport
