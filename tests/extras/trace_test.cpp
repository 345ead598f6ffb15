/*
 * Tests the trace front end: what a null log does, the level and category filter of isTraced, the
 * texts that trace, traceFormat and c_TraceScope write, and the 4095-character cut of formatted
 * text. LogInDir gives each test a fresh folder and a log with maxLevel 7 and pattern test_%s.log.
 * recordTexts reads the files back without the time and thread id, so the expected lists hold only
 * the level letter and text.
 */
#include "extras/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "extras/trace_log.h"
#include "extras/trace_test_support.h"

using namespace mirrorix::internal;

namespace {

namespace fs = std::filesystem;
using tracetest::TempDir;

// The records of the log files in `dir` after the "Created log file" line,
// each without its time and thread id (the level letter stays); a line
// without a header comes as it is.
std::vector<std::string> recordTexts(const fs::path& dir) {
  std::vector<std::string> texts;
  for (const auto& line : tracetest::logLines(dir)) {
    const std::string record = tracetest::withoutHeader(line);
    texts.push_back(record.empty() ? line : record);
  }
  // The first line is the "Created log file" line written when the file opens.
  if (!texts.empty()) texts.erase(texts.begin());
  return texts;
}

struct LogInDir {
  TempDir dir;
  c_TraceLog log;
  LogInDir() {
    log.maxLevel = 7;
    log.logDirectory = dir.path().string();
    log.namePattern = "test_%s.log";
  }
};

TEST(Trace, NullLogDoesNothing) {
  TempDir dir;
  const fs::path before = fs::current_path();
  // The test runs from an empty folder, so a file written anywhere relative to it would show; the
  // folder must still be empty at the end.
  fs::current_path(dir.path());
  EXPECT_FALSE(isTraced(nullptr, 1, 0));
  trace(nullptr, 1, 0, "name", "text", "text2");
  traceFormat(nullptr, 1, 0, "name", "text", "%d", 5);
  flushLog(nullptr);
  { c_TraceScope scope(nullptr, 1, 0, "scope"); }
  trace(g_traceLog, 1, 0, "name", "text", nullptr);
  fs::current_path(before);
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(Trace, Filter) {
  const struct {
    bool active;
    int32_t maxLevel;
    uint32_t mask3;
    int32_t level;
    uint32_t category;
    bool want;
  } cases[] = {
      {true, 5, 0, 5, 0, true},        // categories below 256 always pass
      {true, 5, 0, 6, 0, false},       // above the maximum level
      {true, 0, 0, 0, 0, false},       // maximum level 0 switches the log off
      {false, 5, 0, 1, 0, false},      // inactive
      {true, 5, 0, 4, 0x103, false},   // no shared bit with mask 3
      {true, 5, 0x1, 4, 0x103, true},  // bit 0
      {true, 5, 0x2, 4, 0x103, true},  // bit 1
      {true, 5, 0x100, 4, 0x103, true},
      {true, 5, 0x4, 4, 0x103, false},
      {true, 5, 0x200, 4, 0x103, false},
      {true, 5, 0x200, 4, 0x203, true},
  };
  for (const auto& c : cases) {
    c_TraceLog log;
    log.active = c.active;
    log.maxLevel = c.maxLevel;
    log.categoryMasks[3] = c.mask3;
    // From the cases: a category below 256 passes on level and active state alone; a larger one
    // also needs a bit shared with categoryMasks[3], so 0x103 with mask 0x4 fails while 0x203 with
    // mask 0x200 passes.
    EXPECT_EQ(isTraced(&log, c.level, c.category), c.want)
        << "level " << c.level << " category " << std::hex << c.category;
  }
}

TEST(Trace, RecordsAndScopes) {
  LogInDir target;
  c_TraceLog* log = &target.log;
  log->categoryMasks[3] = 0x100;
  trace(log, 4, 0, "name", "one", "two");
  trace(log, 4, 0, nullptr, "no header", nullptr);
  traceFormat(log, 5, 0, "fmt", "text ", "%d-%s", 7, "x");
  traceFormat(log, 5, 0, "fmt", nullptr, nullptr);
  { c_TraceScope scope(log, 6, 3, "scoped"); }
  try {
    // A scope left by an exception still writes its "<<<" line while the stack unwinds.
    c_TraceScope scope(log, 6, 3, "thrown");
    throw std::runtime_error("leave");
  } catch (const std::runtime_error&) {
  }
  {
    log->active = false;
    // A scope that starts while the log is inactive writes neither line, even though the log is
    // active again when the scope ends.
    c_TraceScope scope(log, 6, 3, "off at start");
    log->active = true;
  }
  trace(log, 7, 0x1FF, "filtered", "x", nullptr);
  flushLog(log);
  // A record without a name has no "name : " part and no header; trace joins its two texts, and a
  // null format leaves "fmt : " with nothing after it.
  const std::vector<std::string> want = {
      "I name : onetwo",  "no header",         "D fmt : text 7-x", "D fmt : ",
      "d scoped : >>>",   "d scoped : <<<",    "d thrown : >>>",   "d thrown : <<<",
  };
  EXPECT_EQ(recordTexts(target.dir.path()), want);
}

TEST(Trace, FormattedTextIsCutAt4095) {
  LogInDir target;
  const std::string longText(5000, 'z');
  // 5000 characters go in and exactly 4095 come out.
  traceFormat(&target.log, 1, 0, nullptr, nullptr, "%s", longText.c_str());
  flushLog(&target.log);
  EXPECT_EQ(recordTexts(target.dir.path()), std::vector<std::string>{std::string(4095, 'z')});
}

}  // namespace
