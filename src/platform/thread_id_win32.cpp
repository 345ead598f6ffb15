/*
 * Returns the Win32 id of the calling thread, already a 32-bit number.
 */
#include "platform/thread_id.h"

#include <windows.h>

namespace mirrorix::internal {

namespace platform {

uint32_t currentThreadId() { return GetCurrentThreadId(); }

}  // namespace platform

}  // namespace mirrorix::internal
