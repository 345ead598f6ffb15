// POSIX implementation of the platform file layer. Every call leaves its
// outcome in a per-thread error code (errno of the failing call, 0 after a
// success), which the streams copy into their `lastError`.
#include "platform/file_api.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "platform/last_error.h"

namespace mirrorix::internal {

namespace platform {
namespace {

bool failWithErrno() { return fail(errno != 0 ? errno : EIO); }

// The descriptor behind `handle`, or -1 for "no handle" and invalid values.
int toDescriptor(FileHandle handle) {
  if (handle <= 0 || handle > static_cast<FileHandle>(INT_MAX)) return -1;
  return static_cast<int>(handle - 1);
}

FileHandle toHandle(int fd) { return static_cast<FileHandle>(fd) + 1; }

int openFlags(uint32_t access, Creation creation) {
  int flags = O_CLOEXEC | O_NOCTTY;
  const bool reading = (access & kAccessRead) != 0;
  const bool writing = (access & kAccessWrite) != 0;
  if (reading && writing) {
    flags |= O_RDWR;
  } else if (writing) {
    flags |= O_WRONLY;
  } else {
    flags |= O_RDONLY;
  }
  switch (creation) {
    case Creation::createNew: flags |= O_CREAT | O_EXCL; break;
    case Creation::createAlways: flags |= O_CREAT | O_TRUNC; break;
    case Creation::openExisting: break;
    case Creation::openAlways: flags |= O_CREAT; break;
    case Creation::truncateExisting: flags |= O_TRUNC; break;
  }
  return flags;
}

bool validRange(uint64_t offset, uint64_t length) {
  constexpr auto kMax = static_cast<uint64_t>(INT64_MAX);
  return offset <= kMax && length <= kMax - offset;
}

bool setLock(FileHandle handle, uint64_t offset, uint64_t length, bool locking) {
  const int fd = toDescriptor(handle);
  if (fd < 0) return fail(EBADF);
  if (!validRange(offset, length)) return fail(EINVAL);
  if (length == 0) return succeed();  // an empty range holds nothing to lock
  short type = F_UNLCK;
  if (locking) {
    const int mode = fcntl(fd, F_GETFL);
    if (mode < 0) return failWithErrno();
    // A write lock needs write access; a read-only handle gets a read lock,
    // which still keeps writers of other processes out.
    type = (mode & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
  }
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = static_cast<off_t>(offset);
  range.l_len = static_cast<off_t>(length);
  range.l_pid = 0;
#ifdef F_OFD_SETLK
  // Locks of the open file description belong to this handle, not to the
  // process, so closing another descriptor of the same file keeps them.
  const int command = F_OFD_SETLK;
#else
  const int command = F_SETLK;
#endif
  if (fcntl(fd, command, &range) != 0) return failWithErrno();
  return succeed();
}

}  // namespace

FileHandle createFile(const char* name, uint32_t access, bool denyRead, bool denyWrite,
                      Creation creation) {
  // Sharing restrictions cannot be enforced on POSIX: other processes may
  // always open the file. They are accepted so callers need not know.
  static_cast<void>(denyRead);
  static_cast<void>(denyWrite);
  if (name == nullptr) {
    fail(ENOENT);
    return kInvalidHandle;
  }
  int fd = -1;
  do {
    fd = ::open(name, openFlags(access, creation), 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // A directory is not a file that can be opened: report it as missing.
    fail(errno == EISDIR ? ENOENT : errno);
    return kInvalidHandle;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    const int error = S_ISDIR(info.st_mode) ? ENOENT : errno;
    ::close(fd);
    fail(error);
    return kInvalidHandle;
  }
  succeed();
  return toHandle(fd);
}

bool readFile(FileHandle handle, void* buffer, uint32_t count, uint32_t* transferred) {
  *transferred = 0;
  const int fd = toDescriptor(handle);
  if (fd < 0) return fail(EBADF);
  ssize_t got = 0;
  do {
    got = ::read(fd, buffer, count);
  } while (got < 0 && errno == EINTR);
  if (got < 0) return failWithErrno();
  *transferred = static_cast<uint32_t>(got);
  return succeed();
}

bool readFileAt(FileHandle handle, uint64_t offset, void* buffer, uint32_t count,
                uint32_t* transferred) {
  *transferred = 0;
  const int fd = toDescriptor(handle);
  if (fd < 0) return fail(EBADF);
  if (!validRange(offset, count)) return fail(EINVAL);
  auto* bytes = static_cast<char*>(buffer);
  while (*transferred < count) {
    const ssize_t got = ::pread(fd, bytes + *transferred, count - *transferred,
                                static_cast<off_t>(offset + *transferred));
    if (got < 0) {
      if (errno == EINTR) continue;
      return failWithErrno();
    }
    if (got == 0) break;
    *transferred += static_cast<uint32_t>(got);
  }
  return succeed();
}

bool writeFile(FileHandle handle, const void* buffer, uint32_t count, uint32_t* transferred) {
  *transferred = 0;
  const int fd = toDescriptor(handle);
  if (fd < 0) return fail(EBADF);
  const auto* bytes = static_cast<const char*>(buffer);
  while (*transferred < count) {
    const ssize_t put = ::write(fd, bytes + *transferred, count - *transferred);
    if (put < 0) {
      if (errno == EINTR) continue;
      return failWithErrno();
    }
    if (put == 0) return fail(EIO);  // no progress and no reason: give up
    *transferred += static_cast<uint32_t>(put);
  }
  return succeed();
}

bool getFileSize(FileHandle handle, uint64_t* size) {
  *size = 0;
  const int fd = toDescriptor(handle);
  if (fd < 0) return fail(EBADF);
  struct stat info {};
  if (fstat(fd, &info) != 0) return failWithErrno();
  *size = info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
  return succeed();
}

bool setFilePointer(FileHandle handle, int64_t distance, int origin, uint64_t* newPosition) {
  *newPosition = UINT64_MAX;
  const int fd = toDescriptor(handle);
  if (fd < 0) return fail(EBADF);
  const int whence = origin == kFromCurrent ? SEEK_CUR : origin == kFromEnd ? SEEK_END : SEEK_SET;
  const off_t moved = ::lseek(fd, static_cast<off_t>(distance), whence);
  if (moved < 0) return failWithErrno();
  *newPosition = static_cast<uint64_t>(moved);
  return succeed();
}

bool lockFile(FileHandle handle, uint64_t offset, uint64_t length) {
  return setLock(handle, offset, length, true);
}

bool unlockFile(FileHandle handle, uint64_t offset, uint64_t length) {
  return setLock(handle, offset, length, false);
}

bool setEndOfFile(FileHandle handle) {
  const int fd = toDescriptor(handle);
  if (fd < 0) return fail(EBADF);
  const off_t here = ::lseek(fd, 0, SEEK_CUR);
  if (here < 0) return failWithErrno();
  if (::ftruncate(fd, here) != 0) return failWithErrno();
  return succeed();
}

bool setFileSize(FileHandle handle, uint64_t size) {
  const int fd = toDescriptor(handle);
  if (fd < 0) return fail(EBADF);
  if (size > static_cast<uint64_t>(INT64_MAX)) return fail(EINVAL);
  int result = 0;
  do {
    result = ::ftruncate(fd, static_cast<off_t>(size));
  } while (result != 0 && errno == EINTR);
  if (result != 0) return failWithErrno();
  return succeed();
}

bool flushFileBuffers(FileHandle handle) {
  const int fd = toDescriptor(handle);
  if (fd < 0) return fail(EBADF);
  if (::fsync(fd) != 0) {
    // EINVAL: the descriptor is a pipe, terminal or socket; nothing to commit.
    if (errno == EINVAL || errno == EROFS) return succeed();
    return failWithErrno();
  }
  return succeed();
}

bool closeHandle(FileHandle handle) {
  const int fd = toDescriptor(handle);
  if (fd < 0) return fail(EBADF);
  // On Linux the descriptor is released even when close reports EINTR, so
  // retrying could close a descriptor that another open has reused.
  if (::close(fd) != 0 && errno != EINTR) return failWithErrno();
  return succeed();
}

bool getHandleInfo(FileHandle handle, HandleInfo* info) {
  *info = HandleInfo{};
  const int fd = toDescriptor(handle);
  if (fd < 0) return fail(EBADF);
  struct stat status {};
  if (fstat(fd, &status) != 0) return failWithErrno();
  const int mode = fcntl(fd, F_GETFL);
  if (mode < 0) return failWithErrno();
  info->regularFile = S_ISREG(status.st_mode);
  info->appendMode = (mode & O_APPEND) != 0;
  info->size = status.st_size > 0 ? static_cast<uint64_t>(status.st_size) : 0;
  return succeed();
}

bool isSameFile(FileHandle a, FileHandle b) {
  const int fdA = toDescriptor(a);
  const int fdB = toDescriptor(b);
  if (fdA < 0 || fdB < 0) return fail(EBADF);
  struct stat infoA {};
  struct stat infoB {};
  if (fstat(fdA, &infoA) != 0 || fstat(fdB, &infoB) != 0) return failWithErrno();
  succeed();
  return S_ISREG(infoA.st_mode) && S_ISREG(infoB.st_mode) && infoA.st_dev == infoB.st_dev &&
         infoA.st_ino == infoB.st_ino;
}

FileHandle getStdOutputHandle() {
  if (fcntl(STDOUT_FILENO, F_GETFD) < 0) {
    fail(errno);
    return kInvalidHandle;
  }
  succeed();
  return toHandle(STDOUT_FILENO);
}

uint32_t getTickCount() {
  struct timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const auto millis = static_cast<uint64_t>(now.tv_sec) * 1000u +
                      static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(millis);  // wraps at 2^32 like a 32-bit tick counter
}

}  // namespace platform

}  // namespace mirrorix::internal
