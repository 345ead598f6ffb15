// The command line run as a process, for what golden files cannot show:
// where standard output goes, and files that must be refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/corpus.h"
#include "support/process_runner.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kLevel = "#####\n#@$.#\n#####\nSolution: RR\n";

class CommandLine : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("mirrorix-cli-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "a.txt", std::ios::binary) << kLevel;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

TEST_F(CommandLine, FullStandardOutputIsAFatalError) {
  const auto result = testsupport::runMirrorix({"a.txt"}, dir_.string(), testsupport::StdoutTarget::devFull);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("Fatal Error: can't write to std out\n"), std::string::npos) << result.err;
}

TEST_F(CommandLine, ClosedStandardOutputIsAFatalError) {
  const auto result = testsupport::runMirrorix({"a.txt"}, dir_.string(), testsupport::StdoutTarget::closed);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("Fatal Error: can't write to std out\n"), std::string::npos) << result.err;
}

TEST_F(CommandLine, OptionsAloneNeedNoStandardOutput) {
  const auto result = testsupport::runMirrorix({"-3"}, dir_.string(), testsupport::StdoutTarget::devFull);
  EXPECT_EQ(result.status, 0) << result.err;
}

// `mirrorix a.txt >> a.txt` would read its own output for ever.
TEST_F(CommandLine, InputThatIsTheOutputFileIsRefused) {
  const fs::path input = dir_ / "a.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, input.c_str(), O_WRONLY | O_APPEND, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> words = testsupport::mirrorixCommand();
  words.push_back(input.string());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(testsupport::readFileBytes(input), kLevel) << "the input file must stay as it was";
}

// Runs `command` with /bin/bash and returns what it writes on standard
// output; `status` gets its exit status.
std::string runShell(const std::string& command, int& status) {
  FILE* pipe = popen(("/bin/bash -c '" + command + "' 2>/dev/null").c_str(), "r");
  std::string out;
  if (pipe == nullptr) return out;
  char block[65536];
  for (size_t got; (got = fread(block, 1, sizeof block, pipe)) != 0;) out.append(block, got);
  const int result = pclose(pipe);
  status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  return out;
}

// A file several times the reader's buffer, with every line end form, so
// that pipe reads end at arbitrary points (inside CR LF too).
std::string mixedLevels() {
  std::string text;
  for (int i = 0; text.size() < 3'000'000; ++i) {
    const char* end = i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r";
    text += std::string("Title: level ") + std::to_string(i) + end;
    text += std::string("#####") + end + "#@$.#" + end + "#####" + end;
    text += std::string("Solution: ") + std::string(static_cast<size_t>(i % 97), 'R') + "LURD" + end;
    text += std::string("\tcomment") + end + end;
  }
  return text;
}

// Pipes, process substitution and standard input are read like the file.
TEST_F(CommandLine, PipesReadLikeTheFile) {
  std::ofstream(dir_ / "big.txt", std::ios::binary) << mixedLevels();
  const std::string binary = testsupport::mirrorixShellWords();
  const std::string file = (dir_ / "big.txt").string();
  int status = -1;
  const std::string expected = runShell(binary + " -5 -sol -12 " + file, status);
  ASSERT_EQ(status, 0);
  ASSERT_GT(expected.size(), 1'000'000u);

  ASSERT_EQ(mkfifo((dir_ / "levels.fifo").c_str(), 0600), 0);
  const std::string fifo = (dir_ / "levels.fifo").string();
  const struct {
    const char* how;
    std::string command;
  } cases[] = {
      {"cat | /dev/stdin", "cat " + file + " | " + binary + " -5 -sol -12 /dev/stdin"},
      {"/dev/stdin < file", binary + " -5 -sol -12 /dev/stdin < " + file},
      {"process substitution", binary + " -5 -sol -12 <(cat " + file + ")"},
      {"named pipe", "cat " + file + " > " + fifo + " & " + binary + " -5 -sol -12 " + fifo},
  };
  for (const auto& c : cases) {
    status = -1;
    const std::string out = runShell(c.command, status);
    EXPECT_EQ(status, 0) << c.how;
    EXPECT_TRUE(out == expected) << c.how << ": " << testsupport::firstDifference(expected, out);
  }
}

// /dev/null is an empty file: nothing is written for it.
TEST_F(CommandLine, DevNullReadsAsAnEmptyFile) {
  const auto result = testsupport::runMirrorix({"a.txt", "/dev/null", "a.txt"}, dir_.string());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "#####\r\n#@$.#\r\n#####\r\nSolution: RR\r\n"
                        "#####\r\n#@$.#\r\n#####\r\nSolution: RR\r\n");
}

// A board is held as width x height cells: one wide row over many short rows
// asks for far more memory than the run may have. That is a fatal error, not
// a crash, and the files before it stay written.
TEST_F(CommandLine, BoardTooLargeForMemoryIsAFatalError) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than this test allows the run";
#endif
  std::string rows = std::string(50000, '#') + "\n";
  for (int i = 0; i < 50000; ++i) rows += "#\n";
  std::ofstream(dir_ / "huge.txt", std::ios::binary) << rows;

  // The child inherits the limit of 1 GiB; the grid would take 2.5 GB.
  // qemu-user keeps a program's own address-space limit from the host, so
  // under it the child's whole address space is made that size instead.
  const rlim_t limit = rlim_t{1} << 30;
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
  rlimit limited = saved;
  limited.rlim_cur = limit;
  ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
  const bool emulated = !std::string(MIRRORIX_LAUNCHER).empty();
  if (emulated) setenv("QEMU_RESERVED_VA", std::to_string(limit).c_str(), 1);
  const auto result = testsupport::runMirrorix({"a.txt", "huge.txt", "a.txt"}, dir_.string());
  if (emulated) unsetenv("QEMU_RESERVED_VA");
  setrlimit(RLIMIT_AS, &saved);

  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "#####\r\n#@$.#\r\n#####\r\nSolution: RR\r\n");
  EXPECT_NE(result.err.find("Fatal Error: out of memory in file:huge.txt\n"), std::string::npos) << result.err;
}

TEST_F(CommandLine, SameFileTwiceUsesTheOptionsInForceEachTime) {
  const auto result = testsupport::runMirrorix({"a.txt", "-2", "a.txt"}, dir_.string());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "#####\r\n#@$.#\r\n#####\r\nSolution: RR\r\n"
            "#####\r\n#.$@#\r\n#####\r\nSolution: LL\r\n");
}

}  // namespace
