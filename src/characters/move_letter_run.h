// How many bytes at the start of a text are move letters: the parser's test
// of solution lines, which are long runs of nothing else. The wide forms
// compare 16 bytes at once (SSE2 on x86-64, where it is always present, and
// WebAssembly SIMD in the page's build); folding each byte to lower case
// with one OR leaves exactly the eight move letters equal to "lurd". The
// plain form looks up one byte at a time and is the one read with on other
// machines and in a build with MIRRORIX_PLAIN_SCANS, which still compiles
// the wide form so that tests can call each form directly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "characters/move_letters.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define MIRRORIX_WIDE_MOVE_LETTER_RUN 1
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#define MIRRORIX_WIDE_MOVE_LETTER_RUN 1
#endif

namespace mirrorix::internal {

inline size_t moveLetterRunPlain(const char* text, size_t length) {
  size_t at = 0;
  while (at < length && isMoveLetter(text[at])) ++at;
  return at;
}

#if defined(MIRRORIX_WIDE_MOVE_LETTER_RUN)

// One bit per byte of the 16 at `bytes`: set where the byte is a move letter.
inline uint32_t moveLetterMask16(const char* bytes) {
  static_assert(kMoveLetters == "lurdLURD", "the folding below assumes these letters");
#if defined(__SSE2__)
  const __m128i folded = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), _mm_set1_epi8(0x20));
  const __m128i letters = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(folded, _mm_set1_epi8('l')),
                                                    _mm_cmpeq_epi8(folded, _mm_set1_epi8('u'))),
                                       _mm_or_si128(_mm_cmpeq_epi8(folded, _mm_set1_epi8('r')),
                                                    _mm_cmpeq_epi8(folded, _mm_set1_epi8('d'))));
  return static_cast<uint32_t>(_mm_movemask_epi8(letters));
#else
  const v128_t folded = wasm_v128_or(wasm_v128_load(bytes), wasm_i8x16_splat(0x20));
  const v128_t letters = wasm_v128_or(wasm_v128_or(wasm_i8x16_eq(folded, wasm_i8x16_splat('l')),
                                                   wasm_i8x16_eq(folded, wasm_i8x16_splat('u'))),
                                      wasm_v128_or(wasm_i8x16_eq(folded, wasm_i8x16_splat('r')),
                                                   wasm_i8x16_eq(folded, wasm_i8x16_splat('d'))));
  return wasm_i8x16_bitmask(letters);
#endif
}

// Reads only the text's bytes: a text shorter than a block is read
// plainly, and the last block of a longer one is the 16 bytes that end
// with it.
inline size_t moveLetterRunWide(const char* text, size_t length) {
  if (length < 16) return moveLetterRunPlain(text, length);
  size_t at = 0;
  for (; at + 16 <= length; at += 16) {
    const uint32_t others = ~moveLetterMask16(text + at) & 0xFFFF;
    if (others != 0) return at + static_cast<size_t>(__builtin_ctz(others));
  }
  if (at == length) return length;
  const size_t last = length - 16;
  const uint32_t others = ~moveLetterMask16(text + last) & 0xFFFF & (0xFFFFu << (at - last));
  return others != 0 ? last + static_cast<size_t>(__builtin_ctz(others)) : length;
}

#endif

// The form this build reads with.
inline size_t moveLetterRun(const char* text, size_t length) {
#if defined(MIRRORIX_WIDE_MOVE_LETTER_RUN) && !defined(MIRRORIX_PLAIN_SCANS)
  return moveLetterRunWide(text, length);
#else
  return moveLetterRunPlain(text, length);
#endif
}

}  // namespace mirrorix::internal
