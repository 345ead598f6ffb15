#include "packing/run_packing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "characters/ascii_case.h"
#include "characters/decimal.h"
#include "characters/digits.h"
#include "characters/move_letters.h"

#if defined(MIRRORIX_WIDE_RUN_PACKING)
#include <emmintrin.h>
#endif

namespace mirrorix::internal {

namespace {

// What the packer does with each byte, one table entry per byte: an
// ordinary byte's entry is the value it packs as (0 to 255; 0 is kRemoved),
// the other kinds have negative codes of their own.
using ByteCode = int16_t;
inline constexpr ByteCode kLineFeedCode = -1;
inline constexpr ByteCode kCarriageReturnCode = -2;
// Counts and brackets already in the text: copied as runs of one, so that a
// count already in the text is never joined with a new one.
inline constexpr ByteCode kSingleCode = -3;

constexpr std::array<ByteCode, 256> makeCodes(LetterCase letterCase) {
  std::array<ByteCode, 256> codes{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    const auto ch = static_cast<char>(byte);
    codes[byte] = static_cast<unsigned char>(letterCase == LetterCase::lower ? toLowerAscii(ch) : ch);
  }
  for (const char digit : kDigits) codes[static_cast<unsigned char>(digit)] = kSingleCode;
  for (const char bracket : kGroupBrackets) codes[static_cast<unsigned char>(bracket)] = kSingleCode;
  codes['\n'] = kLineFeedCode;
  codes['\r'] = kCarriageReturnCode;
  return codes;
}

constexpr std::array<ByteCode, 256> kAsIsCodes = makeCodes(LetterCase::keep);
constexpr std::array<ByteCode, 256> kLoweredCodes = makeCodes(LetterCase::lower);

// Where the run of bytes equal to `text[at]` that starts at `at` ends (at
// most `length`). Equivalent to comparing byte by byte; eight bytes are
// compared at once, and the first differing byte is the lowest set byte of
// their difference.
inline size_t runEnd(const char* text, size_t at, size_t length) {
  const auto byte = static_cast<uint8_t>(text[at]);
  size_t end = at + 1;
  // Most runs are of one byte: those end without a word.
  if (end >= length || static_cast<uint8_t>(text[end]) != byte) return end;
  const uint64_t copies = 0x0101010101010101ULL * byte;
  for (; end + 8 <= length; end += 8) {
    uint64_t word;
    std::memcpy(&word, text + end, 8);
    const uint64_t difference = word ^ copies;
    if (difference != 0) {
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(difference)
                                                                  : std::countl_zero(difference);
      return end + static_cast<size_t>(bit / 8);
    }
  }
  while (end < length && static_cast<uint8_t>(text[end]) == byte) ++end;
  return end;
}

// Writes `length` copies of `value` at `out` in packed form and returns the
// end; kRemoved writes nothing.
inline char* writeRun(char* out, char value, size_t length) {
  if (value == kRemoved || length == 0) return out;
  if (length >= 10) {
    out = writeDecimal(out, length);
  } else if (length >= 3) {
    *out++ = static_cast<char>('0' + length);  // writeDecimal of one digit, the common count
  } else if (length == 2) {
    *out++ = value;
  }
  *out++ = value;
  return out;
}

// The packer's state in locals while add() runs: stores through `out` are
// char stores, which the compiler must assume may change any member.
struct PackingState {
  char* out;
  char runValue;
  size_t runLength;
  int joinValue;

  void startRun(char value, size_t runStart, int join) {
    out = writeRun(out, runValue, runLength);
    runValue = value;
    runLength = runStart;
    joinValue = join;
  }

  // One line end, digit or bracket (`code` is negative). Inlined: the wide
  // form takes these between blocks, where a call costs more than the step.
  [[gnu::always_inline]] void takeSpecial(ByteCode code, char byte, char spaceChar, char rowSeparator) {
    if (code == kLineFeedCode) {
      // Spaces at the end of a row are dropped, not written.
      if (runLength != 0 && runValue == spaceChar) {
        runLength = 0;
        joinValue = -1;
      }
      if (static_cast<unsigned char>(rowSeparator) == joinValue) {
        ++runLength;
      } else {
        startRun(rowSeparator, 1, static_cast<unsigned char>(rowSeparator));
      }
    } else if (code == kCarriageReturnCode) {
      // After spaces, the spaces and the carriage return form one removed run.
      if (runLength != 0 && runValue == spaceChar) {
        runValue = kRemoved;
        joinValue = 0;
        ++runLength;
      } else if (joinValue == 0) {
        ++runLength;
      } else {
        startRun(kRemoved, 1, 0);
      }
    } else {
      startRun(byte, 1, -1);
    }
  }
};

}  // namespace

RunPacker::RunPacker(RunStyle style, char* out)
    : codes_(style.letterCase == LetterCase::lower ? kLoweredCodes : kAsIsCodes),
      spaceChar_(style.space),
      rowSeparator_(style.rowSeparator),
      lowerCase_(style.letterCase == LetterCase::lower),
      out_(out) {
  codes_[static_cast<unsigned char>(' ')] = static_cast<unsigned char>(style.space);
}

void RunPacker::addPlain(const char* text, size_t length) {
  PackingState state{out_, runValue_, runLength_, joinValue_};
  const char spaceChar = spaceChar_;
  const char rowSeparator = rowSeparator_;
  const ByteCode* const codes = codes_.data();

  for (size_t i = 0; i < length;) {
    const ByteCode code = codes[static_cast<unsigned char>(text[i])];
    if (code >= 0) {
      // Equal bytes map alike: the run takes them in one sweep.
      if (code != state.joinValue) state.startRun(static_cast<char>(code), 0, code);
      const size_t end = runEnd(text, i, length);
      state.runLength += end - i;
      i = end;
      continue;
    }
    state.takeSpecial(code, text[i], spaceChar, rowSeparator);
    ++i;
  }
  out_ = state.out;
  runValue_ = state.runValue;
  runLength_ = state.runLength;
  joinValue_ = state.joinValue;
}

#if defined(MIRRORIX_WIDE_RUN_PACKING)

namespace {

// A run of `length` copies of `value` written as writeRun writes it, without
// branching on the short lengths that most runs have: both bytes of a
// packed run of one to nine are stored and the end moves by as many as the
// run takes. So up to two bytes at `out` may be written for a run that
// takes fewer; the caller makes sure they are bytes it has read already or
// bytes it may write, which holds behind the start of the next run.
inline char* writeRunUnbranched(char* out, char value, size_t length) {
  if (length >= 10) [[unlikely]] return writeRun(out, value, length);
  out[0] = length >= 3 ? static_cast<char>('0' + length) : value;
  out[1] = value;
  const size_t taken = length >= 2 ? 2 : length;
  return out + (value == kRemoved ? 0 : taken);
}

inline constexpr unsigned kBlockSize = kWideBlockSize;
// The shortest text that packRuns packs into a text of its own.
inline constexpr size_t kWidePackingSize = 2 * kBlockSize;

static_assert(kGroupBrackets == "()", "the wide form finds the brackets as the bytes 0x28 and 0x29");

// The bytes of `block` that the packer does not simply map: line ends,
// digits and brackets, as a mask (bit i for byte i).
inline unsigned specialBytes(__m128i block) {
  const __m128i lineFeeds = _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'));
  const __m128i carriageReturns = _mm_cmpeq_epi8(block, _mm_set1_epi8('\r'));
  // '(' and ')' differ in the lowest bit only.
  const __m128i brackets = _mm_cmpeq_epi8(_mm_or_si128(block, _mm_set1_epi8(1)), _mm_set1_epi8(')'));
  // A digit is at most 9 above '0', counted without sign.
  const __m128i aboveZero = _mm_sub_epi8(block, _mm_set1_epi8('0'));
  const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(aboveZero, _mm_set1_epi8(9)), aboveZero);
  const __m128i special = _mm_or_si128(_mm_or_si128(lineFeeds, carriageReturns), _mm_or_si128(brackets, digits));
  return static_cast<unsigned>(_mm_movemask_epi8(special));
}

// What the ordinary bytes of `block` pack as, the packer's byte table in one
// step: 'A' to 'Z' lowered when `lower`, spaces replaced by `space`, every
// other byte as it is.
inline __m128i mapBlock(__m128i block, bool lower, char space) {
  __m128i mapped = block;
  if (lower) {
    const __m128i aboveA = _mm_sub_epi8(block, _mm_set1_epi8('A'));
    const __m128i upper = _mm_cmpeq_epi8(_mm_min_epu8(aboveA, _mm_set1_epi8('Z' - 'A')), aboveA);
    mapped = _mm_or_si128(mapped, _mm_and_si128(upper, _mm_set1_epi8('a' - 'A')));
  }
  const __m128i spaces = _mm_cmpeq_epi8(block, _mm_set1_epi8(' '));
  const auto swap = static_cast<char>(' ' ^ space);
  return _mm_xor_si128(mapped, _mm_and_si128(spaces, _mm_set1_epi8(swap)));
}

// Which bytes of `mapped` equal the byte before them (bit i for byte i);
// byte 0 is compared with nothing and its bit means nothing.
inline unsigned equalToPrevious(__m128i mapped) {
  const __m128i previous = _mm_slli_si128(mapped, 1);
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(mapped, previous)));
}

// Which bytes of `mapped` are kRemoved.
inline unsigned removedBytes(__m128i mapped) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(mapped, _mm_setzero_si128())));
}

// The bits below bit `n`.
constexpr unsigned bitsBelow(unsigned n) { return (1u << n) - 1; }

// Writes the runs of a block that start at the bits of `starts` from `from`
// up to `to` (both starts), one run at a time.
inline char* writeRunsOneByOne(char* out, const char* mapped, unsigned starts, unsigned from, unsigned to) {
  unsigned runStart = from;
  for (unsigned rest = starts & ~bitsBelow(from + 1) & bitsBelow(to + 1); rest != 0; rest &= rest - 1) {
    const auto next = static_cast<unsigned>(std::countr_zero(rest));
    out = writeRunUnbranched(out, mapped[runStart], next - runStart);
    runStart = next;
  }
  return out;
}

// Writes the runs of a block from `from` up to `to` (both run starts, none
// of them removed bytes) as the bytes they are where runs are of one or two
// bytes, which pack as themselves, and packed where longer: so 16 bytes are
// copied per longer run and once more, not written run by run. `mapped`
// has 16 bytes to spare, and up to 16 bytes at `out` may be written for
// fewer packed ones: the caller makes sure it may.
inline char* copyRuns(char* out, const char* mapped, unsigned starts, unsigned equal, unsigned from, unsigned to) {
  // The third and later bytes of the runs (bit i: bytes i - 2 to i equal).
  unsigned thirds = equal & (equal << 1) & ~bitsBelow(from + 2) & bitsBelow(to);
  unsigned copied = from;
  while (thirds != 0) {
    const auto runStart = static_cast<unsigned>(std::countr_zero(thirds)) - 2;
    const auto runEnd = static_cast<unsigned>(std::countr_zero(starts & ~bitsBelow(runStart + 1)));
    std::memcpy(out, mapped + copied, kBlockSize);
    out += runStart - copied;
    out = writeRunUnbranched(out, mapped[runStart], runEnd - runStart);
    copied = runEnd;
    thirds &= ~bitsBelow(runEnd);
  }
  std::memcpy(out, mapped + copied, kBlockSize);
  return out + (to - copied);
}

}  // namespace

void RunPacker::addWide(const char* text, size_t length) {
  if (length < kBlockSize) {
    addPlain(text, length);
    return;
  }
  PackingState state{out_, runValue_, runLength_, joinValue_};
  const char spaceChar = spaceChar_;
  const char rowSeparator = rowSeparator_;
  const bool lower = lowerCase_;
  const ByteCode* const codes = codes_.data();
  // The mapped block, and 16 bytes to spare for copyRuns.
  alignas(kBlockSize) char mapped[2 * kBlockSize] = {};
  // How far copyRuns may write: the packer has room for as many bytes as it
  // is fed, and when it packs in place it must not write over bytes still
  // to be read.
  const auto textStart = reinterpret_cast<uintptr_t>(text);
  const auto roomEnd = reinterpret_cast<uintptr_t>(state.out) + length;
  const bool inPlace = reinterpret_cast<uintptr_t>(state.out) < textStart + length && textStart < roomEnd;

  for (size_t i = 0; i < length;) {
    // The last block of the text ends with it, over bytes taken already;
    // only the bytes from `first` on are new.
    const size_t base = std::min(i, length - kBlockSize);
    const auto first = static_cast<unsigned>(i - base);
    const unsigned fresh = 0xFFFFu << first;
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + base));
    const unsigned special = specialBytes(block) & fresh;
    // The bytes before the first special one (all when there is none) are mapped.
    const unsigned stop = special != 0 ? static_cast<unsigned>(std::countr_zero(special)) : kBlockSize;
    const __m128i mappedBlock = mapBlock(block, lower, spaceChar);
    _mm_store_si128(reinterpret_cast<__m128i*>(mapped), mappedBlock);
    if (first < stop) {
      const unsigned equal = equalToPrevious(mappedBlock);
      // Where runs start; the first new byte joins the run in progress when
      // it maps to its value.
      unsigned starts = ~equal & fresh & bitsBelow(stop) & ~(1u << first);
      if (static_cast<unsigned char>(mapped[first]) != state.joinValue) starts |= 1u << first;
      if (starts == 0) {
        state.runLength += stop - first;
      } else {
        // The bytes before the first start end the run in progress; the
        // runs from the first start to the last lie wholly in the block.
        const auto firstStart = static_cast<unsigned>(std::countr_zero(starts));
        const auto lastStart = static_cast<unsigned>(std::bit_width(starts)) - 1;
        state.runLength += firstStart - first;
        state.out = writeRunUnbranched(state.out, state.runValue, state.runLength);
        if (firstStart < lastStart) {
          const uintptr_t unread = inPlace ? textStart + base + stop : roomEnd;
          const uintptr_t writable = std::min(roomEnd, unread);
          const bool roomToCopy = reinterpret_cast<uintptr_t>(state.out) + (lastStart - firstStart) + kBlockSize <= writable;
          const bool removed = (removedBytes(mappedBlock) & bitsBelow(lastStart) & ~bitsBelow(firstStart)) != 0;
          state.out = roomToCopy && !removed ? copyRuns(state.out, mapped, starts, equal, firstStart, lastStart)
                                             : writeRunsOneByOne(state.out, mapped, starts, firstStart, lastStart);
        }
        state.runValue = mapped[lastStart];
        state.runLength = stop - lastStart;
      }
      state.joinValue = static_cast<unsigned char>(state.runValue);
    }
    i = base + stop;
    if (stop < kBlockSize) {
      // Taken from the block, not from the text: packing in place may have
      // written over it already (mapping leaves special bytes as they are).
      const char byte = mapped[stop];
      state.takeSpecial(codes[static_cast<unsigned char>(byte)], byte, spaceChar, rowSeparator);
      ++i;
    }
  }
  out_ = state.out;
  runValue_ = state.runValue;
  runLength_ = state.runLength;
  joinValue_ = state.joinValue;
}

#endif

char* RunPacker::finish() {
  // The text never ends with the row separator or with packed spaces.
  if (runValue_ != spaceChar_ && runValue_ != rowSeparator_) out_ = writeRun(out_, runValue_, runLength_);
  runLength_ = 0;
  joinValue_ = -1;
  return out_;
}

void packRuns(std::string& text, RunStyle style) {
#if defined(MIRRORIX_WIDE_RUN_PACKING) && !defined(MIRRORIX_PLAIN_SCANS)
  // Fed once into a text of its own: in place the wide form could copy its
  // runs 16 bytes at a time only once it had packed 32 bytes or so away.
  if (text.size() >= kWidePackingSize) {
    std::string packed(text.size(), '\0');
    RunPacker packer(style, packed.data());
    packer.add(text.data(), text.size());
    packed.resize(static_cast<size_t>(packer.finish() - packed.data()));
    text.swap(packed);
    return;
  }
#endif
  // Fed once, in place: the packer writes behind where it reads.
  RunPacker packer(style, text.data());
  packer.add(text.data(), text.size());
  text.resize(static_cast<size_t>(packer.finish() - text.data()));
}

}  // namespace mirrorix::internal
