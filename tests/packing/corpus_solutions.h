// The stored solutions of the level corpus, read by the level parser as the
// rewrite pass reads them. Shared by the packing tests that check round
// trips on real solutions.
#pragma once

#include <string>
#include <vector>

#include "stream/file_stream.h"
#include "support/corpus.h"
#include "support/level_reader.h"

namespace packingtest {

// Every solution of every corpus file, in file order.
inline std::vector<std::string> corpusSolutions() {
  std::vector<std::string> all;
  for (const auto& path : testsupport::corpusFiles()) {
    c_FileStream input;
    if (!input.open(path.c_str(), c_FileStream::kOpenForReading)) continue;
    for (const auto& level : testsupport::readLevels(input)) {
      all.insert(all.end(), level->solutions.begin(), level->solutions.end());
    }
  }
  return all;
}

}  // namespace packingtest
