// Tests of the Win32 file layer on real temporary files: the creation rules
// and error codes it shares with the POSIX layer, share modes and locks that
// Windows enforces, the names it takes (UTF-8, long paths, NUL, /dev/stdin)
// and the file identity behind "input is output".
#include "platform/file_api.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <windows.h>

#include "platform/wide_text.h"
#include "support/corpus.h"
#include "support/temp_dir.h"

using namespace mirrorix::internal;

namespace fs = std::filesystem;
using namespace platform;
using testsupport::TempDir;

namespace {

// Read and write access together, for handles that both read and write or where the access does
// not matter to the check.
constexpr uint32_t kReadWrite = kAccessRead | kAccessWrite;

// The UTF-8 form of `path`, as the tool carries names inside.
std::string utf8(const fs::path& path) { return narrow(path.wstring()); }

// Reads from the current file pointer in 256-byte blocks until a read fails or returns zero bytes.
// A failing read ends the loop quietly, so the result is whatever came before it. NUL and a pipe
// with a closed writer give an empty string at once.
std::string readAll(FileHandle handle) {
  std::string text;
  char block[256];
  uint32_t got = 0;
  while (readFile(handle, block, sizeof block, &got) && got != 0) text.append(block, got);
  return text;
}

}  // namespace

// Each case makes a fresh file holding "old", or names a file that does not exist, and opens it
// under one rule. It then checks either the errno-style code or a successful open and close. A
// null contentAfter means the file must not exist afterwards, while "" means it exists and is
// empty, either created or truncated.
TEST(Win32CreateFile, CreationRulesOnExistingAndMissingFiles) {
  const struct {
    Creation creation;
    bool exists;
    uint32_t error;  // 0: the open succeeds
    const char* contentAfter;
  } cases[] = {
      {Creation::createNew, true, EEXIST, "old"},        {Creation::createNew, false, 0, ""},
      {Creation::createAlways, true, 0, ""},             {Creation::openExisting, true, 0, "old"},
      {Creation::openExisting, false, ENOENT, nullptr},  {Creation::openAlways, true, 0, "old"},
      {Creation::openAlways, false, 0, ""},              {Creation::truncateExisting, true, 0, ""},
      {Creation::truncateExisting, false, ENOENT, nullptr},
  };
  for (const auto& c : cases) {
    // A fresh directory per case keeps a file created by one case from becoming the existing file
    // of the next.
    TempDir dir;
    const std::string name = dir.file("f.txt", c.exists ? "old" : nullptr);
    const FileHandle handle = createFile(name.c_str(), kReadWrite, false, false, c.creation);
    // The enum is printed as its number, so failures name the case as, for example, "creation 0 on
    // existing".
    const std::string label = "creation " + std::to_string(static_cast<int>(c.creation)) +
                              (c.exists ? " on existing" : " on missing");
    if (c.error != 0) {
      EXPECT_EQ(handle, kInvalidHandle) << label;
      EXPECT_EQ(getLastError(), c.error) << label;
    } else {
      // An ASSERT failure returns from the whole test, so the remaining cases are skipped.
      ASSERT_NE(handle, kInvalidHandle) << label;
      EXPECT_TRUE(closeHandle(handle)) << label;
    }
    EXPECT_EQ(fs::exists(name), c.contentAfter != nullptr) << label;
    if (c.contentAfter != nullptr) {
      EXPECT_EQ(testsupport::readFileBytes(name), c.contentAfter) << label;
    }
  }
}

// Opening the directory itself must fail with ENOENT rather than EACCES for every access, so a
// directory given as input is reported as a missing file.
TEST(Win32CreateFile, DirectoryFailsLikeAMissingFile) {
  TempDir dir;
  for (uint32_t access : {kAccessRead, kAccessWrite, kReadWrite}) {
    EXPECT_EQ(createFile(utf8(dir.path()).c_str(), access, false, false, Creation::openExisting), kInvalidHandle);
    EXPECT_EQ(getLastError(), static_cast<uint32_t>(ENOENT)) << "access " << access;
  }
}

TEST(Win32CreateFile, ShareModesAreEnforced) {
  TempDir dir;
  const std::string name = dir.file("f.txt", "abc");
  // The fourth argument set to true denies writers to other opens while this handle stays open.
  const FileHandle denyingWriters = createFile(name.c_str(), kAccessRead, false, true, Creation::openExisting);
  ASSERT_NE(denyingWriters, kInvalidHandle);
  const FileHandle reader = createFile(name.c_str(), kAccessRead, false, false, Creation::openExisting);
  EXPECT_NE(reader, kInvalidHandle) << "reading stays shared";
  // A writer is refused with EACCES while the denying handle is open, even though the plain reader
  // above was let in.
  EXPECT_EQ(createFile(name.c_str(), kAccessWrite, false, false, Creation::openExisting), kInvalidHandle);
  EXPECT_EQ(getLastError(), static_cast<uint32_t>(EACCES));
  closeHandle(reader);
  closeHandle(denyingWriters);
  const FileHandle writer = createFile(name.c_str(), kAccessWrite, false, false, Creation::openExisting);
  EXPECT_NE(writer, kInvalidHandle) << "the file is free once the denying handle is closed";
  closeHandle(writer);
}

// Two names a plain code-page API cannot handle: one with accented and CJK characters, and one
// whose path exceeds the classic 260-character Windows limit.
TEST(Win32CreateFile, UnicodeAndLongNamesOpen) {
  TempDir dir;
  const fs::path unicode = dir.path() / L"niveaux \u00e9t\u00e9 \u65e5\u672c.txt";
  fs::path deep = dir.path();
  while (deep.wstring().size() < 300) deep /= std::wstring(40, L'd');
  ASSERT_TRUE(fs::create_directories(L"\\\\?\\" + fs::absolute(deep).wstring()));
  const fs::path longName = deep / L"levels.txt";
  for (const fs::path& path : {unicode, longName}) {
    const std::string name = utf8(path);
    const FileHandle created = createFile(name.c_str(), kAccessWrite, false, false, Creation::createNew);
    ASSERT_NE(created, kInvalidHandle) << name << " error " << getLastError();
    uint32_t moved = 0;
    // CRLF bytes go in raw, and the read-back must return the same seven bytes, so no text-mode
    // translation may happen.
    EXPECT_TRUE(writeFile(created, "#####\r\n", 7, &moved));
    closeHandle(created);
    const FileHandle opened = createFile(name.c_str(), kAccessRead, false, false, Creation::openExisting);
    ASSERT_NE(opened, kInvalidHandle) << name;
    EXPECT_EQ(readAll(opened), "#####\r\n") << name;
    closeHandle(opened);
  }
  // Checking through the wide std::filesystem name proves the file was stored under its Unicode
  // name.
  EXPECT_TRUE(fs::exists(unicode)) << "the name is the wide name, not its bytes in a code page";
}

TEST(Win32CreateFile, NulAndDevNullReadAsEmptyFiles) {
  // NUL in either case and the POSIX name /dev/null are all accepted. Each reads as empty and is
  // reported as not a regular file.
  for (const char* name : {"NUL", "nul", "/dev/null"}) {
    const FileHandle handle = createFile(name, kAccessRead, false, false, Creation::openExisting);
    ASSERT_NE(handle, kInvalidHandle) << name;
    EXPECT_EQ(readAll(handle), "") << name;
    HandleInfo info;
    EXPECT_TRUE(getHandleInfo(handle, &info)) << name;
    EXPECT_FALSE(info.regularFile) << name;
    closeHandle(handle);
  }
}

// Position trace: writing 11 bytes leaves the pointer at 11, and seeking -5 from the end gives 6.
// Reading then yields "world" and returns the pointer to 11. Positioned reads at 2 and 9 leave it
// there, and at 9 asking for 8 bytes yields only the 2 left.
TEST(Win32FileCalls, ReadWritePositionAndSize) {
  TempDir dir;
  const std::string name = dir.file("f.txt");
  const FileHandle handle = createFile(name.c_str(), kReadWrite, false, false, Creation::createNew);
  ASSERT_NE(handle, kInvalidHandle);
  uint32_t moved = 0;
  ASSERT_TRUE(writeFile(handle, "hello world", 11, &moved));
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
  ASSERT_TRUE(setFilePointer(handle, 5, kFromBegin, &value));
  // Truncates at the pointer, which is 5, so the file becomes "hello".
  ASSERT_TRUE(setEndOfFile(handle));
  EXPECT_EQ(testsupport::readFileBytes(name), "hello");
  // Shrinks to 2 bytes while the pointer stays at 5, past the new end.
  ASSERT_TRUE(setFileSize(handle, 2));
  EXPECT_EQ(testsupport::readFileBytes(name), "he");
  ASSERT_TRUE(setFilePointer(handle, 0, kFromCurrent, &value));
  EXPECT_EQ(value, 5u) << "setFileSize must not move the file pointer";
  EXPECT_TRUE(flushFileBuffers(handle));
  // A negative absolute position is rejected with EINVAL instead of being wrapped.
  EXPECT_FALSE(setFilePointer(handle, -1, kFromBegin, &value));
  EXPECT_EQ(getLastError(), static_cast<uint32_t>(EINVAL));
  EXPECT_TRUE(closeHandle(handle));
}

TEST(Win32FileCalls, BadHandlesReportEbadf) {
  // Both sentinel values fail every call with EBADF. The code is checked after each call because
  // each failing call sets it anew.
  for (FileHandle handle : {kNoHandle, kInvalidHandle}) {
    char byte = 0;
    uint32_t moved = 0;
    EXPECT_FALSE(readFile(handle, &byte, 1, &moved));
    EXPECT_EQ(getLastError(), static_cast<uint32_t>(EBADF));
    EXPECT_FALSE(writeFile(handle, "x", 1, &moved));
    EXPECT_EQ(getLastError(), static_cast<uint32_t>(EBADF));
    EXPECT_FALSE(closeHandle(handle));
    EXPECT_EQ(getLastError(), static_cast<uint32_t>(EBADF));
  }
}

// Two handles of one process on one file. The locks belong to a handle, so b conflicts with a's
// lock: a holds bytes 0–5, and b's range 4–7 overlaps it at bytes 4 and 5, while 6–9 is disjoint.
TEST(Win32FileCalls, LocksOfOneHandleKeepOthersOut) {
  TempDir dir;
  const std::string name = dir.file("f.txt", "0123456789");
  const FileHandle a = createFile(name.c_str(), kReadWrite, false, false, Creation::openExisting);
  const FileHandle b = createFile(name.c_str(), kReadWrite, false, false, Creation::openExisting);
  ASSERT_TRUE(lockFile(a, 0, 6));
  EXPECT_FALSE(lockFile(b, 4, 4));
  EXPECT_EQ(getLastError(), static_cast<uint32_t>(EACCES));
  EXPECT_TRUE(lockFile(b, 6, 4)) << "disjoint ranges do not conflict";
  EXPECT_TRUE(unlockFile(a, 0, 6));
  EXPECT_TRUE(lockFile(b, 0, 4));
  // Succeeds even though b now holds bytes 0–3, because a zero-length range overlaps nothing.
  EXPECT_TRUE(lockFile(a, 0, 0)) << "an empty range locks nothing";
  closeHandle(a);
  closeHandle(b);
}

TEST(Win32FileCalls, PipesHaveNothingToFlushAndEndWhenTheWriterCloses) {
  HANDLE reader = nullptr;
  HANDLE writer = nullptr;
  ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 0));
  // Raw Win32 handles are passed straight in as FileHandle values.
  const auto readEnd = reinterpret_cast<FileHandle>(reader);
  const auto writeEnd = reinterpret_cast<FileHandle>(writer);
  uint32_t moved = 0;
  EXPECT_TRUE(writeFile(writeEnd, "abc", 3, &moved));
  // Flushing the write end of a pipe succeeds rather than failing.
  EXPECT_TRUE(flushFileBuffers(writeEnd));
  HandleInfo info;
  EXPECT_TRUE(getHandleInfo(readEnd, &info));
  EXPECT_FALSE(info.regularFile);
  // The writer must be closed before readAll, or the read after "abc" would wait for more data
  // instead of seeing the end.
  closeHandle(writeEnd);
  EXPECT_EQ(readAll(readEnd), "abc");
  char byte = 0;
  EXPECT_TRUE(readFile(readEnd, &byte, 1, &moved)) << "a closed writer is the end of input, no error";
  EXPECT_EQ(moved, 0u);
  closeHandle(readEnd);
}

TEST(Win32FileCalls, AppendOnlyHandlesShowAsAppendMode) {
  TempDir dir;
  const std::string name = dir.file("f.txt", "abc");
  // Opened with FILE_APPEND_DATA but without plain write access, so the handle can only append,
  // which getHandleInfo must report.
  const HANDLE appending = CreateFileW(widen(name).c_str(), FILE_APPEND_DATA | SYNCHRONIZE, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(appending, INVALID_HANDLE_VALUE);
  HandleInfo info;
  ASSERT_TRUE(getHandleInfo(reinterpret_cast<FileHandle>(appending), &info));
  EXPECT_TRUE(info.regularFile);
  EXPECT_TRUE(info.appendMode);
  EXPECT_EQ(info.size, 3u);
  CloseHandle(appending);
  // A read-write handle from createFile is not an append-only handle.
  const FileHandle plain = createFile(name.c_str(), kReadWrite, false, false, Creation::openExisting);
  ASSERT_TRUE(getHandleInfo(plain, &info));
  EXPECT_FALSE(info.appendMode);
  closeHandle(plain);
}

TEST(Win32IsSameFile, ComparesVolumeAndFileIndex) {
  TempDir dir;
  const std::string a = dir.file("a.txt", "a");
  const std::string b = dir.file("b.txt", "b");
  const FileHandle a1 = createFile(a.c_str(), kAccessRead, false, false, Creation::openExisting);
  const FileHandle a2 = createFile(a.c_str(), kAccessWrite, false, false, Creation::openExisting);
  const FileHandle b1 = createFile(b.c_str(), kAccessRead, false, false, Creation::openExisting);
  const FileHandle nul = createFile("NUL", kAccessRead, false, false, Creation::openExisting);
  EXPECT_TRUE(isSameFile(a1, a2));
  EXPECT_FALSE(isSameFile(a1, b1));
  // A device handle never matches, not even itself, because only regular files are compared.
  EXPECT_FALSE(isSameFile(nul, nul)) << "only regular files count";
  for (FileHandle h : {a1, a2, b1, nul}) closeHandle(h);
}
