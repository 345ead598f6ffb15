/*
 * Defines the global log pointer and the trace calls. Each call checks the log's filter first, so
 * a null or filtered-out log costs nothing, then hands one record to the log. A static object
 * shuts an installed log down at exit, and c_TraceScope writes an opening and a closing record
 * around a routine.
 */
#include "extras/trace.h"

#include <cstdarg>
#include <cstdio>

#include "extras/trace_log.h"

namespace mirrorix::internal {

c_TraceLog* g_traceLog = nullptr;

namespace {

constexpr int32_t kDeactivationLevel = 4;
constexpr uint32_t kDeactivationCategory = 0x1FF;
constexpr size_t kFormattedCapacity = 4096;  // 4095 characters and the zero

// Shuts an installed log down when static objects are destroyed at exit.
struct ShutdownAtExit {
  ~ShutdownAtExit() { shutdownTraceLog(); }
} shutdownAtExit;

}  // namespace

bool isTraced(const c_TraceLog* log, int32_t level, uint32_t category) {
  return log != nullptr && log->passes(level, category);
}

void trace(c_TraceLog* log, int32_t level, uint32_t category, const char* name, const char* text,
           const char* text2) {
  if (!isTraced(log, level, category)) return;
  log->writeRecord(level, category, name, text, text2);
}

void traceFormat(c_TraceLog* log, int32_t level, uint32_t category, const char* name,
                 const char* text, const char* format, ...) {
  if (!isTraced(log, level, category)) return;
  // Starts empty so a null format adds nothing after `text`.
  char formatted[kFormattedCapacity];
  formatted[0] = '\0';
  if (format != nullptr) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(formatted, sizeof formatted, format, arguments);
    va_end(arguments);
  }
  log->writeRecord(level, category, name, text, formatted);
}

void flushLog(c_TraceLog* log) {
  if (log != nullptr) log->flush();
}

void shutdownTraceLog() {
  if (g_traceLog == nullptr) return;
  trace(g_traceLog, kDeactivationLevel, kDeactivationCategory, "<<<<<<<",
        "****** Deactivated *******", nullptr);
  delete g_traceLog;
  // The pointer is emptied after the delete, so a second shutdown, including the one at exit, does
  // nothing.
  g_traceLog = nullptr;
}

c_TraceScope::c_TraceScope(c_TraceLog* log, int32_t level, uint32_t category, const char* name)
    : level_(level),
      category_(category < 0x100 ? category + 0x100 : category),
      log_(log),
      traced_(isTraced(log, level_, category_)),
      name_(name) {
  if (traced_) trace(log_, level_, category_, name_, ">>>", nullptr);
}

c_TraceScope::~c_TraceScope() {
  // The filter is checked again inside trace, so the closing record can be dropped while the flush
  // still runs.
  if (!traced_) return;
  trace(log_, level_, category_, name_, "<<<", nullptr);
  flushLog(log_);
}

}  // namespace mirrorix::internal
