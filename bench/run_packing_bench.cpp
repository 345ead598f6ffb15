// Run-length packing, the hot path of -rle and -sol: every corpus board as
// the board writer draws it (rows of full width, CR LF) packed with '-' for
// floor and '|' between rows, and every corpus solution packed and
// lower-cased; and the expansion that -sol makes of every stored solution
// before it packs it. Reports bytes per second of input.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "corpus_levels.h"
#include "extras/board_writer.h"
#include "packing/move_text.h"
#include "packing/run_packing.h"
#include "extras/string_stream.h"

using namespace mirrorix::internal;

namespace {

struct CorpusTexts {
  std::vector<std::string> boards;     // drawn boards
  std::vector<std::string> solutions;  // stored solutions
};

// Every corpus board as drawn, and every corpus solution.
const CorpusTexts& corpusTexts() {
  static const CorpusTexts texts = [] {
    CorpusTexts found;
    benchcorpus::forEachLevel([&found](const c_SqrSokobanLevel& level) {
      if (level.board.empty()) return;
      c_StringStream drawing;
      writeBoard(level, drawing, level.board, 0, 0, 0);
      found.boards.push_back(drawing.text());
      found.solutions.insert(found.solutions.end(), level.solutions.begin(), level.solutions.end());
    });
    return found;
  }();
  return texts;
}

void packAll(benchmark::State& state, const std::vector<std::string>& texts, RunStyle style) {
  if (texts.empty()) {
    state.SkipWithError("no level corpus at " MIRRORIX_CORPUS_DIR);
    return;
  }
  size_t bytes = 0;
  for (const auto& text : texts) bytes += text.size();
  for (auto _ : state) {
    for (const auto& text : texts) {
      std::string packed = text;
      packRuns(packed, style);
      benchmark::DoNotOptimize(packed.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_PackCorpusBoards(benchmark::State& state) {
  packAll(state, corpusTexts().boards, {.space = '-', .rowSeparator = '|', .letterCase = LetterCase::keep});
}
void BM_PackCorpusSolutions(benchmark::State& state) {
  packAll(state, corpusTexts().solutions,
          {.space = kRemoved, .rowSeparator = kRemoved, .letterCase = LetterCase::lower});
}

void BM_UnpackCorpusSolutions(benchmark::State& state) {
  const auto& solutions = corpusTexts().solutions;
  if (solutions.empty()) {
    state.SkipWithError("no level corpus at " MIRRORIX_CORPUS_DIR);
    return;
  }
  size_t bytes = 0;
  for (const auto& solution : solutions) bytes += solution.size();
  std::string moves;
  for (auto _ : state) {
    for (const auto& solution : solutions) {
      moves.clear();
      benchmark::DoNotOptimize(unpackMoves(solution, moves));
      benchmark::DoNotOptimize(moves.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

}  // namespace

BENCHMARK(BM_PackCorpusBoards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackCorpusSolutions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackCorpusSolutions)->Unit(benchmark::kMicrosecond);
