// The level files the property tests read: the project's own fixtures
// (tests/corpus, always there) and the real collections beside the checkout
// (../shared/corpus), which a fresh clone has not. Every corpus test runs on
// the fixtures; counts and titles of one shared file are checked only when
// that file is there (sharedFile).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The project's own level fixtures (tests/corpus).
std::filesystem::path fixtureDir();
// The shared corpus folder, or an empty path when it is not there.
std::filesystem::path corpusDir();
// `name` (relative to the shared corpus, e.g. "mixed.txt"), or an empty path
// when that file is not there.
std::filesystem::path sharedFile(const std::string& name);
// Every level file (*.txt, recursively) of the fixtures, then of the shared
// corpus when it is there, each sorted by path.
std::vector<std::filesystem::path> corpusFiles();
// The whole content of `path` as bytes.
std::string readFileBytes(const std::filesystem::path& path);

// What the fixtures hold, and what the shared corpus adds when it is there:
// lower bounds for the tests that count what they checked, so that a test
// reading none of the files fails rather than passes.
struct CorpusSize {
  size_t boards;
  size_t solutions;
};
CorpusSize corpusSize();

}  // namespace testsupport
