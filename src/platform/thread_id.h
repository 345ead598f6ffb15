// The number the operating system gives the calling thread, as the trace log
// prints it in every record.
#pragma once

#include <cstdint>

namespace mirrorix::internal {

namespace platform {

// The calling thread's id; a build with a single thread and no thread ids
// (WebAssembly) gives the process id instead.
uint32_t currentThreadId();

}  // namespace platform

}  // namespace mirrorix::internal
