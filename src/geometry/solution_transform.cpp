// Maps solution texts through the symmetries of the square. Each letter set
// lists eight letters by direction (left, up, right, down; moves, then
// pushes, as kMoveLetters does); a symmetry permutes those directions. All
// eight byte maps are computed at compile time, so a solution costs one
// table lookup per byte.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "characters/move_letters.h"
#include "geometry/sqr_sokoban_level.h"
#include "geometry/transformation_number.h"

#if defined(MIRRORIX_WIDE_MOVE_TURNING)
#include <emmintrin.h>
#endif

namespace mirrorix::internal {

namespace {

// The move letters, then three further sets that some programs write.
// Searched in this order; every letter belongs to at most one set.
constexpr std::array<std::string_view, 4> kLetterSets = {kMoveLetters, "awszAWSZ", "ftgvFTGV", "jikmJIKM"};

using DirectionMap = std::array<size_t, 8>;
constexpr DirectionMap kTranspose = {1, 0, 3, 2, 5, 4, 7, 6};       // left <-> up, right <-> down
constexpr DirectionMap kReverseRows = {0, 3, 2, 1, 4, 7, 6, 5};     // up <-> down
constexpr DirectionMap kReverseEachRow = {2, 1, 0, 3, 6, 5, 4, 7};  // left <-> right

// Direction index after the steps of `symmetry`, in the grid's order:
// transpose, then rows reversed, then each row reversed.
constexpr size_t mapDirection(size_t direction, int symmetry) {
  if ((symmetry & 4) != 0) direction = kTranspose[direction];
  if ((symmetry & 1) != 0) direction = kReverseRows[direction];
  if ((symmetry & 2) != 0) direction = kReverseEachRow[direction];
  return direction;
}

using ByteMap = std::array<uint8_t, 256>;

constexpr ByteMap makeByteMap(int symmetry) {
  ByteMap map{};
  for (size_t byte = 0; byte < map.size(); ++byte) map[byte] = static_cast<uint8_t>(byte);
  std::array<bool, 128> claimed{};
  for (std::string_view set : kLetterSets) {
    for (size_t direction = 0; direction < set.size(); ++direction) {
      const auto letter = static_cast<size_t>(set[direction]);
      if (claimed[letter]) continue;  // an earlier set holds it
      claimed[letter] = true;
      const auto image = static_cast<uint8_t>(set[mapDirection(direction, symmetry)]);
      map[letter] = image;
      map[letter | 0x80] = static_cast<uint8_t>(image | 0x80);  // bit 7 passes through
    }
  }
  return map;
}

constexpr std::array<ByteMap, 8> makeByteMaps() {
  std::array<ByteMap, 8> maps{};
  for (int symmetry = 0; symmetry < 8; ++symmetry) maps[static_cast<size_t>(symmetry)] = makeByteMap(symmetry);
  return maps;
}

constexpr std::array<ByteMap, 8> kByteMaps = makeByteMaps();

}  // namespace

namespace {

void turnBytes(char* bytes, size_t count, const ByteMap& map) {
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(map[static_cast<unsigned char>(bytes[i])]);
}

}  // namespace

void transformMoveTextPlain(std::string& moves, mirrorix::Symmetry symmetry) {
  if (symmetry == mirrorix::Symmetry::identity) return;
  turnBytes(moves.data(), moves.size(), kByteMaps[static_cast<size_t>(symmetry)]);
}

#if defined(MIRRORIX_WIDE_MOVE_TURNING)

namespace {

inline constexpr size_t kBlockSize = 16;

// A move letter and its image under a symmetry are both lower case or both
// upper case, so a letter's two cases change by the same bits, and folding
// the case (setting bit 5) finds both.
static_assert(kMoveLetters == "lurdLURD", "the wide form turns the four lower-case letters and their capitals");
inline constexpr char kCaseBit = 0x20;

}  // namespace

void transformMoveTextWide(std::string& moves, mirrorix::Symmetry symmetry) {
  if (symmetry == mirrorix::Symmetry::identity) return;
  const ByteMap& map = kByteMaps[static_cast<size_t>(symmetry)];
  // Per direction: the letter, with its case folded, and the bits its image differs in.
  __m128i letters[4];
  __m128i changes[4];
  for (size_t direction = 0; direction < 4; ++direction) {
    const auto letter = static_cast<unsigned char>(kMoveLetters[direction]);
    letters[direction] = _mm_set1_epi8(static_cast<char>(letter));
    changes[direction] = _mm_set1_epi8(static_cast<char>(letter ^ map[letter]));
  }
  char* const bytes = moves.data();
  const size_t size = moves.size();
  size_t at = 0;
  for (; at + kBlockSize <= size; at += kBlockSize) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    const __m128i folded = _mm_or_si128(block, _mm_set1_epi8(kCaseBit));
    __m128i turned = block;
    __m128i isLetter = _mm_setzero_si128();
    for (size_t direction = 0; direction < 4; ++direction) {
      const __m128i isThis = _mm_cmpeq_epi8(folded, letters[direction]);
      isLetter = _mm_or_si128(isLetter, isThis);
      turned = _mm_xor_si128(turned, _mm_and_si128(isThis, changes[direction]));
    }
    if (_mm_movemask_epi8(isLetter) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + at), turned);
    } else {
      turnBytes(bytes + at, kBlockSize, map);
    }
  }
  turnBytes(bytes + at, size - at, map);
}

#endif

void transformMoveText(std::string& moves, mirrorix::Symmetry symmetry) {
#if defined(MIRRORIX_WIDE_MOVE_TURNING) && !defined(MIRRORIX_PLAIN_SCANS)
  transformMoveTextWide(moves, symmetry);
#else
  transformMoveTextPlain(moves, symmetry);
#endif
}

void c_SqrSokobanLevel::transformSolution(std::string& solution, int transformation) const {
  transformMoveText(solution, symmetryOfNumber(transformation));
}

}  // namespace mirrorix::internal
