// Line reading speed: readLine (while not isEof, tab width 8) over an
// in-memory string stream and over files on disk read through c_FileStream,
// and the forward LineReader the rewrite pass reads its input with, over the
// same files. Reports bytes/s and lines/s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "stream/file_stream.h"
#include "stream/line_reader.h"
#include "extras/string_stream.h"

using namespace mirrorix::internal;

namespace fs = std::filesystem;

namespace {

// 32 MiB, the size each synthetic or repeated input grows to before it is used.
constexpr size_t kTargetBytes = 32u << 20;

// Level-like text: titles, boards with tab or space indentation, solutions
// of varying length, comments; CR LF on most levels, LF on some.
std::string makeLevelText(size_t targetBytes) {
  // A fixed seed, so every run builds the same text and the figures stay comparable.
  std::mt19937 random(2024);
  std::string text;
  text.reserve(targetBytes + 4096);
  const char* moves = "lurdLURD";
  for (int level = 1; text.size() < targetBytes; ++level) {
    // Every fifth level ends its lines with LF alone and all others with CR LF, so both line ends
    // appear throughout the text.
    const char* end = level % 5 == 0 ? "\n" : "\r\n";
    text += "Title: Level " + std::to_string(level) + end;
    text += end;
    // Boards range from 6 to 19 columns and from 5 to 14 rows.
    const auto width = 6 + random() % 14;
    const auto height = 5 + random() % 10;
    for (size_t row = 0; row < height; ++row) {
      // Every seventh level indents its rows with a tab, and the rest with two spaces.
      std::string line = level % 7 == 0 ? "\t" : "  ";
      for (size_t col = 0; col < width; ++col) {
        const bool edge = row == 0 || row + 1 == height || col == 0 || col + 1 == width;
        // Inner cells are floor four times in five; otherwise a second draw picks from the five
        // characters, and that draw can itself land on floor.
        line += edge ? '#' : " $.@*"[random() % 5 == 0 ? random() % 5 : 0];
      }
      text += line + end;
    }
    text += end;
    text += "Solution: ";
    // Each solution holds between 20 and 419 move letters.
    for (auto count = 20 + random() % 400; count > 0; --count) text += moves[random() % 8];
    text += end;
    if (level % 3 == 0) text += std::string("; comment on level ") + std::to_string(level) + end;
    text += end;
  }
  return text;
}

// Joins every corpus file in path order, then repeats the whole join until it reaches at least
// targetBytes, so the result can overshoot by up to one corpus length.
std::string readCorpusRepeated(size_t targetBytes) {
  const fs::path dir = MIRRORIX_CORPUS_DIR;
  std::error_code error;
  if (!fs::is_directory(dir, error)) return {};
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::string all;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    all += bytes.str();
  }
  // Without this check, an empty join would never grow and the loop below would not end.
  if (all.empty()) return {};
  std::string repeated;
  while (repeated.size() < targetBytes) repeated += all;
  return repeated;
}

// A file in the temporary folder that is removed when the process ends.
class TempFile {
 public:
  explicit TempFile(const std::string& content) {
    std::string pattern = (fs::temp_directory_path() / "mirrorix-bench-XXXXXX").string();
    // mkstemp creates the file and replaces the Xs in the buffer with the chosen name, which is
    // why the buffer must be writable.
    const int fd = mkstemp(pattern.data());
    if (fd >= 0) close(fd);
    path_ = pattern;
    // The stream writes the file again by its name, replacing the empty file mkstemp made.
    std::ofstream(path_, std::ios::binary) << content;
  }
  ~TempFile() {
    std::error_code ignored;
    // Errors are ignored because a destructor must not throw.
    fs::remove(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

const std::string& levelText() {
  // Built on first use and then shared by every benchmark that reads the synthetic text.
  static const std::string text = makeLevelText(kTargetBytes);
  return text;
}

const TempFile& levelFile() {
  // A function-local static, so the file is written once and removed by its destructor at process
  // exit.
  static const TempFile file(levelText());
  return file;
}

const std::string& corpusText() {
  static const std::string text = readCorpusRepeated(kTargetBytes);
  return text;
}

const TempFile& corpusFile() {
  static const TempFile file(corpusText());
  return file;
}

size_t readAllLines(c_TextStream& stream) {
  std::string line;
  size_t lines = 0;
  // Counts one line for each readLine call made before the stream reports end of file.
  while (!stream.isEof()) {
    stream.readLine(line, 8);
    benchmark::DoNotOptimize(line.data());
    ++lines;
  }
  return lines;
}

void report(benchmark::State& state, size_t bytes, size_t lines) {
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
  // A rate counter divides lines over all iterations by the elapsed time, while "lines" keeps the
  // count of a single pass.
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["lines"] = static_cast<double>(lines);
}

void readString(benchmark::State& state, const std::string& text) {
  if (text.empty()) {
    state.SkipWithError("no input");
    return;
  }
  c_StringStream stream;
  stream.setContent(text);
  size_t lines = 0;
  for (auto _ : state) {
    // Rewinding lets each pass read the whole text again; without it, every pass after the first
    // would start at end of file and count no lines.
    stream.seek(0, SeekOrigin::begin);
    lines = readAllLines(stream);
  }
  report(state, text.size(), lines);
}

void readFile(benchmark::State& state, const std::string& text, const TempFile& file) {
  if (text.empty()) {
    state.SkipWithError("no input");
    return;
  }
  size_t lines = 0;
  for (auto _ : state) {
    c_FileStream stream;  // opened per pass, as the tool opens each file
    // If the file cannot be opened, the benchmark stops and reports the error instead of timing an
    // empty read.
    if (!stream.open(file.path().c_str(), c_FileStream::kOpenForReading)) {
      state.SkipWithError("cannot open the temporary file");
      return;
    }
    lines = readAllLines(stream);
  }
  report(state, text.size(), lines);
}

// The rewrite pass's reader: views into one buffer filled by large reads.
void readFileForward(benchmark::State& state, const std::string& text, const TempFile& file) {
  if (text.empty()) {
    state.SkipWithError("no input");
    return;
  }
  size_t lines = 0;
  for (auto _ : state) {
    c_FileStream stream;
    if (!stream.open(file.path().c_str(), c_FileStream::kOpenForReading)) {
      state.SkipWithError("cannot open the temporary file");
      return;
    }
    LineReader reader(stream);
    std::string_view line;
    // Reset on each pass, so the reported count is that of one pass and not a running total.
    lines = 0;
    while (reader.next(line)) {
      benchmark::DoNotOptimize(line.data());
      ++lines;
    }
  }
  report(state, text.size(), lines);
}

// The string and file variants read the same text, so their difference is the cost of the stream
// source alone.
void BM_ReadLine_StringStream(benchmark::State& state) { readString(state, levelText()); }
void BM_ReadLine_FileStream(benchmark::State& state) { readFile(state, levelText(), levelFile()); }
// The corpus variants are skipped with an error when no corpus is found, because corpusText is
// then empty.
void BM_ReadLine_CorpusString(benchmark::State& state) { readString(state, corpusText()); }
void BM_ReadLine_CorpusFile(benchmark::State& state) { readFile(state, corpusText(), corpusFile()); }
void BM_LineReader_File(benchmark::State& state) { readFileForward(state, levelText(), levelFile()); }
void BM_LineReader_CorpusFile(benchmark::State& state) {
  readFileForward(state, corpusText(), corpusFile());
}

}  // namespace

BENCHMARK(BM_ReadLine_StringStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLine_FileStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLine_CorpusString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLine_CorpusFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineReader_File)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineReader_CorpusFile)->Unit(benchmark::kMillisecond);
