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

void transformMoveText(std::string& moves, mirrorix::Symmetry symmetry) {
  if (symmetry == mirrorix::Symmetry::identity) return;
  const ByteMap& map = kByteMaps[static_cast<size_t>(symmetry)];
  for (char& ch : moves) ch = static_cast<char>(map[static_cast<unsigned char>(ch)]);
}

void c_SqrSokobanLevel::transformSolution(std::string& solution, int transformation) const {
  transformMoveText(solution, symmetryOfNumber(transformation));
}

}  // namespace mirrorix::internal
