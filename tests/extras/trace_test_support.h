// Helpers for the tests that read trace log files: a temporary folder, the
// lines of the log files in it, and the split of a record line into its
// header and text. Shared by the trace tests and the solution store tests.
#pragma once

#include "support/corpus.h"
#include "support/temp_dir.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tracetest {

namespace fs = std::filesystem;

using testsupport::TempDir;

inline std::string readAll(const fs::path& path) { return testsupport::readFileBytes(path); }

inline std::vector<std::string> fileNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every line of every file in `dir`, files in name order, CR LF removed.
inline std::vector<std::string> logLines(const fs::path& dir) {
  std::vector<std::string> lines;
  for (const auto& name : fileNames(dir)) {
    std::istringstream text(readAll(dir / name));
    for (std::string line; std::getline(text, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
  }
  return lines;
}

// True when `text` has the shape of `shape`, where 'd' stands for a digit
// and every other character for itself.
inline bool hasShape(std::string_view text, std::string_view shape) {
  if (text.size() != shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return false;
  }
  return true;
}

// A record line without its header "MMDD hh:mm:ss.mmm <thread id> ": the
// level letter and what follows it. Empty when the line has no header.
inline std::string withoutHeader(const std::string& line) {
  const std::string_view view = line;
  if (view.size() < 18 || !hasShape(view.substr(0, 18), "dddd dd:dd:dd.ddd ")) return {};
  size_t end = 18;
  while (end < view.size() && std::isxdigit(static_cast<unsigned char>(view[end])) != 0) ++end;
  if (end - 18 < 4 || end + 2 >= view.size() || view[end] != ' ' || view[end + 2] != ' ') return {};
  return line.substr(end + 1);
}

}  // namespace tracetest
