// Where the line ends and tabs of 64 bytes at once lie, as two bit masks
// (bit i for byte i). The line reader scans its buffer a block at a time and
// then pops each line's end with a bit scan, so a short line costs a few
// instructions instead of a scan of its own. Two forms give the same masks:
// the wide one (SSE2, always present on x86-64) and the plain one (eight
// bytes in a 64-bit word), which every other machine and the page use, and
// which a build with MIRRORIX_PLAIN_SCANS uses everywhere so that its suite
// tests it.
#pragma once

#include <cstdint>

namespace mirrorix::internal {

struct LineEndBlock {
  uint64_t ends = 0;  // CR or LF
  uint64_t tabs = 0;
};

inline constexpr unsigned kLineEndBlockSize = 64;

// The masks of bytes[0..63]; all 64 bytes must be readable.
LineEndBlock scanLineEndBlockPlain(const char* bytes);
#if defined(__SSE2__) && !defined(MIRRORIX_PLAIN_SCANS)
#define MIRRORIX_WIDE_LINE_SCAN 1
LineEndBlock scanLineEndBlockWide(const char* bytes);
#endif

// The form this build reads with.
inline LineEndBlock scanLineEndBlock(const char* bytes) {
#if defined(MIRRORIX_WIDE_LINE_SCAN)
  return scanLineEndBlockWide(bytes);
#else
  return scanLineEndBlockPlain(bytes);
#endif
}

}  // namespace mirrorix::internal
