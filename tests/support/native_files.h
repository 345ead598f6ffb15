// What the file layer's tests (tests/platform/file_api_test.cpp) make with
// the system's own calls, and the few ways the two systems differ there, so
// that one suite checks the POSIX and the Win32 layer alike. One source per
// system: native_files_posix.cpp, native_files_win32.cpp.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_api.h"

namespace testsupport {

using mirrorix::internal::platform::FileHandle;

// Windows enforces the sharing a handle denies others; POSIX accepts the
// request and enforces nothing.
#ifdef _WIN32
inline constexpr bool kSharingEnforced = true;
#else
inline constexpr bool kSharingEnforced = false;
#endif

// The two ends of a new anonymous pipe, as the file layer's handles
// (closeHandle closes them).
struct PipeEnds {
  FileHandle read;
  FileHandle write;
};
PipeEnds openPipe();

// `path` opened by the system's own call for appending only: every write
// lands at the end (O_APPEND; on Windows the right FILE_APPEND_DATA without
// FILE_WRITE_DATA). kInvalidHandle when it cannot be opened.
FileHandle openForAppending(const std::string& path);

// The names under which the file layer opens the null device.
std::vector<std::string> nullDeviceNames();

// The error code the layer reports, as its errno number, when a range is
// locked by another handle: EACCES on Windows; POSIX gives EAGAIN or EACCES.
bool isLockConflict(uint32_t error);

// `path` as the file layer takes names: UTF-8.
std::string utf8Name(const std::filesystem::path& path);

// Creates the folder `path` and its parents, whatever the length of the path
// (on Windows beyond 260 characters too).
void createFolders(const std::filesystem::path& path);

}  // namespace testsupport
