// RowBoard on arbitrary rows: drawing a board straight from its rows under
// each transformation that keeps rows gives, byte for byte, what building
// its grid, turning it and drawing it give.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "level/board_rows.h"
#include "support/row_board_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const int transformation = input.takeByte() % 4;
  BoardRows rows;
  testsupport::addRowsOf(input.rest(), rows);
  const std::string difference = testsupport::rowBoardDifference(rows, transformation);
  if (!difference.empty()) fuzzFailure("transformation " + std::to_string(transformation) + "\n" + difference);
  return 0;
}
