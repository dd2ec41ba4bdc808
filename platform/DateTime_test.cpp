/*
 * Checks DateTime and TimeSpan against fixed dates, zones and texts with GoogleTest. The DateTime
 * tests share a fixture that sets the process-wide local zone to Berlin before a test body runs,
 * so local conversions, formatting and parsing have known offsets. Expected values are built from
 * calendar fields by two small helpers, one for UTC and one for local kind. Because DateTime
 * equality looks at ticks alone, a test that cares about the kind checks Kind() separately. The
 * TimeSpan tests at the end use no zone and so need no fixture.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

// Each test pins the zone it relies on; the zone is process-wide.
class DateTimeTest : public ::testing::Test {
protected:
    // Runs again before the next test of this fixture, so a test that switches the zone does not
    // affect the one after it.
    void SetUp() override { DateTime::SetLocalTimeZone("Europe/Berlin"); }
};

// Utc(...) and Local(...) with the same fields compare equal, since the kind is not compared. The
// kind matters for conversion, for the zone part of formatted text and for Kind().
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}

TEST_F(DateTimeTest, FieldsAndTicksAgree)
{
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // One millisecond is 10,000 ticks, so the last whole millisecond of the calendar starts 9,999
    // ticks before MaxTicks.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
    const DateTime t(2024, 3, 5, 14, 7, 9, 45, DateTimeKind::Utc);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 3);
    EXPECT_EQ(t.Day(), 5);
    EXPECT_EQ(t.Hour(), 14);
    EXPECT_EQ(t.Minute(), 7);
    EXPECT_EQ(t.Second(), 9);
    EXPECT_EQ(t.Millisecond(), 45);
    EXPECT_EQ(t.GetDayOfWeek(), DayOfWeek::Tuesday);
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    // Tick 0 falls on a Monday, while the DayOfWeek enum starts at Sunday, so a day count taken
    // modulo 7 needs a shift of one.
    EXPECT_EQ(DateTime(1, 1, 1).GetDayOfWeek(), DayOfWeek::Monday);
    EXPECT_THROW(DateTime(2024, 4, 31), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    // A single integer selects the ticks constructor; it is not read as a year.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
}

TEST_F(DateTimeTest, LeapDay)
{
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    // 1900 divides by 100 but not by 400 and is a common year; 2000 divides by 400 and is a leap
    // year.
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29).AddDays(1), DateTime(2024, 3, 1));
    // 2025 has no 29 February, so the day is clamped to 28. Adding four years lands in a leap year
    // and keeps the 29th.
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan::FromDays(29));
    // Both styles are needed: AssumeUniversal alone would return local time, here 01:00 in Berlin.
    EXPECT_EQ(DateTime::Parse("2024-02-29", DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal),
              Utc(2024, 2, 29));
    EXPECT_FALSE(DateTime::TryParse("2023-02-29").has_value());
}

TEST_F(DateTimeTest, DaylightSavingStartInBerlin)
{
    // 2024-03-31: clocks jump from 02:00 to 03:00 local, at 01:00 UTC.
    EXPECT_EQ(Utc(2024, 3, 31, 0, 59, 59).ToLocalTime(), Local(2024, 3, 31, 1, 59, 59));
    // The first instant with the summer offset: 01:00 UTC plus 2 hours is 03:00. One second
    // earlier the offset is still 1 hour, which gives 01:59:59.
    EXPECT_EQ(Utc(2024, 3, 31, 1, 0, 0).ToLocalTime(), Local(2024, 3, 31, 3, 0, 0));
    EXPECT_EQ(Utc(2024, 3, 31, 1, 0, 0).ToLocalTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(Local(2024, 3, 31, 3, 0, 0).ToUniversalTime(), Utc(2024, 3, 31, 1, 0, 0));
    // A skipped local time is read with the offset before the change.
    EXPECT_EQ(Local(2024, 3, 31, 2, 30, 0).ToUniversalTime(), Utc(2024, 3, 31, 1, 30, 0));
    // The local day is 23 hours long.
    EXPECT_EQ(Local(2024, 4, 1).ToUniversalTime() - Local(2024, 3, 31).ToUniversalTime(), TimeSpan(23, 0, 0));
    EXPECT_EQ(DateTime::LocalUtcOffset(Utc(2024, 3, 31, 0, 0, 0)), TimeSpan(1, 0, 0));
    EXPECT_EQ(DateTime::LocalUtcOffset(Utc(2024, 3, 31, 1, 0, 0)), TimeSpan(2, 0, 0));
}

TEST_F(DateTimeTest, DaylightSavingEndInBerlin)
{
    // 2024-10-27: local 03:00 goes back to 02:00 at 01:00 UTC, so 02:30 happens twice.
    const DateTime first = Utc(2024, 10, 27, 0, 30, 0).ToLocalTime();
    // 00:30 UTC plus 2 hours and 01:30 UTC plus 1 hour both read 02:30, so the two values have
    // equal ticks although they are an hour apart in real time.
    const DateTime second = Utc(2024, 10, 27, 1, 30, 0).ToLocalTime();
    EXPECT_EQ(first, Local(2024, 10, 27, 2, 30, 0));
    EXPECT_EQ(second, Local(2024, 10, 27, 2, 30, 0));
    // Each reading remembers which one it was.
    EXPECT_EQ(first.ToUniversalTime(), Utc(2024, 10, 27, 0, 30, 0));
    // The ticks cannot tell the two readings apart; the ambiguousDst_ flag set by ToLocalTime
    // does. Code that rebuilds a local value from its ticks or fields loses the flag and gets the
    // standard reading.
    EXPECT_EQ(second.ToUniversalTime(), Utc(2024, 10, 27, 1, 30, 0));
    // Without that knowledge the repeated hour counts as standard time.
    EXPECT_EQ(Local(2024, 10, 27, 2, 30, 0).ToUniversalTime(), Utc(2024, 10, 27, 1, 30, 0));
    EXPECT_EQ(DateTime(2024, 10, 27, 2, 30, 0).ToUniversalTime(), Utc(2024, 10, 27, 1, 30, 0));
    // The local day is 25 hours long.
    EXPECT_EQ(Local(2024, 10, 28).ToUniversalTime() - Local(2024, 10, 27).ToUniversalTime(), TimeSpan(25, 0, 0));
}

TEST_F(DateTimeTest, DaylightSavingInNewYork)
{
    // Replaces the Berlin zone from SetUp for the rest of this test.
    DateTime::SetLocalTimeZone("America/New_York");
    EXPECT_EQ(DateTime::LocalTimeZoneName(), "America/New_York");
    // 2024-03-10 02:00 EST -> 03:00 EDT at 07:00 UTC; 2024-11-03 02:00 EDT -> 01:00 EST at 06:00 UTC.
    EXPECT_EQ(Utc(2024, 3, 10, 6, 59, 0).ToLocalTime(), Local(2024, 3, 10, 1, 59, 0));
    EXPECT_EQ(Utc(2024, 3, 10, 7, 0, 0).ToLocalTime(), Local(2024, 3, 10, 3, 0, 0));
    // 05:30 UTC minus 4 hours and 06:30 UTC minus 5 hours are both 01:30 local. The value built
    // from fields below carries no flag, so it is read with the standard offset and gives 06:30
    // UTC.
    EXPECT_EQ(Utc(2024, 11, 3, 5, 30, 0).ToLocalTime(), Local(2024, 11, 3, 1, 30, 0));
    EXPECT_EQ(Utc(2024, 11, 3, 6, 30, 0).ToLocalTime(), Local(2024, 11, 3, 1, 30, 0));
    EXPECT_EQ(Local(2024, 11, 3, 1, 30, 0).ToUniversalTime(), Utc(2024, 11, 3, 6, 30, 0));
    EXPECT_EQ(Local(2024, 7, 1, 12, 0, 0).ToUniversalTime(), Utc(2024, 7, 1, 16, 0, 0));
}

TEST_F(DateTimeTest, KindRules)
{
    const DateTime u = Utc(2024, 1, 15, 12, 0, 0);
    EXPECT_EQ(u.ToUniversalTime().Ticks(), u.Ticks());
    const DateTime l = Local(2024, 1, 15, 12, 0, 0);
    EXPECT_EQ(l.ToLocalTime().Ticks(), l.Ticks());
    // Unspecified counts as UTC going to local and as local going to UTC.
    const DateTime unspecified(2024, 1, 15, 12, 0, 0);
    // Berlin is one hour ahead in January, so the same 12:00 becomes 13:00 going to local and
    // 11:00 going to UTC. Converting an unspecified value both ways therefore does not cancel out.
    EXPECT_EQ(unspecified.ToLocalTime(), Local(2024, 1, 15, 13, 0, 0));
    EXPECT_EQ(unspecified.ToUniversalTime(), Utc(2024, 1, 15, 11, 0, 0));
    EXPECT_EQ(DateTime::SpecifyKind(unspecified, DateTimeKind::Utc).Kind(), DateTimeKind::Utc);
    // Clamped at the ends of the calendar.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime().Ticks(), DateTime::MaxTicks);
    // Berlin is ahead of UTC, so the true result would lie before tick 0. Zone conversion clamps
    // here, whereas arithmetic such as AddDays throws at the same limit.
    EXPECT_EQ(DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Local).ToUniversalTime().Ticks(), 0);
}

TEST_F(DateTimeTest, UnixTime)
{
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime::UnixEpoch());
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(1'700'000'000), Utc(2023, 11, 14, 22, 13, 20));
    // 4,000,000 seconds are 46 days and 25,600 seconds, that is 16 February at 07:06:40. The
    // millisecond count does not fit a signed 32-bit integer.
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(4'000'000'000), Utc(1970, 2, 16, 7, 6, 40));
    EXPECT_EQ(Utc(2023, 11, 14, 22, 13, 20).ToUnixTimeSeconds(), 1'700'000'000);
    EXPECT_EQ(Local(2023, 11, 14, 23, 13, 20).ToUnixTimeSeconds(), 1'700'000'000);
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc).ToUnixTimeMilliseconds(), -1);
    // The value is 0.001 seconds before the epoch. Rounding toward minus infinity gives -1, where
    // plain integer division would truncate to 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc).ToUnixTimeSeconds(), -1);
    EXPECT_EQ(DateTime::UnixEpoch().AddSeconds(200000), Utc(1970, 1, 3, 7, 33, 20));
    // Spreadsheet day numbers count from 1899-12-30; half a day is noon.
    EXPECT_EQ(Utc(1899, 12, 30).AddDays(199999.5), Utc(2447, 7, 29, 12, 0, 0));
    // This count overflows 64 bits once scaled to ticks, so the range has to be checked before
    // multiplying.
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(INT64_MAX), std::out_of_range);
}

TEST_F(DateTimeTest, ArithmeticRoundsAndChecksRange)
{
    const DateTime t(2024, 1, 1);
    EXPECT_EQ(t.AddMilliseconds(1.4).Ticks() - t.Ticks(), TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(t.AddMilliseconds(1.5).Ticks() - t.Ticks(), 2 * TimeSpan::TicksPerMillisecond);
    // -0.0004 seconds is -0.4 milliseconds, which rounds to zero and leaves the value unchanged.
    EXPECT_EQ(t.AddSeconds(-0.0004), t);
    EXPECT_EQ(t.AddHours(-24), DateTime(2023, 12, 31));
    EXPECT_EQ(t + TimeSpan(1, 2, 3) - TimeSpan(1, 2, 3), t);
    // Twelve months back is January 2023 and one more crosses into December 2022, so the month
    // arithmetic must borrow a year for negative counts.
    EXPECT_EQ(t.AddMonths(-13), DateTime(2022, 12, 1));
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddDays(-1), std::out_of_range);
    EXPECT_THROW(t.AddDays(1e300), std::out_of_range);
    // NaN compares false with any bound, so a range check has to be phrased so that NaN fails it.
    // Casting NaN or 1e300 to an integer is undefined behaviour in C++.
    EXPECT_THROW(t.AddSeconds(std::nan("")), std::out_of_range);
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    EXPECT_TRUE(Utc(2024, 1, 1) == DateTime(2024, 1, 1)); // kind is not compared
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));
}

TEST_F(DateTimeTest, InvariantFormatting)
{
    const DateTime t(2024, 3, 5, 14, 7, 9, 45);
    struct Case {
        const char* format;
        const char* expected;
    };
    // A lone letter is a standard format, while the same letter in a longer pattern is a field:
    // "d" gives the whole date, but in "d/M/yy" it gives 5. The "r" and "u" rows print GMT and Z
    // without shifting the hour, even though the value is unspecified.
    const Case cases[] = {
        {"", "03/05/2024 14:07:09"},
        {"o", "2024-03-05T14:07:09.0450000"},
        {"s", "2024-03-05T14:07:09"},
        {"u", "2024-03-05 14:07:09Z"},
        {"r", "Tue, 05 Mar 2024 14:07:09 GMT"},
        {"d", "03/05/2024"},
        {"D", "Tuesday, 05 March 2024"},
        {"T", "14:07:09"},
        {"yyyy-MM-dd HH:mm:ss.fff", "2024-03-05 14:07:09.045"},
        {"d/M/yy h:mm tt", "5/3/24 2:07 PM"},
        {"HH:mm:ss.FFF", "14:07:09.045"},
        {"ddd MMM", "Tue Mar"},
        {"'at' HH\\h", "at 14h"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.ToString(c.format), c.expected) << c.format;
    EXPECT_EQ(t.ToString(), "03/05/2024 14:07:09");
    // F digits drop trailing zeros, and when the fraction is zero the dot before them goes too.
    EXPECT_EQ(DateTime(2024, 3, 5, 14, 7, 9).ToString("HH:mm:ss.FFF"), "14:07:09");
    EXPECT_EQ(DateTime(2024, 3, 5, 0, 7, 9).ToString("h tt"), "12 AM");
    // The end of "o" follows the kind: Z for UTC, an offset for local, nothing for unspecified as
    // in the table above.
    EXPECT_EQ(Utc(2024, 3, 5, 14, 7, 9).ToString("o"), "2024-03-05T14:07:09.0000000Z");
    EXPECT_EQ(Local(2024, 7, 5, 14, 7, 9).ToString("o"), "2024-07-05T14:07:09.0000000+02:00");
    // The offset belongs to the formatted date, not to the current day: +01:00 in January, +02:00
    // in July.
    EXPECT_EQ(Local(2024, 1, 5, 14, 7, 9).ToString("zzz"), "+01:00");
    EXPECT_THROW(t.ToString("'open"), FormatError);
    EXPECT_THROW(t.ToString("q"), FormatError);
}

TEST_F(DateTimeTest, InvariantParsing)
{
    // For texts without a zone: read the fields as UTC and keep the result in UTC.
    const auto utc = DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal;
    const DateTime ten = Utc(2024, 3, 31, 10, 0, 0);
    struct Case {
        const char* text;
        DateTimeStyles styles;
        DateTime expected;
    };
    // Offsets are subtracted to reach UTC: 12:00+02:00 and 05:00-0500 are both 10:00. With AM/PM,
    // 12:30 am is 00:30 and 12:30 PM stays 12:30. Fraction digits count by position, so .5 is 500
    // milliseconds and .1234567 is 1,234,567 ticks.
    const Case cases[] = {
        {"2024-03-31T10:00:00Z", DateTimeStyles::AdjustToUniversal, ten},
        {"2024-03-31T12:00:00+02:00", DateTimeStyles::AdjustToUniversal, ten},
        {"2024-03-31T05:00:00-0500", DateTimeStyles::AdjustToUniversal, ten},
        {"2024-03-31 10:00:00 Z", DateTimeStyles::AdjustToUniversal, ten},
        {"  2024-03-31   10:00:00  ", utc, ten},
        {"2024-03-31  10 : 00", utc, ten},
        {"\t03/31/2024 10:00\n", utc, ten},
        {"03/31/2024 10:00:00 AM", utc, ten},
        {"03/31/2024 10:00 PM", utc, Utc(2024, 3, 31, 22, 0, 0)},
        {"03/31/2024 12:30 am", utc, Utc(2024, 3, 31, 0, 30, 0)},
        {"03/31/2024 12:30:00 PM", utc, Utc(2024, 3, 31, 12, 30, 0)},
        {"3/31/2024", utc, Utc(2024, 3, 31)},
        {"2024/03/31 10:00", utc, ten},
        {"Sun, 31 Mar 2024 10:00:00 GMT", DateTimeStyles::AdjustToUniversal, ten},
        {"31 Mar 2024 10:00", utc, ten},
        {"March 31, 2024 10:00", utc, ten},
        {"2024-03-31T10:00:00.1234567Z", DateTimeStyles::AdjustToUniversal, ten.AddTicks(1'234'567)},
        {"2024-03-31T10:00:00.5Z", DateTimeStyles::AdjustToUniversal, ten.AddMilliseconds(500)},
        // Zone-less text as local time (Berlin, summer time from 03:00).
        {"2024-03-31 12:00", DateTimeStyles::AssumeLocal | DateTimeStyles::AdjustToUniversal, ten},
    };
    for (const Case& c : cases) {
        const auto parsed = DateTime::TryParse(c.text, c.styles);
        // ASSERT leaves the test on failure, so the empty optional is not dereferenced below.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.expected.Ticks()) << c.text;
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc) << c.text;
    }
}

TEST_F(DateTimeTest, ParsedKinds)
{
    // A zone in the text without AdjustToUniversal gives local time.
    const DateTime zoned = DateTime::Parse("2024-03-31T10:00:00Z");
    EXPECT_EQ(zoned.Kind(), DateTimeKind::Local);
    EXPECT_EQ(zoned, Local(2024, 3, 31, 12, 0, 0));
    // No zone and no assumption: the fields as written, unspecified.
    const DateTime plain = DateTime::Parse("2024-03-31 10:00");
    EXPECT_EQ(plain.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(plain, DateTime(2024, 3, 31, 10, 0, 0));
    EXPECT_EQ(DateTime::Parse("2024-03-31 10:00", DateTimeStyles::AssumeLocal).Kind(), DateTimeKind::Local);
    // The Assume styles say how to read the text, not which kind to return. 10:00 UTC comes back
    // as 12:00 local because AdjustToUniversal is absent.
    EXPECT_EQ(DateTime::Parse("2024-03-31 10:00", DateTimeStyles::AssumeUniversal),
              Local(2024, 3, 31, 12, 0, 0));
    // What "o" writes reads back to the same instant.
    const DateTime t = Utc(2024, 3, 5, 14, 7, 9).AddTicks(1234);
    // 1,234 ticks print as .0001234, so the round trip needs all seven fraction digits;
    // milliseconds alone would lose them.
    EXPECT_EQ(DateTime::Parse(t.ToString("o"), DateTimeStyles::AdjustToUniversal).Ticks(), t.Ticks());
}

TEST_F(DateTimeTest, RejectsWhatIsNotADate)
{
    // The literal is split after \xD2 because a hex escape takes in all hex digits that follow,
    // and the 0 would become part of it. Among the rejected texts are an hour of 13 combined with
    // PM, a PM without a time and a sign without offset digits.
    for (const char* text : {"", "   ", "hello", "2024-13-01", "2024-03-31T25:00", "2024-03-31 10:00 nonsense",
                             "12345", "2024-03-31T10:00:00+", "2024-03-31T10:00:00-", "0226-12-30T10:05:0-", "26-12-30T10:12-3-30",
                             "2024-03-31T10:00 -", "03/32/2024", "03/31/2024 13:00 PM",
                             "2024-03-31 PM", "03/31/2024 10:00 AM PM",
                             // Seconds the date library cannot read, found by fuzzing: a byte
                             // that is not ASCII, a colon without a digit after it.
                             "2026-12-76T10:05:\xD2" "0", "2024-03-31T10:00:0\xC3\xA9", "2426-12-7610:05::0`",
                             "2024-03-31 10:05:",
                             // Plain numbers are left to the callers' number rules.
                             "199999.5", "200000", "4000000000", "1.5e9", "-5"}) {
        EXPECT_FALSE(DateTime::TryParse(text).has_value()) << text;
    }
    EXPECT_THROW(DateTime::Parse("hello"), FormatError);
}

TEST_F(DateTimeTest, UnknownZoneIsAnError)
{
    EXPECT_THROW(DateTime::SetLocalTimeZone("Mars/Olympus_Mons"), std::runtime_error);
    // A failed change leaves the previous zone in force.
    EXPECT_EQ(DateTime::LocalTimeZoneName(), "Europe/Berlin");
}

TEST(TimeSpanTest, ComponentsAndTotals)
{
    // Five arguments start at days and end at milliseconds, four start at days, three start at
    // hours, and a single one is a tick count.
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(TimeSpan(36, 0, 0).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(1500).TotalSeconds(), 1.5);
    const TimeSpan negative = -span;
    // Components of a negative span carry the sign and truncate toward zero; rounding down would
    // give -2 days here.
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Duration(), span);
    EXPECT_EQ(span.ToString(), "1.02:03:04.0050000");
    // The day part and the fraction are left out when they are zero.
    EXPECT_EQ(TimeSpan(0, 0, 5).ToString(), "00:00:05");
    EXPECT_EQ((-TimeSpan(0, 0, 5)).ToString(), "-00:00:05");
}

TEST(TimeSpanTest, FromDoublesRoundToMilliseconds)
{
    EXPECT_EQ(TimeSpan::FromSeconds(1.0004).Ticks(), 1000 * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(TimeSpan::FromSeconds(1.0005).Ticks(), 1001 * TimeSpan::TicksPerMillisecond);
    // Halves round away from zero: -1000.5 milliseconds becomes -1001, which adding 0.5 and
    // rounding down would not give.
    EXPECT_EQ(TimeSpan::FromSeconds(-1.0005).Ticks(), -1001 * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan(0, 1, 30));
    EXPECT_EQ(TimeSpan::FromHours(25), TimeSpan(1, 1, 0, 0));
    // TimeSpan reports overflow as std::overflow_error, while DateTime arithmetic throws
    // std::out_of_range; callers that use both must handle both types.
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::overflow_error);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
    // The smallest value has no positive counterpart in 64 bits, so negating it cannot be
    // represented.
    EXPECT_THROW(TimeSpan::MinValue().Negate(), std::overflow_error);
}

} // namespace
} // namespace platform
