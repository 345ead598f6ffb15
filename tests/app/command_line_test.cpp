// The command line run as a process, for what golden files cannot show:
// where standard output goes, and files that must be refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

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
  const std::string binary = fs::absolute(MIRRORIX_BINARY).string();
  const std::string name = input.string();
  char* argv[] = {const_cast<char*>(binary.c_str()), const_cast<char*>(name.c_str()), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(testsupport::readFileBytes(input), kLevel) << "the input file must stay as it was";
}

// A pipe has no size to read by: its text would silently come out empty.
TEST_F(CommandLine, PipeOrDeviceAsInputIsRefused) {
  const fs::path fifo = dir_ / "levels.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int pipe = open(fifo.c_str(), O_RDWR | O_NONBLOCK);  // a writer, so that opening it does not wait
  ASSERT_GE(pipe, 0);
  ASSERT_EQ(::write(pipe, kLevel, std::strlen(kLevel)), static_cast<ssize_t>(std::strlen(kLevel)));
  for (const std::string& name : {fifo.string(), std::string("/dev/null")}) {
    const auto result = testsupport::runMirrorix({"a.txt", name, "a.txt"}, dir_.string());
    EXPECT_EQ(result.status, 1) << name;
    EXPECT_EQ(result.out, "#####\r\n#@$.#\r\n#####\r\nSolution: RR\r\n");
    EXPECT_NE(result.err.find("Fatal Error: can't read file:" + name + "\n"), std::string::npos) << result.err;
  }
  close(pipe);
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
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
  rlimit limited = saved;
  limited.rlim_cur = rlim_t{1} << 30;
  ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
  const auto result = testsupport::runMirrorix({"a.txt", "huge.txt", "a.txt"}, dir_.string());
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
