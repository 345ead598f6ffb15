// Our own thin layer over the system's file interface (POSIX or Win32,
// file_api_posix.cpp or file_api_win32.cpp), shaped after what the streams
// need: handles that are never confused with "no handle", calls that report
// success and leave an error code behind, and 64-bit positions. Used by the
// stream subsystem, the command line, and the solution grouping of the
// packing subsystem, which times its search with getTickCount.
#pragma once

#include <cstdint>

namespace mirrorix::internal {

namespace platform {

// On POSIX a handle is the file descriptor plus one, so that 0 can mean "no
// handle" without colliding with descriptor 0; on Windows it is the HANDLE.
// All bits set is the invalid value on both.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoHandle = 0;
inline constexpr FileHandle kInvalidHandle = -1;

// Access values of `createFile`.
inline constexpr uint32_t kAccessRead = 1;
inline constexpr uint32_t kAccessWrite = 2;

// Creation rules of `createFile`; the numbers are those of the open mode.
enum class Creation : int {
  createNew = 1,         // create; fail if the file exists
  createAlways = 2,      // create, replacing an existing file
  openExisting = 3,      // open; fail if the file is missing
  openAlways = 4,        // open, creating the file if it is missing
  truncateExisting = 5,  // open and cut to length 0; fail if missing
};

// Origins of `setFilePointer`.
inline constexpr int kFromBegin = 0;
inline constexpr int kFromCurrent = 1;
inline constexpr int kFromEnd = 2;

// Opens `name` with `access` (kAccessRead, kAccessWrite or both) under
// `creation`. `denyRead`/`denyWrite` keep other openers from reading or
// writing on Windows; POSIX has no mandatory share modes and ignores them. Directories fail to open,
// reporting ENOENT like a missing file. Returns kInvalidHandle on failure.
FileHandle createFile(const char* name, uint32_t access, bool denyRead, bool denyWrite,
                      Creation creation);

// Each call below that returns bool returns true on success and false on
// failure, with getLastError() telling why; isSameFile alone answers a
// question, so its false also means "not the same file".
// `readFile` delivers what one read gives (a pipe may give fewer bytes than
// asked); `readFileAt` fills `buffer` unless the end of the file comes first.
bool readFile(FileHandle handle, void* buffer, uint32_t count, uint32_t* transferred);
// Reads at an absolute `offset` without moving the OS file pointer.
bool readFileAt(FileHandle handle, uint64_t offset, void* buffer, uint32_t count,
                uint32_t* transferred);
// Writes all `count` bytes, retrying after interruptions and partial writes;
// on failure `transferred` tells how many bytes reached the file.
bool writeFile(FileHandle handle, const void* buffer, uint32_t count, uint32_t* transferred);
bool getFileSize(FileHandle handle, uint64_t* size);
bool setFilePointer(FileHandle handle, int64_t distance, int origin, uint64_t* newPosition);
bool lockFile(FileHandle handle, uint64_t offset, uint64_t length);
bool unlockFile(FileHandle handle, uint64_t offset, uint64_t length);
bool setEndOfFile(FileHandle handle);  // the file ends at the current position
// Sets the length of the file to `size` bytes; the file pointer does not move.
bool setFileSize(FileHandle handle, uint64_t size);
// Writes the OS buffers of the file to the device. A descriptor that cannot be
// synchronised (pipe, terminal, socket) has nothing to commit and succeeds.
bool flushFileBuffers(FileHandle handle);
bool closeHandle(FileHandle handle);

// What a stream needs to know to decide whether it may buffer a handle: a
// regular file without O_APPEND has positions that only this process moves.
struct HandleInfo {
  bool regularFile = false;
  bool appendMode = false;  // every write lands at the end of the file
  uint64_t size = 0;
};
bool getHandleInfo(FileHandle handle, HandleInfo* info);

// True when both handles name the same regular file (same device and inode;
// on Windows the same volume and file id).
bool isSameFile(FileHandle a, FileHandle b);

// The outcome of this thread's last call of this layer: 0 after a success,
// else the errno number of the failure (the Win32 layer reports the errno
// number closest to the Windows error). getTickCount records none.
uint32_t getLastError();

// The standard-output handle, or kInvalidHandle when the process has no
// standard output open (on POSIX: descriptor 1 is closed).
FileHandle getStdOutputHandle();

// Milliseconds from a monotonic clock, wrapping at 2^32.
uint32_t getTickCount();

}  // namespace platform

}  // namespace mirrorix::internal
