#include "platform/device/date_time.h"

#include <gtest/gtest.h>

using platform::DateTime;
using platform::TimeSpan;

TEST(DateTime, TicksOfKnownDatesMatchTheStoredFormat) {
  // Values as the phone build stored them (.NET DateTime.Ticks).
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000LL);
  EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630822816000000000LL);
  EXPECT_EQ(DateTime(2024, 2, 29, 13, 45, 30).Ticks(), 638448111300000000LL);
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).Ticks() + 9999999, DateTime::MaxTicks);

  const DateTime leap(638448111300000000LL);
  EXPECT_EQ(leap.Year(), 2024);
  EXPECT_EQ(leap.Month(), 2);
  EXPECT_EQ(leap.Day(), 29);
  EXPECT_EQ(leap.Hour(), 13);
  EXPECT_EQ(leap.Minute(), 45);
  EXPECT_EQ(leap.Second(), 30);
  EXPECT_EQ(leap.DayOfWeek(), 4);  // a Thursday
  EXPECT_EQ(leap.ToString(), "2024-02-29 13:45:30");
}

TEST(DateTime, ArithmeticAndSpans) {
  const DateTime t(2026, 12, 31, 22, 0, 0);
  EXPECT_EQ(t.AddHours(3).ToString(), "2027-01-01 01:00:00");
  EXPECT_EQ(t.AddDays(-365).ToString(), "2025-12-31 22:00:00");
  EXPECT_EQ(t.AddSeconds(90.5).Second(), 30);
  EXPECT_DOUBLE_EQ((t.AddMinutes(90) - t).TotalHours(), 1.5);
  EXPECT_DOUBLE_EQ((t - t.AddHours(6)).TotalSeconds(), -21600.0);
  EXPECT_TRUE(t.AddMinutes(3) > t);
  // Normalised fields: month 13 is next January.
  EXPECT_EQ(DateTime(2026, 13, 1), DateTime(2027, 1, 1));
  // Sums past the calendar's ends saturate instead of wrapping.
  EXPECT_EQ(DateTime::MinValue().AddHours(-1), DateTime::MinValue());
  EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
}

TEST(DateTime, StoredTickTextParsesLenientlyAndGarbageIsTheOldestTime) {
  struct Case {
    const char* text;
    int64_t ticks;
  } cases[] = {
      {"638448111300000000", 638448111300000000LL},
      {"  638448111300000000\n", 638448111300000000LL},
      {"+42", 42},
      {"0", 0},
      {"", 0},
      {"abc", 0},
      {"12abc", 0},
      {"1.5", 0},
      {"99999999999999999999", 0},  // overflow
  };
  for (const auto& c : cases) EXPECT_EQ(DateTime::ParseTicks(c.text), c.ticks) << "'" << c.text << "'";
  // A negative count is no time at all: it reads as the oldest time.
  EXPECT_EQ(DateTime::FromTicksText("-5").Ticks(), 0);
  const DateTime t(2025, 6, 1, 8, 30, 0);
  EXPECT_EQ(DateTime::FromTicksText(t.TicksText()), t);
}

TEST(DateTime, NowFollowsTheFakeClockWhileSet) {
  const DateTime fake(2026, 1, 2, 3, 4, 5);
  DateTime::SetFakeNow(fake);
  EXPECT_EQ(DateTime::Now(), fake);
  DateTime::AdvanceFakeNow(TimeSpan::FromMinutes(10));
  EXPECT_EQ(DateTime::Now(), fake.AddMinutes(10));
  DateTime::SetFakeNow(std::nullopt);
  EXPECT_FALSE(DateTime::HasFakeNow());
  // The real clock: within a day of UTC (time zones) and after this code was written.
  const double hoursFromUtc = (DateTime::Now() - DateTime::UtcNow()).TotalHours();
  EXPECT_LE(std::abs(hoursFromUtc), 14.0);
  EXPECT_GT(DateTime::Now().Year(), 2024);
}
