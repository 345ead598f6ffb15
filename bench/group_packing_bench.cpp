// Full bracket group searches over every solution of the level corpus and
// over synthetic worst cases of 2,046 packed characters (size bound 1023).
// The slowest corpus solution is reported as its own benchmark, and the
// all-solutions run reports the slowest single search as a counter.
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

#include "packing/group_packing.h"
#include "packing/run_packing.h"

namespace {

bool isMoveLine(std::string_view line) {
  return !line.empty() && line.find_first_not_of("lurdLURD") == std::string_view::npos;
}

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

// Solutions: the moves after the ':' of a "Solution" line, the move lines
// after a bare "Solution:" header, and any line of 4 or more moves alone.
void collectSolutions(const std::string& fileText, std::vector<std::string>& solutions) {
  std::vector<std::string_view> lines;
  std::string_view rest = fileText;
  while (!rest.empty()) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    lines.push_back(trimmed(rest.substr(0, end)));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const size_t colon = line.find(':');
    if (line.starts_with("Solution") && colon != std::string_view::npos) {
      const std::string_view moves = trimmed(line.substr(colon + 1));
      if (!moves.empty()) {
        if (isMoveLine(moves)) solutions.emplace_back(moves);
        continue;
      }
      std::string joined;
      while (i + 1 < lines.size() && isMoveLine(lines[i + 1])) joined += lines[++i];
      if (!joined.empty()) solutions.push_back(joined);
    } else if (line.size() >= 4 && isMoveLine(line)) {
      solutions.emplace_back(line);
    }
  }
}

// Every corpus solution, run-length packed as a packed solution is before
// its group search.
const std::vector<std::string>& packedCorpusSolutions() {
  static const std::vector<std::string> solutions = [] {
    std::vector<std::string> found;
    std::error_code error;
    if (!std::filesystem::is_directory(MIRRORIX_CORPUS_DIR, error)) return found;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(MIRRORIX_CORPUS_DIR)) {
      if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      collectSolutions(bytes.str(), found);
    }
    for (auto& solution : found) packRuns(solution, '\0', '\0', false);
    return found;
  }();
  return solutions;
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

// A square-free word over three moves (from the Thue-Morse sequence): no
// sequence ever follows itself, so nothing packs, while long partial matches
// make the comparisons run as far as they can.
std::string squareFreeMoves() {
  std::string text;
  size_t ones = 0;
  for (uint32_t i = 1; text.size() < kWorstCaseLength; ++i) {
    if (__builtin_popcount(i) % 2 == 1) {
      ++ones;
    } else {
      text += "lur"[ones];
      ones = 0;
    }
  }
  return text;
}

void BM_WorstCaseRandomMoves(benchmark::State& state) { runSearch(state, randomMovesWithoutRuns()); }
BENCHMARK(BM_WorstCaseRandomMoves)->Unit(benchmark::kMillisecond);

void BM_WorstCaseSquareFree(benchmark::State& state) { runSearch(state, squareFreeMoves()); }
BENCHMARK(BM_WorstCaseSquareFree)->Unit(benchmark::kMillisecond);

}  // namespace
