/*
 * Represents dates as 100-nanosecond ticks counted from 0001-01-01, and durations in the same
 * unit. Both constructors here clamp their result to the range 0 to MaxTicks. Calendar fields are
 * not stored: CivilFromDays works them out on request, and its inverse DaysFromCivil serves the
 * constructor that takes a date. Now and UtcNow read the system clock unless a fake time is set,
 * which both then return.
 */
#include "platform/device/date_time.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace platform {
namespace {

std::optional<DateTime>& FakeNow() {
  static std::optional<DateTime> fake;
  return fake;
}

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the very end.
  y -= m <= 2;
  // Taking off 399 makes the division round down for negative years: -1 gives era -1, where plain
  // division would give 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Day of the March-based year, from 0. The fraction reproduces the month lengths: 1 April gives
  // (153 * 1 + 2) / 5 = 31, the days of March.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the number of days in 400 years, and 719468 the days from 0000-03-01 to 1970-01-01.
  return era * 146097 + doe - 719468;
}

// Undoes DaysFromCivil. For z = 0 the era is 4, doe 135080, yoe 369, doy 306 and mp 10, which
// gives day 1, month 1 and, with one added for January, year 1970.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(era * 400 + yoe + (month <= 2));
}

constexpr std::int64_t kDaysFrom0001To1970 = 719162;

std::int64_t ClampTicks(std::int64_t t) {
  if (t < 0) return 0;
  if (t > DateTime::MaxTicks) return DateTime::MaxTicks;
  return t;
}

// Limits are tested before the cast, since converting a double outside the int64 range is
// undefined. 9.2e18 lies just below that range's end, so larger values, infinities included,
// saturate.
std::int64_t TicksFromDouble(double units, std::int64_t ticksPerUnit) {
  const double t = std::round(units * static_cast<double>(ticksPerUnit));
  if (!(t == t)) return 0;  // NaN
  if (t >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (t <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(t);
}

// A tick is 100 ns, so the division drops any remainder: 250 ns becomes 2 ticks.
DateTime FromUnix(std::int64_t seconds, long nanos) {
  return DateTime(DateTime::UnixEpochTicks + seconds * TimeSpan::TicksPerSecond + nanos / 100);
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double s) { return TimeSpan(TicksFromDouble(s, TicksPerSecond)); }
TimeSpan TimeSpan::FromMinutes(double m) { return TimeSpan(TicksFromDouble(m, TicksPerMinute)); }
TimeSpan TimeSpan::FromHours(double h) { return TimeSpan(TicksFromDouble(h, TicksPerHour)); }
TimeSpan TimeSpan::FromDays(double d) { return TimeSpan(TicksFromDouble(d, TicksPerDay)); }

DateTime::DateTime(std::int64_t ticks) : ticks_(ClampTicks(ticks)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  // Normalise the month first so that DaysFromCivil sees 1..12; days and times simply add up.
  std::int64_t y = year;
  std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
  // Rounds down for months below 1: month 0 gives m0 = -1, so the year drops by one and m0 becomes
  // 11, December. Month 13 becomes January of the next year.
  y += m0 >= 0 ? m0 / 12 : (m0 - 11) / 12;
  m0 = ((m0 % 12) + 12) % 12;
  // The day is added to the first of the month, so values outside the month roll over: 32 January
  // is 1 February.
  const std::int64_t days = DaysFromCivil(y, static_cast<int>(m0 + 1), 1) + kDaysFrom0001To1970 + (day - 1);
  const std::int64_t t = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                         minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
  ticks_ = ClampTicks(t);
}

DateTime DateTime::UtcNow() {
  if (FakeNow()) return *FakeNow();
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return FromUnix(ts.tv_sec, ts.tv_nsec);
}

DateTime DateTime::Now() {
  // The fake time is returned without a zone offset, so local time and UTC coincide under it.
  if (FakeNow()) return *FakeNow();
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  const std::time_t secs = ts.tv_sec;
  long offset = 0;
  // If the conversion fails, the offset stays 0 and the result is UTC.
  if (localtime_r(&secs, &local)) offset = local.tm_gmtoff;
  return FromUnix(static_cast<std::int64_t>(ts.tv_sec) + offset, ts.tv_nsec);
}

void DateTime::SetFakeNow(std::optional<DateTime> now) { FakeNow() = now; }

void DateTime::AdvanceFakeNow(TimeSpan by) {
  // Has no effect while the real clock is in use.
  if (FakeNow()) FakeNow() = FakeNow()->Add(by);
}

bool DateTime::HasFakeNow() { return FakeNow().has_value(); }

// Empty text, a lone sign or any character that is not a digit gives 0, so callers cannot tell
// such text from a real "0". Spaces around the number are ignored: " -42 " gives -42.
std::int64_t DateTime::ParseTicks(std::string_view text) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return 0;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return 0;
  }
  return negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
}

DateTime DateTime::AddTicks(std::int64_t t) const {
  // Saturate instead of overflowing: far-future or far-past sums clamp to the calendar's ends.
  if (t > 0 && ticks_ > MaxTicks - t) return DateTime(MaxTicks);
  if (t < 0 && ticks_ < -t) return DateTime(0);
  return DateTime(ticks_ + t);
}

void DateTime::Civil(int& y, int& m, int& d) const {
  // The division drops the time of day, and the subtraction shifts the count to start at 1970, as
  // CivilFromDays expects.
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysFrom0001To1970, y, m, d);
}

int DateTime::Year() const {
  int y, m, d;
  Civil(y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  Civil(y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  Civil(y, m, d);
  return d;
}
int DateTime::Hour() const {
  // The remainder is taken first, then divided. At 13:45:30 the day holds 49530 seconds, giving
  // hour 13; Minute likewise takes the 2730 seconds left in the hour and gets 45.
  return static_cast<int>(ticks_ % TimeSpan::TicksPerDay / TimeSpan::TicksPerHour);
}
int DateTime::Minute() const {
  return static_cast<int>(ticks_ % TimeSpan::TicksPerHour / TimeSpan::TicksPerMinute);
}
int DateTime::Second() const {
  return static_cast<int>(ticks_ % TimeSpan::TicksPerMinute / TimeSpan::TicksPerSecond);
}
int DateTime::Millisecond() const { return static_cast<int>(ticks_ % TimeSpan::TicksPerSecond / 10'000); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }

std::string DateTime::ToString() const {
  int y, m, d;
  Civil(y, m, d);
  char buf[32];
  // Fractions of a second are dropped. Zero padding with the largest unit first makes text order
  // match time order for four-digit years.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
  return buf;
}

}  // namespace platform
