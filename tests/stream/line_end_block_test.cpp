// Every form of the 64-byte line-end scan the target has (the plain one, and
// the wide one of SSE2, WebAssembly SIMD or NEON, built even where
// MIRRORIX_PLAIN_SCANS makes the line reader use the plain one) must give
// exactly the bytes' CR, LF and tab positions: the line reader trusts every
// bit.
#include "stream/line_end_block.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace mirrorix::internal;

namespace {

LineEndBlock expectedMasks(const std::string& bytes) {
  LineEndBlock block;
  for (unsigned i = 0; i < kLineEndBlockSize; ++i) {
    const auto bit = uint64_t{1} << i;
    if (bytes[i] == '\r' || bytes[i] == '\n') block.ends |= bit;
    if (bytes[i] == '\t') block.tabs |= bit;
  }
  return block;
}

void expectEveryForm(const std::string& bytes) {
  const LineEndBlock want = expectedMasks(bytes);
  const LineEndBlock plain = scanLineEndBlockPlain(bytes.data());
  EXPECT_EQ(plain.ends, want.ends);
  EXPECT_EQ(plain.tabs, want.tabs);
#if defined(MIRRORIX_WIDE_LINE_SCAN)
  const LineEndBlock wide = scanLineEndBlockWide(bytes.data());
  EXPECT_EQ(wide.ends, want.ends);
  EXPECT_EQ(wide.tabs, want.tabs);
#endif
}

TEST(LineEndBlock, EveryByteValueInEveryPosition) {
  // Each byte value at each position, beside neighbours that are line ends,
  // tabs or bytes one off them, where a carry between bytes would show.
  for (const char neighbour : {'\n', '\r', '\t', '\x0b', '\x0c', '\x0e', '\x80', '\xff'}) {
    for (unsigned position = 0; position < kLineEndBlockSize; ++position) {
      for (int value = 0; value < 256; ++value) {
        std::string bytes(kLineEndBlockSize, neighbour);
        bytes[position] = static_cast<char>(value);
        expectEveryForm(bytes);
        if (HasFailure()) return;
      }
    }
  }
}

TEST(LineEndBlock, RandomBlocks) {
  std::mt19937 random(64);
  for (int round = 0; round < 20000 && !HasFailure(); ++round) {
    std::string bytes(kLineEndBlockSize, ' ');
    for (char& ch : bytes) {
      ch = random() % 4 == 0 ? "\r\n\t"[random() % 3] : static_cast<char>(random());
    }
    expectEveryForm(bytes);
  }
}

}  // namespace
