// Parsing speed of the level text parser over the real collections: every
// level of every corpus file, read through the level reader the rewrite pass
// uses (one record reused from level to level, a file-level record, solution
// mode 1), from the file's bytes in a string stream. Reports levels per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/sqr_sokoban_level.h"
#include "level/level_reader.h"
#include "level/sokoban_level.h"
#include "extras/string_stream.h"

using namespace mirrorix::internal;

namespace {

namespace fs = std::filesystem;

// A level whose setBoard keeps nothing, so that the figures are the parser's own.
class ParseOnlyLevel : public c_SokobanLevel {
 public:
  void setBoard(const std::vector<std::string>& rows) override { benchmark::DoNotOptimize(rows.data()); }
  void setBoardFromRows(const BoardRows& rows) override { benchmark::DoNotOptimize(rows.size()); }
  void transformSolution(std::string&, int) const override {}
};

std::vector<std::string> corpusTexts() {
  std::vector<fs::path> paths;
  std::error_code error;
  if (fs::is_directory(MIRRORIX_CORPUS_DIR, error)) {
    for (const auto& entry : fs::recursive_directory_iterator(MIRRORIX_CORPUS_DIR)) {
      if (entry.is_regular_file() && entry.path().extension() == ".txt") paths.push_back(entry.path());
    }
  }
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> texts;
  for (const auto& path : paths) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    texts.push_back(bytes.str());
  }
  return texts;
}

const std::vector<std::string>& corpus() {
  static const std::vector<std::string> texts = corpusTexts();
  return texts;
}

// Parses one file; returns the number of records that got a board.
template <typename Level>
size_t parseAll(c_StringStream& stream) {
  stream.seek(0, SeekOrigin::begin);
  Level level;
  Level fileRecord;
  LevelReader reader(stream, level, fileRecord);
  size_t boards = 0;
  while (reader.readLevel()) {
    if (level.boardFirstLine != 0) ++boards;
  }
  return boards;
}

template <typename Level>
void parseCorpus(benchmark::State& state) {
  if (corpus().empty()) {
    state.SkipWithError("no level corpus at " MIRRORIX_CORPUS_DIR);
    return;
  }
  std::vector<std::unique_ptr<c_StringStream>> streams;
  size_t bytes = 0;
  for (const auto& text : corpus()) {
    streams.push_back(std::make_unique<c_StringStream>());
    streams.back()->setContent(text);
    bytes += text.size();
  }
  size_t levels = 0;
  for (auto _ : state) {
    for (auto& stream : streams) levels += parseAll<Level>(*stream);
  }
  state.counters["levels/s"] = benchmark::Counter(static_cast<double>(levels), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<int64_t>(bytes * static_cast<size_t>(state.iterations())));
}

void BM_ParseCorpus(benchmark::State& state) { parseCorpus<ParseOnlyLevel>(state); }
void BM_ParseCorpusWithGrids(benchmark::State& state) { parseCorpus<c_SqrSokobanLevel>(state); }

BENCHMARK(BM_ParseCorpus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseCorpusWithGrids)->Unit(benchmark::kMillisecond);

}  // namespace
