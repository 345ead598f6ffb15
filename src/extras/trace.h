// The trace calls that the level model carries (the solution store's
// release, file_info.h, is the one caller), and the global log pointer they
// are usually given. Every call takes the log first and does nothing when it
// is null; nothing sets `g_traceLog` but a host program. Kept for callers of
// the library: the tool does not link it, so a run creates no log file.
#pragma once

#include <cstdint>

namespace mirrorix::internal {

class c_TraceLog;

// The process-wide log; null unless a host program installs one. A log
// installed here is owned by it and shut down at process exit.
extern c_TraceLog* g_traceLog;

// True when `log` exists, is active and on, and lets `level`/`category` through.
bool isTraced(const c_TraceLog* log, int32_t level, uint32_t category);
// One record with up to two texts (each may be null).
void trace(c_TraceLog* log, int32_t level, uint32_t category, const char* name, const char* text,
           const char* text2);
// One record with `text` followed by `format` formatted with the further
// arguments; output beyond 4095 characters is cut off.
void traceFormat(c_TraceLog* log, int32_t level, uint32_t category, const char* name,
                 const char* text, const char* format, ...)
    __attribute__((format(printf, 6, 7)));
// Flushes the log's current file, if any.
void flushLog(c_TraceLog* log);
// Writes the deactivation record, frees `g_traceLog` and empties it. Runs at
// process exit by itself; a host may call it earlier.
void shutdownTraceLog();

// Brackets a routine: a ">>>" record when it begins and, if tracing was on
// then, a "<<<" record and a flush when it ends.
class c_TraceScope {
 public:
  c_TraceScope(c_TraceLog* log, int32_t level, uint32_t category, const char* name);
  ~c_TraceScope();
  c_TraceScope(const c_TraceScope&) = delete;
  c_TraceScope& operator=(const c_TraceScope&) = delete;

 private:
  int32_t level_;
  uint32_t category_;  // categories below 256 get 0x100 added
  c_TraceLog* log_;
  bool traced_;
  const char* name_;
};

}  // namespace mirrorix::internal
