// Tests of c_StringStream: writing inside, across and beyond the end of its
// content, seeking, reading, and line reading over it.
#include "extras/string_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "extras/formatted_output.h"

using namespace mirrorix::internal;

// Each step writes over the bytes already there and extends the content where the write runs past
// its end. For example, "XYZ" written at position 2 of "aXc" replaces 'c' and adds two bytes,
// giving "aXXYZ".
TEST(StringStream, WriteSeekSequence) {
  const struct {
    int64_t seekTo;  // -1: no seek before the write
    const char* bytes;
    const char* want;
    uint64_t tell;
  } steps[] = {
      {-1, "abc", "abc", 3},
      {1, "X", "aXc", 2},
      {2, "XYZ", "aXXYZ", 5},
      {0, "", "aXXYZ", 0},
      {0, "12345", "12345", 5},
      {1, "ab", "1ab45", 3},
      {100, "!", "1ab45!", 6},
  };
  c_StringStream stream;
  for (const auto& s : steps) {
    if (s.seekTo >= 0) stream.seek(s.seekTo, SeekOrigin::begin);
    // Gives the byte count of the C string, which is 0 for the empty write.
    const auto length = static_cast<uint32_t>(std::char_traits<char>::length(s.bytes));
    EXPECT_EQ(stream.write(s.bytes, length), length);
    EXPECT_EQ(stream.text(), s.want) << "after writing " << s.bytes;
    EXPECT_EQ(stream.tell(), s.tell) << "after writing " << s.bytes;
  }
  EXPECT_EQ(stream.state(), StreamState::succeeded);
  EXPECT_EQ(stream.handle(), platform::kNoHandle);
}

// Seek reports the requested 10, but the write lands at the current end, 3, so no gap is filled.
TEST(StringStream, SeekBeyondTheEndAppendsWithoutGap) {
  c_StringStream stream("abc");
  EXPECT_EQ(stream.seek(10, SeekOrigin::begin), 10u);
  stream.write("d", 1);
  EXPECT_EQ(stream.text(), "abcd");
  EXPECT_EQ(stream.tell(), 4u);
}

TEST(StringStream, SeekOrigins) {
  const struct {
    int64_t offset;
    int origin;
    uint64_t want;
  } cases[] = {{-1, 2, 2}, {0, 2, 3}, {1, 1, 2}, {-1, 1, 0}, {2, 0, 2}, {5, 9, 1}};
  for (const auto& c : cases) {
    c_StringStream stream("abc");
    stream.seek(1, SeekOrigin::begin);
    EXPECT_EQ(stream.seek(c.offset, static_cast<SeekOrigin>(c.origin)), c.want) << c.offset << ", " << c.origin;
  }
}

TEST(StringStream, ReadsUpToTheEnd) {
  c_StringStream stream("abc");
  char buffer[8] = {};
  EXPECT_EQ(stream.read(buffer, 2), 2u);
  EXPECT_EQ(std::string(buffer, 2), "ab");
  EXPECT_EQ(stream.tell(), 2u);
  // A read returns only the bytes left before the end; once at or past the end it returns 0.
  EXPECT_EQ(stream.read(buffer, 5), 1u);
  EXPECT_EQ(buffer[0], 'c');
  EXPECT_EQ(stream.tell(), 3u);
  EXPECT_EQ(stream.read(buffer, 5), 0u);
  stream.seek(9, SeekOrigin::begin);
  EXPECT_EQ(stream.read(buffer, 5), 0u);
}

TEST(StringStream, LineReadingKeepsTheContent) {
  c_StringStream stream("ab\r\ncd");
  std::string line;
  ASSERT_FALSE(stream.isEof());
  // The CR LF is removed from the line, and the last line is read even though it has no
  // terminator.
  stream.readLine(line, 8);
  EXPECT_EQ(line, "ab");
  stream.readLine(line, 8);
  EXPECT_EQ(line, "cd");
  EXPECT_TRUE(stream.isEof());
  EXPECT_EQ(stream.text(), "ab\r\ncd");
}

TEST(StringStream, TheFixedOperations) {
  c_StringStream stream;
  EXPECT_TRUE(stream.isOpen());
  EXPECT_TRUE(stream.lock(0, 10));
  EXPECT_TRUE(stream.unlock(0, 10));
  // Attach is ignored, and close does not stop later writes from landing in the text.
  stream.attach(5, HandleOwnership::owned);
  EXPECT_EQ(stream.handle(), platform::kNoHandle) << "a string stream keeps no handle";
  stream.close();
  putChar(stream, '-', 3);
  stream.newLine(1);
  EXPECT_EQ(stream.text(), "---\r\n");
}
