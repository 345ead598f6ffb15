// Tests of the line reader: line ends, chunk boundaries, tabs, positions, and
// the end of the input, on string streams and on streams that deliver their
// bytes in odd ways (short reads, reads that fail).
#include "stream/text_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "extras/string_stream.h"

using namespace mirrorix::internal;

namespace {

using Lines = std::vector<std::string>;

// Reads `stream` the way the rewrite pass does; stops after `limit` lines so
// that a reader that never reaches the end fails instead of hanging.
Lines readAll(c_TextStream& stream, uint32_t tabWidth = 8, size_t limit = 100000) {
  Lines lines;
  std::string line;
  while (!stream.isEof() && lines.size() < limit) {
    EXPECT_TRUE(stream.readLine(line, tabWidth));
    lines.push_back(line);
  }
  return lines;
}

// Lends no buffered bytes, so every line goes through the chunked reader.
class ChunkedOnlyStream : public c_StringStream {
 protected:
  std::string_view bufferedBytes() override { return {}; }
};

// Reads `bytes` through the fast path and through the chunked reader alone;
// both must give the same lines.
Lines readAll(const std::string& bytes, uint32_t tabWidth = 8) {
  c_StringStream stream;
  stream.setContent(bytes);
  ChunkedOnlyStream chunked;
  chunked.setContent(bytes);
  Lines lines = readAll(stream, tabWidth);
  EXPECT_EQ(readAll(chunked, tabWidth), lines) << "the two readers disagree";
  return lines;
}

// Delivers at most `step` bytes per read, as a pipe might.
class TrickleStream : public ChunkedOnlyStream {
 public:
  explicit TrickleStream(uint32_t step) : step_(step) {}
  uint32_t read(void* buffer, uint32_t count) override {
    return c_StringStream::read(buffer, std::min(count, step_));
  }

 private:
  uint32_t step_;
};

// Claims more bytes than it can deliver: reads stop at `readable`.
class FailingStream : public ChunkedOnlyStream {
 public:
  explicit FailingStream(uint64_t readable) : readable_(readable) {}
  uint32_t read(void* buffer, uint32_t count) override {
    if (tell() >= readable_) return 0;
    return c_StringStream::read(buffer, static_cast<uint32_t>(std::min<uint64_t>(count, readable_ - tell())));
  }

 private:
  uint64_t readable_;
};

// The lines of `bytes` split at LF, CR LF and lone CR, tabs left alone.
Lines splitSimply(const std::string& bytes) {
  Lines lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || bytes[i] == '\r') {
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
    } else {
      line += bytes[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(ReadLine, LineEnds) {
  const struct {
    std::string bytes;
    Lines want;
  } cases[] = {
      {"ab\r\ncd\n", {"ab", "cd"}},
      {"ab\rcd", {"ab", "cd"}},
      {"ab\n\rcd", {"ab", "", "cd"}},
      {"ab\r\r\n", {"ab", ""}},
      {"ab\r", {"ab"}},
      {"\r\n\r\n", {"", ""}},
      {"\n", {""}},
      {"last line", {"last line"}},
      {"", {}},
      {std::string("a\0b\x1a" "c\n", 6), {std::string("a\0b\x1a" "c", 5)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readAll(c.bytes), c.want) << "input of " << c.bytes.size() << " bytes";
  }
}

TEST(ReadLine, Tabs) {
  const struct {
    const char* bytes;
    uint32_t tabWidth;
    std::string want;
  } cases[] = {
      {"\tx", 8, std::string(8, ' ') + "x"},
      {"abc\tx", 8, "abc     x"},
      {"a\t\tb", 8, "a" + std::string(15, ' ') + "b"},
      {"12345678\tz", 8, "12345678" + std::string(8, ' ') + "z"},
      {"1234567\tz", 8, "1234567 z"},
      {"a\tb", 0, "a\tb"},
      {"a\tb", 1, "a b"},
      {"ab\t", 4, "ab  "},
  };
  for (const auto& c : cases) {
    c_StringStream stream(c.bytes);
    std::string line;
    stream.readLine(line, c.tabWidth);
    EXPECT_EQ(line, c.want) << c.bytes << " width " << c.tabWidth;
  }
}

TEST(ReadLine, PositionIsJustBehindTheTerminator) {
  const std::string longLine(300, 'x');
  const struct {
    std::string bytes;
    uint64_t start;
    size_t lineLength;
    uint64_t after;
  } cases[] = {
      {longLine + "\r\nrest", 0, 300, 302},
      {"ab\r\ncd", 0, 2, 4},
      {"ab\r\ncd", 4, 2, 6},
      {"ab\rcd", 0, 2, 3},
      {"ab\n", 0, 2, 3},
      {"abc", 3, 0, 3},  // at the end: empty line, position stays
      {"\r", 0, 0, 1},
  };
  for (const auto& c : cases) {
    c_StringStream stream;
    stream.setContent(c.bytes);
    stream.seek(static_cast<int64_t>(c.start), SeekOrigin::begin);
    std::string line = "old";
    EXPECT_TRUE(stream.readLine(line, 8));
    EXPECT_EQ(line.size(), c.lineLength) << c.bytes.substr(0, 20);
    EXPECT_EQ(stream.tell(), c.after) << c.bytes.substr(0, 20);
  }
}

TEST(ReadLine, CrLfAcrossTheChunkBoundaryIsOneTerminator) {
  // The CR lands on each of the last bytes of the first 256-byte chunk and the
  // first bytes of the next; chunks later in a long line are covered too.
  for (size_t crAt : {250u, 251u, 252u, 253u, 254u, 255u, 256u, 257u, 509u, 510u, 511u, 512u}) {
    const std::string bytes = std::string(crAt, 'x') + "\r\nnext\r";
    EXPECT_EQ(readAll(bytes), (Lines{std::string(crAt, 'x'), "next"})) << "CR at " << crAt;
    const std::string loneCr = std::string(crAt, 'x') + "\rnext";
    EXPECT_EQ(readAll(loneCr), (Lines{std::string(crAt, 'x'), "next"})) << "lone CR at " << crAt;
    const std::string twoCr = std::string(crAt, 'x') + "\r\r\nnext";
    EXPECT_EQ(readAll(twoCr), (Lines{std::string(crAt, 'x'), "", "next"})) << "CR CR LF at " << crAt;
  }
}

TEST(ReadLine, EmptyInput) {
  c_StringStream stream;
  EXPECT_TRUE(stream.isEof());
  std::string line = "old";
  EXPECT_TRUE(stream.readLine(line, 8));
  EXPECT_EQ(line, "");
  EXPECT_EQ(stream.tell(), 0u);
}

TEST(ReadLine, RewindReadsTheFirstLineAgain) {
  c_StringStream stream("one\ntwo\n");
  EXPECT_EQ(readAll(stream), (Lines{"one", "two"}));
  stream.seek(0, SeekOrigin::begin);
  EXPECT_EQ(readAll(stream), (Lines{"one", "two"}));
}

TEST(ReadLine, ShortReadsGiveTheSameLines) {
  const std::string bytes = "ab\r\n" + std::string(700, 'y') + "\r\n\r" + std::string(253, 'z') +
                            "\r\n\tq\rlast\r";
  const Lines want = readAll(bytes);
  for (uint32_t step : {1u, 2u, 3u, 5u, 255u}) {
    TrickleStream stream(step);
    stream.setContent(bytes);
    EXPECT_EQ(readAll(stream), want) << "reads of at most " << step << " bytes";
  }
}

TEST(ReadLine, ReadFailureEndsTheInput) {
  const std::string bytes = "first\r\nsecond line\r\nthird\r\n";
  const struct {
    uint64_t readable;
    Lines want;
  } cases[] = {
      {0, {""}},
      {3, {"fir"}},
      {7, {"first"}},
      {10, {"first", "sec"}},
  };
  for (const auto& c : cases) {
    FailingStream stream(c.readable);
    stream.setContent(bytes);
    EXPECT_EQ(readAll(stream, 8, 10), c.want) << "readable " << c.readable;
    EXPECT_TRUE(stream.readFailed());
    EXPECT_TRUE(stream.isEof());
    stream.seek(0, SeekOrigin::begin);
    EXPECT_TRUE(stream.isEof()) << "a failed input stays exhausted";
  }
  c_StringStream healthy("a\nb");
  readAll(healthy);
  EXPECT_FALSE(healthy.readFailed());
}

TEST(ReadLine, AgreesWithASimpleSplitOnRandomInput) {
  std::mt19937 random(12345);
  const char alphabet[] = {'\r', '\n', 'a', 'b', '\0', '\t', ' '};
  for (int round = 0; round < 300; ++round) {
    std::string bytes(random() % 1200, 'x');
    for (char& ch : bytes) {
      // Mostly plain bytes, so that lines of all lengths occur.
      if (random() % 16 == 0) ch = alphabet[random() % sizeof alphabet];
    }
    const Lines want = splitSimply(bytes);
    EXPECT_EQ(readAll(bytes, 0), want) << "round " << round;
    TrickleStream trickle(1 + static_cast<uint32_t>(random() % 300));
    trickle.setContent(bytes);
    EXPECT_EQ(readAll(trickle, 0), want) << "round " << round << " with short reads";
  }
}

TEST(ExpandTabs, ExpandsFromTheLeft) {
  const struct {
    const char* in;
    uint32_t width;
    const char* want;
  } cases[] = {
      {"", 8, ""},
      {"no tabs", 8, "no tabs"},
      {"\t", 3, "   "},
      {"a\tbc\td", 3, "a  bc d"},
      {"\t\t", 2, "    "},
      {"x\t", 0, "x\t"},
  };
  for (const auto& c : cases) {
    std::string line = c.in;
    expandTabs(line, c.width);
    EXPECT_EQ(line, c.want) << c.in;
  }
}
