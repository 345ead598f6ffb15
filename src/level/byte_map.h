// Maps a run of bytes through a 256-entry table, eight bytes per step: the
// inner loop of drawing board rows and of building grids from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// out[i] = table[in[i]] for i < count. `out` may not overlap `in`.
template <typename Out, typename In, typename Entry>
inline void mapBytes(Out* out, const In* in, size_t count, const Entry* table) {
  static_assert(sizeof(Out) == 1 && sizeof(In) == 1 && sizeof(Entry) == 1);
  size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, in + i, 8);
    uint64_t mapped = 0;
    for (unsigned k = 0; k < 8; ++k) {
      const auto byte = static_cast<uint8_t>(word >> (8 * k));
      mapped |= uint64_t{static_cast<uint8_t>(table[byte])} << (8 * k);
    }
    std::memcpy(out + i, &mapped, 8);
  }
  for (; i < count; ++i) out[i] = static_cast<Out>(table[static_cast<uint8_t>(in[i])]);
}
