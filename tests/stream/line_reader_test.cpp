// Tests of the forward line reader: it must give exactly the lines of
// c_TextStream::readLine, however its source delivers the bytes (a pipe
// hands out any number at a time), for lines longer than its buffer, and it
// must end the input on a read error.
#include "stream/line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "extras/string_stream.h"

using namespace mirrorix::internal;

namespace {

using Lines = std::vector<std::string>;

// Delivers at most `step` bytes per read, then fails once `readable` bytes
// have been read (never, by default).
class PipeLikeStream : public c_StringStream {
 public:
  explicit PipeLikeStream(std::string bytes, uint32_t step = UINT32_MAX, size_t readable = SIZE_MAX)
      : step_(step), readable_(readable) {
    setContent(std::move(bytes));
  }
  uint32_t read(void* buffer, uint32_t count) override {
    if (tell() >= readable_) {
      setState(StreamState::failed);
      return 0;
    }
    const auto allowed = static_cast<uint32_t>(std::min<uint64_t>(readable_ - tell(), step_));
    return c_StringStream::read(buffer, std::min(count, allowed));
  }

 private:
  uint32_t step_;
  size_t readable_;
};

Lines readForward(c_Stream& source) {
  LineReader reader(source);
  Lines lines;
  std::string_view line;
  while (reader.next(line)) lines.emplace_back(line);
  return lines;
}

// The lines c_TextStream::readLine gives for the same bytes.
Lines readByTextStream(const std::string& bytes) {
  c_StringStream stream;
  stream.setContent(bytes);
  Lines lines;
  std::string line;
  while (!stream.isEof()) {
    stream.readLine(line, 8);
    lines.push_back(line);
  }
  return lines;
}

// The lines of `bytes` read in place, as a text in memory.
Lines readInPlace(const std::string& bytes) {
  LineReader reader{std::string_view(bytes)};
  Lines lines;
  std::string_view line;
  while (reader.next(line)) lines.emplace_back(line);
  return lines;
}

// Checks `bytes` read in place, whole and in pieces of every size of `steps`.
void expectSameLines(const std::string& bytes, const char* what) {
  const Lines want = readByTextStream(bytes);
  EXPECT_EQ(readInPlace(bytes), want) << what << ", read in place";
  for (const uint32_t step : {1u, 2u, 3u, 7u, 63u, 64u, 65u, 4096u, UINT32_MAX}) {
    PipeLikeStream source(bytes, step);
    EXPECT_EQ(readForward(source), want) << what << ", reads of at most " << step << " bytes";
  }
}

TEST(LineReader, LineEndsTabsAndOddBytes) {
  const struct {
    std::string bytes;
    const char* what;
  } cases[] = {
      {"ab\r\ncd\n", "CR LF and LF"},
      {"ab\rcd", "lone CR"},
      {"ab\n\rcd", "LF then CR"},
      {"ab\r\r\n", "CR before CR LF"},
      {"ab\r", "CR at the end"},
      {"\r\n\r\n", "empty lines"},
      {"\n", "one empty line"},
      {"last line", "no terminator"},
      {"", "nothing"},
      {"a\tb\t\tc\r\n\tx", "tabs"},
      {std::string("nul\0byte\x1a\n", 10), "NUL and 0x1A"},
      // The reader looks for line ends 64 bytes at a time: terminators and
      // tabs on either side of a block's edge.
      {std::string(63, 'x') + "\r\nab", "CR LF across a block's edge"},
      {std::string(63, 'x') + "\r" + std::string(64, 'y') + "\n", "lone CR at a block's end"},
      {std::string(62, 'x') + "\r\n\r\n", "CR LF at a block's end, then one across it"},
      {"a\t" + std::string(130, 'x') + "\n" + std::string(60, 'z') + "\t\tb\n", "tabs in lines that span blocks"},
      {std::string(64, '\n'), "a block of empty lines"},
      {std::string(127, 'x') + "\t", "a tab in the last byte"},
  };
  for (const auto& c : cases) expectSameLines(c.bytes, c.what);
}

TEST(LineReader, LinesLongerThanTheBuffer) {
  const std::string longLine(3 * 1024 * 1024 + 17, '#');
  expectSameLines(longLine + "\r\nshort\r" + longLine + "\t" + longLine, "three long lines");
  // A CR LF that straddles the point where the buffer must grow.
  expectSameLines(std::string(256 * 1024 - 1, 'x') + "\r\nnext", "CR LF at the buffer's end");
}

TEST(LineReader, AgreesWithTheTextStreamOnRandomInput) {
  std::mt19937 random(2026);
  const char alphabet[] = {'a', '#', ' ', '\t', '\r', '\n', '\0', '\x1a'};
  for (int round = 0; round < 200; ++round) {
    std::string bytes(random() % 3000, ' ');
    for (char& ch : bytes) ch = alphabet[random() % sizeof alphabet];
    expectSameLines(bytes, "random bytes");
  }
}

TEST(LineReader, ReadErrorEndsTheInputAndIsReported) {
  const std::string bytes = "first\r\nsecond line\r\nthird\r\n";
  const struct {
    size_t readable;
    Lines want;
  } cases[] = {
      {0, {}},
      {3, {"fir"}},
      {7, {"first"}},
      {10, {"first", "sec"}},
  };
  for (const auto& c : cases) {
    PipeLikeStream source(bytes, 4, c.readable);
    LineReader reader(source);
    Lines lines;
    std::string_view line;
    while (reader.next(line)) lines.emplace_back(line);
    EXPECT_EQ(lines, c.want) << "readable " << c.readable;
    EXPECT_TRUE(reader.failed());
  }
  PipeLikeStream healthy(bytes, 4);
  LineReader reader(healthy);
  std::string_view line;
  while (reader.next(line)) {
  }
  EXPECT_FALSE(reader.failed());
}

}  // namespace
