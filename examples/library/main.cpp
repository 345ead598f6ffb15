// Rewrites a level file as the mirrorix command would, then lists its levels.
//   consumer FILE [OPTION...]        e.g.  consumer levels.txt -5 -rle -sol
// The rewrite goes to standard output, the list to standard error.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <mirrorix/mirrorix.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: consumer FILE [OPTION...]\n";
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) {
    std::cerr << "consumer: cannot open " << argv[1] << '\n';
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

  try {
    const std::vector<std::string_view> arguments(argv + 2, argv + argc);
    const mirrorix::Options options = mirrorix::parseArguments(arguments);
    std::cout << mirrorix::rewrite(text, options);
  } catch (const mirrorix::Error& error) {
    std::cerr << "consumer: " << error.what() << '\n';
    return 1;
  }

  for (const mirrorix::Level& level : mirrorix::levels(text)) {
    std::cerr << "line " << level.firstLine << ": " << (level.title.empty() ? "(no title)" : level.title) << ", "
              << level.width << " x " << level.height << ", " << level.solutions.size() << " solution(s)\n";
  }
  return 0;
}
