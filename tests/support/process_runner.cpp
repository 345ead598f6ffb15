/*
 * Shared helpers of the platform runners: the words that start the built binary, fresh temporary
 * names for the child's outputs, reading back and deleting those files after the child ends, and a
 * line-by-line report of where two outputs part. A runner takes its names from temporaryPath
 * before starting the child and passes them to collectOutputs after waiting for it.
 */
#include "support/process_runner.h"

#include <filesystem>
#include <random>
#include <sstream>

#include "support/corpus.h"

namespace testsupport {

std::vector<std::string> mirrorixCommand() {
  std::vector<std::string> words;
  // An empty launcher leaves the binary's absolute path as the only word.
  if (const std::string launcher = MIRRORIX_LAUNCHER; !launcher.empty()) words.push_back(launcher);
  words.push_back(std::filesystem::absolute(MIRRORIX_BINARY).string());
  return words;
}

std::string mirrorixShellWords() {
  std::string line;
  // Words are joined with single spaces and no quoting.
  for (const auto& word : mirrorixCommand()) line += (line.empty() ? "" : " ") + word;
  return line;
}

std::string temporaryPath(const char* tag) {
  // The run number is drawn once per process and the counter grows at each call, so no name
  // repeats within a run; the tag follows the counter directly, so the first ".out" name ends in
  // "-0.out".
  static const auto run = std::to_string(std::random_device()());
  static int counter = 0;
  const auto path = std::filesystem::temp_directory_path() /
                    ("mirrorix-" + run + "-" + std::to_string(counter++) + tag);
  return path.string();
}

void collectOutputs(RunResult& result, StdoutTarget target, const std::string& outPath,
                    const std::string& errPath) {
  if (target == StdoutTarget::capture) result.out = readFileBytes(outPath);
  result.err = readFileBytes(errPath);
  // Both files are removed even when stdout was not captured; removing a file that was never
  // created just returns false.
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A final "\n" adds no empty line and empty text gives none: "a\n" and "a" both split to ["a"],
  // while "\n" gives [""].
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string firstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  const auto want = splitLines(expected);
  const auto got = splitLines(actual);
  std::ostringstream message;
  for (size_t i = 0; i < want.size() || i < got.size(); ++i) {
    const std::string* w = i < want.size() ? &want[i] : nullptr;
    const std::string* g = i < got.size() ? &got[i] : nullptr;
    if (w && g && *w == *g) continue;
    message << "first difference at line " << (i + 1) << "\n  expected: "
            << (w ? "[" + *w + "]" : "(end of output)") << "\n  actual:   "
            << (g ? "[" + *g + "]" : "(end of output)");
    return message.str();
  }
  // Reached when the line lists match but the bytes do not, as with "a\n" against "a".
  return "outputs differ only in the final line end";
}

}  // namespace testsupport
