// What only Windows users meet, run through mirrorix.exe the way cmd starts
// it: names in any script and past 260 characters, NUL, /dev/stdin fed by a
// file or a pipe (as `type levels.txt | mirrorix -5 /dev/stdin`), standard
// output redirected onto an input, and messages shown in a console window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "platform/wide_text.h"
#include "support/corpus.h"
#include "support/process_runner.h"
#include "support/temp_dir.h"
#include "support/windows_child.h"

using namespace mirrorix::internal;

namespace {

namespace fs = std::filesystem;
using testsupport::openInheritable;
using testsupport::runMirrorixWithHandles;
using testsupport::TempDir;

const std::string kBanner = "Sokoban transformation. v1.05 - Mirrorix level file rewriter\n";
const std::string kLevel = "Title: one\n#####\n#@$.#\n#####\nSolution: RR\n";
// kLevel turned 90 degrees left, as the Linux binary writes it.
const std::string kLevelTurned = "Title: one\r\n###\r\n#.#\r\n#$#\r\n#@#\r\n###\r\nSolution: UU\r\n";

std::string utf8(const fs::path& path) { return platform::narrow(path.wstring()); }

void writeWide(const fs::path& path, const std::string& bytes) {
  const HANDLE file = CreateFileW((L"\\\\?\\" + fs::absolute(path).wstring()).c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << utf8(path);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// One run with standard input from `input` and both outputs captured.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

Outcome runWithInput(const TempDir& dir, const std::vector<std::string>& args, HANDLE input) {
  const std::string outPath = dir.file("run.out");
  const std::string errPath = dir.file("run.err");
  const HANDLE output = openInheritable(outPath, GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE error = openInheritable(errPath, GENERIC_WRITE, CREATE_ALWAYS);
  Outcome run;
  run.status = runMirrorixWithHandles(args, utf8(dir.path()), input, output, error);
  CloseHandle(output);
  CloseHandle(error);
  run.out = testsupport::readFileBytes(outPath);
  run.err = testsupport::readFileBytes(errPath);
  return run;
}

Outcome runWithoutInput(const TempDir& dir, const std::vector<std::string>& args) {
  const HANDLE nul = openInheritable("NUL", GENERIC_READ, OPEN_EXISTING);
  Outcome run = runWithInput(dir, args, nul);
  CloseHandle(nul);
  return run;
}

}  // namespace

TEST(Windows, FileNamesInAnyScriptOpenAndAreReportedAsUtf8) {
  TempDir dir;
  const std::string name = "niveaux \xc3\xa9t\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac.txt";  // niveaux été 日本.txt
  writeWide(dir.path() / platform::widen(name), kLevel);
  const Outcome found = runWithoutInput(dir, {"-5", name});
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(found.out, kLevelTurned);

  const Outcome missing = runWithoutInput(dir, {"-5", name, "gone " + name});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, kLevelTurned);
  EXPECT_EQ(missing.err, kBanner + "Fatal Error: can't open file:gone " + name + "\n")
      << "a message names the file in UTF-8, with LF line ends as on Linux";
}

TEST(Windows, PathsLongerThan260CharactersOpen) {
  TempDir dir;
  fs::path deep = fs::absolute(dir.path());
  while (deep.wstring().size() < 300) deep /= std::wstring(50, L'd');
  ASSERT_TRUE(fs::create_directories(L"\\\\?\\" + deep.wstring()));
  const fs::path file = deep / L"levels.txt";
  writeWide(file, kLevel);
  ASSERT_GT(file.wstring().size(), 260u);
  const Outcome run = runWithoutInput(dir, {"-5", utf8(file)});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kLevelTurned);
}

TEST(Windows, NulAndDevNullReadAsEmptyFiles) {
  TempDir dir;
  for (const char* name : {"NUL", "/dev/null"}) {
    const Outcome run = runWithoutInput(dir, {"-5", name});
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    EXPECT_EQ(run.out, "") << name;
    EXPECT_EQ(run.err, kBanner) << name;
  }
}

TEST(Windows, DevStdinReadsARedirectedFile) {
  TempDir dir;
  const HANDLE input = openInheritable(dir.file("a.txt", kLevel), GENERIC_READ, OPEN_EXISTING);
  ASSERT_NE(input, INVALID_HANDLE_VALUE);
  const Outcome run = runWithInput(dir, {"-5", "/dev/stdin"}, input);
  CloseHandle(input);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kLevelTurned);
}

// A pipe delivers its bytes in pieces that may split a CR LF; the writer
// here sends many levels one small piece at a time, as `type` does.
TEST(Windows, DevStdinReadsAPipe) {
  TempDir dir;
  std::string levels;
  std::string want;
  for (int i = 0; i < 200; ++i) {
    levels += "; " + std::to_string(i) + "\r\n" + kLevel;
    want += "; " + std::to_string(i) + "\r\n" + kLevelTurned;
  }
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE reader = nullptr;
  HANDLE writer = nullptr;
  ASSERT_TRUE(CreatePipe(&reader, &writer, &inherit, 0));
  SetHandleInformation(writer, HANDLE_FLAG_INHERIT, 0);  // the child must not hold the writing end
  std::thread feeder([&] {
    for (size_t at = 0; at < levels.size(); at += 7) {
      DWORD written = 0;
      WriteFile(writer, levels.data() + at, static_cast<DWORD>(std::min<size_t>(7, levels.size() - at)), &written,
                nullptr);
    }
    CloseHandle(writer);
  });
  const Outcome run = runWithInput(dir, {"-5", "/dev/stdin"}, reader);
  feeder.join();
  CloseHandle(reader);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(testsupport::firstDifference(want, run.out), "");
}

// cmd's `>` and `>>` open the file for writing (not append-only) and move to
// its end; the refusal holds by file identity, whatever the handle's mode.
TEST(Windows, InputThatStandardOutputWritesToIsRefused) {
  TempDir dir;
  const std::string a = dir.file("a.txt", kLevel);
  dir.file("b.txt", kLevel);
  const HANDLE output = openInheritable(a, GENERIC_WRITE, OPEN_EXISTING);
  ASSERT_NE(output, INVALID_HANDLE_VALUE);
  SetFilePointer(output, 0, nullptr, FILE_END);
  const HANDLE error = openInheritable(dir.file("run.err"), GENERIC_WRITE, CREATE_ALWAYS);
  const int status = runMirrorixWithHandles({"-5", "b.txt", "a.txt"}, utf8(dir.path()), nullptr, output, error);
  CloseHandle(output);
  CloseHandle(error);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(testsupport::readFileBytes(dir.file("run.err")), kBanner + "Fatal Error: input file is output file:a.txt\n");
  EXPECT_EQ(testsupport::readFileBytes(a), kLevel + kLevelTurned) << "b.txt is written once, a.txt is not read";
}

// In a console window the messages go through WriteConsoleW: the name shows
// as typed, whatever the console's code page.
TEST(Windows, ConsoleShowsMessagesInAnyScript) {
  // Wine makes a console window through its display driver; with no display
  // it tries for half a minute and fails.
  const bool underWine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  if (underWine && std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "Wine without a display shows no console";
  TempDir dir;
  FreeConsole();  // a console of our own, whatever the test program was started from
  if (!AllocConsole()) GTEST_SKIP() << "no console can be made here (error " << GetLastError() << ")";
  const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(screen, &info)) {
    CloseHandle(screen);
    FreeConsole();
    GTEST_SKIP() << "no console window can be shown here (Wine without a display)";
  }
  SetConsoleOutputCP(437);  // a code page without these letters
  const std::string name = "\xc3\xa9t\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac.txt";
  HANDLE console = nullptr;
  DuplicateHandle(GetCurrentProcess(), screen, GetCurrentProcess(), &console, 0, TRUE, DUPLICATE_SAME_ACCESS);
  const HANDLE output = openInheritable(dir.file("run.out"), GENERIC_WRITE, CREATE_ALWAYS);
  const int status = runMirrorixWithHandles({name}, utf8(dir.path()), nullptr, output, console);
  CloseHandle(output);
  CloseHandle(console);
  EXPECT_EQ(status, 1);

  ASSERT_TRUE(GetConsoleScreenBufferInfo(screen, &info));
  std::wstring shown;
  for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
    std::wstring line(static_cast<size_t>(info.dwSize.X), L' ');
    DWORD got = 0;
    ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(line.size()), COORD{0, row}, &got);
    line.resize(got);
    shown += line;
  }
  CloseHandle(screen);
  FreeConsole();
  EXPECT_NE(shown.find(L"Fatal Error: can't open file:\u00e9t\u00e9 \u65e5\u672c.txt"), std::wstring::npos)
      << platform::narrow(shown);
}
