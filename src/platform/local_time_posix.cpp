/*
 * Reads the real-time clock and splits its seconds into local calendar parts, cutting nanoseconds
 * down to whole milliseconds.
 */
#include "platform/local_time.h"

#include <time.h>

namespace mirrorix::internal {

namespace platform {

LocalTime localTimeNow() {
  LocalTime now;
  timespec clock{};
  clock_gettime(CLOCK_REALTIME, &clock);
  localtime_r(&clock.tv_sec, &now.parts);
  // 999,999,999 ns gives 999, never 1000.
  now.milliseconds = static_cast<int>(clock.tv_nsec / 1000000);
  return now;
}

}  // namespace platform

}  // namespace mirrorix::internal
