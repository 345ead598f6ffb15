// Tests of c_FileStream on real temporary files: open modes and outcomes,
// the operations without a handle, positions, ownership of handles, and the
// user-space buffers (mixed reading and writing, write errors, big files).
#include "stream/file_stream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "extras/formatted_output.h"
#include "extras/string_stream.h"
#include "support/corpus.h"
#include "support/temp_dir.h"

using namespace mirrorix::internal;

namespace fs = std::filesystem;

namespace {

using testsupport::TempDir;

// Reads the file through the test support rather than the stream, to see what really reached the
// disk.
std::string slurp(const std::string& path) { return testsupport::readFileBytes(path); }

// A handle here is the descriptor plus one, as handleOf builds it; fcntl with F_GETFD fails on a
// descriptor that is not open.
bool descriptorIsOpen(platform::FileHandle handle) { return fcntl(static_cast<int>(handle - 1), F_GETFD) >= 0; }

platform::FileHandle handleOf(int fd) { return static_cast<platform::FileHandle>(fd) + 1; }

// One entry per readLine call until isEof, so the lists from a file stream and a string stream
// over the same bytes can be compared directly.
std::vector<std::string> readLines(c_TextStream& stream) {
  std::vector<std::string> lines;
  std::string line;
  while (!stream.isEof()) {
    stream.readLine(line, 8);
    lines.push_back(line);
  }
  return lines;
}

// A file stream whose outcome a test can set, to see an operation replace it.
class OutcomeFileStream : public c_FileStream {
 public:
  using c_Stream::setOutcome;
  using c_Stream::setState;
};

// Reads 4096 bytes at a time until a read gives 0, so it returns everything from the current
// position to the end.
std::string readRest(c_Stream& stream) {
  std::string bytes;
  char buffer[4096];
  while (const uint32_t got = stream.read(buffer, sizeof buffer)) bytes.append(buffer, got);
  return bytes;
}

}  // namespace

// Each case runs in a fresh TempDir, so no file is left over from the one before; the case whose
// tellAfter is 11 starts at the end of the eleven-byte file.
TEST(FileStreamOpen, ModesOnExistingAndMissingFiles) {
  const struct {
    uint32_t mode;
    bool exists;
    bool opens;
    uint32_t error;
    const char* contentAfter;  // nullptr: the file does not exist afterwards
    uint64_t tellAfter;
  } cases[] = {
      {0x301, false, false, ENOENT, nullptr, 0},
      {0x301, true, true, 0, "hello world", 0},
      {0x001, true, true, 0, "hello world", 0},  // read defaults to "must exist"
      {0x000, false, false, ENOENT, nullptr, 0},
      {0x302, true, true, 0, "hello world", 0},  // write, not cut
      {0x102, true, false, EEXIST, "hello world", 0},
      {0x002, true, false, EEXIST, "hello world", 0},  // write defaults to "create new"
      {0x002, false, true, 0, "", 0},
      {0x803, true, true, 0, "hello world", 11},  // read-write defaults to "open always"; append
      {0x803, false, true, 0, "", 0},
      {0x202, true, true, 0, "", 0},
      {0x502, true, true, 0, "", 0},
      {0x502, false, false, ENOENT, nullptr, 0},
      {0x602, true, false, EEXIST, "hello world", 0},  // 6 and 7 mean "create new"
      {0x733, false, true, 0, "", 0},  // sharing bits accepted
  };
  for (const auto& c : cases) {
    TempDir dir;
    // A name without content must not create the file: the missing cases that fail expect it still
    // missing after the open.
    const std::string name = c.exists ? dir.file("f.txt", "hello world") : dir.file("f.txt");
    const std::string label = "mode " + std::to_string(c.mode) + (c.exists ? " existing" : " missing");
    c_FileStream stream;
    EXPECT_EQ(stream.open(name.c_str(), c.mode), c.opens) << label;
    EXPECT_EQ(stream.isOpen(), c.opens) << label;
    EXPECT_EQ(stream.state(), c.opens ? StreamState::succeeded : StreamState::failed) << label;
    EXPECT_EQ(stream.lastError(), c.error) << label;
    if (c.opens) {
      // Only an open stream has a position worth checking.
      EXPECT_EQ(stream.tell(), c.tellAfter) << label;
    }
    // Closing before looking at the disk writes out anything the stream still holds.
    stream.close();
    EXPECT_EQ(fs::exists(name), c.contentAfter != nullptr) << label;
    if (c.contentAfter != nullptr) {
      EXPECT_EQ(slurp(name), c.contentAfter) << label;
    }
  }
}

// The first open writes "HE" over the first two bytes and leaves the rest, giving "HEllo world";
// the second adds after the last byte, and newLine(1) adds CR LF.
TEST(FileStreamOpen, WriteAccessOverwritesInPlaceAndAppendAddsAtTheEnd) {
  TempDir dir;
  const std::string name = dir.file("f.txt", "hello world");
  {
    c_FileStream stream;
    ASSERT_TRUE(stream.open(name.c_str(), 0x302));
    putStr(stream, "HE");
  }
  EXPECT_EQ(slurp(name), "HEllo world");
  {
    c_FileStream stream;
    ASSERT_TRUE(stream.open(name.c_str(), 0x803));
    putStr(stream, "!");
    stream.newLine(1);
  }
  EXPECT_EQ(slurp(name), "HEllo world!\r\n");
}

TEST(FileStreamOpen, DirectoryFailsToOpen) {
  TempDir dir;
  c_FileStream stream;
  EXPECT_FALSE(stream.open(dir.path().c_str(), c_FileStream::kOpenForReading));
  EXPECT_EQ(stream.state(), StreamState::failed);
  EXPECT_EQ(stream.lastError(), static_cast<uint32_t>(ENOENT));
  // A failed open leaves no handle behind.
  EXPECT_EQ(stream.handle(), platform::kNoHandle);
}

TEST(FileStreamOpen, ReopeningClosesTheFirstFile) {
  TempDir dir;
  const std::string a = dir.file("a.txt", "a\n");
  const std::string b = dir.file("b.txt", "b\n");
  c_FileStream stream;
  ASSERT_TRUE(stream.open(a.c_str(), 0x301));
  const platform::FileHandle first = stream.handle();
  ASSERT_TRUE(stream.open(b.c_str(), 0x301));
  EXPECT_EQ(readLines(stream), std::vector<std::string>{"b"});
  // The system may give the second file the first one's descriptor number, and then that number is
  // open again, so the check runs only when the handles differ.
  if (first != stream.handle()) {
    EXPECT_FALSE(descriptorIsOpen(first));
  }
}

// A borrowed handle stays open through open() and destruction; the file open() itself opened is
// closed when the stream goes.
TEST(FileStreamOpen, OpenOnAStreamHoldingAForeignHandleLeavesThatHandleOpen) {
  TempDir dir;
  const std::string a = dir.file("a.txt", "a");
  const std::string b = dir.file("b.txt", "b");
  const int foreign = ::open(a.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(foreign, 0);
  platform::FileHandle opened = platform::kNoHandle;
  {
    c_FileStream stream;
    stream.attach(handleOf(foreign), HandleOwnership::borrowed);
    ASSERT_TRUE(stream.open(b.c_str(), 0x301));
    opened = stream.handle();
    EXPECT_TRUE(descriptorIsOpen(handleOf(foreign)));
  }
  EXPECT_TRUE(descriptorIsOpen(handleOf(foreign)));
  EXPECT_FALSE(descriptorIsOpen(opened)) << "the opened file belongs to the stream";
  ::close(foreign);
}

// The table's initializer makes every call, in order, on a stream that never opened a file; each
// must give 0 or false.
TEST(FileStream, OperationsWithoutAHandle) {
  OutcomeFileStream stream;
  char buffer[4];
  const struct {
    const char* name;
    uint64_t result;
    uint64_t want;
  } cases[] = {
      {"read", stream.read(buffer, 4), 0},
      {"write", stream.write("abcd", 4), 0},
      {"size", stream.size(), 0},
      {"tell", stream.tell(), 0},
      {"seek", stream.seek(3, SeekOrigin::begin), 0},
      {"lock", stream.lock(0, 1), 0},
      {"unlock", stream.unlock(0, 1), 0},
      {"truncate", stream.truncate(), 0},
      {"writeOutBuffer", stream.writeOutBuffer(), 0},
      {"isOpen", stream.isOpen(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.result, c.want) << c.name;
  // The outcome set here is replaced by the write: state noHandle and error 0, not succeeded and
  // 99.
  stream.setOutcome(StreamState::succeeded, 99);
  stream.write("abcd", 4);
  EXPECT_EQ(stream.state(), StreamState::noHandle);
  EXPECT_EQ(stream.lastError(), 0u);
  putChar(stream, 'x', 600);
  EXPECT_EQ(stream.state(), StreamState::noHandle);
  // Without a handle nothing is attempted, so 600 characters raise no write error.
  EXPECT_FALSE(stream.hasWriteError());
}

TEST(FileStream, CountZeroSucceedsWithoutTransfer) {
  TempDir dir;
  OutcomeFileStream stream;
  ASSERT_TRUE(stream.open(dir.file("f.txt", "abc").c_str(), 0x303));
  char byte = 0;
  // A state value cast from an integer, so that succeeded afterwards can only come from the
  // zero-byte call itself.
  stream.setState(static_cast<StreamState>(7));
  EXPECT_EQ(stream.read(&byte, 0), 0u);
  EXPECT_EQ(stream.state(), StreamState::succeeded);
  stream.setState(static_cast<StreamState>(7));
  EXPECT_EQ(stream.write("x", 0), 0u);
  EXPECT_EQ(stream.state(), StreamState::succeeded);
  EXPECT_EQ(stream.tell(), 0u);
}

TEST(FileStream, PositionsOnAnElevenByteFile) {
  TempDir dir;
  c_FileStream stream;
  ASSERT_TRUE(stream.open(dir.file("f.txt", "hello world").c_str(), c_FileStream::kOpenForReading));
  EXPECT_EQ(stream.size(), 11u);
  EXPECT_EQ(stream.tell(), 0u);
  EXPECT_FALSE(stream.isEof());
  const struct {
    int64_t offset;
    int origin;
    uint64_t want;
  } seeks[] = {{5, 9, 5}, {2, 1, 7}, {-3, 2, 8}, {0, 2, 11}, {20, 0, 20}, {-20, 1, 0}};
  for (const auto& s : seeks) {
    EXPECT_EQ(stream.seek(s.offset, static_cast<SeekOrigin>(s.origin)), s.want) << s.offset << ", " << s.origin;
    EXPECT_EQ(stream.tell(), s.want);
    EXPECT_EQ(stream.state(), StreamState::succeeded);
  }
  stream.seek(0, SeekOrigin::end);
  EXPECT_TRUE(stream.isEof());
  stream.seek(3, SeekOrigin::begin);
  // From 3, moving back 4 would reach -1: refused with UINT64_MAX, failed and EINVAL.
  EXPECT_EQ(stream.seek(-4, SeekOrigin::current), UINT64_MAX) << "before the start is refused";
  EXPECT_EQ(stream.state(), StreamState::failed);
  EXPECT_EQ(stream.lastError(), static_cast<uint32_t>(EINVAL));
  EXPECT_EQ(stream.tell(), 3u) << "and the position stays";
}

TEST(FileStream, ReadsLinesLikeAStringStream) {
  // Lines of every length around the 256-byte chunks and the read buffer's
  // refills, with all three line ends.
  std::mt19937 random(7);
  std::string bytes;
  const char* ends[] = {"\n", "\r\n", "\r"};
  // Lines of 0 to 699 letters with a random end each, up to 300000 bytes, so many lines cross
  // chunk and buffer edges; the fixed seed gives the same bytes every run.
  while (bytes.size() < 300000) {
    bytes.append(random() % 700, static_cast<char>('a' + random() % 26));
    bytes += ends[random() % 3];
  }
  bytes += "tail";
  TempDir dir;
  c_FileStream file;
  ASSERT_TRUE(file.open(dir.file("f.txt", bytes).c_str(), c_FileStream::kOpenForReading));
  c_StringStream text;
  text.setContent(bytes);
  EXPECT_EQ(readLines(file), readLines(text));
  // Reading every line leaves the position at the file's size.
  EXPECT_EQ(file.tell(), bytes.size());
  EXPECT_FALSE(file.readFailed());
  // A rewind after the whole file was read must drop what the read buffer holds and read the first
  // line again.
  file.seek(0, SeekOrigin::begin);
  std::string line;
  file.readLine(line, 8);
  text.seek(0, SeekOrigin::begin);
  std::string expected;
  text.readLine(expected, 8);
  EXPECT_EQ(line, expected) << "a rewind reads the first line again";
}

TEST(FileStream, LineEndsAtTheEdgeOfTheReadBufferCountOnce) {
  // A CR as the last byte of the 64 KiB read buffer, followed by LF or not.
  for (const char* after : {"\nnext\n", "next\n", "\r\nnext"}) {
    // 65535 bytes put the CR at index 65535, the last byte of a 65536-byte buffer, so its LF, if
    // any, comes only with the next refill.
    std::string bytes(65535, 'x');
    bytes += '\r';
    bytes += after;
    TempDir dir;
    c_FileStream file;
    ASSERT_TRUE(file.open(dir.file("edge.txt", bytes).c_str(), c_FileStream::kOpenForReading));
    c_StringStream text;
    text.setContent(bytes);
    EXPECT_EQ(readLines(file), readLines(text)) << "after the CR: " << after;
  }
}

// Real corpus files, with whatever line ends they have, must split as a string stream splits them.
TEST(FileStream, ReadsCorpusFilesLikeAStringStream) {
  for (const auto& path : testsupport::corpusFiles()) {
    c_FileStream file;
    ASSERT_TRUE(file.open(path.c_str(), c_FileStream::kOpenForReading)) << path;
    c_StringStream text;
    text.setContent(testsupport::readFileBytes(path));
    EXPECT_EQ(readLines(file), readLines(text)) << path;
  }
}

TEST(FileStream, NotOwnedHandleSurvivesAndKeepsItsPosition) {
  TempDir dir;
  const std::string name = dir.file("f.txt", "abc\ndef\nghi\n");
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  {
    c_FileStream stream;
    stream.attach(handleOf(fd), HandleOwnership::borrowed);
    std::string line;
    stream.readLine(line, 8);
    EXPECT_EQ(line, "abc");
  }
  EXPECT_TRUE(descriptorIsOpen(handleOf(fd)));
  // "abc\n" is four bytes: the borrowed descriptor must be left right behind the line taken, not
  // wherever the stream read ahead to.
  EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 4) << "the descriptor continues behind the line read";
  ::close(fd);
}

TEST(FileStream, AttachWithTheInvalidHandle) {
  TempDir dir;
  c_FileStream stream;
  ASSERT_TRUE(stream.open(dir.file("f.txt", "x").c_str(), 0x301));
  const platform::FileHandle owned = stream.handle();
  // Attaching the invalid handle closes the owned file and leaves the stream without one.
  stream.attach(platform::kInvalidHandle, HandleOwnership::borrowed);
  EXPECT_EQ(stream.handle(), platform::kNoHandle);
  EXPECT_FALSE(descriptorIsOpen(owned));
  EXPECT_EQ(stream.state(), StreamState::succeeded) << "the close records its outcome";
}

TEST(FileStreamBuffers, WriteThenReadOnOneFile) {
  TempDir dir;
  const std::string name = dir.file("f.txt");
  c_FileStream stream;
  ASSERT_TRUE(stream.open(name.c_str(), 0x203));
  // The file now holds 13 bytes; the read then takes "hello" and leaves the position at 5.
  putStr(stream, "hello world\r\n");
  stream.seek(0, SeekOrigin::begin);
  char buffer[5];
  ASSERT_EQ(stream.read(buffer, 5), 5u);
  EXPECT_EQ(std::string(buffer, 5), "hello");
  // The comma replaces the space at 5, so the rest of the line reads "world" and the whole first
  // line "hello,world".
  putStr(stream, ",");  // read then write: lands at position 5
  std::string line;
  stream.readLine(line, 8);
  EXPECT_EQ(line, "world");
  stream.seek(0, SeekOrigin::begin);
  stream.readLine(line, 8);
  EXPECT_EQ(line, "hello,world");
  EXPECT_TRUE(stream.isEof());
  stream.seek(6, SeekOrigin::begin);
  // "W" replaces "w" at 6, so the size stays 13; "more" at the end then makes 17 bytes.
  putStr(stream, "W");
  EXPECT_EQ(stream.size(), 13u);
  stream.seek(0, SeekOrigin::end);
  putStr(stream, "more");
  EXPECT_EQ(stream.size(), 17u) << "gathered bytes count in the size";
  stream.seek(0, SeekOrigin::begin);
  // The bytes only gathered in the stream must be read back as if they were already in the file.
  EXPECT_EQ(readRest(stream), "hello,World\r\nmore");
  ASSERT_TRUE(stream.writeOutBuffer());
  EXPECT_EQ(slurp(name), "hello,World\r\nmore");
  stream.seek(5, SeekOrigin::begin);
  // Cutting at 5 leaves "hello", both for the stream and, after close, on disk.
  EXPECT_TRUE(stream.truncate());
  EXPECT_EQ(stream.size(), 5u);
  stream.seek(0, SeekOrigin::begin);
  EXPECT_EQ(readRest(stream), "hello");
  stream.close();
  EXPECT_EQ(slurp(name), "hello");
}

TEST(FileStreamBuffers, RandomMixOfOperationsMatchesAModel) {
  // The model is a plain byte vector with the OS's rules: writes past the end
  // fill the gap with zero bytes.
  std::mt19937 random(99);
  TempDir dir;
  const std::string name = dir.file("f.bin");
  c_FileStream stream;
  ASSERT_TRUE(stream.open(name.c_str(), 0x203));
  std::string model;
  uint64_t position = 0;
  for (int step = 0; step < 400; ++step) {
    // One length in four runs up to 149999 bytes, past the buffer sizes; the others stay under
    // 300.
    const auto length = static_cast<uint32_t>(random() % 4 == 0 ? random() % 150000 : random() % 300);
    // Two cases in five write, one reads, one seeks and one compares size and position with the
    // model.
    switch (random() % 5) {
      case 0:
      case 1: {
        std::string bytes(length, static_cast<char>('A' + step % 26));
        ASSERT_EQ(stream.write(bytes.data(), length), length);
        // A write after a seek past the end fills the gap with zero bytes, as the file does.
        if (model.size() < position + length) model.resize(position + length, '\0');
        model.replace(position, length, bytes);
        position += length;
        break;
      }
      case 2: {
        std::string bytes(length, '?');
        const uint32_t got = stream.read(bytes.data(), length);
        // A position beyond the model's end has nothing to read, so the read must give 0.
        const uint64_t available = position < model.size() ? model.size() - position : 0;
        ASSERT_EQ(got, std::min<uint64_t>(length, available)) << "step " << step;
        if (got != 0) {
          ASSERT_EQ(bytes.substr(0, got), model.substr(position, got)) << "step " << step;
        }
        position += got;
        break;
      }
      case 3:
        // Up to 99 bytes past the end, so later writes leave gaps.
        position = random() % (model.size() + 100);
        ASSERT_EQ(stream.seek(static_cast<int64_t>(position), SeekOrigin::begin), position);
        break;
      default:
        ASSERT_EQ(stream.size(), model.size()) << "step " << step;
        ASSERT_EQ(stream.tell(), position) << "step " << step;
        break;
    }
  }
  stream.close();
  EXPECT_EQ(slurp(name), model);
  EXPECT_FALSE(stream.hasWriteError());
}

TEST(FileStreamBuffers, OutputBytesAndOrderAreKept) {
  // A regular file, an append-mode file (as with >>) and a pipe each get the
  // same mix of small and large writes.
  std::string expected;
  auto writeMix = [&expected](c_FileStream& stream) {
    expected.clear();
    // Sizes on either side of 65536 and far beyond it, mixed with small writes, so the gathered
    // bytes and direct writes must keep their order.
    for (uint32_t size : {1u, 255u, 70000u, 3u, 65536u, 65535u, 10u, 200000u, 7u}) {
      std::string bytes(size, static_cast<char>('a' + size % 26));
      stream.write(bytes.data(), size);
      expected += bytes;
      stream.newLine(1);
      expected += "\r\n";
    }
  };
  TempDir dir;
  // The plain open cuts the file, so "prefix:" is gone; the append open keeps it and every write
  // lands after it.
  for (int flags : {O_WRONLY | O_CREAT | O_TRUNC, O_WRONLY | O_CREAT | O_APPEND}) {
    const std::string name = dir.file("out.txt", "prefix:");
    const int fd = ::open(name.c_str(), flags | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    {
      c_FileStream stream;
      stream.attach(handleOf(fd), HandleOwnership::borrowed);
      writeMix(stream);
      // The stream only borrows the descriptor, so its output is written out before the descriptor
      // is closed.
      EXPECT_TRUE(stream.writeOutBuffer());
    }
    ::close(fd);
    const std::string prefix = (flags & O_APPEND) != 0 ? "prefix:" : "";
    EXPECT_EQ(slurp(name), prefix + expected) << ((flags & O_APPEND) != 0 ? "append mode" : "plain");
  }
}

TEST(FileStreamBuffers, PipeOutputIsCompleteAfterFlushBuffer) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  {
    c_FileStream stream;
    stream.attach(handleOf(ends[1]), HandleOwnership::borrowed);
    putStr(stream, "line one");
    stream.newLine(1);
    putChar(stream, '#', 600);
    EXPECT_TRUE(stream.writeOutBuffer());
    // flush must succeed on a pipe even though there is nothing on disk to commit.
    EXPECT_TRUE(stream.flush()) << "a pipe has nothing to commit, and that is no error";
    EXPECT_FALSE(stream.hasWriteError());
    EXPECT_EQ(stream.state(), StreamState::succeeded);
  }
  ::close(ends[1]);
  std::string got;
  char buffer[1024];
  // Reads until read gives 0 at the pipe's end, or less on an error.
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
  ::close(ends[0]);
  EXPECT_EQ(got, "line one\r\n" + std::string(600, '#'));
}

TEST(FileStreamBuffers, WriteErrorsAreStickyAndRecorded) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  c_FileStream full;
  ASSERT_TRUE(full.open("/dev/full", 0x302));
  putStr(full, "abc");
  // "abc" is only gathered, so the no-space failure shows when it is written out, with ENOSPC.
  EXPECT_FALSE(full.writeOutBuffer());
  EXPECT_TRUE(full.hasWriteError());
  EXPECT_EQ(full.state(), StreamState::failed);
  EXPECT_EQ(full.lastError(), static_cast<uint32_t>(ENOSPC));
  // The failure stays: a second writeOutBuffer still fails and the write error stays set.
  EXPECT_FALSE(full.writeOutBuffer()) << "the failure stays";
  EXPECT_TRUE(full.hasWriteError());

  std::string big(100000, 'x');
  c_FileStream direct;
  ASSERT_TRUE(direct.open("/dev/full", 0x302));
  // A single 100000-byte write reports nothing written and sets the error on its own, without
  // writeOutBuffer.
  EXPECT_EQ(direct.write(big.data(), static_cast<uint32_t>(big.size())), 0u);
  EXPECT_TRUE(direct.hasWriteError());
  EXPECT_EQ(direct.lastError(), static_cast<uint32_t>(ENOSPC));
}

TEST(FileStreamBuffers, WriteToAClosedDescriptorFailsAtOnce) {
  TempDir dir;
  const int fd = ::open(dir.file("f.txt", "").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ::close(fd);
  c_FileStream stream;
  stream.attach(handleOf(fd), HandleOwnership::borrowed);
  EXPECT_EQ(stream.write("abc", 3), 0u);
  EXPECT_EQ(stream.state(), StreamState::failed);
  EXPECT_EQ(stream.lastError(), static_cast<uint32_t>(EBADF));
  EXPECT_TRUE(stream.hasWriteError());
}

TEST(FileStreamBuffers, GatheredOutputReachesTheFileOnDestruction) {
  TempDir dir;
  const std::string name = dir.file("f.txt");
  {
    c_FileStream stream;
    ASSERT_TRUE(stream.open(name.c_str(), 0x202));
    putStr(stream, "kept");
    // Nothing is on disk while the stream is alive; destruction writes "kept".
    EXPECT_EQ(slurp(name), "") << "small writes are gathered";
  }
  EXPECT_EQ(slurp(name), "kept");
}

TEST(FileStreamBuffers, LocksConflictBetweenStreams) {
  TempDir dir;
  const std::string name = dir.file("f.txt", "0123456789");
  c_FileStream first;
  c_FileStream second;
  ASSERT_TRUE(first.open(name.c_str(), 0x303));
  ASSERT_TRUE(second.open(name.c_str(), 0x303));
  EXPECT_TRUE(first.lock(0, 5));
  // Bytes 3 to 7 overlap the first stream's 0 to 4, so the second lock is refused with an error
  // set.
  EXPECT_FALSE(second.lock(3, 5));
  EXPECT_EQ(second.state(), StreamState::failed);
  EXPECT_NE(second.lastError(), 0u);
  EXPECT_TRUE(first.unlock(0, 5));
  // After the first lock is released the same range can be locked.
  EXPECT_TRUE(second.lock(3, 5));
  EXPECT_EQ(second.state(), StreamState::succeeded);
}

TEST(FileStreamBuffers, SizesBeyondFourGibibytes) {
  TempDir dir;
  const std::string name = dir.file("sparse.bin", "");
  // 5 GiB plus 3 bytes, beyond what 32 bits can count, made sparse by ftruncate so no disk space
  // is needed.
  constexpr uint64_t kSize = (uint64_t{5} << 30) + 3;
  {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const bool made = ftruncate(fd, static_cast<off_t>(kSize)) == 0;
    ::close(fd);
    // Some file systems cannot hold such a file; the test then has nothing to check.
    if (!made) GTEST_SKIP() << "the file system cannot make a sparse 5 GiB file";
  }
  c_FileStream stream;
  ASSERT_TRUE(stream.open(name.c_str(), 0x303));
  EXPECT_EQ(stream.size(), kSize);
  EXPECT_EQ(stream.seek(0, SeekOrigin::end), kSize);
  EXPECT_TRUE(stream.isEof());
  EXPECT_EQ(stream.seek(-3, SeekOrigin::end), kSize - 3);
  // From kSize-3, three of the seven bytes overwrite the file's end and four extend it, so the
  // size becomes kSize+4.
  putStr(stream, "end\nxyz");
  EXPECT_EQ(stream.size(), kSize + 4);
  stream.seek(-7, SeekOrigin::end);
  std::string line;
  stream.readLine(line, 8);
  EXPECT_EQ(line, "end");
  // Seven back from the new end is kSize-3; after "end\n" the position is kSize+1.
  EXPECT_EQ(stream.tell(), kSize + 1);
  stream.close();
  EXPECT_EQ(fs::file_size(name), kSize + 4);
}
