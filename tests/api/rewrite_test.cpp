// The public rewrite against the command line: the same bytes for the same
// options, one-shot or streamed in chunks of any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "mirrorix/mirrorix.h"
#include "support/corpus.h"
#include "support/process_runner.h"

namespace {

// Hands out `text` in pieces of the sizes given in turn (cycling).
class PieceSource final : public mirrorix::ByteSource {
 public:
  // sizes must not be empty, because read takes the next size modulo sizes_.size().
  PieceSource(std::string_view text, std::vector<size_t> sizes) : rest_(text), sizes_(std::move(sizes)) {}
  size_t read(std::span<char> buffer) override {
    // Each read gives the smallest of the next piece size, the room in the buffer and the bytes
    // left. For example, sizes {2, 3} on six bytes with a large buffer give 2, 3 and 1, then 0
    // once the text is used up.
    const size_t size = std::min({sizes_[next_++ % sizes_.size()], buffer.size(), rest_.size()});
    std::copy_n(rest_.data(), size, buffer.data());
    rest_.remove_prefix(size);
    return size;
  }

 private:
  std::string_view rest_;
  std::vector<size_t> sizes_;
  size_t next_ = 0;
};

// Collects every written byte. progress checks that the reported byte counts never go down.
class StringSink final : public mirrorix::ByteSink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  void progress(uint64_t bytesRead) override {
    EXPECT_GE(bytesRead, lastProgress);
    lastProgress = bytesRead;
  }
  std::string text;
  uint64_t lastProgress = 0;
};

// Runs the streaming rewrite over PieceSource and returns the bytes written. It also requires the
// last progress report to equal the whole input length.
std::string streamed(std::string_view text, const mirrorix::Options& options, std::vector<size_t> sizes) {
  PieceSource source(text, std::move(sizes));
  StringSink sink;
  mirrorix::rewrite(source, sink, options);
  EXPECT_EQ(sink.lastProgress, text.size());
  return sink.text;
}

// Each set begins with its symmetry option, which the tests print on failure through args.front().
const std::vector<std::vector<std::string_view>> kOptionSets = {
    {"-0"}, {"-5"}, {"-8"}, {"-7", "-rle", "-sol"}, {"-3", "-SOL", "-70"}, {"-2", "-RLE", "-group", "-SOL", "-10"},
};

// The file path goes after the options, as the tool reads them left to right. The process output
// must match the library's one-shot rewrite byte for byte; firstDifference yields "" when the two
// are equal.
TEST(Rewrite, EqualsTheCommandLineOnTheCorpus) {
  for (const auto& path : testsupport::corpusFiles()) {
    const std::string text = testsupport::readFileBytes(path);
    for (const auto& args : kOptionSets) {
      std::vector<std::string> command(args.begin(), args.end());
      command.push_back(path.string());
      const testsupport::RunResult run = testsupport::runMirrorix(command);
      ASSERT_EQ(run.status, 0) << run.err;
      const std::string mine = mirrorix::rewrite(text, mirrorix::parseArguments(args));
      ASSERT_EQ(testsupport::firstDifference(run.out, mine), "") << path << " " << args.front();
    }
  }
}

TEST(Rewrite, StreamedInAnyPiecesGivesTheOneShotBytes) {
  // CR LF, lone LF and lone CR line ends, a solution continued on a second line, and a tail with
  // no final line end, so that piece boundaries fall inside each of these.
  std::string text = "Title: one\r\n\r\n#####\n#@$.#\r#####\n\nSolution: 3(lu)RR\n  dd\n; tail\tend";
  text += testsupport::readFileBytes(testsupport::fixtureDir() / "own" / "titles-below-crlf.txt");
  if (const auto mixed = testsupport::sharedFile("mixed.txt"); !mixed.empty()) text += testsupport::readFileBytes(mixed);
  // The fixed seed gives the same 50 sizes on every run, so a failure repeats.
  std::mt19937 random(7);
  std::vector<size_t> randomSizes(50);
  for (size_t& size : randomSizes) size = std::uniform_int_distribution<size_t>(1, 5000)(random);
  for (const auto& args : kOptionSets) {
    const mirrorix::Options options = mirrorix::parseArguments(args);
    const std::string whole = mirrorix::rewrite(text, options);
    // One byte at a time, alternating 2 and 3, whole 4096-byte blocks, and random sizes from 1 to
    // 5000 cycled.
    for (const std::vector<size_t>& sizes : {std::vector<size_t>{1}, {2, 3}, {4096}, randomSizes}) {
      ASSERT_EQ(testsupport::firstDifference(whole, streamed(text, options, sizes)), "")
          << args.front() << ", first piece " << sizes.front();
    }
  }
}

// Output lines end in CR LF. A whole byte order mark is copied out first and is not taken as part
// of the first board row, so "-5" still turns that board. Input that is only the mark gives only
// the mark back.
TEST(Rewrite, ByteOrderMarkIsWrittenFirstAndTheFirstRowStaysARow) {
  const std::string bom = "\xEF\xBB\xBF";
  const mirrorix::Options turnLeft = mirrorix::parseArguments({"-5"});
  EXPECT_EQ(mirrorix::rewrite(bom + "####\n#@.#\n#$ #\n####\n", turnLeft),
            bom + "####\r\n#. #\r\n#@$#\r\n####\r\n");
  EXPECT_EQ(mirrorix::rewrite(bom + "Title: x\n", {}), bom + "Title: x\r\n");
  EXPECT_EQ(mirrorix::rewrite(bom, {}), bom);
  EXPECT_EQ(mirrorix::rewrite("\xEF\xBB", {}), "\xEF\xBB\r\n");  // not a whole mark: text
  // Read one byte at a time, the mark arrives over three reads and must still be recognised.
  EXPECT_EQ(streamed(bom + "#@$.#\n", turnLeft, {1}), mirrorix::rewrite(bom + "#@$.#\n", turnLeft));
}

// The sink throws on its first write. That exception must leave rewrite as a std::runtime_error.
TEST(Rewrite, AnExceptionOfTheSinkPassesThrough) {
  struct FailingSink final : mirrorix::ByteSink {
    void write(std::string_view) override { throw std::runtime_error("disk full"); }
  } sink;
  PieceSource source("#####\n#@$.#\n#####\n", {100});
  EXPECT_THROW(mirrorix::rewrite(source, sink, {}), std::runtime_error);
}

}  // namespace
