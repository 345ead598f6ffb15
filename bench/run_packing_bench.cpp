// Run-length packing, the hot path of -rle and -sol: every corpus board as
// the board writer draws it (rows of full width, CR LF) packed with '-' for
// floor and '|' between rows, and every corpus solution packed and
// lower-cased. Reports bytes per second of packed input.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "geometry/sqr_sokoban_level.h"
#include "packing/run_packing.h"
#include "stream/file_stream.h"
#include "stream/string_stream.h"

namespace {

namespace fs = std::filesystem;

struct CorpusTexts {
  std::vector<std::string> boards;     // drawn boards
  std::vector<std::string> solutions;  // stored solutions
};

// Every level of the corpus files, read as the rewrite pass reads them.
const CorpusTexts& corpusTexts() {
  static const CorpusTexts texts = [] {
    CorpusTexts found;
    std::vector<fs::path> paths;
    std::error_code error;
    if (fs::is_directory(MIRRORIX_CORPUS_DIR, error)) {
      for (const auto& entry : fs::recursive_directory_iterator(MIRRORIX_CORPUS_DIR)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") paths.push_back(entry.path());
      }
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
      c_FileStream input;
      if (!input.open(path.c_str(), c_FileStream::kOpenForReading)) continue;
      c_SqrSokobanLevel fileLevel;
      std::string heldLine;
      uint32_t linesRead = 0;
      while (!input.isEof()) {
        c_SqrSokobanLevel level;
        linesRead = level.parse(input, heldLine, linesRead, &fileLevel, &fileLevel,
                                c_SokobanLevel::kReadSolutions, nullptr, false);
        if (level.board.empty()) continue;
        c_StringStream drawing;
        level.writeBoard(drawing, level.board, 0, 0, 0);
        found.boards.push_back(drawing.text());
        found.solutions.insert(found.solutions.end(), level.solutions.begin(), level.solutions.end());
      }
    }
    return found;
  }();
  return texts;
}

void packAll(benchmark::State& state, const std::vector<std::string>& texts, char space,
             char separator, bool lowerCase) {
  if (texts.empty()) {
    state.SkipWithError("no level corpus at " MIRRORIX_CORPUS_DIR);
    return;
  }
  size_t bytes = 0;
  for (const auto& text : texts) bytes += text.size();
  for (auto _ : state) {
    for (const auto& text : texts) {
      std::string packed = text;
      packRuns(packed, space, separator, lowerCase);
      benchmark::DoNotOptimize(packed.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_PackCorpusBoards(benchmark::State& state) { packAll(state, corpusTexts().boards, '-', '|', false); }
void BM_PackCorpusSolutions(benchmark::State& state) { packAll(state, corpusTexts().solutions, 0, 0, true); }

}  // namespace

BENCHMARK(BM_PackCorpusBoards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackCorpusSolutions)->Unit(benchmark::kMillisecond);
