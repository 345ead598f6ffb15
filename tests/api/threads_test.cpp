// Rewrites and level ranges share no state: run at once on several threads
// they give what one thread gives. Built with ThreadSanitizer in the tsan
// preset (scripts/test --ci), which reports any data race as a failure.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "mirrorix/mirrorix.h"
#include "support/corpus.h"

namespace {

// Uses the shared mixed.txt when it is present, otherwise the two own fixtures joined.
std::string sampleText() {
  if (const auto mixed = testsupport::sharedFile("mixed.txt"); !mixed.empty()) return testsupport::readFileBytes(mixed);
  return testsupport::readFileBytes(testsupport::fixtureDir() / "own" / "titles-above.txt") +
         testsupport::readFileBytes(testsupport::fixtureDir() / "own" / "titles-below-crlf.txt");
}

// One line per level: its title, its width and each solution's moves, joined by '/'. Comparing two
// summaries therefore compares what levels() reads.
std::string levelSummary(std::string_view text) {
  std::string summary;
  for (const mirrorix::Level& level : mirrorix::levels(text)) {
    summary.append(level.title).append("/").append(std::to_string(level.width));
    for (const mirrorix::Solution& solution : level.solutions) summary.append("/").append(solution.moves);
    summary.push_back('\n');
  }
  return summary;
}

TEST(Threads, RewritesAndLevelRangesAtOnceGiveWhatOneThreadGives) {
  const std::string text = sampleText();
  const std::vector<mirrorix::Options> optionSets = {
      mirrorix::parseArguments({"-5", "-rle", "-group", "-sol"}), mirrorix::parseArguments({"-8", "-SOL", "-10"}),
      mirrorix::parseArguments({"-7", "-RLE"}), mirrorix::parseArguments({"-3", "-sol", "-group", "-20"})};
  // The single-thread results are computed first and serve as the reference.
  std::vector<std::string> alone;
  for (const mirrorix::Options& options : optionSets) alone.push_back(mirrorix::rewrite(text, options));
  const std::string levelsAlone = levelSummary(text);

  constexpr size_t kThreads = 4;
  std::vector<std::string> together(kThreads);
  std::vector<std::string> levelsTogether(kThreads);
  std::vector<std::thread> threads;
  // Thread i uses option set i, so kThreads must not exceed optionSets.size(), which is four.
  // Every thread reads the same text.
  for (size_t i = 0; i < kThreads; ++i) {
    // i is copied, so each thread keeps its own index, and each thread writes only its own slot of
    // together and levelsTogether.
    threads.emplace_back([&, i] {
      together[i] = mirrorix::rewrite(text, optionSets[i]);
      levelsTogether[i] = levelSummary(text);
    });
  }
  // Joining every thread before comparing ensures that all results are written.
  for (std::thread& thread : threads) thread.join();
  for (size_t i = 0; i < kThreads; ++i) {
    EXPECT_EQ(together[i], alone[i]) << "options set " << i;
    EXPECT_EQ(levelsTogether[i], levelsAlone);
  }
}

}  // namespace
