// Tests of the file layer on real temporary files, one suite for the POSIX
// and the Win32 layer: the creation rules, error codes, positions, locks,
// sharing, the names it takes (UTF-8, long paths, the null device), pipes,
// append mode and the file identity behind "input is output". What the
// systems do differently is named in support/native_files.h; the few checks
// that only one system can make (descriptors, /dev/full) are marked so.
#include "platform/file_api.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "support/corpus.h"
#include "support/native_files.h"
#include "support/temp_dir.h"

using namespace mirrorix::internal;

namespace fs = std::filesystem;
using namespace platform;
using testsupport::TempDir;

namespace {

// Read and write access together, for opens that the test both writes and reads through.
constexpr uint32_t kReadWrite = kAccessRead | kAccessWrite;

// Returns the file's bytes through the test support reader, so the content checks see what the
// handle's writes or truncations left on disk.
std::string slurp(const std::string& path) { return testsupport::readFileBytes(path); }

// The two false arguments deny no sharing, and openExisting creation makes the open fail on a
// missing name instead of creating the file.
FileHandle openExisting(const std::string& name, uint32_t access) {
  return createFile(name.c_str(), access, false, false, Creation::openExisting);
}

// Reads 256-byte blocks until a read fails or returns 0 bytes, so a read error ends the text early
// instead of stopping the test; on a pipe the loop ends only once the writer is closed.
std::string readAll(FileHandle handle) {
  std::string text;
  char block[256];
  uint32_t got = 0;
  while (readFile(handle, block, sizeof block, &got) && got != 0) text.append(block, got);
  return text;
}

}  // namespace

// Each case gets a fresh TempDir, so a file made by one creation rule never counts as existing for
// the next case.
TEST(CreateFile, CreationRulesOnExistingAndMissingFiles) {
  const struct {
    Creation creation;
    bool exists;
    uint32_t error;            // 0: the open succeeds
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
    // With nullptr as content only the name is made and no file exists before the open, which is
    // how the missing cases are set up.
    const std::string name = dir.file("f.txt", c.exists ? "old content" : nullptr);
    const FileHandle handle = createFile(name.c_str(), kReadWrite, false, false, c.creation);
    const std::string label = "creation " + std::to_string(static_cast<int>(c.creation)) +
                              (c.exists ? " on existing" : " on missing");
    // Failures report errno-style codes on both systems, e.g. createNew on an existing file gives
    // EEXIST.
    if (c.error != 0) {
      EXPECT_EQ(handle, kInvalidHandle) << label;
      EXPECT_EQ(getLastError(), c.error) << label;
    } else {
      // A successful open must clear the last error to 0, and must yield neither the invalid value
      // nor kNoHandle.
      ASSERT_NE(handle, kInvalidHandle) << label;
      ASSERT_NE(handle, kNoHandle) << label;
      EXPECT_EQ(getLastError(), 0u) << label;
      EXPECT_TRUE(closeHandle(handle)) << label;
    }
    // Checked after the handle is closed: createNew and createAlways leave an empty file,
    // openExisting and openAlways on an existing file keep "old content", and truncateExisting
    // empties it.
    EXPECT_EQ(fs::exists(name), c.contentAfter != nullptr) << label;
    if (c.contentAfter != nullptr) {
      EXPECT_EQ(slurp(name), c.contentAfter) << label;
    }
  }
}

// A directory opened with openExisting fails with ENOENT for every access, just as a name with no
// file behind it does.
TEST(CreateFile, DirectoryFailsLikeAMissingFile) {
  TempDir dir;
  for (uint32_t access : {kAccessRead, kAccessWrite, kReadWrite}) {
    EXPECT_EQ(openExisting(testsupport::utf8Name(dir.path()), access), kInvalidHandle);
    EXPECT_EQ(getLastError(), static_cast<uint32_t>(ENOENT)) << "access " << access;
  }
}

// Windows keeps out an open that a handle's sharing denies, with EACCES;
// POSIX accepts the sharing bits and lets every open through.
TEST(CreateFile, SharingIsEnforcedWhereTheSystemDoes) {
  const struct {
    bool denyRead;
    bool denyWrite;
    uint32_t access;  // of the second open
  } cases[] = {
      {false, true, kAccessRead},  {false, true, kAccessWrite}, {false, true, kReadWrite},
      {true, false, kAccessRead},  {true, false, kAccessWrite}, {true, true, kAccessRead},
      {true, true, kAccessWrite},  {false, false, kReadWrite},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string name = dir.file("f.txt", "abc");
    const std::string label = std::string("deny read ") + (c.denyRead ? "yes" : "no") + ", deny write " +
                              (c.denyWrite ? "yes" : "no") + ", access " + std::to_string(c.access);
    // The holder only reads; whether the second open is kept out depends on its access alone. For
    // example, denyWrite with kAccessRead lets the second open through, while denyWrite with
    // kReadWrite keeps it out on Windows.
    const FileHandle holder = createFile(name.c_str(), kAccessRead, c.denyRead, c.denyWrite, Creation::openExisting);
    ASSERT_NE(holder, kInvalidHandle) << label;
    const bool denied = testsupport::kSharingEnforced && ((c.denyRead && (c.access & kAccessRead) != 0) ||
                                                          (c.denyWrite && (c.access & kAccessWrite) != 0));
    const FileHandle second = openExisting(name, c.access);
    if (denied) {
      EXPECT_EQ(second, kInvalidHandle) << label;
      EXPECT_EQ(getLastError(), static_cast<uint32_t>(EACCES)) << label;
    } else {
      EXPECT_NE(second, kInvalidHandle) << label;
      closeHandle(second);
    }
    closeHandle(holder);
    // Once the holder is closed, the same access must succeed on every system, whatever the holder
    // denied.
    const FileHandle afterwards = openExisting(name, c.access);
    EXPECT_NE(afterwards, kInvalidHandle) << label << ": the file is free once the holder is closed";
    closeHandle(afterwards);
  }
}

TEST(CreateFile, UnicodeAndLongNamesOpen) {
  TempDir dir;
  // The u8 literal makes fs::path treat the name as UTF-8, so the file is found under the same
  // name that createFile received.
  const fs::path unicode = dir.path() / fs::path(u8"niveaux \u00e9t\u00e9 \u65e5\u672c.txt");
  fs::path deep = dir.path();
  while (deep.native().size() < 300) deep /= std::string(40, 'd');
  testsupport::createFolders(deep);
  const fs::path longName = deep / "levels.txt";
  // Each name is created new, written and closed, then opened again for reading, so both the
  // create path and the open path must accept it.
  for (const fs::path& path : {unicode, longName}) {
    const std::string name = testsupport::utf8Name(path);
    const FileHandle created = createFile(name.c_str(), kAccessWrite, false, false, Creation::createNew);
    ASSERT_NE(created, kInvalidHandle) << name << " error " << getLastError();
    uint32_t moved = 0;
    EXPECT_TRUE(writeFile(created, "#####\r\n", 7, &moved));
    closeHandle(created);
    const FileHandle opened = openExisting(name, kAccessRead);
    ASSERT_NE(opened, kInvalidHandle) << name;
    EXPECT_EQ(readAll(opened), "#####\r\n") << name;
    closeHandle(opened);
  }
  EXPECT_TRUE(fs::exists(unicode)) << "the name is the UTF-8 name, not its bytes in a code page";
}

// Every name the system accepts for the null device must open, read as empty and report itself as
// not a regular file.
TEST(CreateFile, NullDeviceReadsAsAnEmptyFile) {
  for (const std::string& name : testsupport::nullDeviceNames()) {
    const FileHandle handle = openExisting(name, kAccessRead);
    ASSERT_NE(handle, kInvalidHandle) << name;
    EXPECT_EQ(readAll(handle), "") << name;
    HandleInfo info;
    EXPECT_TRUE(getHandleInfo(handle, &info)) << name;
    EXPECT_FALSE(info.regularFile) << name;
    closeHandle(handle);
  }
}

// The steps rely on their order. The write leaves the pointer at 11, seeking -5 from the end gives
// 6, and the 16-byte read gets "world" and leaves the pointer at 11 again.
TEST(FileCalls, ReadWritePositionAndSize) {
  TempDir dir;
  const std::string name = dir.file("f.txt");
  const FileHandle handle = createFile(name.c_str(), kReadWrite, false, false, Creation::createNew);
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
  ASSERT_TRUE(readFileAt(handle, 9, buffer, 8, &moved));
  EXPECT_EQ(std::string(buffer, moved), "ld") << "the end of the file cuts the read short";
  ASSERT_TRUE(setFilePointer(handle, 0, kFromCurrent, &value));
  EXPECT_EQ(value, 11u) << "readFileAt must not move the file pointer";
  // Cutting at position 5 leaves "hello". setFileSize then cuts to 2 but leaves the pointer at 5,
  // past the new end.
  ASSERT_TRUE(setFilePointer(handle, 5, kFromBegin, &value));
  ASSERT_TRUE(setEndOfFile(handle));
  EXPECT_EQ(slurp(name), "hello");
  ASSERT_TRUE(setFileSize(handle, 2));
  EXPECT_EQ(slurp(name), "he");
  ASSERT_TRUE(setFilePointer(handle, 0, kFromCurrent, &value));
  EXPECT_EQ(value, 5u) << "setFileSize must not move the file pointer";
  EXPECT_TRUE(flushFileBuffers(handle));
  // A position before the start fails with EINVAL instead of clamping to 0.
  EXPECT_FALSE(setFilePointer(handle, -1, kFromBegin, &value));
  EXPECT_EQ(getLastError(), static_cast<uint32_t>(EINVAL));
  EXPECT_TRUE(closeHandle(handle));
}

// kNoHandle and kInvalidHandle must both fail every call with EBADF, closeHandle included.
TEST(FileCalls, BadHandlesReportEbadf) {
  std::vector<FileHandle> handles = {kNoHandle, kInvalidHandle};
#ifndef _WIN32
  // A closed descriptor is not reused before the next open; a closed Windows
  // handle's value may be at once.
  TempDir dir;
  const FileHandle closed = openExisting(dir.file("f.txt", "x"), kAccessRead);
  closeHandle(closed);
  handles.push_back(closed);
#endif
  for (FileHandle handle : handles) {
    uint32_t moved = 0;
    uint64_t value = 0;
    char byte = 0;
    EXPECT_FALSE(readFile(handle, &byte, 1, &moved)) << handle;
    EXPECT_EQ(getLastError(), static_cast<uint32_t>(EBADF)) << handle;
    EXPECT_FALSE(writeFile(handle, "x", 1, &moved)) << handle;
    EXPECT_EQ(getLastError(), static_cast<uint32_t>(EBADF)) << handle;
    EXPECT_FALSE(getFileSize(handle, &value)) << handle;
    EXPECT_EQ(getLastError(), static_cast<uint32_t>(EBADF)) << handle;
    EXPECT_FALSE(closeHandle(handle)) << handle;
    EXPECT_EQ(getLastError(), static_cast<uint32_t>(EBADF)) << handle;
  }
}

// Both handles are on the same file, so a conflict comes only from ranges given as offset and
// length. a holds bytes 0 to 5, so b's bytes 4 to 7 overlap it, while bytes 6 to 9 do not.
TEST(FileCalls, LocksOfOneHandleKeepOthersOut) {
  TempDir dir;
  const std::string name = dir.file("f.txt", "0123456789");
  const FileHandle a = openExisting(name, kReadWrite);
  const FileHandle b = openExisting(name, kReadWrite);
  ASSERT_TRUE(lockFile(a, 0, 6));
  EXPECT_FALSE(lockFile(b, 4, 4));
  // The conflict code differs between systems, so isLockConflict decides which values count.
  EXPECT_TRUE(testsupport::isLockConflict(getLastError())) << "error " << getLastError();
  EXPECT_TRUE(lockFile(b, 6, 4)) << "disjoint ranges do not conflict";
  EXPECT_TRUE(unlockFile(a, 0, 6));
  // After a unlocks, b holds bytes 0 to 3 and 6 to 9, and a zero-length lock by a still succeeds
  // at offset 0.
  EXPECT_TRUE(lockFile(b, 0, 4));
  EXPECT_TRUE(lockFile(a, 0, 0)) << "an empty range locks nothing";
  closeHandle(a);
  closeHandle(b);
}

TEST(FileCalls, PipesHaveNothingToFlushAndEndWhenTheWriterCloses) {
  // Both ends come from the test support pipe; the write end is closed before reading, so readAll
  // reaches the end instead of waiting for more input.
  const testsupport::PipeEnds pipe = testsupport::openPipe();
  ASSERT_NE(pipe.read, kInvalidHandle);
  uint32_t moved = 0;
  EXPECT_TRUE(writeFile(pipe.write, "abc", 3, &moved));
  EXPECT_TRUE(flushFileBuffers(pipe.write));
  HandleInfo info;
  EXPECT_TRUE(getHandleInfo(pipe.read, &info));
  EXPECT_FALSE(info.regularFile);
  closeHandle(pipe.write);
  EXPECT_EQ(readAll(pipe.read), "abc");
  char byte = 0;
  EXPECT_TRUE(readFile(pipe.read, &byte, 1, &moved)) << "a closed writer is the end of input, no error";
  EXPECT_EQ(moved, 0u);
  closeHandle(pipe.read);
}

// The pipe is opened once up front; its write end is closed by the last case and its read end
// after the loop.
TEST(GetHandleInfo, TellsRegularFilesAppendModeAndSize) {
  TempDir dir;
  const std::string name = dir.file("f.txt", "12345");
  const testsupport::PipeEnds pipe = testsupport::openPipe();
  // Each handle is opened when its case comes and closed before the next,
  // so that no sharing of an earlier one keeps it out.
  const struct {
    const char* what;
    std::function<FileHandle()> open;
    bool regular;
    bool append;
    uint64_t size;
  } cases[] = {
      {"reading", [&] { return openExisting(name, kAccessRead); }, true, false, 5},
      {"reading and writing", [&] { return openExisting(name, kReadWrite); }, true, false, 5},
      {"appending", [&] { return testsupport::openForAppending(name); }, true, true, 5},
      {"a pipe's writing end", [&] { return pipe.write; }, false, false, 0},
  };
  for (const auto& c : cases) {
    const FileHandle handle = c.open();
    ASSERT_NE(handle, kInvalidHandle) << c.what;
    HandleInfo info;
    ASSERT_TRUE(getHandleInfo(handle, &info)) << c.what;
    EXPECT_EQ(info.regularFile, c.regular) << c.what;
    EXPECT_EQ(info.appendMode, c.append) << c.what;
    EXPECT_EQ(info.size, c.size) << c.what;
    closeHandle(handle);
  }
  closeHandle(pipe.read);
  HandleInfo info;
  // With no handle the call fails and sets EBADF, as the other calls do.
  EXPECT_FALSE(getHandleInfo(kNoHandle, &info));
  EXPECT_EQ(getLastError(), static_cast<uint32_t>(EBADF));
}

TEST(IsSameFile, ComparesTheFileBehindTheHandles) {
  TempDir dir;
  const std::string a = dir.file("a.txt", "a");
  const std::string b = dir.file("b.txt", "b");
  const FileHandle a1 = openExisting(a, kAccessRead);
  const FileHandle a2 = openExisting(a, kAccessWrite);
  const FileHandle b1 = openExisting(b, kAccessRead);
  EXPECT_TRUE(isSameFile(a1, a2));
  EXPECT_FALSE(isSameFile(a1, b1));
  const testsupport::PipeEnds pipe = testsupport::openPipe();
  EXPECT_FALSE(isSameFile(pipe.read, pipe.read)) << "only regular files count";
  const FileHandle device = openExisting(testsupport::nullDeviceNames().front(), kAccessRead);
  EXPECT_FALSE(isSameFile(device, device)) << "only regular files count";
  for (FileHandle h : {a1, a2, b1, pipe.read, pipe.write, device}) closeHandle(h);
}

TEST(GetTickCount, CountsMillisecondsForward) {
  const uint32_t before = getTickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // The unsigned subtraction still gives the elapsed time across a wrap of the counter. A counter
  // that went backwards would wrap to a huge value and fail the upper bound.
  const uint32_t elapsed = getTickCount() - before;  // modulo 2^32, like callers do
  EXPECT_GE(elapsed, 30u);
  EXPECT_LT(elapsed, 60000u);
}

#ifndef _WIN32
// POSIX alone: the handle is a descriptor, and /dev/full exists.

TEST(PosixCreateFile, HandleIsDescriptorPlusOneAndCloseOnExec) {
  TempDir dir;
  const FileHandle handle = openExisting(dir.file("f.txt", "x"), kAccessRead);
  // The handle minus one is the descriptor, so a handle above 1 points at a descriptor above 0.
  ASSERT_GT(handle, 1);
  const int descriptor = static_cast<int>(handle - 1);
  const int flags = fcntl(descriptor, F_GETFD);
  ASSERT_GE(flags, 0);
  EXPECT_NE(flags & FD_CLOEXEC, 0);
  EXPECT_TRUE(closeHandle(handle));
  // fcntl failing after the close shows that closeHandle closed exactly the descriptor the handle
  // stood for.
  EXPECT_LT(fcntl(descriptor, F_GETFD), 0);
}

// /dev/full rejects every write, so writeFile must fail with ENOSPC and report 0 bytes moved.
TEST(PosixFileCalls, WriteToAFullDeviceFails) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const FileHandle handle = openExisting("/dev/full", kAccessWrite);
  ASSERT_NE(handle, kInvalidHandle);
  uint32_t moved = 0;
  EXPECT_FALSE(writeFile(handle, "abc", 3, &moved));
  EXPECT_EQ(getLastError(), static_cast<uint32_t>(ENOSPC));
  EXPECT_EQ(moved, 0u);
  closeHandle(handle);
}

// The expected 2 is descriptor 1 plus one, under the handle rule tested above.
TEST(PosixGetStdOutputHandle, InvalidWhileDescriptorOneIsClosed) {
  EXPECT_EQ(getStdOutputHandle(), 2);
  // stdout is flushed first, so no buffered output is written while descriptor 1 is closed.
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  ASSERT_GE(saved, 0);
  close(STDOUT_FILENO);
  const FileHandle whileClosed = getStdOutputHandle();
  // Descriptor 1 is restored before any assertion runs, so the test's own output and the later
  // lookup see the real stdout again.
  dup2(saved, STDOUT_FILENO);
  close(saved);
  EXPECT_EQ(whileClosed, kInvalidHandle);
  EXPECT_EQ(getStdOutputHandle(), 2);
}
#endif
