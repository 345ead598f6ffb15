#include "extras/file_info.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "extras/trace.h"
#include "extras/trace_log.h"
#include "extras/trace_test_support.h"

using namespace mirrorix::internal;

namespace {

namespace fs = std::filesystem;
using tracetest::TempDir;

std::string hexAddress(const void* address) {
  char text[32];
  std::snprintf(text, sizeof text, "%" PRIxPTR, reinterpret_cast<uintptr_t>(address));
  return text;
}

// Installs a log writing to `dir` as the global log; shutdownTraceLog frees
// it and empties the global pointer again.
c_TraceLog* installLog(const fs::path& dir, int32_t maxLevel) {
  auto* log = new c_TraceLog;
  log->maxLevel = maxLevel;
  log->logDirectory = dir.string();
  log->namePattern = "freesolutions_%s.log";
  log->categoryMasks[0xFF] = 0x100;  // lets the deactivation record (0x1FF) through
  g_traceLog = log;
  return log;
}

// A store with one group [plain, shared, lastUse] and one owned solution:
// `plain` has no derived-from link and is left alone, `shared` is counted
// down from 2 to 1, `lastUse` is released.
struct Store {
  c_SolutionObject root{1, nullptr, "root"};
  c_SolutionObject plain{5, nullptr, "plain"};
  c_SolutionObject* shared = new c_SolutionObject{2, &root, "shared"};
  c_SolutionObject* lastUse = new c_SolutionObject{1, &root, "lastUse"};
  c_FileInfo info;

  Store() {
    info.groups.push_back({&plain, shared, lastUse});
    info.ownedSolutions.push_back(std::make_unique<c_SolutionObject>());
    info.work.assign(4, 0);
  }
  ~Store() {
    info.freeSolutions();
    delete shared;
  }
};

TEST(FileInfo, EmptyStoreHoldsNoMemory) {
  const c_FileInfo info;
  EXPECT_TRUE(info.empty());
  EXPECT_EQ(info.groups.capacity() + info.ownedSolutions.capacity() + info.work.capacity(), 0u);
}

TEST(FileInfo, FreeSolutionsCountsSharedSolutionsDown) {
  Store store;
  store.info.freeSolutions();
  EXPECT_TRUE(store.info.empty());
  EXPECT_EQ(store.shared->usage, 1u);
  EXPECT_EQ(store.plain.usage, 5u);
  store.info.freeSolutions();  // a second release finds nothing to do
  EXPECT_EQ(store.shared->usage, 1u);
}

TEST(FileInfo, FreeSolutionsTracesEachSolution) {
  TempDir dir;
  installLog(dir.path(), 5);
  std::string sharedAddress;
  std::string lastUseAddress;
  {
    Store store;
    sharedAddress = hexAddress(store.shared);
    lastUseAddress = hexAddress(store.lastUse);
    store.info.freeSolutions();
  }
  shutdownTraceLog();
  EXPECT_EQ(g_traceLog, nullptr);

  std::vector<std::string> records;
  for (const auto& line : tracetest::logLines(dir.path())) records.push_back(tracetest::withoutHeader(line));
  // References are visited from the last to the first; the level-6 scope records are dropped.
  const std::vector<std::string> want = {
      "D : Created log file!",
      "D c_FileInfo::freeSolutions : releasing sol " + lastUseAddress + " (usage = 1)",
      "D c_FileInfo::freeSolutions : sol " + sharedAddress + " has usage 2",
      "I <<<<<<< : ****** Deactivated *******",
  };
  EXPECT_EQ(records, want);
}

TEST(FileInfo, FreeSolutionsScopeAtLevelSix) {
  const struct {
    uint32_t mask3;
    bool traced;
  } cases[] = {{0x000, false}, {0x001, true}, {0x002, true}, {0x100, true}, {0x004, false}};
  for (const auto& c : cases) {
    TempDir dir;
    c_TraceLog* log = installLog(dir.path(), 6);
    log->categoryMasks[3] = c.mask3;
    { Store store; }
    shutdownTraceLog();
    std::vector<std::string> scopeRecords;
    for (const auto& line : tracetest::logLines(dir.path())) {
      const std::string record = tracetest::withoutHeader(line);
      if (record.rfind("d c_FileInfo", 0) == 0) scopeRecords.push_back(record);
    }
    const std::vector<std::string> want = {"d c_FileInfo::freeSolutions : >>>",
                                           "d c_FileInfo::freeSolutions : <<<"};
    EXPECT_EQ(scopeRecords, c.traced ? want : std::vector<std::string>{}) << "mask " << c.mask3;
  }
}

TEST(FileInfo, WithoutLogNothingIsWritten) {
  TempDir dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  ASSERT_EQ(g_traceLog, nullptr);
  {
    Store store;
    store.info.freeSolutions();
    EXPECT_EQ(store.shared->usage, 1u);
  }
  fs::current_path(before);
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
