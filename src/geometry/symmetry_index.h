// The index 0 to 7 of a transformation number, shared by the board and the
// solution transforms so that both always read a number the same way.
#pragma once

// Bit 2: transpose first (numbers above 3); bit 0: rows in reverse order;
// bit 1: each row reversed. A number outside 0..7 folds by the same reading,
// so a board and its solutions still turn alike.
constexpr int symmetryIndex(int transformation) {
  return (transformation > 3 ? 4 : 0) | (transformation & 3);
}
