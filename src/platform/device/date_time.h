#pragma once
// Local wall-clock time as ticks: 100 ns intervals since 0001-01-01 00:00 (proleptic Gregorian),
// the form the game stores its time stamps in ("FBInviteTime", "SHOW_RATED_TIME", ...).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}

  static TimeSpan FromSeconds(double s);
  static TimeSpan FromMinutes(double m);
  static TimeSpan FromHours(double h);
  static TimeSpan FromDays(double d);

  constexpr std::int64_t Ticks() const { return ticks_; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / 10'000.0; }

  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  std::int64_t ticks_ = 0;
};

class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

  constexpr DateTime() = default;  // 0001-01-01 00:00, the oldest time
  // Ticks outside [0, MaxTicks] are clamped into it.
  explicit DateTime(std::int64_t ticks);
  // Calendar date and time of day; out-of-range fields are normalised (month 13 -> next January).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  // The local clock, or the fake clock while one is set.
  static DateTime Now();
  static DateTime UtcNow();
  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }

  // Tests and tools freeze the clock; cleared with std::nullopt.
  static void SetFakeNow(std::optional<DateTime> now);
  static void AdvanceFakeNow(TimeSpan by);  // no effect without a fake clock
  static bool HasFakeNow();

  // Lenient reading of a stored tick count: surrounding spaces allowed, optional sign, digits.
  // Anything else (empty, letters, overflow) reads as 0, the oldest time.
  static std::int64_t ParseTicks(std::string_view text);
  static DateTime FromTicksText(std::string_view text) { return DateTime(ParseTicks(text)); }

  std::int64_t Ticks() const { return ticks_; }
  std::string TicksText() const { return std::to_string(ticks_); }

  DateTime AddTicks(std::int64_t t) const;
  DateTime Add(TimeSpan s) const { return AddTicks(s.Ticks()); }
  DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
  DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
  DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
  DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfWeek() const;  // 0 = Sunday, as .NET
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  // "yyyy-MM-dd HH:mm:ss", for logs.
  std::string ToString() const;

  TimeSpan operator-(DateTime o) const { return TimeSpan(ticks_ - o.ticks_); }
  DateTime operator+(TimeSpan s) const { return Add(s); }
  DateTime operator-(TimeSpan s) const { return AddTicks(-s.Ticks()); }
  auto operator<=>(const DateTime&) const = default;

 private:
  void Civil(int& y, int& m, int& d) const;
  std::int64_t ticks_ = 0;
};

}  // namespace platform
