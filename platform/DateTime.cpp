/*
 * Holds a moment as 100-nanosecond ticks since 0001-01-01 plus a kind, and leaves calendar and
 * time zone rules to the date library, whose clock starts in 1970. Constructors and arithmetic
 * throw outside 0 to MaxTicks, while zone conversions clamp to it. Conversions share one
 * process-wide zone, g_localZone, picked on first use or set through SetLocalTimeZone. ToString
 * turns a single letter into a pattern that FormatCustom walks. TryParse tidies the text, lets
 * ParseFields try a list of formats, then applies the zone and the styles.
 */
#include "platform/DateTime.h"

#include <date/date.h>
#include <date/tz.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace platform {

namespace {

using TickDuration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
// Days from 0001-01-01 to 1970-01-01, the shift between tick days and the date library's days.
constexpr int64_t DaysBefore1970 = 719'162;
// One more than the whole range in milliseconds: a coarse limit for AddScaled, with the exact one
// left to AddTicks.
constexpr int64_t MaxMillis = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond + 1;

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Used where an offset or the clock could push a value just past either end; there the nearest
// limit is returned and nothing is thrown.
int64_t Clamp(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks); }

// AsSys and AsLocal do the same subtraction, but the type decides what the zone lookup means: a
// UTC instant has one offset, a local reading may have none or two.
date::sys_time<TickDuration> AsSys(int64_t ticks) { return date::sys_time<TickDuration>(TickDuration(ticks - DateTime::UnixEpochTicks)); }
date::local_time<TickDuration> AsLocal(int64_t ticks)
{
    return date::local_time<TickDuration>(TickDuration(ticks - DateTime::UnixEpochTicks));
}
int64_t OffsetTicks(std::chrono::seconds offset) { return offset.count() * TimeSpan::TicksPerSecond; }

// The division drops the time of day. Ticks 0 become day -719162, which is 0001-01-01.
date::year_month_day Ymd(int64_t ticks)
{
    return date::year_month_day{date::sys_days{date::days{ticks / TimeSpan::TicksPerDay - DaysBefore1970}}};
}

// Tries the TZ variable, then the system's zone, then Etc/UTC, so a missing or odd setup still
// yields a zone.
const date::time_zone* DefaultZone()
{
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
        std::string name = tz[0] == ':' ? tz + 1 : tz;
        // A path such as ":/usr/share/zoneinfo/Europe/Paris" is cut to "Europe/Paris"; 9 is the
        // length of "zoneinfo/".
        if (auto pos = name.find("zoneinfo/"); pos != std::string::npos)
            name = name.substr(pos + 9);
        try {
            return date::locate_zone(name);
        } catch (const std::exception&) {
            // Fall through to the system's zone: a bad TZ must not stop the program.
        }
    }
    try {
        return date::current_zone();
    } catch (const std::exception&) {
        return date::locate_zone("Etc/UTC");
    }
}

// Null until a zone is first needed. It points to an entry of the date library's zone database,
// which owns it.
std::atomic<const date::time_zone*> g_localZone{nullptr};

const date::time_zone* LocalZone()
{
    const date::time_zone* zone = g_localZone.load(std::memory_order_acquire);
    if (zone != nullptr)
        return zone;
    const date::time_zone* expected = nullptr;
    // The exchange succeeds only while the pointer is still null. If another thread or
    // SetLocalTimeZone got there first, that zone stays, and the load below returns it to this
    // caller too.
    g_localZone.compare_exchange_strong(expected, DefaultZone(), std::memory_order_acq_rel);
    return g_localZone.load(std::memory_order_acquire);
}

// ambiguousDst records which of two passes through a repeated hour the reading belongs to; without
// it the way back to UTC would be a guess.
struct LocalReading {
    int64_t ticks;
    bool ambiguousDst;
};

LocalReading UtcToLocal(int64_t utcTicks)
{
    const date::time_zone* zone = LocalZone();
    const date::sys_info info = zone->get_info(AsSys(utcTicks));
    const int64_t local = Clamp(utcTicks + OffsetTicks(info.offset));
    const date::local_info li = zone->get_info(AsLocal(local));
    // When clocks go back, one local reading fits two periods. The mark is set if the instant lies
    // in the earlier one. In Paris on 2024-10-27, 00:30 and 01:30 UTC both read 02:30, and the
    // first of them is marked.
    const bool dst = li.result == date::local_info::ambiguous && li.first.begin == info.begin;
    return {local, dst};
}

int64_t LocalToUtc(int64_t localTicks, bool ambiguousDst)
{
    const date::local_info li = LocalZone()->get_info(AsLocal(localTicks));
    // The first period's offset serves the ordinary case, a marked repeated hour and a skipped
    // hour. Paris 02:30 on 2024-03-31 does not exist; with the earlier offset of +1 it becomes
    // 01:30 UTC.
    std::chrono::seconds offset = li.first.offset;
    if (li.result == date::local_info::ambiguous && !ambiguousDst)
        offset = li.second.offset;
    return Clamp(localTicks - OffsetTicks(offset));
}

int64_t FieldsToTicks(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                      int32_t millisecond)
{
    // The order matters: the year and month are known to be valid before DaysInMonth is asked for
    // the last day.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month))
        throw std::out_of_range("DateTime: year, month or day out of range");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range("DateTime: time of day out of range");
    const date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month)},
                                   date::day{static_cast<unsigned>(day)}};
    // The library's day count is negative before 1970, and adding DaysBefore1970 makes 0001-01-01
    // day 0.
    const int64_t days = date::sys_days{ymd}.time_since_epoch().count() + DaysBefore1970;
    return days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime AddScaled(const DateTime& value, double amount, double millisPerUnit)
{
    // NaN makes both comparisons of the range test below false, so it needs its own test before
    // the cast to an integer.
    if (std::isnan(amount))
        throw std::out_of_range("DateTime: NaN added");
    // Rounds to the nearest whole millisecond, halves away from zero, because the cast below cuts
    // off the fraction: 1.5 ms becomes 2 and -1.5 ms becomes -2.
    const double millis = amount * millisPerUnit + (amount >= 0 ? 0.5 : -0.5);
    if (millis <= -static_cast<double>(MaxMillis) || millis >= static_cast<double>(MaxMillis))
        throw std::out_of_range("DateTime: added value out of range");
    return value.AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

// --- formatting ---------------------------------------------------------------

void AppendNumber(std::string& out, int64_t value, int width)
{
    // The width is a minimum filled with zeros: 7 at width 2 gives "07", while 2024 at width 3
    // stays "2024".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(value));
    out += buf;
}

void AppendOffset(std::string& out, int64_t offsetTicks, int digits /* 1, 2 or 4 */)
{
    // The sign is written on its own and the rest works on the magnitude, so an offset of minus 30
    // minutes keeps its '-' although its hours are 0. Minus 210 minutes gives "-3", "-03" or
    // "-03:30".
    out += offsetTicks < 0 ? '-' : '+';
    const int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / TimeSpan::TicksPerMinute;
    if (digits == 1) {
        AppendNumber(out, minutes / 60, 1);
    } else {
        AppendNumber(out, minutes / 60, 2);
        if (digits == 4) {
            out += ':';
            AppendNumber(out, minutes % 60, 2);
        }
    }
}

int64_t OffsetOf(const DateTime& value)
{
    // A UTC value needs no lookup. Unspecified values go through the local zone, just as Local
    // ones do.
    return value.Kind() == DateTimeKind::Utc ? 0 : DateTime::LocalUtcOffset(value).Ticks();
}

// An unknown letter gives an empty view, which ToString reports as a FormatError. Quoted parts of
// a pattern are copied as they stand.
std::string_view StandardPattern(char c)
{
    switch (c) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'o':
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    default: return {};
    }
}

std::string FormatCustom(const DateTime& v, std::string_view f)
{
    std::string out;
    size_t i = 0;
    while (i < f.size()) {
        const char c = f[i];
        // n is the length of the run of equal letters, which selects the form: "d" is 5, "dd" is
        // 05, "ddd" is Fri and "dddd" is Friday. Cases that use up a different stretch of the
        // pattern set n again, since the loop moves on by n.
        size_t n = 1;
        while (i + n < f.size() && f[i + n] == c)
            ++n;
        switch (c) {
        case 'd':
            if (n == 1 || n == 2)
                AppendNumber(out, v.Day(), static_cast<int>(n));
            else if (n == 3)
                out += std::string_view(kDayNames[static_cast<int>(v.GetDayOfWeek())]).substr(0, 3);
            else
                out += kDayNames[static_cast<int>(v.GetDayOfWeek())];
            break;
        case 'M':
            if (n <= 2)
                AppendNumber(out, v.Month(), static_cast<int>(n));
            else if (n == 3)
                out += std::string_view(kMonthNames[v.Month() - 1]).substr(0, 3);
            else
                out += kMonthNames[v.Month() - 1];
            break;
        case 'y':
            // One or two letters print the year within its century, so 2005 is "5" or "05"; longer
            // runs print the whole year, padded to the run's length.
            if (n <= 2)
                AppendNumber(out, v.Year() % 100, static_cast<int>(n));
            else
                AppendNumber(out, v.Year(), static_cast<int>(n));
            break;
        // Maps 0 to 23 onto 12, 1 to 11 twice: hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24
        // % 12 + 1 = 1.
        case 'h': AppendNumber(out, (v.Hour() + 11) % 12 + 1, n >= 2 ? 2 : 1); break;
        case 'H': AppendNumber(out, v.Hour(), n >= 2 ? 2 : 1); break;
        case 'm': AppendNumber(out, v.Minute(), n >= 2 ? 2 : 1); break;
        case 's': AppendNumber(out, v.Second(), n >= 2 ? 2 : 1); break;
        case 'f':
        case 'F': {
            if (n > 7)
                throw FormatError("DateTime format: too many fraction digits");
            // A second has 7 tick digits. Each one not asked for is divided away, so the fraction
            // is cut and not rounded: 1234567 with "fff" becomes 123.
            int64_t fraction = v.Ticks() % TimeSpan::TicksPerSecond;
            for (size_t k = n; k < 7; ++k)
                fraction /= 10;
            std::string digits;
            AppendNumber(digits, fraction, static_cast<int>(n));
            // 'F' drops trailing zeros: 1200000 with "FFF" is "120" and then "12".
            if (c == 'F') {
                while (!digits.empty() && digits.back() == '0')
                    digits.pop_back();
                // A dropped fraction also drops a '.' written just before it.
                if (digits.empty() && !out.empty() && out.back() == '.')
                    out.pop_back();
            }
            out += digits;
            break;
        }
        case 't': out += std::string_view(v.Hour() < 12 ? "AM" : "PM").substr(0, n == 1 ? 1 : 2); break;
        case 'K':
            for (size_t k = 0; k < n; ++k) {
                if (v.Kind() == DateTimeKind::Utc)
                    out += 'Z';
                else if (v.Kind() == DateTimeKind::Local)
                    AppendOffset(out, OffsetOf(v), 4);
            }
            break;
        case 'z': AppendOffset(out, OffsetOf(v), n >= 3 ? 4 : static_cast<int>(n)); break;
        case '\'':
        case '"': {
            // The closing quote must be the same character as the opening one, so either kind can
            // stand inside the other. The new n covers both quotes and the text between them.
            const size_t end = f.find(c, i + 1);
            if (end == std::string_view::npos)
                throw FormatError("DateTime format: unterminated quote");
            out += f.substr(i + 1, end - i - 1);
            n = end - i + 1;
            break;
        }
        case '\\':
            if (i + 1 >= f.size())
                throw FormatError("DateTime format: trailing backslash");
            out += f[i + 1];
            n = 2;
            break;
        case '%':
            // "%d" is the custom one-letter pattern "d".
            n = 1;
            break;
        default: out.append(n, c); break;
        }
        i += n;
    }
    return out;
}

// --- parsing ------------------------------------------------------------------

std::string NormaliseSpaces(std::string_view text)
{
    // Brings spacing to the one form the formats expect: runs become one space and the ends are
    // trimmed, and spaces around ':', '/' and '.' go. " 10 : 30 " becomes "10:30".
    std::string out;
    for (char c : text) {
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
        if (space) {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            // A comma loses the space before it but keeps the one after it, as the formats contain
            // ", ".
            if ((c == ':' || c == '/' || c == ',' || c == '.') && !out.empty() && out.back() == ' ')
                out.pop_back();
            if (!out.empty() && out.back() == ' ' && out.size() >= 2) {
                const char before = out[out.size() - 2];
                if (before == ':' || before == '/' || before == '.')
                    out.pop_back();
            }
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// What the matched format says about the zone: nothing, a fixed UTC marker, or a numeric offset to
// be subtracted.
enum class ZoneForm { None, Utc, Offset };

struct Candidate {
    std::string format;
    ZoneForm zone;
    // The hour digits its offset needs after a minus: %z two, %Ez one.
    size_t offsetHourDigits = 0;
};

const std::vector<Candidate>& Candidates()
{
    // Built once, on the first parse, and shared afterwards; the language makes this
    // initialisation thread-safe.
    static const std::vector<Candidate> all = [] {
        const char* dates[] = {"%Y-%m-%d", "%m/%d/%Y", "%Y/%m/%d", "%d %b %Y", "%a, %d %b %Y", "%b %d, %Y"};
        const char* times[] = {"", "T%H:%M:%S", "T%H:%M", " %H:%M:%S", " %H:%M"};
        const std::pair<const char*, ZoneForm> zones[] = {{"", ZoneForm::None},      {" Z", ZoneForm::Utc},
                                                          {" %Ez", ZoneForm::Offset}, {" %z", ZoneForm::Offset},
                                                          {" GMT", ZoneForm::Utc},   {" UTC", ZoneForm::Utc}};
        std::vector<Candidate> list;
        // The order is the order of trial. A date without a time is listed without zone forms, so
        // each date gives 1 + 4 * 6 = 25 formats and the list holds 150.
        for (const char* d : dates)
            for (const char* t : times)
                for (const auto& [z, form] : zones)
                    if (*t != '\0' || form == ZoneForm::None)
                        list.push_back({std::string(d) + t + z, form,
                                        form != ZoneForm::Offset ? 0u : std::string_view(z) == " %Ez" ? 1u : 2u});
        return list;
    }();
    return all;
}

struct Parsed {
    int64_t ticks;
    ZoneForm zone;
    int64_t offsetTicks;
};

enum class Meridiem { None, Am, Pm };

// The date library's %p does not take effect with the standard library we build
// with, so a 12-hour designator is taken off the text and applied afterwards.
Meridiem TakeMeridiem(std::string& text)
{
    Meridiem found = Meridiem::None;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        // A designator must be a whole word of two letters, so the "AM" inside a longer word is
        // left alone.
        if (end - start == 2 && (text[start + 1] == 'M' || text[start + 1] == 'm')) {
            const char c = text[start];
            const Meridiem m = (c == 'A' || c == 'a') ? Meridiem::Am : (c == 'P' || c == 'p') ? Meridiem::Pm : Meridiem::None;
            if (m != Meridiem::None) {
                if (found != Meridiem::None)
                    return Meridiem::None; // two designators: let the parse fail on the text
                found = m;
                // Removes the word with one neighbouring space. In "10:30 PM +02:00" start is 6,
                // and three characters go from 5 on, leaving "10:30 +02:00". start now stands at
                // the next word, so the loop continues without moving it.
                text.erase(start > 0 ? start - 1 : start, start > 0 ? 3 : std::min<size_t>(3, text.size()));
                continue;
            }
        }
        start = end + 1;
    }
    return found;
}

// The date library's offset parse negates its unset offset when a '-' it
// reads has fewer hour digits after it than the form needs (%z two, %Ez one),
// which overflows. An offset comes after the time, so after the first ':'.
size_t FewestDigitsAfterOffsetMinus(const std::string& text)
{
    // Two is the most that any form needs, so a text without such a minus rules out no candidate.
    size_t fewest = 2;
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return fewest;
    // Starting at the colon keeps the hyphens of a date like 2024-05-01 out of the count. For
    // "10:30 -5" the result is 1, which allows %Ez and skips %z.
    for (size_t i = colon; i < text.size(); ++i) {
        if (text[i] != '-')
            continue;
        size_t digits = 0;
        while (digits < 2 && i + 1 + digits < text.size() &&
               std::isdigit(static_cast<unsigned char>(text[i + 1 + digits])) != 0)
            ++digits;
        fewest = std::min(fewest, digits);
    }
    return fewest;
}

std::optional<Parsed> ParseFields(std::string text)
{
    // Every form read here is plain ASCII with a digit after each colon. The date
    // library turns seconds it cannot read into a value it then converts
    // unchecked, so a text that cannot hold seconds is refused before it reads.
    for (size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return std::nullopt;
        if (text[i] == ':' && (i + 1 == text.size() || std::isdigit(static_cast<unsigned char>(text[i + 1])) == 0))
            return std::nullopt;
    }
    // Comes before the formats are tried, since none of them has a place for the designator.
    const Meridiem meridiem = TakeMeridiem(text);
    const size_t minusDigits = FewestDigitsAfterOffsetMinus(text);
    for (const Candidate& c : Candidates()) {
        if (minusDigits < c.offsetHourDigits)
            continue;
        // Each candidate reads from a fresh stream, because a failed attempt leaves error flags
        // and a moved position. The classic locale keeps English month and day names whatever the
        // program's locale is.
        std::istringstream is(text);
        is.imbue(std::locale::classic());
        // A local_time keeps the clock reading as written and hands the offset back separately;
        // TryParse subtracts it. The tick precision lets %S read fractions of a second.
        date::local_time<TickDuration> tp{};
        std::chrono::minutes offset{0};
        date::from_stream(is, c.format.c_str(), tp, static_cast<std::string*>(nullptr), &offset);
        // The whole text must be used up. Without the end test, "2024-05-01 10:30" would match the
        // plain date format and lose its time.
        if (is.fail() || is.peek() != std::char_traits<char>::eof())
            continue;
        int64_t ticks = tp.time_since_epoch().count() + DateTime::UnixEpochTicks;
        if (meridiem != Meridiem::None) {
            const int64_t hour = (ticks / TimeSpan::TicksPerHour) % 24;
            const bool hasTime = c.format.find("%H") != std::string::npos;
            // A designator needs a time with an hour from 1 to 12, so "13:00 PM", "0:30 AM" and a
            // bare date with "PM" are refused.
            if (!hasTime || hour < 1 || hour > 12)
                return std::nullopt;
            // 12 is the exception in both halves: 1:05 PM becomes 13:05 and 12:05 PM stays, while
            // 12:05 AM becomes 00:05.
            if (meridiem == Meridiem::Pm && hour != 12)
                ticks += 12 * TimeSpan::TicksPerHour;
            if (meridiem == Meridiem::Am && hour == 12)
                ticks -= 12 * TimeSpan::TicksPerHour;
        }
        if (ticks < 0 || ticks > DateTime::MaxTicks)
            return std::nullopt;
        return Parsed{ticks, c.zone, c.zone == ZoneForm::Offset ? offset.count() * TimeSpan::TicksPerMinute : 0};
    }
    return std::nullopt;
}

} // namespace

const char* ToString(DateTimeKind kind)
{
    switch (kind) {
    case DateTimeKind::Unspecified: return "Unspecified";
    case DateTimeKind::Utc: return "Utc";
    case DateTimeKind::Local: return "Local";
    }
    // Reached by a value cast from a number outside the enumeration.
    return "Unknown";
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind)
{
    // Keeps the invariant that the rest relies on: ticks_ lies between 0 and MaxTicks, so the
    // divisions need no care for negative values.
    if (ticks < 0 || ticks > MaxTicks)
        throw std::out_of_range("DateTime: ticks out of range");
}

// The field constructors delegate, so FieldsToTicks has thrown for a bad field before any object
// exists.
DateTime::DateTime(int32_t year, int32_t month, int32_t day, DateTimeKind kind)
    : DateTime(FieldsToTicks(year, month, day, 0, 0, 0, 0), kind)
{
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   DateTimeKind kind)
    : DateTime(FieldsToTicks(year, month, day, hour, minute, second, 0), kind)
{
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond, DateTimeKind kind)
    : DateTime(FieldsToTicks(year, month, day, hour, minute, second, millisecond), kind)
{
}

DateTime DateTime::UtcNow()
{
    const auto now = std::chrono::time_point_cast<TickDuration>(std::chrono::system_clock::now());
    return DateTime(Clamp(now.time_since_epoch().count() + UnixEpochTicks), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

// Changes the label and leaves the ticks alone; ToLocalTime and ToUniversalTime are the ones that
// convert.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

bool DateTime::IsLeapYear(int32_t year)
{
    if (year < 1 || year > 9999)
        throw std::out_of_range("DateTime: year out of range");
    return date::year{year}.is_leap();
}

int32_t DateTime::DaysInMonth(int32_t year, int32_t month)
{
    if (month < 1 || month > 12)
        throw std::out_of_range("DateTime: month out of range");
    // The library finds the last day of the month, leap years included: 29 for February 2024 and
    // 28 for February 2023.
    const auto last = date::year{year} / date::month{static_cast<unsigned>(month)} / date::last;
    return static_cast<int32_t>(static_cast<unsigned>(last.day()));
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds)
{
    // The limits are worked out in seconds and tested first, so the multiplication below cannot
    // overflow.
    constexpr int64_t minSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    if (seconds < minSeconds || seconds > maxSeconds)
        throw std::out_of_range("DateTime: Unix seconds out of range");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds)
{
    constexpr int64_t minMillis = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr int64_t maxMillis = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (milliseconds < minMillis || milliseconds > maxMillis)
        throw std::out_of_range("DateTime: Unix milliseconds out of range");
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixTimeSeconds() const
{
    const int64_t t = ToUniversalTime().ticks_ - UnixEpochTicks;
    // Rounds down before 1970 as well, where plain division would round towards zero: one tick
    // before the epoch is second -1, not 0.
    return t >= 0 ? t / TimeSpan::TicksPerSecond : -((-t + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond);
}

int64_t DateTime::ToUnixTimeMilliseconds() const
{
    const int64_t t = ToUniversalTime().ticks_ - UnixEpochTicks;
    constexpr int64_t unit = TimeSpan::TicksPerMillisecond;
    return t >= 0 ? t / unit : -((-t + unit - 1) / unit);
}

int32_t DateTime::Year() const { return static_cast<int32_t>(Ymd(ticks_).year()); }
int32_t DateTime::Month() const { return static_cast<int32_t>(static_cast<unsigned>(Ymd(ticks_).month())); }
int32_t DateTime::Day() const { return static_cast<int32_t>(static_cast<unsigned>(Ymd(ticks_).day())); }

// Day 0 gives (0 + 1) % 7 = 1, which is also Monday's place in kDayNames, where Sunday is 0.
DayOfWeek DateTime::GetDayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int32_t DateTime::DayOfYear() const
{
    const date::year_month_day ymd = Ymd(ticks_);
    // Counts from 1 January of the same year and adds 1, so that day is 1 and not 0.
    const date::sys_days jan1{ymd.year() / date::January / 1};
    return static_cast<int32_t>((date::sys_days{ymd} - jan1).count() + 1);
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

DateTime DateTime::ToUniversalTime() const
{
    // Anything that is not Utc is read as local time here, Unspecified included.
    if (kind_ == DateTimeKind::Utc)
        return *this;
    return DateTime(LocalToUtc(ticks_, ambiguousDst_), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const
{
    // Here an Unspecified value is read as UTC, the opposite of ToUniversalTime, so converting
    // such a value there and back need not return it.
    if (kind_ == DateTimeKind::Local)
        return *this;
    const LocalReading local = UtcToLocal(ticks_);
    return DateTime(local.ticks, DateTimeKind::Local, local.ambiguousDst);
}

DateTime DateTime::Add(TimeSpan value) const { return AddTicks(value.Ticks()); }

DateTime DateTime::Subtract(TimeSpan value) const
{
    // INT64_MIN has no positive counterpart, so negating it would overflow.
    if (value.Ticks() == INT64_MIN)
        throw std::out_of_range("DateTime: subtracted value out of range");
    return AddTicks(-value.Ticks());
}

DateTime DateTime::AddTicks(int64_t value) const
{
    // Compares against the room left on each side instead of adding first, so a huge value cannot
    // overflow before it is refused.
    if (value > MaxTicks - ticks_ || value < -ticks_)
        throw std::out_of_range("DateTime: result out of range");
    return DateTime(ticks_ + value, kind_);
}

DateTime DateTime::AddMilliseconds(double value) const { return AddScaled(*this, value, 1.0); }
DateTime DateTime::AddSeconds(double value) const { return AddScaled(*this, value, 1000.0); }
DateTime DateTime::AddMinutes(double value) const { return AddScaled(*this, value, 60'000.0); }
DateTime DateTime::AddHours(double value) const { return AddScaled(*this, value, 3'600'000.0); }
DateTime DateTime::AddDays(double value) const { return AddScaled(*this, value, 86'400'000.0); }

DateTime DateTime::AddMonths(int32_t months) const
{
    if (months < -120'000 || months > 120'000)
        throw std::out_of_range("DateTime: months out of range");
    const date::year_month_day ymd = Ymd(ticks_);
    // Counts months from year 0 so that carries across years need no loop. January 2023 plus 1 is
    // 2023 * 12 + 0 + 1 = 24277, which splits into year 2023 and remainder 1, February.
    const int64_t index = static_cast<int64_t>(static_cast<int>(ymd.year())) * 12 +
                          (static_cast<unsigned>(ymd.month()) - 1) + months;
    const int64_t year = index / 12;
    const int32_t month = static_cast<int32_t>(index % 12) + 1;
    if (year < 1 || year > 9999)
        throw std::out_of_range("DateTime: result out of range");
    // A day the target month does not have becomes its last day: 31 January 2023 plus one month is
    // 28 February. The time of day is added back afterwards.
    const int32_t day = std::min(static_cast<int32_t>(static_cast<unsigned>(ymd.day())),
                                 DaysInMonth(static_cast<int32_t>(year), month));
    return DateTime(FieldsToTicks(static_cast<int32_t>(year), month, day, 0, 0, 0, 0) + ticks_ % TimeSpan::TicksPerDay,
                    kind_);
}

DateTime DateTime::AddYears(int32_t years) const
{
    // Matches the limit in AddMonths, as 10,000 * 12 = 120,000, and keeps the multiplication
    // within 32 bits.
    if (years < -10'000 || years > 10'000)
        throw std::out_of_range("DateTime: years out of range");
    return AddMonths(years * 12);
}

std::string DateTime::ToString() const { return FormatCustom(*this, StandardPattern('G')); }

std::string DateTime::ToString(std::string_view format) const
{
    if (format.empty())
        return ToString();
    // A single character is a standard format and anything longer a custom pattern, so a lone
    // custom letter is written with a percent sign, as in "%d".
    if (format.size() == 1) {
        const std::string_view pattern = StandardPattern(format[0]);
        if (pattern.empty())
            throw FormatError("DateTime format: unknown standard format '" + std::string(format) + "'");
        // Like the class library, "r" and "u" do not convert: the caller passes a UTC value.
        return FormatCustom(*this, pattern);
    }
    return FormatCustom(*this, format);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text, DateTimeStyles styles)
{
    const std::optional<Parsed> parsed = ParseFields(NormaliseSpaces(text));
    if (!parsed)
        return std::nullopt;
    // AdjustToUniversal decides the kind of the result, while the text's own zone or the Assume
    // styles decide how the reading is understood. A zone in the text wins over both Assume
    // styles.
    const bool toUtc = HasStyle(styles, DateTimeStyles::AdjustToUniversal);
    const bool zoned = parsed->zone != ZoneForm::None;
    if (zoned || HasStyle(styles, DateTimeStyles::AssumeUniversal)) {
        // 10:00 with +02:00 is 08:00 UTC. The subtraction can leave the range near either end, for
        // example midnight on 0001-01-01 with +02:00, and that counts as unparsable.
        const int64_t utc = parsed->ticks - parsed->offsetTicks;
        if (utc < 0 || utc > MaxTicks)
            return std::nullopt;
        const DateTime value(utc, DateTimeKind::Utc);
        return toUtc ? value : value.ToLocalTime();
    }
    // Without a zone, asking for UTC implies that the reading is local. With neither style, the
    // value stays Unspecified and is not converted.
    if (HasStyle(styles, DateTimeStyles::AssumeLocal) || toUtc) {
        const DateTime value(parsed->ticks, DateTimeKind::Local);
        return toUtc ? value.ToUniversalTime() : value;
    }
    return DateTime(parsed->ticks, DateTimeKind::Unspecified);
}

DateTime DateTime::Parse(std::string_view text, DateTimeStyles styles)
{
    if (auto value = TryParse(text, styles))
        return *value;
    throw FormatError("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
}

void DateTime::SetLocalTimeZone(const std::string& ianaName)
{
    // The name is looked up before the store, so an unknown one leaves the current zone in force.
    // A known one replaces it for the whole process, and later conversions of existing values use
    // the new zone.
    const date::time_zone* zone = nullptr;
    try {
        zone = date::locate_zone(ianaName);
    } catch (const std::exception& e) {
        throw std::runtime_error("Unknown time zone '" + ianaName + "': " + e.what());
    }
    g_localZone.store(zone, std::memory_order_release);
}

std::string DateTime::LocalTimeZoneName() { return std::string(LocalZone()->name()); }

TimeSpan DateTime::LocalUtcOffset(DateTime value)
{
    // The offset is looked up by UTC instant, which has exactly one. Going through ToUniversalTime
    // lets a marked reading in a repeated hour get the offset of its own pass.
    const int64_t utc = value.kind_ == DateTimeKind::Utc ? value.ticks_ : value.ToUniversalTime().ticks_;
    return TimeSpan(OffsetTicks(LocalZone()->get_info(AsSys(utc)).offset));
}

} // namespace platform
