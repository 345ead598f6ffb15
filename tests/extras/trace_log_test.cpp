/*
 * Tests the trace log's sinks and file handling: the level letters, file names built from the
 * directory and pattern, lazy creation of the file by the first record, numbered fallback names,
 * retrying after a missing folder, moving to a new file on a new day, and the stdout and debugger
 * outputs. File tests point the log at a TempDir, write records through trace and call flush
 * before reading the files back. stampIn predicts the time stamp part of a default file name for a
 * moment a given number of seconds away.
 */
#include "extras/trace_log.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "extras/trace.h"
#include "extras/trace_test_support.h"

using namespace mirrorix::internal;

namespace {

namespace fs = std::filesystem;
using tracetest::fileNames;
using tracetest::hasShape;
using tracetest::readAll;
using tracetest::TempDir;

// The stamp of a log file opened `offset` seconds from now.
std::string stampIn(int offset) {
  const std::time_t when = std::time(nullptr) + offset;
  std::tm parts{};
  localtime_r(&when, &parts);
  char stamp[32];
  // Same layout as the stamp in the file names, for example 20240315_081502.
  std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &parts);
  return stamp;
}

TEST(TraceLog, LevelLetters) {
  // Levels 0 to 8 each have a letter; any value outside that range, here -1, gives '?'.
  EXPECT_EQ(std::string({traceLevelLetter(0), traceLevelLetter(1), traceLevelLetter(2),
                         traceLevelLetter(3), traceLevelLetter(4), traceLevelLetter(5),
                         traceLevelLetter(6), traceLevelLetter(7), traceLevelLetter(8),
                         traceLevelLetter(-1)}),
            " FEWIDd.??");
}

TEST(TraceLog, FileNames) {
  std::tm when{};
  when.tm_year = 2024 - 1900;
  // tm_mon counts from zero, so 2 is March and the stamp reads 20240315_081502.
  when.tm_mon = 2;
  when.tm_mday = 15;
  when.tm_hour = 8;
  when.tm_min = 15;
  when.tm_sec = 2;
  const struct {
    const char* pattern;
    const char* want;
  } cases[] = {
      {"trace_%s.log", "/var/logs/trace_20240315_081502.log"},
      {"", "/var/logs/log_20240315_081502.txt"},
      {"fixed.log", "/var/logs/log_20240315_081502.txt"},
      {"%s%s", "/var/logs/20240315_081502%s"},
      {"a%n%d%x_%s", "/var/logs/a%n%d%x_20240315_081502"},
  };
  // From the cases: one %s in the pattern takes the stamp; an empty pattern or one without %s
  // falls back to log_<stamp>.txt; with two %s only the first is replaced; other percent
  // directives are copied unchanged.
  c_TraceLog log;
  log.logDirectory = "/var/logs";
  for (const auto& c : cases) {
    log.namePattern = c.pattern;
    EXPECT_EQ(log.logFilePath(when), c.want) << c.pattern;
  }
}

// Printf directives in the pattern reach the file name as they are.
TEST(TraceLog, FirstRecordCreatesTheFile) {
  TempDir dir;
  c_TraceLog log;
  log.logDirectory = dir.path().string();
  log.namePattern = "x%n%s%s.log";
  // The file does not exist until the first record is written.
  EXPECT_TRUE(fileNames(dir.path()).empty());  // nothing before the first record
  trace(&log, 4, 0, "name", "text", nullptr);
  log.flush();
  const std::vector<std::string> names = fileNames(dir.path());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_TRUE(hasShape(names[0], "x%n" "dddddddd_dddddd" "%s.log")) << names[0];
  const std::string text = readAll(dir.path() / names[0]);
  // The created line ends at the first CR LF; the record follows it.
  const size_t firstEnd = text.find("\r\n") + 2;
  const std::string created = text.substr(0, firstEnd);
  const std::string record = text.substr(firstEnd);
  EXPECT_EQ(tracetest::withoutHeader(created), "I : Created log file!\r\n");
  // Both lines carry the header of the record that opened the file.
  const std::string header = created.substr(0, created.find(": Created"));
  // The record line carries the same header as the created line before it, then "name : text".
  EXPECT_EQ(record, header + "name : text\r\n");
}

TEST(TraceLog, UnopenableNameFallsBackToNumberedNames) {
  TempDir dir;
  // A folder in place of the log file's own name: it exists but cannot be
  // opened for writing. Cover the stamps of the next few seconds.
  for (int offset = 0; offset <= 3; ++offset) fs::create_directory(dir.path() / ("log_" + stampIn(offset) + ".txt"));
  // Folders named with the stamps of the next four seconds make the default name unopenable even
  // if the clock ticks during the test; the log must then open the name with "_000" appended and
  // nothing else.
  c_TraceLog log;
  log.logDirectory = dir.path().string();
  trace(&log, 4, 0, "name", "text", nullptr);
  ASSERT_NE(log.logFile, nullptr);
  size_t numbered = 0;
  for (const auto& name : fileNames(dir.path())) {
    if (hasShape(name, "log_dddddddd_dddddd.txt_000")) ++numbered;
  }
  EXPECT_EQ(numbered, 1u);
}

TEST(TraceLog, MissingFolderWritesNoFileAndRetries) {
  TempDir dir;
  const fs::path folder = dir.path() / "later";
  c_TraceLog log;
  log.logDirectory = folder.string();
  // With no folder the record is lost, logFile stays null and toFile stays set, so the next trace
  // tries again and succeeds once the folder exists.
  trace(&log, 4, 0, "name", "lost", nullptr);
  EXPECT_EQ(log.logFile, nullptr);
  EXPECT_TRUE(log.toFile);
  fs::create_directory(folder);
  trace(&log, 4, 0, "name", "kept", nullptr);
  log.flush();
  ASSERT_EQ(fileNames(folder).size(), 1u);
  const std::string text = readAll(folder / fileNames(folder)[0]);
  EXPECT_EQ(text.find("lost"), std::string::npos);
  EXPECT_NE(text.find("name : kept\r\n"), std::string::npos);
}

TEST(TraceLog, NewDayContinuesInANewFile) {
  TempDir dir;
  c_TraceLog log;
  log.logDirectory = dir.path().string();
  log.namePattern = "day_%s.log";
  trace(&log, 4, 0, "name", "first", nullptr);
  // fileDay holds the day of the month of the open file; 0 never equals a real day, so the next
  // record starts a file that begins with "Continue log file!".
  log.fileDay = 0;  // no day of the month: the next record rotates
  trace(&log, 4, 0, "name", "second", nullptr);
  log.flush();
  std::string all;
  for (const auto& name : fileNames(dir.path())) all += readAll(dir.path() / name);
  EXPECT_NE(all.find(": Continue log file!\r\n"), std::string::npos) << all;
  EXPECT_NE(all.find("name : second\r\n"), std::string::npos) << all;
}

TEST(TraceLog, DebuggerAndStdoutSinks) {
  c_TraceLog log;
  // With the file sink off, the test writes nothing to disk.
  log.toFile = false;
  log.toDebugger = true;
  log.toStdout = true;
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  trace(&log, 3, 0, "name", "text", nullptr);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  // Here the debugger channel lands on stderr as the bare "name : text" line, while stdout gets
  // the header and level letter W, which is level 3.
  EXPECT_EQ(err, "name : text\n");  // the debugger channel gets no header
  EXPECT_EQ(tracetest::withoutHeader(out), "W name : text\n") << out;
}

}  // namespace
