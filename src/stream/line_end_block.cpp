#include "stream/line_end_block.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#elif defined(MIRRORIX_WIDE_LINE_SCAN)
#include <arm_neon.h>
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

#if defined(__SSE2__)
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
#elif defined(__wasm_simd128__)
LineEndBlock scanLineEndBlockWide(const char* bytes) {
  const v128_t lf = wasm_i8x16_splat('\n');
  const v128_t cr = wasm_i8x16_splat('\r');
  const v128_t tab = wasm_i8x16_splat('\t');
  LineEndBlock block;
  for (unsigned part = 0; part < kLineEndBlockSize / 16; ++part) {
    const v128_t chunk = wasm_v128_load(bytes + part * 16);
    const auto ends =
        static_cast<uint32_t>(wasm_i8x16_bitmask(wasm_v128_or(wasm_i8x16_eq(chunk, lf), wasm_i8x16_eq(chunk, cr))));
    const auto tabs = static_cast<uint32_t>(wasm_i8x16_bitmask(wasm_i8x16_eq(chunk, tab)));
    block.ends |= uint64_t{ends} << (part * 16);
    block.tabs |= uint64_t{tabs} << (part * 16);
  }
  return block;
}
#elif defined(MIRRORIX_WIDE_LINE_SCAN)
// NEON has no byte mask move: each compare's 0xFF bytes are cut to the bit
// of their place within eight bytes, and pairwise adds then fold every eight
// bytes into one (the bits are distinct, so the adds are ors). Three rounds
// take the four 16-byte parts of both masks to 16 bytes: the line ends' 64
// bits in the low half, the tabs' in the high half.
LineEndBlock scanLineEndBlockWide(const char* bytes) {
  const uint8x16_t lf = vdupq_n_u8('\n');
  const uint8x16_t cr = vdupq_n_u8('\r');
  const uint8x16_t tab = vdupq_n_u8('\t');
  const uint8x16_t placeBits = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
  const auto* data = reinterpret_cast<const uint8_t*>(bytes);
  constexpr unsigned kParts = kLineEndBlockSize / 16;
  uint8x16_t ends[kParts];
  uint8x16_t tabs[kParts];
  for (unsigned part = 0; part < kParts; ++part) {
    const uint8x16_t chunk = vld1q_u8(data + part * 16);
    ends[part] = vandq_u8(vorrq_u8(vceqq_u8(chunk, lf), vceqq_u8(chunk, cr)), placeBits);
    tabs[part] = vandq_u8(vceqq_u8(chunk, tab), placeBits);
  }
  const uint8x16_t endPairs = vpaddq_u8(vpaddq_u8(ends[0], ends[1]), vpaddq_u8(ends[2], ends[3]));
  const uint8x16_t tabPairs = vpaddq_u8(vpaddq_u8(tabs[0], tabs[1]), vpaddq_u8(tabs[2], tabs[3]));
  const uint64x2_t both = vreinterpretq_u64_u8(vpaddq_u8(endPairs, tabPairs));
  LineEndBlock block;
  block.ends = vgetq_lane_u64(both, 0);
  block.tabs = vgetq_lane_u64(both, 1);
  return block;
}
#endif

}  // namespace mirrorix::internal
