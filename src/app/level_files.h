// The level files a command-line argument names, for mirrorix-id: a file is
// itself; a folder gives its files recursively, depth first, the entries of
// each folder in the order of the bytes of their names. In folders only
// regular files named *.txt, *.sok or *.xsb (any case) count, names starting
// with '.' are skipped and links to folders are not followed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace mirrorix::internal {

// Whether a file found in a folder is read, by its `name` alone.
[[nodiscard]] bool isLevelFileName(std::string_view name);

// Calls `file(path)` for each level file of `argument` in reading order,
// where `path` is `argument` itself or the folder argument, '/' and the names
// below it (as shown and as opened). A folder that cannot be listed and a
// link in a folder whose target is missing go to `unreadable(path, error)`
// (an errno number) instead; the walk goes on.
void forEachLevelFile(const std::string& argument, const std::function<void(const std::string&)>& file,
                      const std::function<void(const std::string&, uint32_t)>& unreadable);

}  // namespace mirrorix::internal
