/*
 * Frees a c_FileInfo's solution store, either when called or from the destructor while the store
 * is not empty. Derived solutions in groups are shared and counted by `usage`: each group entry
 * gives up one hold, and the last holder deletes the object. The group lists, owned solutions and
 * work vector are then emptied and their memory returned, with the steps written to the trace log.
 */
#include "extras/file_info.h"

#include <cinttypes>

#include "extras/trace.h"

namespace mirrorix::internal {

namespace {

constexpr int32_t kScopeLevel = 6;
constexpr uint32_t kScopeCategory = 0x103;
constexpr int32_t kSolutionLevel = 5;
constexpr uint32_t kSolutionCategory = 0;
constexpr const char* kRoutine = "c_FileInfo::freeSolutions";

uintptr_t addressOf(const c_SolutionObject* solution) {
  return reinterpret_cast<uintptr_t>(solution);
}

// Counts one holder of `solution` down, destroying it with its last holder.
void releaseShared(c_SolutionObject* solution) {
  // A usage of 0 or 1 marks the last holder, so the object is deleted instead of being counted
  // down.
  if (solution->usage <= 1) {
    traceFormat(g_traceLog, kSolutionLevel, kSolutionCategory, kRoutine, nullptr,
                "releasing sol %" PRIxPTR " (usage = %u)", addressOf(solution), solution->usage);
    delete solution;
  } else {
    traceFormat(g_traceLog, kSolutionLevel, kSolutionCategory, kRoutine, nullptr,
                "sol %" PRIxPTR " has usage %u", addressOf(solution), solution->usage);
    --solution->usage;
  }
}

}  // namespace

c_FileInfo::~c_FileInfo() {
  if (!empty()) freeSolutions();
}

void c_FileInfo::freeSolutions() {
  c_TraceScope scope(g_traceLog, kScopeLevel, kScopeCategory, kRoutine);
  for (auto& group : groups) {
    // Walks each group from its last entry to index 0; the post-decrement test stops the loop
    // without wrapping.
    for (size_t index = group.size(); index-- > 0;) {
      c_SolutionObject* solution = group[index];
      // Only derived solutions are shared through groups; others belong elsewhere.
      if (solution != nullptr && solution->derivedFrom != nullptr) releaseShared(solution);
    }
    // Swapping with an empty vector also gives back the capacity, which clear() would keep.
    std::vector<c_SolutionObject*>().swap(group);
  }
  std::vector<std::vector<c_SolutionObject*>>().swap(groups);
  while (!ownedSolutions.empty()) ownedSolutions.pop_back();
  std::vector<std::unique_ptr<c_SolutionObject>>().swap(ownedSolutions);
  std::vector<int32_t>().swap(work);
}

}  // namespace mirrorix::internal
