// The stored solutions of the level corpus, found the simple way: the text
// after the ':' of a line beginning with "Solution", the move lines after a
// bare "Solution:" header, and any line of at least 4 move letters alone.
// Shared by the packing tests that check round trips on real solutions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/corpus.h"

namespace packingtest {

inline bool isMoveLetter(char ch) {
  return std::string_view("lurdLURD").find(ch) != std::string_view::npos;
}

inline bool isMoveLine(std::string_view line) {
  if (line.empty()) return false;
  for (const char ch : line) {
    if (!isMoveLetter(ch)) return false;
  }
  return true;
}

inline std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

inline std::vector<std::string> solutionsOf(const std::string& fileText) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < fileText.size();) {
    size_t end = fileText.find('\n', start);
    if (end == std::string::npos) end = fileText.size();
    lines.push_back(trimmed(std::string_view(fileText).substr(start, end - start)));
    start = end + 1;
  }
  std::vector<std::string> solutions;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const size_t colon = line.find(':');
    if (line.starts_with("Solution") && colon != std::string_view::npos) {
      const std::string_view rest = trimmed(line.substr(colon + 1));
      if (!rest.empty()) {
        if (isMoveLine(rest)) solutions.emplace_back(rest);
        continue;
      }
      std::string moves;
      while (i + 1 < lines.size() && isMoveLine(lines[i + 1])) moves += lines[++i];
      if (!moves.empty()) solutions.push_back(moves);
    } else if (line.size() >= 4 && isMoveLine(line)) {
      solutions.emplace_back(line);
    }
  }
  return solutions;
}

// Every solution of every corpus file, in file order.
inline std::vector<std::string> corpusSolutions() {
  std::vector<std::string> all;
  for (const auto& path : testsupport::corpusFiles()) {
    for (auto& solution : solutionsOf(testsupport::readFileBytes(path))) all.push_back(std::move(solution));
  }
  return all;
}

}  // namespace packingtest
