// The line rules: the scan for the first CR or LF, the decision what it means
// for the line, and tab expansion.
#include "stream/line_rules.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mirrorix::internal {

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHighs = 0x8080808080808080ULL;

// The high bit of each byte of `word` that equals `byte` (exact for the
// lowest such byte, which is all the callers use).
uint64_t bytesEqual(uint64_t word, char byte) {
  const uint64_t diff = word ^ (kOnes * static_cast<unsigned char>(byte));
  return (diff - kOnes) & ~diff & kHighs;
}

}  // namespace

// Looks at sixteen (SSE2) or eight bytes at a time: lines are short, and a
// library call per line costs more than the scan itself.
size_t findFirstCrOrLf(const char* bytes, size_t count, bool& sawTab) {
  size_t at = 0;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i tab = _mm_set1_epi8('\t');
  for (; at + 16 <= count; at += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    const auto ends = static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr))));
    const auto tabs = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, tab)));
    if (ends != 0) {
      const auto end = static_cast<unsigned>(std::countr_zero(ends));
      if ((tabs & ((1u << end) - 1)) != 0) sawTab = true;
      return at + end;
    }
    if (tabs != 0) sawTab = true;
  }
#endif
  for (; at + 8 <= count; at += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + at, 8);
    const uint64_t ends = bytesEqual(word, '\n') | bytesEqual(word, '\r');
    const uint64_t tabs = bytesEqual(word, '\t');
    if (ends != 0) {
      const size_t end = at + static_cast<size_t>(std::countr_zero(ends)) / 8;
      if (tabs != 0 && std::countr_zero(tabs) < std::countr_zero(ends)) sawTab = true;
      return end;
    }
    if (tabs != 0) sawTab = true;
  }
  for (; at < count; ++at) {
    if (bytes[at] == '\n' || bytes[at] == '\r') return at;
    if (bytes[at] == '\t') sawTab = true;
  }
  return count;
}


void expandTabs(std::string& line, uint32_t tabWidth) {
  if (tabWidth == 0 || line.find('\t') == std::string::npos) return;
  std::string expanded;
  expanded.reserve(line.size() + tabWidth * 2);
  size_t from = 0;
  for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', from)) {
    expanded.append(line, from, tab - from);
    expanded.append(tabWidth - expanded.size() % tabWidth, ' ');
    from = tab + 1;
  }
  expanded.append(line, from, std::string::npos);
  line.swap(expanded);
}

}  // namespace mirrorix::internal
