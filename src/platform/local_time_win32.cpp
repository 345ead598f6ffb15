/*
 * Fills std::tm from the Win32 local clock, which gives no day of the year and no daylight flag,
 * so the day of the year is computed and tm_isdst is left unknown.
 */
#include "platform/local_time.h"

#include <windows.h>

namespace mirrorix::internal {

namespace platform {
namespace {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days of the year before the first of `month` (1 to 12).
int daysBeforeMonth(int month, int year) {
  constexpr int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  // A leap day counts only from March on.
  return kDaysBefore[month - 1] + (month > 2 && isLeapYear(year) ? 1 : 0);
}

}  // namespace

LocalTime localTimeNow() {
  SYSTEMTIME clock{};
  GetLocalTime(&clock);
  LocalTime now;
  now.parts.tm_year = clock.wYear - 1900;
  now.parts.tm_mon = clock.wMonth - 1;
  now.parts.tm_mday = clock.wDay;
  now.parts.tm_hour = clock.wHour;
  now.parts.tm_min = clock.wMinute;
  now.parts.tm_sec = clock.wSecond;
  now.parts.tm_wday = clock.wDayOfWeek;
  // Zero-based, as std::tm counts it: 1 March in a leap year gives 59 + 1 + 1 - 1 = 60.
  now.parts.tm_yday = daysBeforeMonth(clock.wMonth, clock.wYear) + clock.wDay - 1;
  now.parts.tm_isdst = -1;
  now.milliseconds = clock.wMilliseconds;
  return now;
}

}  // namespace platform

}  // namespace mirrorix::internal
