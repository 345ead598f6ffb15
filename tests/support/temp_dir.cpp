/*
 * Creates a randomly named folder under the system's temporary folder for one test, drawing a new
 * name when creation fails, and deletes it with its contents when the object is destroyed.
 */
#include "support/temp_dir.h"

#include <fstream>
#include <random>

namespace testsupport {

TempDir::TempDir() {
  // A random name that nobody else has created yet, as mkdtemp picks one.
  std::random_device random;
  std::error_code error;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto candidate = std::filesystem::temp_directory_path() / ("mirrorix-test-" + std::to_string(random()));
    // With error passed, create_directory returns false instead of throwing, and it is also false
    // when the name already exists.
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = candidate;
      return;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  // After 100 failed attempts path_ is empty, and nothing is removed.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::file(const std::string& name) const { return (path_ / name).string(); }

std::string TempDir::file(const std::string& name, const char* content) const {
  const std::string full = file(name);
  // With nullptr no file is created; the string overload writes even an empty content, leaving an
  // empty file.
  if (content != nullptr) std::ofstream(full, std::ios::binary) << content;
  return full;
}

std::string TempDir::file(const std::string& name, const std::string& content) const {
  const std::string full = file(name);
  std::ofstream(full, std::ios::binary) << content;
  return full;
}

}  // namespace testsupport
