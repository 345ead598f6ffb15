// The wall clock read in local time, to the millisecond, as the trace log
// (extras/trace_log.h) stamps its records and names its files.
#pragma once

#include <ctime>

namespace mirrorix::internal {

namespace platform {

struct LocalTime {
  // Year (from 1900), month (from 0), day, hour, minute and second as
  // std::tm counts them, with the day of the week and of the year;
  // tm_isdst is -1 (not known) where the system does not say.
  std::tm parts{};
  int milliseconds = 0;  // 0 to 999
};

// The current local time.
LocalTime localTimeNow();

}  // namespace platform

}  // namespace mirrorix::internal
