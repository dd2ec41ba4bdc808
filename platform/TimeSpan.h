/*
 * Stores a duration as one signed 64-bit tick count and computes the components and totals from it
 * on demand. The tick constants carry the conversions in both directions, and spans are small
 * values that are passed and returned by copy. Plain tick access is constexpr and unchecked, while
 * arithmetic between spans goes through the checked operators.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace platform {

// A signed duration in 100 ns ticks, as the class library's TimeSpan.
class TimeSpan {
public:
    // Every larger unit below is built on this one, so the unit conversions all depend on it.
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    // Being explicit, this keeps a bare integer from silently becoming a duration of that many
    // ticks.
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    TimeSpan(int32_t hours, int32_t minutes, int32_t seconds);
    // The argument count decides what the first number means: (1, 2, 3) is 1 h 2 min 3 s, but (1,
    // 2, 3, 4) is 1 day 2 h 3 min 4 s.
    TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

    // Like the class library, these round the value to whole milliseconds and
    // throw std::overflow_error when it is out of range or not a number.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);

    constexpr int64_t Ticks() const { return ticks_; }
    // Even the longest span has fewer than 11 million days, so the narrowing to 32 bits loses
    // nothing.
    constexpr int32_t Days() const { return static_cast<int32_t>(ticks_ / TicksPerDay); }
    // Integer division and remainder truncate toward zero, so each component carries the sign of
    // the span: -90 minutes gives Hours() -1 and Minutes() -30.
    constexpr int32_t Hours() const { return static_cast<int32_t>((ticks_ / TicksPerHour) % 24); }
    constexpr int32_t Minutes() const { return static_cast<int32_t>((ticks_ / TicksPerMinute) % 60); }
    constexpr int32_t Seconds() const { return static_cast<int32_t>((ticks_ / TicksPerSecond) % 60); }
    constexpr int32_t Milliseconds() const { return static_cast<int32_t>((ticks_ / TicksPerMillisecond) % 1000); }

    // The count is turned into a double first, so spans beyond 2^53 ticks can lose their lowest
    // digits.
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    TimeSpan Duration() const;
    TimeSpan Negate() const;

    // Throw std::overflow_error on overflow.
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const { return Negate(); }
    // The assignment follows the checked sum, so an overflow throws and leaves this span
    // unchanged.
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    constexpr auto operator<=>(const TimeSpan&) const = default;

    // Invariant "c" form: [-][d.]hh:mm:ss[.fffffff].
    std::string ToString() const;

private:
    int64_t ticks_ = 0;
};

} // namespace platform
