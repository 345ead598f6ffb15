// Enumerated values cast from numbers outside their enumerators are refused
// with mirrorix::Error before anything reads a table with them (the
// sanitizer build runs these too).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mirrorix/mirrorix.h"

namespace {

// Keeps every byte handed to it, so a test can check that nothing reached the sink.
struct FailingSink final : mirrorix::ByteSink {
  void write(std::string_view bytes) override { written += bytes; }
  std::string written;
};

// Hands out its text from the front and drops what it copied, so text.size() shows how much is
// still unread.
struct TextSource final : mirrorix::ByteSource {
  explicit TextSource(std::string_view text) : text(text) {}
  size_t read(std::span<char> buffer) override {
    const size_t count = std::min(buffer.size(), text.size());
    text.copy(buffer.data(), count);
    text.remove_prefix(count);
    return count;
  }
  std::string_view text;
};

// Each case casts a number outside the enumerators and expects mirrorix::Error whose message names
// the field and the value. The all-eight case checks that a bad symmetry is still refused when
// allEight is also set.
TEST(CheckedValues, OutOfRangeValuesThrowNamingFieldAndValue) {
  const std::string level = "#####\n#@$.#\n#####\nSolution: R\n";
  const std::vector<std::string_view> rows = {"#####", "#@$.#", "#####"};
  const auto badSymmetry = static_cast<mirrorix::Symmetry>(9);
  const auto badBoards = static_cast<mirrorix::BoardPacking>(3);
  const auto badSolutions = static_cast<mirrorix::SolutionPacking>(200);
  const struct {
    const char* what;
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {"rewrite, symmetry", [&] { (void)mirrorix::rewrite(level, {.symmetry = badSymmetry}); }, "invalid symmetry: 9"},
      {"rewrite, symmetry beside all eight",
       [&] { (void)mirrorix::rewrite(level, {.symmetry = badSymmetry, .allEight = true}); }, "invalid symmetry: 9"},
      {"rewrite, boards", [&] { (void)mirrorix::rewrite(level, {.boards = badBoards}); }, "invalid boards: 3"},
      {"rewrite, solutions", [&] { (void)mirrorix::rewrite(level, {.solutions = badSolutions}); },
       "invalid solutions: 200"},
      {"transformBoard", [&] { (void)mirrorix::transformBoard(rows, badSymmetry); }, "invalid symmetry: 9"},
      {"packBoard, symmetry",
       [&] { (void)mirrorix::packBoard(rows, badSymmetry, mirrorix::BoardPacking::packedDash); }, "invalid symmetry: 9"},
      {"packBoard, packing", [&] { (void)mirrorix::packBoard(rows, mirrorix::Symmetry::identity, badBoards); },
       "invalid boards: 3"},
      {"transformMoves", [&] { (void)mirrorix::transformMoves("lurd", badSymmetry); }, "invalid symmetry: 9"},
      {"packRuns", [&] { (void)mirrorix::packRuns("lll", static_cast<mirrorix::LetterCase>(2)); },
       "invalid letter case: 2"},
  };
  // A call that returns normally is reported and the loop goes on; an exception of any other type
  // escapes the loop and fails the whole test.
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const mirrorix::Error& error) {
      EXPECT_STREQ(error.what(), c.message) << c.what;
    }
  }
}

// The streaming rewrite refuses before any byte reaches the sink.
TEST(CheckedValues, TheStreamingRewriteWritesNothingFirst) {
  TextSource source("#####\n#@$.#\n#####\n");
  FailingSink sink;
  // The cast symmetry value must be refused before the rewrite reads the source or writes to the
  // sink.
  EXPECT_THROW(mirrorix::rewrite(source, sink, {.symmetry = static_cast<mirrorix::Symmetry>(8)}), mirrorix::Error);
  EXPECT_EQ(sink.written, "");
  // The source text is three lines of five characters, each with an LF: 3 × 6 = 18 bytes. Finding
  // all 18 still there means nothing was read from the source.
  EXPECT_EQ(source.text.size(), 18u);  // nothing read either
}

}  // namespace
