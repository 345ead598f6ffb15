#include "support/temp_dir.h"

#include <stdlib.h>

#include <fstream>

namespace testsupport {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mirrorix-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::file(const std::string& name) const { return (path_ / name).string(); }

std::string TempDir::file(const std::string& name, const char* content) const {
  const std::string full = file(name);
  if (content != nullptr) std::ofstream(full, std::ios::binary) << content;
  return full;
}

std::string TempDir::file(const std::string& name, const std::string& content) const {
  const std::string full = file(name);
  std::ofstream(full, std::ios::binary) << content;
  return full;
}

}  // namespace testsupport
