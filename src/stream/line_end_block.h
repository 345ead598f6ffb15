// Where the line ends and tabs of 64 bytes at once lie, as two bit masks
// (bit i for byte i). The line reader scans its buffer a block at a time and
// then pops each line's end with a bit scan, so a short line costs a few
// instructions instead of a scan of its own. Every form gives the same masks:
// the plain one (eight bytes in a 64-bit word), present everywhere, and a
// wide one where the target has vector compares: SSE2 on x86-64,
// WebAssembly SIMD in the page and the npm package, NEON on arm64. The wide
// form is always compiled where the target has it, so that the tests and the
// fuzz target hold it to the plain one in every build; MIRRORIX_PLAIN_SCANS
// only makes `scanLineEndBlock`, the form the line reader uses, the plain
// one, so that a build's whole suite runs on it.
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

#if defined(__SSE2__) || defined(__wasm_simd128__) || (defined(__aarch64__) && defined(__ARM_NEON))
#define MIRRORIX_WIDE_LINE_SCAN 1
// The same masks from the target's vector compares.
LineEndBlock scanLineEndBlockWide(const char* bytes);
#endif

// The form this build reads with.
inline LineEndBlock scanLineEndBlock(const char* bytes) {
#if defined(MIRRORIX_WIDE_LINE_SCAN) && !defined(MIRRORIX_PLAIN_SCANS)
  return scanLineEndBlockWide(bytes);
#else
  return scanLineEndBlockPlain(bytes);
#endif
}

}  // namespace mirrorix::internal
