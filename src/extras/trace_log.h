// The process-wide diagnostic log: timestamped records written to stderr (the
// stand-in for a debugger), standard output and daily log files, filtered by
// level and category. The trace calls of trace.h write through it. Kept for
// callers of the library: the tool does not link it.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace mirrorix::internal {

class c_TraceLog {
 public:
  c_TraceLog() = default;
  ~c_TraceLog();  // closes the log file
  c_TraceLog(const c_TraceLog&) = delete;
  c_TraceLog& operator=(const c_TraceLog&) = delete;

  // True when a record of `level` and `category` would be written. Categories
  // below 256 always pass; others need a bit shared with their mask entry.
  bool passes(int32_t level, uint32_t category) const;

  // Writes one record: header, `name` and " : " (both only when `name` is
  // given), then `text`, `text2` and a line feed. Either text may be null.
  void writeRecord(int32_t level, uint32_t category, const char* name, const char* text,
                   const char* text2);
  // Flushes the current log file, if one is open.
  void flush();

  // The path a file opened at `when` gets: `logDirectory`, '/', then
  // `namePattern` with its first "%s" replaced by the stamp (or "log_<stamp>.txt"
  // when there is none). The pattern is never used as a printf format.
  std::string logFilePath(const std::tm& when) const;

  int32_t maxLevel = 4;  // higher levels are dropped; 0 switches the log off
  std::array<uint32_t, 256> categoryMasks{};  // indexed by category & 0xFF
  bool active = true;
  bool toDebugger = false;  // on POSIX the debugger channel is stderr
  bool toStdout = false;
  bool toFile = true;
  std::mutex lock;  // held while one record is written
  std::FILE* logFile = nullptr;
  int32_t fileDay = 0;  // day of the month on which `logFile` was opened
  std::string namePattern;
  std::string logDirectory = ".";

 private:
  void writeAll(const char* text);   // to every enabled sink
  void writeFile(const char* text);  // to the log file, "\n" as CR LF
  bool openLogFile(const std::tm& now);
};

// The level letter of a record: ' ', F, E, W, I, D, d, '.' for 0 to 7, else '?'.
char traceLevelLetter(int32_t level);

}  // namespace mirrorix::internal
