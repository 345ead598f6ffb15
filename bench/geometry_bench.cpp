// Board geometry and drawing: building the grid from rows, the eight
// symmetries (one pass against the three-step composition), solution
// mapping, and drawing a board into a string stream in the tool's own form.
// Boards: 10 x 10 (the common size of real collections) and 300 x 300.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "extras/board_writer.h"
#include "geometry/grid_transforms.h"
#include "geometry/sqr_sokoban_level.h"
#include "extras/string_stream.h"

using namespace mirrorix::internal;

namespace {

// A closed board `size` cells square with a scatter of boxes, goals and inner
// walls, drawn with some indentation, as the parser would hand it over.
std::vector<std::string> boardRows(int size) {
  std::vector<std::string> rows;
  const std::string indent = "  ";
  rows.push_back(indent + std::string(static_cast<size_t>(size), '#'));
  for (int r = 1; r < size - 1; ++r) {
    std::string row = indent + "#";
    for (int c = 1; c < size - 1; ++c) {
      const int mix = (r * 31 + c * 17) % 23;
      row += mix == 0 ? '$' : mix == 1 ? '.' : mix == 2 ? '#' : mix == 3 ? '*' : ' ';
    }
    row += '#';
    if (r == 1) row[indent.size() + 1] = '@';
    rows.push_back(row);
  }
  rows.push_back(indent + std::string(static_cast<size_t>(size), '#'));
  return rows;
}

c_SqrSokobanLevel& levelOfSize(int size) {
  static c_SqrSokobanLevel small;
  static c_SqrSokobanLevel large;
  c_SqrSokobanLevel& level = size <= 10 ? small : large;
  if (level.board.empty()) level.setBoard(boardRows(size));
  return level;
}

void setBoardBench(benchmark::State& state) {
  const auto rows = boardRows(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    c_SqrSokobanLevel level;
    level.setBoard(rows);
    benchmark::DoNotOptimize(level.board.cells.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(setBoardBench)->Name("setBoard")->Arg(10)->Arg(300);

void transformGridBench(benchmark::State& state) {
  const BoardGrid& grid = levelOfSize(static_cast<int>(state.range(0))).board;
  const int t = static_cast<int>(state.range(1));
  for (auto _ : state) {
    BoardGrid turned = transformGrid(grid, t);
    benchmark::DoNotOptimize(turned.cells.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(grid.cells.size()));
}
BENCHMARK(transformGridBench)->Name("transformGrid")->ArgsProduct({{10, 300}, {0, 1, 2, 3, 4, 5, 6, 7}});

// The same result by the primitives, one copy per step, for comparison.
void composedGridBench(benchmark::State& state) {
  const BoardGrid& grid = levelOfSize(static_cast<int>(state.range(0))).board;
  const int t = static_cast<int>(state.range(1));
  for (auto _ : state) {
    BoardGrid turned = grid;
    if (t > 3) turned = transposeGrid(turned);
    if ((t & 1) != 0) turned = reverseRowOrder(turned);
    if ((t & 2) != 0) turned = reverseEachRow(turned);
    benchmark::DoNotOptimize(turned.cells.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(grid.cells.size()));
}
BENCHMARK(composedGridBench)->Name("primitivesComposed")->ArgsProduct({{10, 300}, {3, 5, 7}});

void transformSolutionBench(benchmark::State& state) {
  const c_SqrSokobanLevel& level = levelOfSize(10);
  std::string solution;
  const std::string pattern = "lluRRdrUUdlLLurrDDuuRRdl";
  while (solution.size() < static_cast<size_t>(state.range(0))) solution += pattern;
  solution.resize(static_cast<size_t>(state.range(0)));
  const int t = static_cast<int>(state.range(1));
  for (auto _ : state) {
    level.transformSolution(solution, t);
    benchmark::DoNotOptimize(solution.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(transformSolutionBench)->Name("transformSolution")->ArgsProduct({{300, 100000}, {5, 7}});

void writeBoardBench(benchmark::State& state) {
  const c_SqrSokobanLevel& level = levelOfSize(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    c_StringStream out;
    writeBoard(level, out, level.board, 0, 0, 0);
    benchmark::DoNotOptimize(out.content().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(writeBoardBench)->Name("writeBoard")->Arg(10)->Arg(300);

}  // namespace
