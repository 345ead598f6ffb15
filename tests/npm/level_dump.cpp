// Prints the levels of a file as the C++ level range gives them, one JSON
// object per line, for the npm package's tests to compare its levels() with:
// numbers as numbers, every text as the hex digits of its bytes, so that no
// byte is lost or decoded on the way.
//   level_dump FILE
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "mirrorix/levels.h"

namespace {

std::string hex(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string digits = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    digits += kDigits[byte >> 4U];
    digits += kDigits[byte & 15U];
  }
  return digits + '"';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: level_dump FILE\n";
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) {
    std::cerr << "cannot read " << argv[1] << '\n';
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (const mirrorix::Level& level : mirrorix::levels(text)) {
    std::string line = "{\"title\":" + hex(level.title) + ",\"modelTitle\":" + hex(level.modelTitle) + ",\"rows\":[";
    for (size_t i = 0; i < level.rows.size(); ++i) line += (i == 0 ? "" : ",") + hex(level.rows[i]);
    line += "],\"width\":" + std::to_string(level.width) + ",\"height\":" + std::to_string(level.height) +
            ",\"solutions\":[";
    for (size_t i = 0; i < level.solutions.size(); ++i) {
      const mirrorix::Solution& solution = level.solutions[i];
      line += std::string(i == 0 ? "" : ",") + "{\"text\":" + hex(solution.text) + ",\"moves\":" + hex(solution.moves) +
              ",\"firstLine\":" + std::to_string(solution.firstLine) + "}";
    }
    line += "],\"firstLine\":" + std::to_string(level.firstLine) + ",\"lastLine\":" + std::to_string(level.lastLine) + "}\n";
    std::fputs(line.c_str(), stdout);
  }
  return 0;
}
