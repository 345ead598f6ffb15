#include "platform/wide_text.h"

#include <windows.h>

namespace mirrorix::internal {

namespace platform {

std::wstring widen(std::string_view text) {
  // Empty input returns early, since these calls treat a zero length as an error.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // Given the byte count rather than -1, the size has no terminating zero, so the string holds
  // exactly the converted characters.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string narrow(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

std::wstring openablePath(const std::wstring& path) {
  // MAX_PATH counts the terminating zero; a directory name must leave room
  // for an 8.3 file name, hence the margin of 12.
  constexpr size_t kShortEnough = MAX_PATH - 12;
  // With MAX_PATH at 260, any path shorter than 248 characters comes back unchanged.
  if (path.size() < kShortEnough || path.starts_with(L"\\\\?\\")) return path;
  // With no buffer, the call returns the size needed, counting the terminating zero; 0 means
  // failure, and the path is kept as given.
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  // On success the length excludes the zero, so a result not below `needed` means the buffer fell
  // short.
  if (length == 0 || length >= needed) return path;
  full.resize(length);
  if (full.starts_with(L"\\\\.\\")) return full;  // a device name stays as it is
  // A UNC path keeps its name after the two backslashes: \\server\share becomes
  // \\?\UNC\server\share.
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace platform

}  // namespace mirrorix::internal
