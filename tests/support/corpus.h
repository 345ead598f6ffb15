// Access to the real level collections beside the checkout (../shared/corpus).
// A fresh clone has none: tests that need them call MIRRORIX_REQUIRE_CORPUS(),
// which reports them as skipped with the reason.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The corpus folder, or an empty path when it is not there.
std::filesystem::path corpusDir();
// Every level file of the corpus (*.txt, recursively), sorted by path.
std::vector<std::filesystem::path> corpusFiles();
// The whole content of `path` as bytes.
std::string readFileBytes(const std::filesystem::path& path);

}  // namespace testsupport

#define MIRRORIX_REQUIRE_CORPUS()                                                    \
  do {                                                                               \
    if (testsupport::corpusDir().empty())                                            \
      GTEST_SKIP() << "no level corpus at " MIRRORIX_CORPUS_DIR " (fresh clone)";    \
  } while (0)
