/*
 * Keeps each thread's last file-layer outcome as an errno number: succeed clears it, fail stores
 * it, and getLastError reads it back.
 */
#include "platform/last_error.h"

#include <cstdint>

#include "platform/file_api.h"

namespace mirrorix::internal {

namespace platform {
namespace {

// Per thread, so one thread's failure never overwrites another's record; 0 means success.
thread_local uint32_t lastErrorCode = 0;

}  // namespace

bool succeed() {
  lastErrorCode = 0;
  return true;
}

bool fail(int error) {
  lastErrorCode = static_cast<uint32_t>(error);
  return false;
}

uint32_t getLastError() { return lastErrorCode; }

}  // namespace platform

}  // namespace mirrorix::internal
