// Conversions between the UTF-8 text the tool carries inside and the UTF-16
// text of the Win32 wide API, and the form of a path that opens at any length.
// Only Windows needs them: used by the Win32 files of the platform layer.
#pragma once

#include <string>
#include <string_view>

namespace mirrorix::internal {

namespace platform {

// `text` as UTF-16; bytes that are not valid UTF-8 become U+FFFD.
std::wstring widen(std::string_view text);

// `text` as UTF-8; unpaired surrogates become U+FFFD.
std::string narrow(std::wstring_view text);

// `path` as CreateFileW opens it: unchanged when short or already prefixed;
// otherwise made absolute and given the \\?\ (or \\?\UNC\) prefix, which
// lifts the 260-character limit without the system-wide long-path setting.
std::wstring openablePath(const std::wstring& path);

}  // namespace platform

}  // namespace mirrorix::internal
