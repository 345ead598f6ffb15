// Win32 implementation of the platform file layer. A FileHandle is the
// Windows HANDLE itself (NULL is "no handle", INVALID_HANDLE_VALUE the invalid
// value, as the interface is shaped after Win32). Failures are reported as the
// errno numbers the POSIX layer gives, so the streams and their tests read the
// same codes on both systems.
//
// Names arrive as UTF-8 and open through the wide API. Two names stand for
// standard streams as on Linux: "/dev/stdin" (a duplicate of the standard
// input handle, so a pipe from `type` can be read) and "/dev/null" (the NUL
// device). Long names get the \\?\ prefix so that they open beyond 260
// characters without the system-wide long-path setting.
#include "platform/file_api.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include <windows.h>
#include <winternl.h>

#include "platform/last_error.h"
#include "platform/wide_text.h"

namespace mirrorix::internal {

namespace platform {
namespace {

// The errno number closest to a Win32 error code.
int errnoFor(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_INVALID_PARAMETER:
    case ERROR_NEGATIVE_SEEK:
      return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    default:
      return EIO;
  }
}

bool failWithLastError() { return fail(errnoFor(GetLastError())); }

HANDLE toWin32(FileHandle handle) { return reinterpret_cast<HANDLE>(handle); }
FileHandle toHandle(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }
bool unusable(FileHandle handle) { return handle == kNoHandle || handle == kInvalidHandle; }

DWORD creationDisposition(Creation creation) {
  switch (creation) {
    case Creation::createNew: return CREATE_NEW;
    case Creation::createAlways: return CREATE_ALWAYS;
    case Creation::openExisting: return OPEN_EXISTING;
    case Creation::openAlways: return OPEN_ALWAYS;
    case Creation::truncateExisting: return TRUNCATE_EXISTING;
  }
  return OPEN_EXISTING;
}

// The rights the handle was opened with, from the kernel; 0 when unknown.
ACCESS_MASK grantedAccess(HANDLE handle) {
  using QueryFunction = NTSTATUS(NTAPI*)(HANDLE, PIO_STATUS_BLOCK, PVOID, ULONG, FILE_INFORMATION_CLASS);
  static const auto query = reinterpret_cast<QueryFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationFile")));
  constexpr auto kFileAccessInformation = static_cast<FILE_INFORMATION_CLASS>(8);
  if (query == nullptr) return 0;
  IO_STATUS_BLOCK status{};
  ACCESS_MASK access = 0;
  if (query(handle, &status, &access, sizeof access, kFileAccessInformation) < 0) return 0;
  return access;
}

// "/dev/stdin" opens a duplicate of the standard input handle, which the
// stream may close as its own.
FileHandle openStandardInput() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (input == nullptr || input == INVALID_HANDLE_VALUE) {
    fail(ENOENT);
    return kInvalidHandle;
  }
  HANDLE copy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), input, GetCurrentProcess(), &copy, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    failWithLastError();
    return kInvalidHandle;
  }
  succeed();
  return toHandle(copy);
}

bool isDirectory(const std::wstring& name) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool setLock(FileHandle handle, uint64_t offset, uint64_t length, bool locking) {
  if (unusable(handle)) return fail(EBADF);
  if (offset > INT64_MAX || length > INT64_MAX - offset) return fail(EINVAL);
  if (length == 0) return succeed();  // an empty range holds nothing to lock
  OVERLAPPED start{};
  start.Offset = static_cast<DWORD>(offset);
  start.OffsetHigh = static_cast<DWORD>(offset >> 32);
  const auto lengthLow = static_cast<DWORD>(length);
  const auto lengthHigh = static_cast<DWORD>(length >> 32);
  if (!locking) {
    if (!UnlockFileEx(toWin32(handle), 0, lengthLow, lengthHigh, &start)) return failWithLastError();
    return succeed();
  }
  // A handle that may write takes the range for itself; a read-only handle
  // shares it with other readers, which still keeps writers out.
  DWORD lockFlags = LOCKFILE_FAIL_IMMEDIATELY;
  if ((grantedAccess(toWin32(handle)) & FILE_WRITE_DATA) != 0) lockFlags |= LOCKFILE_EXCLUSIVE_LOCK;
  if (!LockFileEx(toWin32(handle), lockFlags, 0, lengthLow, lengthHigh, &start)) {
    return failWithLastError();
  }
  return succeed();
}

bool readFilePointer(HANDLE handle, uint64_t* position) {
  LARGE_INTEGER here{};
  if (!SetFilePointerEx(handle, LARGE_INTEGER{}, &here, FILE_CURRENT)) return false;
  *position = static_cast<uint64_t>(here.QuadPart);
  return true;
}

bool moveFilePointer(HANDLE handle, uint64_t position) {
  LARGE_INTEGER target{};
  target.QuadPart = static_cast<LONGLONG>(position);
  return SetFilePointerEx(handle, target, nullptr, FILE_BEGIN) != 0;
}

}  // namespace

FileHandle createFile(const char* name, uint32_t access, bool denyRead, bool denyWrite,
                      Creation creation) {
  if (name == nullptr) {
    fail(ENOENT);
    return kInvalidHandle;
  }
  const std::string_view given = name;
  if (given == "/dev/stdin") return openStandardInput();
  const std::wstring path = openablePath(widen(given == "/dev/null" ? "NUL" : given));

  DWORD desired = 0;
  if ((access & kAccessRead) != 0) desired |= GENERIC_READ;
  if ((access & kAccessWrite) != 0) desired |= GENERIC_WRITE;
  if (desired == 0) desired = GENERIC_READ;
  // Other openers may rename or delete the file, as on Linux; reading and
  // writing are shared unless the caller denies them.
  DWORD share = FILE_SHARE_DELETE;
  if (!denyRead) share |= FILE_SHARE_READ;
  if (!denyWrite) share |= FILE_SHARE_WRITE;

  const HANDLE opened = CreateFileW(path.c_str(), desired, share, nullptr, creationDisposition(creation),
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) {
    // A directory is not a file that can be opened: report it as missing.
    const DWORD error = GetLastError();
    fail(error == ERROR_ACCESS_DENIED && isDirectory(path) ? ENOENT : errnoFor(error));
    return kInvalidHandle;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(opened) == FILE_TYPE_DISK && GetFileInformationByHandle(opened, &info) &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(opened);
    fail(ENOENT);
    return kInvalidHandle;
  }
  succeed();
  return toHandle(opened);
}

bool readFile(FileHandle handle, void* buffer, uint32_t count, uint32_t* transferred) {
  *transferred = 0;
  if (unusable(handle)) return fail(EBADF);
  DWORD got = 0;
  if (!ReadFile(toWin32(handle), buffer, count, &got, nullptr)) {
    // The writer of a pipe has closed its end: that is the end of the input.
    if (GetLastError() == ERROR_BROKEN_PIPE) return succeed();
    return failWithLastError();
  }
  *transferred = got;
  return succeed();
}

bool readFileAt(FileHandle handle, uint64_t offset, void* buffer, uint32_t count,
                uint32_t* transferred) {
  *transferred = 0;
  if (unusable(handle)) return fail(EBADF);
  if (offset > INT64_MAX || count > INT64_MAX - offset) return fail(EINVAL);
  // A read at an offset moves the file pointer of a synchronous handle; the
  // streams rely on it staying put, so it is put back afterwards.
  uint64_t pointer = 0;
  if (!readFilePointer(toWin32(handle), &pointer)) return failWithLastError();
  auto* bytes = static_cast<char*>(buffer);
  bool ok = true;
  while (*transferred < count) {
    const uint64_t at = offset + *transferred;
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(at);
    where.OffsetHigh = static_cast<DWORD>(at >> 32);
    DWORD got = 0;
    if (!ReadFile(toWin32(handle), bytes + *transferred, count - *transferred, &got, &where)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      ok = failWithLastError();
      break;
    }
    if (got == 0) break;
    *transferred += got;
  }
  if (!moveFilePointer(toWin32(handle), pointer) && ok) return failWithLastError();
  return ok ? succeed() : false;
}

bool writeFile(FileHandle handle, const void* buffer, uint32_t count, uint32_t* transferred) {
  *transferred = 0;
  if (unusable(handle)) return fail(EBADF);
  const auto* bytes = static_cast<const char*>(buffer);
  while (*transferred < count) {
    DWORD put = 0;
    if (!WriteFile(toWin32(handle), bytes + *transferred, count - *transferred, &put, nullptr)) {
      return failWithLastError();
    }
    if (put == 0) return fail(EIO);  // no progress and no reason: give up
    *transferred += put;
  }
  return succeed();
}

bool getFileSize(FileHandle handle, uint64_t* size) {
  *size = 0;
  if (unusable(handle)) return fail(EBADF);
  if (GetFileType(toWin32(handle)) != FILE_TYPE_DISK) return succeed();  // pipes and devices: 0
  LARGE_INTEGER length{};
  if (!GetFileSizeEx(toWin32(handle), &length)) return failWithLastError();
  *size = length.QuadPart > 0 ? static_cast<uint64_t>(length.QuadPart) : 0;
  return succeed();
}

bool setFilePointer(FileHandle handle, int64_t distance, int origin, uint64_t* newPosition) {
  *newPosition = UINT64_MAX;
  if (unusable(handle)) return fail(EBADF);
  const DWORD method = origin == kFromCurrent ? FILE_CURRENT : origin == kFromEnd ? FILE_END : FILE_BEGIN;
  LARGE_INTEGER move{};
  move.QuadPart = distance;
  LARGE_INTEGER moved{};
  if (!SetFilePointerEx(toWin32(handle), move, &moved, method)) return failWithLastError();
  *newPosition = static_cast<uint64_t>(moved.QuadPart);
  return succeed();
}

bool lockFile(FileHandle handle, uint64_t offset, uint64_t length) {
  return setLock(handle, offset, length, true);
}

bool unlockFile(FileHandle handle, uint64_t offset, uint64_t length) {
  return setLock(handle, offset, length, false);
}

bool setEndOfFile(FileHandle handle) {
  if (unusable(handle)) return fail(EBADF);
  if (!SetEndOfFile(toWin32(handle))) return failWithLastError();
  return succeed();
}

bool setFileSize(FileHandle handle, uint64_t size) {
  if (unusable(handle)) return fail(EBADF);
  if (size > static_cast<uint64_t>(INT64_MAX)) return fail(EINVAL);
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  if (!SetFileInformationByHandle(toWin32(handle), FileEndOfFileInfo, &end, sizeof end)) {
    return failWithLastError();
  }
  return succeed();
}

bool flushFileBuffers(FileHandle handle) {
  if (unusable(handle)) return fail(EBADF);
  // Pipes, consoles and devices hold nothing to commit.
  if (GetFileType(toWin32(handle)) != FILE_TYPE_DISK) return succeed();
  if (!FlushFileBuffers(toWin32(handle))) return failWithLastError();
  return succeed();
}

bool closeHandle(FileHandle handle) {
  if (unusable(handle)) return fail(EBADF);
  if (!CloseHandle(toWin32(handle))) return failWithLastError();
  return succeed();
}

bool getHandleInfo(FileHandle handle, HandleInfo* info) {
  *info = HandleInfo{};
  if (unusable(handle)) return fail(EBADF);
  const DWORD type = GetFileType(toWin32(handle));
  if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) return failWithLastError();
  info->regularFile = type == FILE_TYPE_DISK;
  if (!info->regularFile) return succeed();
  // A handle with the right to append but not to write anywhere else is
  // Windows' form of O_APPEND: every write lands at the end.
  const ACCESS_MASK access = grantedAccess(toWin32(handle));
  info->appendMode = (access & FILE_APPEND_DATA) != 0 && (access & FILE_WRITE_DATA) == 0;
  LARGE_INTEGER length{};
  if (!GetFileSizeEx(toWin32(handle), &length)) return failWithLastError();
  info->size = length.QuadPart > 0 ? static_cast<uint64_t>(length.QuadPart) : 0;
  return succeed();
}

bool isSameFile(FileHandle a, FileHandle b) {
  if (unusable(a) || unusable(b)) return fail(EBADF);
  if (GetFileType(toWin32(a)) != FILE_TYPE_DISK || GetFileType(toWin32(b)) != FILE_TYPE_DISK) {
    succeed();
    return false;
  }
  // The 128-bit file id of ReFS and NTFS where the system has it; the 64-bit
  // file index otherwise.
  FILE_ID_INFO idA{};
  FILE_ID_INFO idB{};
  if (GetFileInformationByHandleEx(toWin32(a), FileIdInfo, &idA, sizeof idA) &&
      GetFileInformationByHandleEx(toWin32(b), FileIdInfo, &idB, sizeof idB)) {
    succeed();
    return idA.VolumeSerialNumber == idB.VolumeSerialNumber &&
           memcmp(&idA.FileId, &idB.FileId, sizeof idA.FileId) == 0;
  }
  BY_HANDLE_FILE_INFORMATION infoA{};
  BY_HANDLE_FILE_INFORMATION infoB{};
  if (!GetFileInformationByHandle(toWin32(a), &infoA) || !GetFileInformationByHandle(toWin32(b), &infoB)) {
    return failWithLastError();
  }
  succeed();
  return infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
         infoA.nFileIndexHigh == infoB.nFileIndexHigh && infoA.nFileIndexLow == infoB.nFileIndexLow;
}

FileHandle getStdOutputHandle() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) {
    fail(EBADF);
    return kInvalidHandle;
  }
  succeed();
  return toHandle(output);
}

uint32_t getTickCount() {
  return static_cast<uint32_t>(GetTickCount64());  // wraps at 2^32 like GetTickCount
}

}  // namespace platform

}  // namespace mirrorix::internal
