// Tests of the POSIX file layer on real temporary files: the creation rules,
// handle values, error codes, positions, locks and the standard-output probe.
#include "platform/file_api.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "support/corpus.h"
#include "support/temp_dir.h"

using namespace mirrorix::internal;

namespace fs = std::filesystem;
using namespace platform;

namespace {

using testsupport::TempDir;

std::string slurp(const std::string& path) { return testsupport::readFileBytes(path); }

int descriptorOf(FileHandle handle) { return static_cast<int>(handle - 1); }

}  // namespace

TEST(CreateFile, CreationRulesOnExistingAndMissingFiles) {
  const struct {
    Creation creation;
    bool exists;
    uint32_t error;           // 0: the open succeeds
    const char* contentAfter;  // nullptr: the file is still missing
  } cases[] = {
      {Creation::createNew, true, EEXIST, "old content"},
      {Creation::createNew, false, 0, ""},
      {Creation::createAlways, true, 0, ""},
      {Creation::createAlways, false, 0, ""},
      {Creation::openExisting, true, 0, "old content"},
      {Creation::openExisting, false, ENOENT, nullptr},
      {Creation::openAlways, true, 0, "old content"},
      {Creation::openAlways, false, 0, ""},
      {Creation::truncateExisting, true, 0, ""},
      {Creation::truncateExisting, false, ENOENT, nullptr},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string name = dir.file("f.txt", c.exists ? "old content" : nullptr);
    const FileHandle handle = createFile(name.c_str(), kAccessRead | kAccessWrite, false, false, c.creation);
    const std::string label = "creation " + std::to_string(static_cast<int>(c.creation)) +
                              (c.exists ? " on existing" : " on missing");
    if (c.error != 0) {
      EXPECT_EQ(handle, kInvalidHandle) << label;
      EXPECT_EQ(getLastError(), c.error) << label;
    } else {
      ASSERT_GT(handle, kNoHandle) << label;
      EXPECT_EQ(getLastError(), 0u) << label;
      EXPECT_TRUE(closeHandle(handle)) << label;
    }
    EXPECT_EQ(fs::exists(name), c.contentAfter != nullptr) << label;
    if (c.contentAfter != nullptr) {
      EXPECT_EQ(slurp(name), c.contentAfter) << label;
    }
  }
}

TEST(CreateFile, HandleIsDescriptorPlusOneAndCloseOnExec) {
  TempDir dir;
  const std::string name = dir.file("f.txt", "x");
  const FileHandle handle = createFile(name.c_str(), kAccessRead, false, false, Creation::openExisting);
  ASSERT_GT(handle, 1);
  const int flags = fcntl(descriptorOf(handle), F_GETFD);
  ASSERT_GE(flags, 0);
  EXPECT_NE(flags & FD_CLOEXEC, 0);
  EXPECT_TRUE(closeHandle(handle));
  EXPECT_LT(fcntl(descriptorOf(handle), F_GETFD), 0);
}

TEST(CreateFile, DirectoryFailsLikeAMissingFile) {
  TempDir dir;
  for (uint32_t access : {kAccessRead, kAccessWrite, kAccessRead | kAccessWrite}) {
    EXPECT_EQ(createFile(dir.path().c_str(), access, false, false, Creation::openExisting), kInvalidHandle);
    EXPECT_EQ(getLastError(), static_cast<uint32_t>(ENOENT)) << "access " << access;
  }
}

TEST(CreateFile, SharingBitsAreAcceptedButNotEnforced) {
  TempDir dir;
  const std::string name = dir.file("f.txt", "abc");
  const FileHandle first = createFile(name.c_str(), kAccessRead, true, true, Creation::openExisting);
  const FileHandle second = createFile(name.c_str(), kAccessRead | kAccessWrite, false, false, Creation::openExisting);
  EXPECT_NE(first, kInvalidHandle);
  EXPECT_NE(second, kInvalidHandle);
  closeHandle(first);
  closeHandle(second);
}

TEST(FileCalls, ReadWritePositionAndSize) {
  TempDir dir;
  const std::string name = dir.file("f.txt");
  const FileHandle handle = createFile(name.c_str(), kAccessRead | kAccessWrite, false, false, Creation::createNew);
  ASSERT_NE(handle, kInvalidHandle);
  uint32_t moved = 0;
  ASSERT_TRUE(writeFile(handle, "hello world", 11, &moved));
  EXPECT_EQ(moved, 11u);
  uint64_t value = 0;
  ASSERT_TRUE(getFileSize(handle, &value));
  EXPECT_EQ(value, 11u);
  ASSERT_TRUE(setFilePointer(handle, -5, kFromEnd, &value));
  EXPECT_EQ(value, 6u);
  char buffer[16] = {};
  ASSERT_TRUE(readFile(handle, buffer, sizeof buffer, &moved));
  EXPECT_EQ(std::string(buffer, moved), "world");
  ASSERT_TRUE(readFileAt(handle, 2, buffer, 3, &moved));
  EXPECT_EQ(std::string(buffer, moved), "llo");
  ASSERT_TRUE(setFilePointer(handle, 0, kFromCurrent, &value));
  EXPECT_EQ(value, 11u) << "readFileAt must not move the file pointer";
  ASSERT_TRUE(setFilePointer(handle, 5, kFromBegin, &value));
  ASSERT_TRUE(setEndOfFile(handle));
  EXPECT_EQ(slurp(name), "hello");
  ASSERT_TRUE(setFileSize(handle, 2));
  EXPECT_EQ(slurp(name), "he");
  EXPECT_TRUE(flushFileBuffers(handle));
  EXPECT_FALSE(setFilePointer(handle, -1, kFromBegin, &value));
  EXPECT_EQ(getLastError(), static_cast<uint32_t>(EINVAL));
  EXPECT_TRUE(closeHandle(handle));
}

TEST(FileCalls, BadHandlesReportEbadf) {
  TempDir dir;
  const FileHandle closed = createFile(dir.file("f.txt", "x").c_str(), kAccessRead, false, false, Creation::openExisting);
  closeHandle(closed);
  for (FileHandle handle : {kNoHandle, kInvalidHandle, closed}) {
    uint32_t moved = 0;
    uint64_t value = 0;
    char byte = 0;
    EXPECT_FALSE(readFile(handle, &byte, 1, &moved));
    EXPECT_EQ(getLastError(), static_cast<uint32_t>(EBADF));
    EXPECT_FALSE(writeFile(handle, "x", 1, &moved));
    EXPECT_EQ(getLastError(), static_cast<uint32_t>(EBADF));
    EXPECT_FALSE(getFileSize(handle, &value));
    EXPECT_EQ(getLastError(), static_cast<uint32_t>(EBADF));
    EXPECT_FALSE(closeHandle(handle));
    EXPECT_EQ(getLastError(), static_cast<uint32_t>(EBADF));
  }
}

TEST(FileCalls, WriteToAFullDeviceFails) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const FileHandle handle = createFile("/dev/full", kAccessWrite, false, false, Creation::openExisting);
  ASSERT_NE(handle, kInvalidHandle);
  uint32_t moved = 0;
  EXPECT_FALSE(writeFile(handle, "abc", 3, &moved));
  EXPECT_EQ(getLastError(), static_cast<uint32_t>(ENOSPC));
  EXPECT_EQ(moved, 0u);
  closeHandle(handle);
}

TEST(FileCalls, LocksOfOneHandleKeepOthersOut) {
  TempDir dir;
  const std::string name = dir.file("f.txt", "0123456789");
  const FileHandle a = createFile(name.c_str(), kAccessRead | kAccessWrite, false, false, Creation::openExisting);
  const FileHandle b = createFile(name.c_str(), kAccessRead | kAccessWrite, false, false, Creation::openExisting);
  ASSERT_TRUE(lockFile(a, 0, 6));
  EXPECT_FALSE(lockFile(b, 4, 4));
  EXPECT_NE(getLastError(), 0u);
  EXPECT_TRUE(lockFile(b, 6, 4)) << "disjoint ranges do not conflict";
  EXPECT_TRUE(unlockFile(a, 0, 6));
  EXPECT_TRUE(lockFile(b, 0, 4));
  EXPECT_TRUE(lockFile(a, 0, 0)) << "an empty range locks nothing";
  closeHandle(a);
  closeHandle(b);
}

TEST(FileCalls, FlushingAPipeSucceeds) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_TRUE(flushFileBuffers(static_cast<FileHandle>(ends[1]) + 1));
  close(ends[0]);
  close(ends[1]);
}

TEST(IsSameFile, ComparesDeviceAndInode) {
  TempDir dir;
  const std::string a = dir.file("a.txt", "a");
  const std::string b = dir.file("b.txt", "b");
  const FileHandle a1 = createFile(a.c_str(), kAccessRead, false, false, Creation::openExisting);
  const FileHandle a2 = createFile(a.c_str(), kAccessWrite, false, false, Creation::openExisting);
  const FileHandle b1 = createFile(b.c_str(), kAccessRead, false, false, Creation::openExisting);
  EXPECT_TRUE(isSameFile(a1, a2));
  EXPECT_FALSE(isSameFile(a1, b1));
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const FileHandle pipeRead = static_cast<FileHandle>(ends[0]) + 1;
  EXPECT_FALSE(isSameFile(pipeRead, pipeRead)) << "only regular files count";
  close(ends[0]);
  close(ends[1]);
  for (FileHandle h : {a1, a2, b1}) closeHandle(h);
}

TEST(GetStdOutputHandle, InvalidWhileDescriptorOneIsClosed) {
  EXPECT_EQ(getStdOutputHandle(), 2);
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  ASSERT_GE(saved, 0);
  close(STDOUT_FILENO);
  const FileHandle whileClosed = getStdOutputHandle();
  dup2(saved, STDOUT_FILENO);
  close(saved);
  EXPECT_EQ(whileClosed, kInvalidHandle);
  EXPECT_EQ(getStdOutputHandle(), 2);
}

TEST(GetTickCount, CountsMillisecondsForward) {
  const uint32_t before = getTickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const uint32_t elapsed = getTickCount() - before;  // modulo 2^32, like callers do
  EXPECT_GE(elapsed, 30u);
  EXPECT_LT(elapsed, 60000u);
}

TEST(GetHandleInfo, TellsRegularFilesAppendModeAndSize) {
  TempDir dir;
  const std::string name = dir.file("f.txt", "12345");
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const struct {
    int fd;
    bool regular;
    bool append;
    uint64_t size;
  } cases[] = {
      {::open(name.c_str(), O_RDONLY | O_CLOEXEC), true, false, 5},
      {::open(name.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC), true, true, 5},
      {ends[1], false, false, 0},
  };
  for (const auto& c : cases) {
    ASSERT_GE(c.fd, 0);
    HandleInfo info;
    ASSERT_TRUE(getHandleInfo(static_cast<FileHandle>(c.fd) + 1, &info));
    EXPECT_EQ(info.regularFile, c.regular) << "descriptor " << c.fd;
    EXPECT_EQ(info.appendMode, c.append) << "descriptor " << c.fd;
    EXPECT_EQ(info.size, c.size) << "descriptor " << c.fd;
    ::close(c.fd);
  }
  ::close(ends[0]);
  HandleInfo info;
  EXPECT_FALSE(getHandleInfo(kNoHandle, &info));
  EXPECT_EQ(getLastError(), static_cast<uint32_t>(EBADF));
}
