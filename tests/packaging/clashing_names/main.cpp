// Calls the program's own LevelParser, BoardRows, packText and splitLines
// and the library, which has namesakes of all four, and checks that each
// call reaches its own code.
//   clashing_names FILE [OPTION...]
// Writes the library's rewrite of FILE under the options to standard
// output; exits 1 with a message when a result is not the one expected.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <mirrorix/mirrorix.h>

#include "own_names.h"

namespace {

int failures = 0;

void expect(const std::string& what, const std::string& got, const std::string& want) {
  if (got == want) return;
  std::cerr << "clashing_names: " << what << " gave \"" << got << "\", expected \"" << want << "\"\n";
  ++failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: clashing_names FILE [OPTION...]\n";
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (!file.good() && !file.eof()) {
    std::cerr << "clashing_names: cannot read " << argv[1] << '\n';
    return 1;
  }

  // The library first, so that its code for the names below is linked in.
  const std::vector<std::string_view> arguments(argv + 2, argv + argc);
  const std::string rewritten = mirrorix::rewrite(text, mirrorix::parseArguments(arguments));
  expect("mirrorix::packRuns", mirrorix::packRuns("RRRRuLLLd ddd", mirrorix::LetterCase::lower), "4ru3ld3d");
  expect("mirrorix::splitMoves", mirrorix::splitMoves("uuuuuuuu", 3), "uuu\r\n  uuu\r\n  uu");

  // The program's own names.
  LevelParser parser(5);
  expect("LevelParser::take", std::to_string(parser.take("####", 3)), "408");
  BoardRows rows;
  rows.clear();
  rows.add("#@$.#", 2, true);
  expect("BoardRows", std::to_string(rows.count()), "1014");
  std::string packed = "RRRR";
  packText(packed, PackStyle{'|'});
  expect("packText", packed, "|RRRR|");
  std::string split = "uuuuuuuu";
  splitLines(split, LineWidths{3});
  expect("splitLines", split, "uuu...");

  std::cout << rewritten;
  return failures == 0 ? 0 : 1;
}
