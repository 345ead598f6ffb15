/*
 * Locates and sizes the level files of the corpus tests: the fixture folder under the test data
 * path, and the shared corpus folder, which may be missing and is then reported as an empty path.
 * corpusFiles joins the sorted .txt files of both, fixtures first. corpusSize adds the known
 * counts of each shared file that is present to the fixed fixture counts.
 */
#include "support/corpus.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

std::vector<std::filesystem::path> levelFilesUnder(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  // An empty path stands for the missing shared corpus; iterating it would throw.
  if (dir.empty()) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  // Directory iteration has no fixed order, so sorting keeps the file order stable between runs.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::filesystem::path fixtureDir() { return std::filesystem::path(MIRRORIX_TEST_DATA) / "corpus"; }

std::filesystem::path corpusDir() {
  std::filesystem::path dir = MIRRORIX_CORPUS_DIR;
  std::error_code error;
  // The error_code overload turns a missing or unreadable folder into false instead of an
  // exception.
  if (!std::filesystem::is_directory(dir, error)) return {};
  return dir;
}

std::filesystem::path sharedFile(const std::string& name) {
  const auto dir = corpusDir();
  if (dir.empty()) return {};
  std::error_code error;
  const auto path = dir / name;
  return std::filesystem::is_regular_file(path, error) ? path : std::filesystem::path();
}

std::vector<std::filesystem::path> corpusFiles() {
  std::vector<std::filesystem::path> files = levelFilesUnder(fixtureDir());
  // Each folder is sorted on its own, so fixtures always precede shared files.
  for (auto& file : levelFilesUnder(corpusDir())) files.push_back(std::move(file));
  return files;
}

std::string readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // Binary mode and copying rdbuf keep every byte, CR LF included.
  bytes << in.rdbuf();
  return bytes.str();
}

CorpusSize corpusSize() {
  // The fixtures: 4 + 3 levels of our own with 3 + 4 solutions, 20 Boxoban levels.
  CorpusSize size{.boards = 27, .solutions = 7};
  // The shared files, as their README documents them.
  const struct {
    const char* name;
    size_t boards, solutions;
  } shared[] = {
      {"microban.txt", 290, 290},
      {"microban-wrapped.txt", 290, 290},
      {"mixed.txt", 41, 38},
      {"boxoban-hard/000.txt", 1000, 0},
      {"boxoban-hard/001.txt", 1000, 0},
      {"boxoban-hard/002.txt", 1000, 0},
      {"boxoban-hard/003.txt", 332, 0},
  };
  for (const auto& file : shared) {
    // A missing file adds nothing, so without the shared folder the result stays 27 boards and 7
    // solutions.
    if (sharedFile(file.name).empty()) continue;
    size.boards += file.boards;
    size.solutions += file.solutions;
  }
  return size;
}

}  // namespace testsupport
