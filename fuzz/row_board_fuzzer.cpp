// The board writer's fast paths on arbitrary rows: drawing a board straight
// from its rows (RowBoard, transformations that keep rows) and drawing a
// turned board by reading its rows in place in the grid give, byte for byte,
// what building the grid, turning it and drawing it give.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "level/board_rows.h"
#include "support/row_board_check.h"

using namespace mirrorix::internal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const int transformation = input.takeByte() % 8;
  BoardRows rows;
  testsupport::addRowsOf(input.rest(), rows);
  std::string difference = testsupport::turnedDrawingDifference(rows, transformation);
  if (difference.empty() && transformation < 4) difference = testsupport::rowBoardDifference(rows, transformation);
  if (!difference.empty()) fuzzFailure("transformation " + std::to_string(transformation) + "\n" + difference);
  return 0;
}
