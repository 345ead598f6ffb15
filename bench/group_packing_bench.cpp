// Full bracket group searches over every solution of the level corpus and
// over synthetic worst cases of 2,046 packed characters (size bound 1023).
// The slowest corpus solution is reported as its own benchmark, and the
// all-solutions run reports the slowest single search as a counter. The
// whole-corpus run searches every board as -rle packs it and every solution
// as -sol packs it, and counts the passes run and skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <time.h>

#include "corpus_levels.h"
#include "extras/board_writer.h"
#include "packing/group_packing.h"
#include "packing/run_packing.h"
#include "support/square_free_moves.h"
#include "platform/file_api.h"
#include "extras/string_stream.h"

using namespace mirrorix::internal;

namespace {

// Every corpus solution, run-length packed as a packed solution is before
// its group search.
const std::vector<std::string>& packedCorpusSolutions() {
  static const std::vector<std::string> solutions = [] {
    std::vector<std::string> found;
    benchcorpus::forEachLevel([&found](const c_SqrSokobanLevel& level) {
      found.insert(found.end(), level.solutions.begin(), level.solutions.end());
    });
    for (auto& solution : found) {
      packRuns(solution, {.space = kRemoved, .rowSeparator = kRemoved, .letterCase = LetterCase::keep});
    }
    return found;
  }();
  return solutions;
}

// Every corpus board as -rle packs it before its group search, then every
// corpus solution as -sol packs it.
const std::vector<std::string>& packedCorpusTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> boards;
    std::vector<std::string> solutions;
    benchcorpus::forEachLevel([&](const c_SqrSokobanLevel& level) {
      if (!level.board.empty()) {
        c_StringStream drawing;
        writeBoard(level, drawing, level.board, 0, 0, 0);
        boards.push_back(drawing.text());
        packRuns(boards.back(), {.space = '-', .rowSeparator = '|', .letterCase = LetterCase::keep});
      }
      for (const auto& solution : level.solutions) {
        solutions.push_back(solution);
        packRuns(solutions.back(), {.space = kRemoved, .rowSeparator = kRemoved, .letterCase = LetterCase::lower});
      }
    });
    boards.insert(boards.end(), solutions.begin(), solutions.end());
    return boards;
  }();
  return texts;
}

// CPU time of this thread, so that other processes on the machine do not
// inflate the figures.
double threadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double searchMilliseconds(const std::string& packed) {
  std::string text = packed;
  const double start = threadMilliseconds();
  packGroups(text);
  benchmark::DoNotOptimize(text);
  return threadMilliseconds() - start;
}

// The corpus solution whose full search takes longest (best of three runs each).
const std::string& slowestCorpusSolution() {
  static const std::string slowest = [] {
    std::string worst;
    double worstMs = -1;
    for (const auto& solution : packedCorpusSolutions()) {
      double best = searchMilliseconds(solution);
      for (int run = 0; run < 2; ++run) best = std::min(best, searchMilliseconds(solution));
      if (best > worstMs) {
        worstMs = best;
        worst = solution;
      }
    }
    return worst;
  }();
  return slowest;
}

void runSearch(benchmark::State& state, const std::string& packed) {
  for (auto _ : state) {
    std::string text = packed;
    packGroups(text);
    benchmark::DoNotOptimize(text);
  }
  state.counters["packed_length"] = static_cast<double>(packed.size());
  std::string text = packed;
  packGroups(text);
  state.counters["result_length"] = static_cast<double>(text.size());
}

void BM_AllCorpusSolutions(benchmark::State& state) {
  const auto& solutions = packedCorpusSolutions();
  if (solutions.empty()) {
    state.SkipWithError("no corpus at " MIRRORIX_CORPUS_DIR);
    return;
  }
  double slowestMs = 1e300;
  for (auto _ : state) {
    double slowestThisRound = 0;
    for (const auto& solution : solutions) {
      slowestThisRound = std::max(slowestThisRound, searchMilliseconds(solution));
    }
    slowestMs = std::min(slowestMs, slowestThisRound);
  }
  state.counters["solutions"] = static_cast<double>(solutions.size());
  state.counters["slowest_ms"] = slowestMs;
}
BENCHMARK(BM_AllCorpusSolutions)->Unit(benchmark::kMillisecond);

void BM_WholeCorpusPassCounts(benchmark::State& state) {
  const auto& texts = packedCorpusTexts();
  if (texts.empty()) {
    state.SkipWithError("no corpus at " MIRRORIX_CORPUS_DIR);
    return;
  }
  GroupSearchCounts total;
  for (auto _ : state) {
    total = {};
    for (const auto& packed : texts) {
      std::string text = packed;
      const GroupSearchCounts counts = packGroups(text, platform::getTickCount);
      total.passesRun += counts.passesRun;
      total.passesPacking += counts.passesPacking;
      total.passesSkipped += counts.passesSkipped;
      benchmark::DoNotOptimize(text);
    }
  }
  const auto all = static_cast<double>(total.passesRun + total.passesSkipped);
  state.counters["texts"] = static_cast<double>(texts.size());
  state.counters["passes_run"] = static_cast<double>(total.passesRun);
  state.counters["passes_packing"] = static_cast<double>(total.passesPacking);
  state.counters["passes_skipped"] = static_cast<double>(total.passesSkipped);
  state.counters["skipped_percent"] = all > 0 ? 100.0 * static_cast<double>(total.passesSkipped) / all : 0.0;
}
BENCHMARK(BM_WholeCorpusPassCounts)->Unit(benchmark::kMillisecond);

void BM_SlowestCorpusSolution(benchmark::State& state) {
  if (packedCorpusSolutions().empty()) {
    state.SkipWithError("no corpus at " MIRRORIX_CORPUS_DIR);
    return;
  }
  runSearch(state, slowestCorpusSolution());
}
BENCHMARK(BM_SlowestCorpusSolution)->Unit(benchmark::kMillisecond);

constexpr size_t kWorstCaseLength = 2046;  // half is 1023, the largest size bound

// Random moves with no letter twice in a row: run packing leaves them alone
// and the few repetitions are too short to pack, so every size is searched.
std::string randomMovesWithoutRuns() {
  std::mt19937 random(1);
  const std::string letters = "lurdLURD";
  std::string text;
  while (text.size() < kWorstCaseLength) {
    const char ch = letters[random() % letters.size()];
    if (text.empty() || text.back() != ch) text += ch;
  }
  return text;
}

void BM_WorstCaseRandomMoves(benchmark::State& state) { runSearch(state, randomMovesWithoutRuns()); }
BENCHMARK(BM_WorstCaseRandomMoves)->Unit(benchmark::kMillisecond);

void BM_WorstCaseSquareFree(benchmark::State& state) {
  runSearch(state, testsupport::squareFreeMoves(kWorstCaseLength));
}
BENCHMARK(BM_WorstCaseSquareFree)->Unit(benchmark::kMillisecond);

}  // namespace
