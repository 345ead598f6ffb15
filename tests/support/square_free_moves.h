// Move texts in which no sequence ever follows itself, for the group search's
// tests and benchmarks: nothing in them packs, while long partial matches
// make its comparisons run as far as they can.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace testsupport {

// `length` moves of a square-free word over "lur", from the Thue-Morse sequence.
inline std::string squareFreeMoves(size_t length) {
  std::string text;
  size_t ones = 0;
  for (uint32_t i = 1; text.size() < length; ++i) {
    if (__builtin_popcount(i) % 2 == 1) {
      ++ones;
    } else {
      text += "lur"[ones];
      ones = 0;
    }
  }
  return text;
}

}  // namespace testsupport
