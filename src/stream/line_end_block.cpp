#include "stream/line_end_block.h"

#include <cstring>

#if defined(MIRRORIX_WIDE_LINE_SCAN)
#include <emmintrin.h>
#endif

namespace mirrorix::internal {

namespace {

constexpr uint64_t kLows = 0x7F7F7F7F7F7F7F7FULL;

// 0x80 in each byte of `word` that equals the byte `pattern` repeats, 0
// elsewhere; exact for every byte, as no carry crosses a byte.
uint64_t highBitWhereEqual(uint64_t word, uint64_t pattern) {
  const uint64_t diff = word ^ pattern;
  return ~(((diff & kLows) + kLows) | diff | kLows);
}

// The high bits of the eight bytes gathered into the low eight bits.
uint64_t gatherHighBits(uint64_t highs) {
  uint64_t bits = highs >> 7;
  bits |= bits >> 7;
  bits |= bits >> 14;
  bits |= bits >> 28;
  return bits & 0xFF;
}

constexpr uint64_t repeated(char byte) { return 0x0101010101010101ULL * static_cast<unsigned char>(byte); }

}  // namespace

LineEndBlock scanLineEndBlockPlain(const char* bytes) {
  LineEndBlock block;
  for (unsigned word = 0; word < kLineEndBlockSize / 8; ++word) {
    uint64_t value = 0;
    std::memcpy(&value, bytes + word * 8, 8);
    const uint64_t ends = highBitWhereEqual(value, repeated('\n')) | highBitWhereEqual(value, repeated('\r'));
    block.ends |= gatherHighBits(ends) << (word * 8);
    block.tabs |= gatherHighBits(highBitWhereEqual(value, repeated('\t'))) << (word * 8);
  }
  return block;
}

#if defined(MIRRORIX_WIDE_LINE_SCAN)
LineEndBlock scanLineEndBlockWide(const char* bytes) {
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i tab = _mm_set1_epi8('\t');
  LineEndBlock block;
  for (unsigned part = 0; part < kLineEndBlockSize / 16; ++part) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + part * 16));
    const auto ends = static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr))));
    const auto tabs = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, tab)));
    block.ends |= uint64_t{ends} << (part * 16);
    block.tabs |= uint64_t{tabs} << (part * 16);
  }
  return block;
}
#endif

}  // namespace mirrorix::internal
