// The solution store of a level record (ExtendedLevel, extended_level.h):
// shared solution objects in groups, owned ones, and a work array. Kept for
// callers of the library; the tool and the page do not link it, and an empty
// store allocates nothing. `freeSolutions` releases it under the usage-count
// rules below, writing trace records (trace.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mirrorix::internal {

// A solution made by an analysis operation, shared by `usage` holders.
struct c_SolutionObject {
  uint32_t usage = 1;
  c_SolutionObject* derivedFrom = nullptr;  // the solution this one was derived from, if any
  std::string moves;
};

class c_FileInfo {
 public:
  c_FileInfo() = default;
  ~c_FileInfo();  // releases what freeSolutions has not
  c_FileInfo(const c_FileInfo&) = delete;
  c_FileInfo& operator=(const c_FileInfo&) = delete;

  // Releases the store. Per group, references are visited last to first;
  // those whose object has a `derivedFrom` link count the object's usage
  // down, destroying it at usage 1 or less, the others are left alone. Then
  // the owned solutions are destroyed last to first and the work array freed.
  // Writes its trace records to the global trace log.
  void freeSolutions();

  bool empty() const { return groups.empty() && ownedSolutions.empty() && work.empty(); }

  // Each group is an array of references to shared solution objects.
  std::vector<std::vector<c_SolutionObject*>> groups;
  std::vector<std::unique_ptr<c_SolutionObject>> ownedSolutions;
  std::vector<int32_t> work;
};

}  // namespace mirrorix::internal
