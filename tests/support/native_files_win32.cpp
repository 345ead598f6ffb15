// The file layer's tests' native calls on Windows; see native_files.h.
#include "support/native_files.h"

#include <cerrno>

#include <windows.h>

#include "platform/wide_text.h"

namespace testsupport {

using mirrorix::internal::platform::kInvalidHandle;

namespace {

// The Win32 layer's handle is the HANDLE itself.
FileHandle handleOf(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

}  // namespace

PipeEnds openPipe() {
  HANDLE reader = nullptr;
  HANDLE writer = nullptr;
  // Null security attributes and size 0 give an unnamed pipe with the default buffer size; on
  // failure both ends are kInvalidHandle.
  if (!CreatePipe(&reader, &writer, nullptr, 0)) return {kInvalidHandle, kInvalidHandle};
  return {handleOf(reader), handleOf(writer)};
}

FileHandle openForAppending(const std::string& path) {
  // Asking for FILE_APPEND_DATA and SYNCHRONIZE without FILE_WRITE_DATA sends every write to the
  // end. OPEN_EXISTING requires the file to exist, and FILE_SHARE_READ lets others still read it.
  const HANDLE handle = CreateFileW(mirrorix::internal::platform::widen(path).c_str(),
                                    FILE_APPEND_DATA | SYNCHRONIZE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return handle == INVALID_HANDLE_VALUE ? kInvalidHandle : handleOf(handle);
}

std::vector<std::string> nullDeviceNames() { return {"NUL", "nul", "/dev/null"}; }

bool isLockConflict(uint32_t error) { return error == EACCES; }

std::string utf8Name(const std::filesystem::path& path) {
  return mirrorix::internal::platform::narrow(path.wstring());
}

void createFolders(const std::filesystem::path& path) {
  std::filesystem::create_directories(L"\\\\?\\" + std::filesystem::absolute(path).wstring());
}

}  // namespace testsupport
