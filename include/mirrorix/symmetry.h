// The eight symmetries of the square, by which Mirrorix turns boards and the
// moves that solve them. Each value is the number of its command-line option
// (`-0` to `-7`), so a symmetry can be stored and printed as that number.
// Everything here is constexpr and allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "mirrorix/export.h"

namespace mirrorix {

enum class Symmetry : uint8_t {
  identity = 0,       // -0: unchanged
  flipTopBottom = 1,  // -1: rows in reverse order ("Horizontal flip")
  flipLeftRight = 2,  // -2: each row reversed ("Vertical flip")
  rotate180 = 3,      // -3: a half turn
  transpose = 4,      // -4: mirrored on the diagonal from the top left
  rotateLeft = 5,     // -5: a quarter turn counter-clockwise
  rotateRight = 6,    // -6: a quarter turn clockwise
  antiTranspose = 7,  // -7: mirrored on the diagonal from the top right
};

// The eight symmetries in option order, as `-8` writes a board.
inline constexpr std::array<Symmetry, 8> kAllSymmetries = {
    Symmetry::identity,  Symmetry::flipTopBottom, Symmetry::flipLeftRight, Symmetry::rotate180,
    Symmetry::transpose, Symmetry::rotateLeft,    Symmetry::rotateRight,   Symmetry::antiTranspose};

// The name of each symmetry, by its option number, spelled as its
// enumerator: the names the Python and JavaScript bindings give them, in
// their own letter case.
inline constexpr std::array<std::string_view, 8> kSymmetryNames = {
    "identity", "flipTopBottom", "flipLeftRight", "rotate180", "transpose", "rotateLeft", "rotateRight", "antiTranspose"};

namespace detail {
// A symmetry as a signed permutation of the axes (x: column, y: row): the
// transpose (bit 2) comes first, then the rows in reverse order (bit 0, y
// negated), then each row reversed (bit 1, x negated).
struct AxisMap {
  bool swap;    // x and y trade places
  int8_t xSign;  // sign of the new x
  int8_t ySign;  // sign of the new y
};
constexpr AxisMap axisMap(Symmetry s) {
  const auto bits = static_cast<unsigned>(s);
  return {(bits & 4U) != 0, (bits & 2U) != 0 ? int8_t{-1} : int8_t{1}, (bits & 1U) != 0 ? int8_t{-1} : int8_t{1}};
}
constexpr Symmetry fromAxisMap(const AxisMap& m) {
  return static_cast<Symmetry>((m.swap ? 4U : 0U) | (m.xSign < 0 ? 2U : 0U) | (m.ySign < 0 ? 1U : 0U));
}
}  // namespace detail

// "`a`, then `b`": turning by compose(a, b) is turning by `a` and the result
// by `b`. Not commutative: compose(transpose, rotateLeft) is flipTopBottom,
// compose(rotateLeft, transpose) is flipLeftRight.
constexpr Symmetry compose(Symmetry a, Symmetry b) {
  const detail::AxisMap first = detail::axisMap(a);
  const detail::AxisMap second = detail::axisMap(b);
  // After `a` the new x is xSign * (swap ? y : x); `b` then picks and signs
  // those new axes in turn.
  const int8_t xSign = static_cast<int8_t>(second.xSign * (second.swap ? first.ySign : first.xSign));
  const int8_t ySign = static_cast<int8_t>(second.ySign * (second.swap ? first.xSign : first.ySign));
  return detail::fromAxisMap({first.swap != second.swap, xSign, ySign});
}

// The symmetry that undoes `s`: compose(s, inverse(s)) is identity. Only the
// two quarter turns are not their own inverse.
constexpr Symmetry inverse(Symmetry s) {
  if (s == Symmetry::rotateLeft) return Symmetry::rotateRight;
  if (s == Symmetry::rotateRight) return Symmetry::rotateLeft;
  return s;
}

// True for the four symmetries that make rows of columns (transpose,
// rotateLeft, rotateRight, antiTranspose): they swap a board's width and height.
constexpr bool swapsWidthAndHeight(Symmetry s) { return (static_cast<unsigned>(s) & 4U) != 0; }

// The symmetry of option number `option` (0 to 7). Throws mirrorix::Error
// for any other number; 8, "all eight", is Options::allEight, not a symmetry.
MIRRORIX_API Symmetry symmetryFromOption(int option);

// The option number of `s`, 0 to 7.
constexpr int optionNumber(Symmetry s) { return static_cast<int>(s); }

}  // namespace mirrorix
