// Maps a run of bytes through a 256-entry table, four bytes per step: the
// inner loop of drawing board rows and of building grids from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace mirrorix::internal {

// out[i] = table[in[i]] for i < count. `out` may not overlap `in`.
template <typename Out, typename In, typename Entry>
inline void mapBytes(Out* out, const In* in, size_t count, const Entry* table) {
  static_assert(sizeof(Out) == 1 && sizeof(In) == 1 && sizeof(Entry) == 1);
  size_t i = 0;
  // Four bytes a step: rows are short, and the loop's own cost would
  // otherwise be most of the work.
  for (; i + 4 <= count; i += 4) {
    out[i] = static_cast<Out>(table[static_cast<uint8_t>(in[i])]);
    out[i + 1] = static_cast<Out>(table[static_cast<uint8_t>(in[i + 1])]);
    out[i + 2] = static_cast<Out>(table[static_cast<uint8_t>(in[i + 2])]);
    out[i + 3] = static_cast<Out>(table[static_cast<uint8_t>(in[i + 3])]);
  }
  for (; i < count; ++i) out[i] = static_cast<Out>(table[static_cast<uint8_t>(in[i])]);
}

}  // namespace mirrorix::internal
