// Tests of the formatted output and the handle keeping of c_Stream, through a
// string stream that also records the size of every write it receives.
#include "stream/stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "stream/file_stream.h"
#include "stream/string_stream.h"

namespace {

// Collects what is written and how it arrived.
class RecordingStream : public c_StringStream {
 public:
  uint32_t write(const void* buffer, uint32_t count) override {
    writes.push_back(count);
    return c_StringStream::write(buffer, count);
  }
  std::vector<uint32_t> writes;
};

bool descriptorIsOpen(int fd) { return fcntl(fd, F_GETFD) >= 0; }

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
      stream.putInt(static_cast<int32_t>(c.value), c.width, c.radix, c.fill);
    } else {
      stream.putUInt(static_cast<uint32_t>(c.value), c.width, c.radix, c.fill);
    }
    const std::string want = c.want != nullptr ? c.want : std::string(126, ' ') + "5";
    EXPECT_EQ(stream.text(), want) << "value " << c.value << " width " << int{c.width} << " radix "
                                   << int{c.radix};
  }
}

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
    stream.putChar(c.ch, c.count);
    EXPECT_EQ(stream.writes, c.writes) << "putChar('" << c.ch << "', " << c.count << ")";
    EXPECT_EQ(stream.text(), std::string(c.count, c.ch));
  }
}

TEST(FormattedOutput, RunBufferFollowsTheCharacter) {
  c_StringStream stream;
  stream.putChar('a', 3);
  stream.putChar('b', 300);
  stream.putChar('a', 2);
  stream.putSpaces(3);
  stream.putZeros(2);
  EXPECT_EQ(stream.text(), "aaa" + std::string(300, 'b') + "aa   " + std::string(2, '\0'));
}

TEST(FormattedOutput, Results) {
  RecordingStream stream;
  EXPECT_EQ(stream.putChar('#', 600), 88u) << "the last write's count";
  EXPECT_EQ(stream.putZeros(600), 600u) << "the total of all writes";
  EXPECT_EQ(stream.putSpaces(0), 0u);
  EXPECT_EQ(stream.putStr("abc"), 3u);
  EXPECT_EQ(stream.newLine(3), 2u);
  EXPECT_EQ(stream.newLine(0), 0u);
  EXPECT_EQ(stream.putUInt(42, -5, 0, 0), 3u) << "the padding came last";
  EXPECT_EQ(stream.putUInt(12345, 3, 0, 0), 1u) << "the closing '*'";
}

TEST(FormattedOutput, LinesAndTexts) {
  RecordingStream stream;
  stream.newLine(2);
  EXPECT_EQ(stream.text(), "\r\n\r\n");
  EXPECT_EQ(stream.writes, (std::vector<uint32_t>{2, 2}));
  c_StringStream board;
  board.putChar('-', 3);
  board.newLine(1);
  board.putStr("");
  board.putStr(nullptr);
  EXPECT_EQ(board.text(), "---\r\n");
}

TEST(StreamHandle, AttachAndDestroyRespectOwnership) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const platform::FileHandle readEnd = static_cast<platform::FileHandle>(ends[0]) + 1;
  const platform::FileHandle writeEnd = static_cast<platform::FileHandle>(ends[1]) + 1;
  {
    c_FileStream stream;
    stream.attach(readEnd, HandleOwnership::borrowed);
    EXPECT_EQ(stream.handle(), readEnd);
    EXPECT_EQ(stream.flags(), c_Stream::kNotOwned);
    stream.attach(platform::kInvalidHandle, HandleOwnership::owned);
    EXPECT_EQ(stream.handle(), readEnd) << "not owned and invalid: nothing changes";
    stream.attach(writeEnd, HandleOwnership::owned);
    EXPECT_TRUE(descriptorIsOpen(ends[0])) << "a handle that is not owned is replaced, not closed";
    EXPECT_EQ(stream.flags(), 0);
    stream.attach(platform::kInvalidHandle, HandleOwnership::owned);
    EXPECT_EQ(stream.handle(), platform::kNoHandle);
    EXPECT_FALSE(descriptorIsOpen(ends[1])) << "an owned handle is closed";
    stream.attach(readEnd, HandleOwnership::borrowed);
  }
  EXPECT_TRUE(descriptorIsOpen(ends[0])) << "destroying a stream leaves a handle it does not own";
  {
    c_FileStream stream;
    stream.attach(readEnd, HandleOwnership::owned);
  }
  EXPECT_FALSE(descriptorIsOpen(ends[0])) << "destroying a stream closes its own handle";
}

// A string stream whose outcome a test can set.
class OutcomeStringStream : public c_StringStream {
 public:
  using c_Stream::setState;
};

TEST(StreamHandle, FlushWithoutHandle) {
  OutcomeStringStream text;
  text.setState(static_cast<StreamState>(7));
  EXPECT_FALSE(text.flush());
  EXPECT_EQ(text.state(), static_cast<StreamState>(7)) << "flush without a handle leaves state alone";
  c_FileStream file;
  EXPECT_FALSE(file.flush());
}
