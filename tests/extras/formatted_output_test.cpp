// Tests of the formatted output (extras/formatted_output.h) and of
// c_Stream::newLine beside it, through a string stream that also records the
// size of every write it receives.
#include "extras/formatted_output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "extras/string_stream.h"

using namespace mirrorix::internal;

namespace {

// Collects what is written and how it arrived.
class RecordingStream : public c_StringStream {
 public:
  // Records each call's byte count before passing the bytes on, so tests can see how output was
  // split into writes.
  uint32_t write(const void* buffer, uint32_t count) override {
    writes.push_back(count);
    return c_StringStream::write(buffer, count);
  }
  std::vector<uint32_t> writes;
};

}  // namespace

TEST(FormattedOutput, Numbers) {
  const struct {
    bool isSigned;
    int64_t value;
    int8_t width;
    uint8_t radix;
    char fill;
    const char* want;
  } cases[] = {
      {false, 12345, 3, 0, 0, "*12345*"},
      {false, 123, 3, 0, 0, "123"},
      {false, 42, 5, 0, '0', "00042"},
      {false, 42, -5, 0, 0, "42   "},
      {false, 42, -5, 0, '.', "42..."},
      {false, 255, 0, 16, 0, "ff"},
      {false, 0, 0, 0, 0, "0"},
      {false, 4294967295, 0, 0, 0, "4294967295"},
      {false, 4294967295, 0, 2, 0, "11111111111111111111111111111111"},
      {false, 35, 0, 36, 0, "z"},
      {false, 7, 0, 1, 0, "7"},  // no digits in radix 1: written in decimal
      {false, 5, 127, 0, 0, nullptr},
      {true, -7, 0, 0, 0, "-7"},
      {true, -7, 2, 0, 0, "-7"},
      {true, -7, 1, 0, 0, "*-7*"},
      {true, -7, 4, 0, '0', "  -7"},  // signed numbers always pad with spaces
      {true, -7, -4, 0, 0, "-7  "},
      {true, -1, 0, 16, 0, "ffffffff"},
      {true, -2147483647 - 1, 0, 0, 0, "-2147483648"},
      {true, 2147483647, 0, 0, 0, "2147483647"},
  };
  for (const auto& c : cases) {
    c_StringStream stream;
    if (c.isSigned) {
      // The 64-bit table value is cut to 32 bits, so -1 in radix 16 prints as the pattern
      // ffffffff.
      putInt(stream, static_cast<int32_t>(c.value), c.width, c.radix, c.fill);
    } else {
      putUInt(stream, static_cast<uint32_t>(c.value), c.width, c.radix, c.fill);
    }
    // A null want stands for the width-127 case: 126 spaces and then "5", filling the full width.
    const std::string want = c.want != nullptr ? c.want : std::string(126, ' ') + "5";
    EXPECT_EQ(stream.text(), want) << "value " << c.value << " width " << int{c.width} << " radix "
                                   << int{c.radix};
  }
}

// A run is split into writes of at most 256 bytes, for example 600 = 256 + 256 + 88; a count of 0
// makes no write at all.
TEST(FormattedOutput, RunsAreWrittenInChunksOf256) {
  const struct {
    char ch;
    uint32_t count;
    std::vector<uint32_t> writes;
  } cases[] = {
      {'#', 600, {256, 256, 88}},
      {'#', 256, {256}},
      {'#', 257, {256, 1}},
      {'#', 1, {1}},
      {'#', 0, {}},
      {' ', 300, {256, 44}},
      {'\0', 513, {256, 256, 1}},
      {'$', 2, {2}},
  };
  for (const auto& c : cases) {
    RecordingStream stream;
    putChar(stream, c.ch, c.count);
    EXPECT_EQ(stream.writes, c.writes) << "putChar('" << c.ch << "', " << c.count << ")";
    EXPECT_EQ(stream.text(), std::string(c.count, c.ch));
  }
}

// Switching between characters, and back again, must leave no bytes from the earlier run in the
// output.
TEST(FormattedOutput, RunBufferFollowsTheCharacter) {
  c_StringStream stream;
  putChar(stream, 'a', 3);
  putChar(stream, 'b', 300);
  putChar(stream, 'a', 2);
  putSpaces(stream, 3);
  putZeros(stream, 2);
  EXPECT_EQ(stream.text(), "aaa" + std::string(300, 'b') + "aa   " + std::string(2, '\0'));
}

TEST(FormattedOutput, Results) {
  RecordingStream stream;
  EXPECT_EQ(putChar(stream, '#', 600), 88u) << "the last write's count";
  EXPECT_EQ(putZeros(stream, 600), 600u) << "the total of all writes";
  EXPECT_EQ(putSpaces(stream, 0), 0u);
  EXPECT_EQ(putStr(stream, "abc"), 3u);
  // Each line break is one two-byte write, and the result is the count of the last write, so three
  // lines return 2.
  EXPECT_EQ(stream.newLine(3), 2u);
  EXPECT_EQ(stream.newLine(0), 0u);
  EXPECT_EQ(putUInt(stream, 42, -5, 0, 0), 3u) << "the padding came last";
  EXPECT_EQ(putUInt(stream, 12345, 3, 0, 0), 1u) << "the closing '*'";
}

TEST(FormattedOutput, LinesAndTexts) {
  RecordingStream stream;
  stream.newLine(2);
  EXPECT_EQ(stream.text(), "\r\n\r\n");
  EXPECT_EQ(stream.writes, (std::vector<uint32_t>{2, 2}));
  c_StringStream board;
  putChar(board, '-', 3);
  board.newLine(1);
  // Both an empty string and a null pointer write nothing.
  putStr(board, "");
  putStr(board, nullptr);
  EXPECT_EQ(board.text(), "---\r\n");
}

// The run buffers belong to no stream and no thread: streams on two threads
// write their runs at once and each gets only its own bytes.
TEST(FormattedOutput, TwoThreadsWriteRunsAtOnce) {
  constexpr int kRuns = 2000;
  auto writeRuns = [](c_StringStream& stream, char first, char second) {
    for (int i = 0; i < kRuns; ++i) {
      // Each 300-byte run needs two writes, which gives the two threads many chances to
      // interleave.
      putChar(stream, i % 2 == 0 ? first : second, 300);
      putSpaces(stream, 2);
    }
  };
  c_StringStream one;
  c_StringStream two;
  std::thread other([&] { writeRuns(two, 'x', 'y'); });
  writeRuns(one, 'a', 'b');
  other.join();
  std::string wantOne;
  std::string wantTwo;
  for (int i = 0; i < kRuns; ++i) {
    wantOne += std::string(300, i % 2 == 0 ? 'a' : 'b') + "  ";
    wantTwo += std::string(300, i % 2 == 0 ? 'x' : 'y') + "  ";
  }
  // EXPECT_TRUE is used rather than EXPECT_EQ so that a failure does not print both 600-kilobyte
  // strings.
  EXPECT_TRUE(one.text() == wantOne);
  EXPECT_TRUE(two.text() == wantTwo);
}
