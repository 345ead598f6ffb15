#include "support/corpus.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace testsupport {

std::filesystem::path corpusDir() {
  std::filesystem::path dir = MIRRORIX_CORPUS_DIR;
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) return {};
  return dir;
}

std::vector<std::filesystem::path> corpusFiles() {
  std::vector<std::filesystem::path> files;
  const auto dir = corpusDir();
  if (dir.empty()) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace testsupport
