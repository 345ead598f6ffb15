#include "extras/trace_log.h"

#include <cstring>
#include <filesystem>

#include "platform/local_time.h"
#include "platform/thread_id.h"

namespace mirrorix::internal {

namespace {

constexpr size_t kMaxFurtherNames = 10;  // tries after the plain path: _000 to _009

// Anything by that name counts, a folder too (which fopen cannot open on
// every system).
bool fileExists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

}  // namespace

char traceLevelLetter(int32_t level) {
  static constexpr char kLetters[] = " FEWIDd.";
  return level >= 0 && level < 8 ? kLetters[level] : '?';
}

c_TraceLog::~c_TraceLog() {
  if (logFile != nullptr) std::fclose(logFile);
}

bool c_TraceLog::passes(int32_t level, uint32_t category) const {
  if (!active || maxLevel == 0 || level > maxLevel) return false;
  return category < 0x100 || (categoryMasks[category & 0xFF] & category) != 0;
}

void c_TraceLog::writeRecord(int32_t level, uint32_t category, const char* name, const char* text,
                             const char* text2) {
  if (!passes(level, category)) return;
  std::lock_guard<std::mutex> guard(lock);
  const platform::LocalTime now = platform::localTimeNow();
  char header[128];
  std::snprintf(header, sizeof header, "%02d%02d %02d:%02d:%02d.%03d %04x %c ",
                now.parts.tm_mon + 1, now.parts.tm_mday, now.parts.tm_hour, now.parts.tm_min,
                now.parts.tm_sec, now.milliseconds, platform::currentThreadId(), traceLevelLetter(level));

  bool continued = false;
  if (logFile != nullptr && now.parts.tm_mday != fileDay) {
    writeFile(header);
    writeFile(": Closing log file, to be continued in next log file!\n");
    std::fclose(logFile);
    logFile = nullptr;
    fileDay = now.parts.tm_mday;
    continued = true;
  }
  if (toFile && logFile == nullptr && openLogFile(now.parts)) {
    writeFile(header);
    writeFile(continued ? ": Continue log file!\n" : ": Created log file!\n");
  }
  if (name != nullptr) {
    if (toStdout) std::fputs(header, stdout);
    if (toFile) writeFile(header);
    writeAll(name);
    writeAll(" : ");
  }
  writeAll(text);
  writeAll(text2);
  writeAll("\n");
}

void c_TraceLog::flush() {
  if (logFile != nullptr) std::fflush(logFile);
}

std::string c_TraceLog::logFilePath(const std::tm& when) const {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%d_%06d",
                (when.tm_year + 1900) * 10000 + (when.tm_mon + 1) * 100 + when.tm_mday,
                when.tm_hour * 10000 + when.tm_min * 100 + when.tm_sec);
  std::string name;
  const size_t slot = namePattern.find("%s");
  if (slot == std::string::npos) {
    name = std::string("log_") + stamp + ".txt";
  } else {
    name = namePattern;
    name.replace(slot, 2, stamp);
  }
  return logDirectory + '/' + name;
}

void c_TraceLog::writeAll(const char* text) {
  if (text == nullptr) return;
  if (toDebugger) std::fputs(text, stderr);
  if (toStdout) std::fputs(text, stdout);
  if (toFile) writeFile(text);
}

void c_TraceLog::writeFile(const char* text) {
  if (logFile == nullptr) return;
  // The log files are text files with the tool's CR LF line ends.
  for (const char* rest = text; *rest != '\0';) {
    const char* lineEnd = std::strchr(rest, '\n');
    if (lineEnd == nullptr) {
      std::fputs(rest, logFile);
      return;
    }
    std::fwrite(rest, 1, static_cast<size_t>(lineEnd - rest), logFile);
    std::fputs("\r\n", logFile);
    rest = lineEnd + 1;
  }
}

// Opens a new log file named after `now`. When the plain name cannot be
// opened although it exists (say, held by another writer), the names with
// "_000" to "_009" appended are tried in turn, each only while the name
// tried before it exists.
bool c_TraceLog::openLogFile(const std::tm& now) {
  if (logFile != nullptr) {
    std::fclose(logFile);
    logFile = nullptr;
  }
  const std::string path = logFilePath(now);
  fileDay = now.tm_mday;
  logFile = std::fopen(path.c_str(), "wb");
  std::string triedLast = path;
  for (size_t attempt = 0; logFile == nullptr && attempt < kMaxFurtherNames; ++attempt) {
    if (!fileExists(triedLast)) break;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "_%03zu", attempt);
    triedLast = path + suffix;
    logFile = std::fopen(triedLast.c_str(), "wb");
  }
  return logFile != nullptr;
}

}  // namespace mirrorix::internal
