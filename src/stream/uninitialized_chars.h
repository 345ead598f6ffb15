// Character buffers that are written before they are read, so that nothing
// fills them first: the line reader's block, board rows and the file
// stream's read and write buffers, where zero-filling cost a quarter of a
// megabyte of stores per file.
#pragma once

#include <cstddef>
#include <memory>

namespace mirrorix::internal {

// `size` chars whose values are indeterminate until written; what
// std::make_unique_for_overwrite<char[]> gives, which not every standard
// library in use has (Emscripten's libc++ for the page and the npm package).
// Throws std::bad_alloc when memory cannot hold them.
[[nodiscard]] inline std::unique_ptr<char[]> uninitializedChars(size_t size) {
  return std::unique_ptr<char[]>(new char[size]);  // default-initialised: not zeroed
}

}  // namespace mirrorix::internal
