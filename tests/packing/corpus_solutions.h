// The stored solutions and the drawn boards of the level corpus, read by the
// level parser as the rewrite pass reads them. Shared by the packing tests
// that check round trips and exactness on real texts.
#pragma once

#include <string>
#include <vector>

#include "extras/board_writer.h"
#include "stream/file_stream.h"
#include "extras/string_stream.h"
#include "support/corpus.h"
#include "support/level_reader.h"

using namespace mirrorix::internal;

namespace packingtest {

// Every solution of every corpus file, in file order.
inline std::vector<std::string> corpusSolutions() {
  std::vector<std::string> all;
  for (const auto& path : testsupport::corpusFiles()) {
    c_FileStream input;
    if (!input.open(path.string().c_str(), c_FileStream::kOpenForReading)) continue;
    for (const auto& level : testsupport::readLevels(input)) {
      all.insert(all.end(), level->solutions.begin(), level->solutions.end());
    }
  }
  return all;
}

// Every board of every corpus file as the board writer draws it for packing
// (rows of full width, each ended by CR LF), in file order.
inline std::vector<std::string> corpusDrawnBoards() {
  std::vector<std::string> all;
  for (const auto& path : testsupport::corpusFiles()) {
    c_FileStream input;
    if (!input.open(path.string().c_str(), c_FileStream::kOpenForReading)) continue;
    for (const auto& level : testsupport::readLevels(input)) {
      if (level->board.empty()) continue;
      c_StringStream drawing;
      writeBoard(*level, drawing, level->board, 0, 0, 0);
      all.push_back(drawing.text());
    }
  }
  return all;
}

}  // namespace packingtest
