#include "identity/md5.h"

#include <cstring>
#include <utility>

namespace mirrorix::internal {
namespace {

using State = std::array<uint32_t, 4>;

constexpr State kInitialState = {0x67452301U, 0xefcdab89U, 0x98badcfeU, 0x10325476U};

// T[i] = floor(2^32 * |sin(i + 1)|), as RFC 1321 tabulates it.
constexpr uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Four 32-bit words, one per lane; the compiler's vector extension maps it
// to SSE2, NEON or WebAssembly SIMD alike, and its operators act per lane.
using Lanes = uint32_t __attribute__((vector_size(16)));

template <typename Word>
constexpr Word rotateLeft(Word x, int n) {
  return (x << n) | (x >> (32 - n));
}

uint32_t littleEndianWord(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Step `i` of the 64 on the working words `v` (one text's, or four texts' in
// lanes): the words take turns as a, b, c and d, so each step writes one of
// them in place. Unrolled at compile time, the indices are constants and the
// words stay in registers.
template <int i, typename Word>
inline void step(Word (&v)[4], const Word (&words)[16]) {
  Word& a = v[(64 - i) % 4];
  const Word b = v[(65 - i) % 4];
  const Word c = v[(66 - i) % 4];
  const Word d = v[(67 - i) % 4];
  Word mixed;
  int word;
  if constexpr (i < 16) {
    mixed = d ^ (b & (c ^ d));
    word = i;
  } else if constexpr (i < 32) {
    mixed = c ^ (d & (b ^ c));
    word = (5 * i + 1) % 16;
  } else if constexpr (i < 48) {
    mixed = b ^ c ^ d;
    word = (3 * i + 5) % 16;
  } else {
    mixed = c ^ (b | ~d);
    word = (7 * i) % 16;
  }
  a = b + rotateLeft<Word>(a + mixed + kSines[i] + words[word], kShifts[i / 16][i % 4]);
}

template <typename Word, int... i>
inline void allSteps(Word (&v)[4], const Word (&words)[16], std::integer_sequence<int, i...>) {
  (step<i>(v, words), ...);
}

// One 64-byte block into `state`: the four rounds of sixteen steps.
void compressBlock(State& state, const uint8_t* block) {
  uint32_t words[16];
  for (int i = 0; i < 16; ++i) words[i] = littleEndianWord(block + 4 * i);
  uint32_t v[4] = {state[0], state[1], state[2], state[3]};
  allSteps(v, words, std::make_integer_sequence<int, 64>{});
  for (size_t i = 0; i < 4; ++i) state[i] += v[i];
}

// The blocks that end a text of `size` bytes whose last `rest` bytes (fewer
// than 64) are `last`: those bytes, a 0x80 byte, zeros to 56 bytes mod 64,
// and the length in bits as 64 bits, low byte first. Returns how many bytes
// of `tail` (64 or 128) hold them.
size_t writeTail(const uint8_t* last, size_t rest, size_t size, uint8_t (&tail)[128]) {
  const size_t tailSize = rest < 56 ? 64 : 128;
  std::memset(tail, 0, tailSize);
  if (rest != 0) std::memcpy(tail, last, rest);
  tail[rest] = 0x80;
  uint64_t bits = static_cast<uint64_t>(size) * 8U;
  for (size_t i = tailSize - 8; i < tailSize; ++i, bits >>= 8) tail[i] = static_cast<uint8_t>(bits);
  return tailSize;
}

// The state after every block of `bytes` and the padding.
State digestState(std::string_view bytes) {
  State state = kInitialState;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t whole = bytes.size() / 64;
  for (size_t block = 0; block < whole; ++block) compressBlock(state, data + 64 * block);
  uint8_t tail[128];
  const size_t tailSize = writeTail(data + 64 * whole, bytes.size() % 64, bytes.size(), tail);
  for (size_t offset = 0; offset < tailSize; offset += 64) compressBlock(state, tail + offset);
  return state;
}

uint64_t prefixOf(const State& state) {
  uint64_t prefix = 0;
  for (size_t i = 0; i < 8; ++i) prefix = prefix << 8 | ((state[i / 4] >> (8 * (i % 4))) & 0xFFU);
  return prefix;
}

// One 64-byte block of each of four texts into the lanes of `state`.
void compressBlocks(Lanes (&state)[4], const std::array<const uint8_t*, 4>& blocks) {
  Lanes words[16];
  for (int i = 0; i < 16; ++i) {
    words[i] = Lanes{littleEndianWord(blocks[0] + 4 * i), littleEndianWord(blocks[1] + 4 * i),
                     littleEndianWord(blocks[2] + 4 * i), littleEndianWord(blocks[3] + 4 * i)};
  }
  Lanes v[4] = {state[0], state[1], state[2], state[3]};
  allSteps(v, words, std::make_integer_sequence<int, 64>{});
  for (size_t i = 0; i < 4; ++i) state[i] += v[i];
}

}  // namespace

Md5Digest md5(std::string_view bytes) {
  const State state = digestState(bytes);
  Md5Digest digest{};
  for (size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<uint8_t>(state[i / 4] >> (8 * (i % 4)));
  return digest;
}

uint64_t md5Prefix(std::string_view bytes) { return prefixOf(digestState(bytes)); }

std::array<uint64_t, 4> md5Prefix4(const std::array<std::string_view, 4>& texts) {
  const size_t size = texts[0].size();
  std::array<const uint8_t*, 4> data{};
  for (size_t lane = 0; lane < 4; ++lane) data[lane] = reinterpret_cast<const uint8_t*>(texts[lane].data());
  Lanes state[4];
  for (size_t i = 0; i < 4; ++i) state[i] = Lanes{} + kInitialState[i];
  const size_t whole = size / 64;
  for (size_t block = 0; block < whole; ++block) {
    compressBlocks(state, {data[0] + 64 * block, data[1] + 64 * block, data[2] + 64 * block, data[3] + 64 * block});
  }
  uint8_t tails[4][128];
  size_t tailSize = 0;
  for (size_t lane = 0; lane < 4; ++lane) tailSize = writeTail(data[lane] + 64 * whole, size % 64, size, tails[lane]);
  for (size_t offset = 0; offset < tailSize; offset += 64) {
    compressBlocks(state, {tails[0] + offset, tails[1] + offset, tails[2] + offset, tails[3] + offset});
  }
  std::array<uint64_t, 4> prefixes{};
  for (size_t lane = 0; lane < 4; ++lane) {
    prefixes[lane] = prefixOf({state[0][lane], state[1][lane], state[2][lane], state[3][lane]});
  }
  return prefixes;
}

}  // namespace mirrorix::internal
