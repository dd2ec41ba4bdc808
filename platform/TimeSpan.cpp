/*
 * Builds durations from unit counts, does checked arithmetic on them and prints them. The
 * floating-point factories share one conversion that rounds to whole milliseconds, while the
 * integer constructors sum their parts exactly; both paths bound the millisecond count before
 * scaling it to ticks. A sum, difference or negation that does not fit in 64 bits throws instead
 * of wrapping.
 */
#include "platform/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace platform {

namespace {

TimeSpan Interval(double value, double millisecondsPerUnit)
{
    // NaN compares false with both bounds below, so without this test it would reach the integer
    // cast, where its conversion is undefined.
    if (std::isnan(value))
        throw std::overflow_error("TimeSpan does not accept NaN");
    // The cast below truncates, so adding half a millisecond away from zero first rounds halves
    // outward: 1.5 ms becomes 2.0 and gives 2 ms, -1.5 ms becomes -2.0 and gives -2 ms.
    const double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double maxMillis = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    // This must come before the cast, because converting an out-of-range double to int64_t is
    // undefined. Infinities end here too.
    if (millis > maxMillis || millis < -maxMillis)
        throw std::overflow_error("TimeSpan overflowed");
    return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

int64_t CheckedTicks(int64_t days, int64_t hours, int64_t minutes, int64_t seconds, int64_t millis)
{
    // Each component is 32-bit, so the sum in milliseconds cannot overflow 64 bits.
    const int64_t total = (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 + millis;
    constexpr int64_t maxMillis = INT64_MAX / TimeSpan::TicksPerMillisecond;
    // The constructors report this as std::out_of_range, not the std::overflow_error used
    // elsewhere, so a handler for one does not catch the other.
    if (total > maxMillis || total < -maxMillis)
        throw std::out_of_range("TimeSpan too long");
    return total * TimeSpan::TicksPerMillisecond;
}

} // namespace

TimeSpan::TimeSpan(int32_t hours, int32_t minutes, int32_t seconds)
    : ticks_(CheckedTicks(0, hours, minutes, seconds, 0))
{
}

TimeSpan::TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds)
    : ticks_(CheckedTicks(days, hours, minutes, seconds, milliseconds))
{
}

TimeSpan TimeSpan::FromDays(double value) { return Interval(value, 86'400'000.0); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, 3'600'000.0); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, 60'000.0); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, 1000.0); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, 1.0); }

TimeSpan TimeSpan::Duration() const
{
    // INT64_MIN has no positive counterpart in 64 bits, so negating it would overflow.
    if (ticks_ == INT64_MIN)
        throw std::overflow_error("TimeSpan.MinValue has no duration");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Negate() const
{
    if (ticks_ == INT64_MIN)
        throw std::overflow_error("TimeSpan.MinValue cannot be negated");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const
{
    int64_t result;
    if (__builtin_add_overflow(ticks_, other.ticks_, &result))
        throw std::overflow_error("TimeSpan overflowed");
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const
{
    int64_t result;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result))
        throw std::overflow_error("TimeSpan overflowed");
    return TimeSpan(result);
}

std::string TimeSpan::ToString() const
{
    const bool negative = ticks_ < 0;
    // Work on the magnitude as unsigned so MinValue prints too.
    const uint64_t t = negative ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    const uint64_t days = t / TicksPerDay;
    const uint64_t hours = (t / TicksPerHour) % 24;
    const uint64_t minutes = (t / TicksPerMinute) % 60;
    const uint64_t seconds = (t / TicksPerSecond) % 60;
    // These are the ticks left below a whole second, printed as seven digits: 1.5 s leaves
    // 5,000,000 and prints as 00:00:01.5000000.
    const uint64_t fraction = t % TicksPerSecond;
    char buf[64];
    int n = 0;
    if (negative)
        buf[n++] = '-';
    if (days != 0)
        n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buf + n, sizeof buf - n, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(hours),
                       static_cast<unsigned long long>(minutes), static_cast<unsigned long long>(seconds));
    if (fraction != 0)
        std::snprintf(buf + n, sizeof buf - n, ".%07llu", static_cast<unsigned long long>(fraction));
    return buf;
}

} // namespace platform
