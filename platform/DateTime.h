#pragma once

#include "platform/TimeSpan.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek : int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// Parse options, named as the class library's DateTimeStyles. White space before,
// after and inside the text is always allowed.
enum class DateTimeStyles : uint32_t {
    None = 0,
    AdjustToUniversal = 1u << 0, // result is UTC
    AssumeLocal = 1u << 1,       // text without a zone is local time
    AssumeUniversal = 1u << 2,   // text without a zone is UTC
};
constexpr DateTimeStyles operator|(DateTimeStyles a, DateTimeStyles b)
{
    return static_cast<DateTimeStyles>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasStyle(DateTimeStyles set, DateTimeStyles flag)
{
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A calendar date and time of day in 100 ns ticks since 0001-01-01 00:00
// (proleptic Gregorian), with a kind, as the class library's DateTime.
// Comparison and subtraction look at the ticks only, never at the kind.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Throws std::out_of_range for ticks outside [0, MaxTicks].
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range for a field out of its range (or 29 February of a common year).
    DateTime(int32_t year, int32_t month, int32_t day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             int32_t millisecond, DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static DateTime UtcNow();
    static DateTime Now();   // local kind
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

    static bool IsLeapYear(int32_t year);
    static int32_t DaysInMonth(int32_t year, int32_t month);

    // Unix time, read as UTC.
    static DateTime FromUnixTimeSeconds(int64_t seconds);
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);
    // Unix time of this value after ToUniversalTime(); seconds and milliseconds round toward minus infinity.
    int64_t ToUnixTimeSeconds() const;
    int64_t ToUnixTimeMilliseconds() const;

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    int32_t Hour() const { return static_cast<int32_t>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int32_t Minute() const { return static_cast<int32_t>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int32_t Second() const { return static_cast<int32_t>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int32_t Millisecond() const { return static_cast<int32_t>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    DayOfWeek GetDayOfWeek() const;
    int32_t DayOfYear() const;
    DateTime Date() const;

    // Zone conversion through the local zone (see SetLocalTimeZone). A UTC value
    // is returned unchanged by ToUniversalTime, a local one by ToLocalTime; an
    // unspecified value counts as local for ToUniversalTime and as UTC for
    // ToLocalTime. A local time skipped by a daylight-saving change is read with
    // the offset before the change; an ambiguous one as standard time, unless it
    // came from ToLocalTime, which remembers which reading it produced.
    // Results outside the calendar range are clamped to MinValue / MaxValue.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // Arithmetic throws std::out_of_range when the result leaves the calendar.
    // The double forms round to whole milliseconds, like the class library.
    DateTime Add(TimeSpan value) const;
    DateTime Subtract(TimeSpan value) const;
    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the length of the target month.
    DateTime AddMonths(int32_t months) const;
    DateTime AddYears(int32_t years) const;

    DateTime operator+(TimeSpan value) const { return Add(value); }
    DateTime operator-(TimeSpan value) const { return Subtract(value); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // Invariant-culture formatting. Without a format: "MM/dd/yyyy HH:mm:ss".
    // Standard formats: d D f F g G o O r R s t T u; otherwise a custom pattern
    // (d dd ddd dddd M MM MMM MMMM y yy yyyy h hh H HH m mm s ss f..fffffff
    // F..FFFFFFF t tt K z zz zzz, quoted literals and backslash escapes).
    // Throws FormatError for a malformed pattern.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    // Invariant-culture parsing of the usual date and date-time forms (ISO 8601
    // with or without an offset or 'Z', "MM/dd/yyyy[ HH:mm[:ss]]", RFC 1123,
    // "dd MMM yyyy", with 12-hour times). A text with a zone is converted: to UTC
    // with AdjustToUniversal, else to local. A text without a zone is read as the
    // Assume* style says (unspecified kind when none).
    static std::optional<DateTime> TryParse(std::string_view text, DateTimeStyles styles = DateTimeStyles::None);
    // As TryParse; throws FormatError when the text is not a date.
    static DateTime Parse(std::string_view text, DateTimeStyles styles = DateTimeStyles::None);

    // The zone used for local time, process-wide. Default: $TZ, else the system's zone.
    // Throws std::runtime_error for a zone name the database does not know.
    static void SetLocalTimeZone(const std::string& ianaName);
    static std::string LocalTimeZoneName();
    // Offset of local time from UTC at the given instant (a UTC value or a local one).
    static TimeSpan LocalUtcOffset(DateTime value);

private:
    DateTime(int64_t ticks, DateTimeKind kind, bool ambiguousDst) : ticks_(ticks), kind_(kind), ambiguousDst_(ambiguousDst) {}

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
    // Set on a local value produced from UTC inside the repeated hour of a
    // daylight-saving end when it is the daylight reading of that hour.
    bool ambiguousDst_ = false;
};

const char* ToString(DateTimeKind kind);

} // namespace platform
