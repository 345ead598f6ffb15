#include "platform/local_time.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace mirrorix::internal;

namespace {

// The local time read is the system clock's, its fields in range and its
// day of the week and of the year those of its date.
TEST(LocalTime, IsTheClockInLocalTime) {
  const std::time_t before = std::time(nullptr);
  const platform::LocalTime now = platform::localTimeNow();
  const std::time_t after = std::time(nullptr);

  EXPECT_GE(now.milliseconds, 0);
  EXPECT_LE(now.milliseconds, 999);
  EXPECT_GE(now.parts.tm_mon, 0);
  EXPECT_LE(now.parts.tm_mon, 11);
  EXPECT_GE(now.parts.tm_mday, 1);
  EXPECT_LE(now.parts.tm_mday, 31);
  EXPECT_LE(now.parts.tm_hour, 23);
  EXPECT_LE(now.parts.tm_min, 59);
  EXPECT_LE(now.parts.tm_sec, 60);

  std::tm again = now.parts;
  again.tm_isdst = -1;
  const std::time_t read = std::mktime(&again);
  EXPECT_GE(read, before - 1);
  EXPECT_LE(read, after + 1);
  EXPECT_EQ(again.tm_wday, now.parts.tm_wday);
  EXPECT_EQ(again.tm_yday, now.parts.tm_yday);
}

}  // namespace
