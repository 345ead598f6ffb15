#include "platform/thread_id.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace mirrorix::internal {

namespace platform {

#ifdef SYS_gettid
uint32_t currentThreadId() { return static_cast<uint32_t>(syscall(SYS_gettid)); }
#else
// The WebAssembly build has no such system call, and only one thread.
uint32_t currentThreadId() { return static_cast<uint32_t>(getpid()); }
#endif

}  // namespace platform

}  // namespace mirrorix::internal
