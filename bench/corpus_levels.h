// The levels of the real collections in ../shared/corpus for the benchmarks,
// read by the level reader the rewrite pass uses. Empty when the corpus is
// not beside the checkout.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "geometry/sqr_sokoban_level.h"
#include "level/level_reader.h"
#include "stream/file_stream.h"

using namespace mirrorix::internal;

namespace benchcorpus {

// Every level file of the corpus (*.txt, recursively), sorted by path.
inline std::vector<std::filesystem::path> corpusFiles() {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  if (!std::filesystem::is_directory(MIRRORIX_CORPUS_DIR, error)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(MIRRORIX_CORPUS_DIR)) {
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Calls `visit` with every parsed level of every corpus file, in file order.
template <typename Visit>
void forEachLevel(Visit&& visit) {
  for (const auto& path : corpusFiles()) {
    c_FileStream input;
    if (!input.open(path.c_str(), c_FileStream::kOpenForReading)) continue;
    c_SqrSokobanLevel level;
    c_SqrSokobanLevel fileLevel;
    LevelReader reader(input, level, fileLevel);
    while (reader.readLevel()) visit(level);
  }
}

}  // namespace benchcorpus
