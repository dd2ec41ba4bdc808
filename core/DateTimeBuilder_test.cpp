/*
 * Checks the conversions between numbers, texts and date-times with Berlin as the local zone,
 * whose daylight saving gives hours that are skipped or repeated. Most expected values are built
 * in UTC, so they do not depend on the conversion under test. The clock-change tests go from UTC
 * to local time and back, comparing wall-clock readings with elapsed seconds. The last test also
 * reads the engine log for the warnings about unclear kinds.
 */
#include "core/DateTimeBuilder.h"

#include <string>

#include <gtest/gtest.h>

#include "core/DateTimeExtensions.h"
#include "core/UnixTimeHelper.h"
#include "testing/EngineFixture.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using TZ = DateTimeBuilder::DefaultTimezone;

// Local time in Berlin for the test; the previous zone comes back afterwards.
class DateTimeBuilderTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The local zone is shared static state, so it has to be read before it is replaced; otherwise
    // later tests would run in Berlin time.
    previousZone_ = DateTime::LocalTimeZoneName();
    DateTime::SetLocalTimeZone("Europe/Berlin");
  }
  void TearDown() override {
    DateTime::SetLocalTimeZone(previousZone_);
    EngineFixture::TearDown();
  }
  static DateTime Utc(int y, int mo, int d, int h, int mi, int s) { return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc); }

  std::string previousZone_;
};

TEST_F(DateTimeBuilderTest, OneInstantFromDaysSecondsAndMilliseconds) {
  const DateTime instant = Utc(2024, 3, 7, 12, 0, 0);
  const double seconds = 1709812800.0;
  // 1709812800 / 86400 is 19789.5 days, which with the 25569 days between the two references makes
  // 45358.5.
  const double days = seconds / 86400.0 + 25569.0;  // 1899-12-30 to 1970-01-01
  // to_string keeps six decimals, which is enough here because the fraction is exactly half a day.
  for (const std::string& text : {std::to_string(days), std::string("1709812800"), std::string("1709812800000")}) {
    std::optional<DateTime> got = DateTimeBuilder::FromObject(text, TZ::Utc, false);
    ASSERT_TRUE(got.has_value()) << text;
    EXPECT_EQ(*got, instant) << text;
    EXPECT_EQ(got->Kind(), DateTimeKind::Utc);
  }
}

TEST_F(DateTimeBuilderTest, NumbersAreReadBySize) {
  struct Case {
    double number;
    DateTime expected;
  };
  // The first three sit at the limits. 199999.5 is still days, while 200000 is already seconds: 2
  // days, 7 h 33 min 20 s. 4000000000 is already milliseconds: 4000000 s, or 46 days, 7 h 6 min 40
  // s.
  const Case cases[] = {
      {199999.5, Utc(2447, 7, 29, 12, 0, 0)},
      {200000.0, Utc(1970, 1, 3, 7, 33, 20)},
      {4000000000.0, Utc(1970, 2, 16, 7, 6, 40)},
      {0.0, Utc(1899, 12, 30, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    std::optional<DateTime> got = DateTimeBuilder::FromObject(c.number, TZ::Utc, false);
    ASSERT_TRUE(got.has_value()) << c.number;
    EXPECT_EQ(*got, c.expected) << c.number << " -> " << got->ToString("o");
  }
  EXPECT_FALSE(DateTimeBuilder::FromObject(-1.0, TZ::Utc, false).has_value());
  EXPECT_FALSE(DateTimeBuilder::FromObject("not a date", TZ::Utc, false).has_value());
  // Blanks and thousands marks are removed before parsing, which leaves 1709812800.
  EXPECT_TRUE(DateTimeBuilder::FromObject(" 1,709,812,800 ", TZ::Utc, false).has_value());
}

TEST_F(DateTimeBuilderTest, DateTextsWinOverNumbersAndFollowTheDefaultZone) {
  std::optional<DateTime> utc = DateTimeBuilder::FromObject("2024-07-01 10:00:00", TZ::Utc, false);
  ASSERT_TRUE(utc.has_value());
  EXPECT_EQ(*utc, Utc(2024, 7, 1, 10, 0, 0));
  // Berlin is two hours ahead in summer.
  std::optional<DateTime> local = DateTimeBuilder::FromString("2024-07-01 10:00:00", TZ::Local, false);
  ASSERT_TRUE(local.has_value());
  EXPECT_EQ(*local, Utc(2024, 7, 1, 8, 0, 0));
  // The Z in the text wins over the Local default, so 10:00 is UTC and shows as 12:00 in Berlin's
  // summer time.
  std::optional<DateTime> zoned = DateTimeBuilder::FromString("2024-07-01T10:00:00Z", TZ::Local, true);
  ASSERT_TRUE(zoned.has_value());
  EXPECT_EQ(zoned->Kind(), DateTimeKind::Local);
  EXPECT_EQ(zoned->Hour(), 12);
}

TEST_F(DateTimeBuilderTest, LocalConversionsAcrossTheSpringChange) {
  // 2024-03-31: clocks go from 02:00 to 03:00 in Berlin (01:00 UTC).
  const double before = DateTimeExtensions::ToUnixTimestamp(Utc(2024, 3, 31, 0, 30, 0));
  // 00:30 UTC is 01:30 in winter time; an hour later, 01:30 UTC is already 03:30 in summer time.
  const DateTime a = DateTimeBuilder::FromUnixTimestamp(before, true);
  const DateTime b = DateTimeBuilder::FromUnixTimestamp(before + 3600.0, true);
  EXPECT_EQ(a.Hour(), 1);
  EXPECT_EQ(b.Hour(), 3);
  // Subtracting local values compares their clock readings, 01:30 and 03:30, although only one
  // hour has passed. Elapsed time has to come from the Unix timestamps, as below.
  EXPECT_EQ(b - a, platform::TimeSpan(2, 0, 0));  // wall clock
  EXPECT_DOUBLE_EQ(DateTimeExtensions::ToUnixTimestamp(b) - DateTimeExtensions::ToUnixTimestamp(a), 3600.0);
  EXPECT_DOUBLE_EQ(Quillon::Core::UnixTimeHelper::ToUnixTimestamp(b), before + 3600.0);
}

TEST_F(DateTimeBuilderTest, LocalConversionsAcrossTheAutumnChange) {
  // 2024-10-27: 03:00 CEST becomes 02:00 CET (01:00 UTC); 02:30 happens twice.
  const DateTime first = Utc(2024, 10, 27, 0, 30, 0);
  const DateTime second = Utc(2024, 10, 27, 1, 30, 0);
  // 00:30 UTC is 02:30 in summer time and 01:30 UTC is 02:30 in winter time, so both local values
  // show the same clock reading.
  const DateTime l1 = Quillon::Core::UnixTimeHelper::ToDateTime(DateTimeExtensions::ToUnixTimestamp(first), DateTimeKind::Local);
  const DateTime l2 = Quillon::Core::UnixTimeHelper::ToDateTime(DateTimeExtensions::ToUnixTimestamp(second), DateTimeKind::Local);
  EXPECT_EQ(l1.Hour(), 2);
  EXPECT_EQ(l2.Hour(), 2);
  EXPECT_EQ(l1.Minute(), 30);
  // Both readings of the repeated hour go back to their own instants.
  EXPECT_DOUBLE_EQ(Quillon::Core::UnixTimeHelper::ToUnixTimestamp(l1), DateTimeExtensions::ToUnixTimestamp(first));
  // With equal clock readings, this holds only if the local value also keeps which of the two
  // hours it stands for.
  EXPECT_DOUBLE_EQ(Quillon::Core::UnixTimeHelper::ToUnixTimestamp(l2), DateTimeExtensions::ToUnixTimestamp(second));
  // A day of 25 hours in seconds.
  const DateTime dayStart = DateTimeBuilder::FromUnixTimestamp(DateTimeExtensions::ToUnixTimestamp(Utc(2024, 10, 26, 22, 0, 0)), true);
  // Local midnight is 22:00 UTC before the change and 23:00 UTC after it, so the two midnights lie
  // 25 hours apart.
  const DateTime dayEnd = DateTimeBuilder::FromUnixTimestamp(DateTimeExtensions::ToUnixTimestamp(Utc(2024, 10, 27, 23, 0, 0)), true);
  EXPECT_EQ(dayStart.Hour(), 0);
  EXPECT_EQ(dayEnd.Hour(), 0);
  EXPECT_DOUBLE_EQ(Quillon::Core::UnixTimeHelper::ToUnixTimestamp(dayEnd) - Quillon::Core::UnixTimeHelper::ToUnixTimestamp(dayStart),
                   25 * 3600.0);
}

TEST_F(DateTimeBuilderTest, UnixTimeHelperKindsAndWarnings) {
  using Quillon::Core::UnixTimeHelper;
  // An unspecified target kind gives the UTC reading and, unlike the opposite direction below,
  // logs no warning.
  const DateTime ut = UnixTimeHelper::ToDateTime(0.0, DateTimeKind::Unspecified);
  EXPECT_EQ(ut, Utc(1970, 1, 1, 0, 0, 0));
  EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0u);

  // An unspecified value counts as local (Berlin, one hour ahead in winter).
  const DateTime unspecified(2024, 1, 1, 1, 0, 0, DateTimeKind::Unspecified);
  EXPECT_DOUBLE_EQ(UnixTimeHelper::ToUnixTimestamp(unspecified),
                   DateTimeExtensions::ToUnixTimestamp(Utc(2024, 1, 1, 0, 0, 0)));
  EXPECT_EQ(log().Count(engine::LogLevel::Warning,
                        "Possible wrong conversion to Unix Timestamp due to unknown DateTimeKind: Unspecified"),
            1u);

  // 7 is no named kind: the result is still the epoch plus 60 seconds, but the log gets a warning
  // with the number.
  const DateTime odd = UnixTimeHelper::ToDateTime(60.0, static_cast<DateTimeKind>(7));
  EXPECT_EQ(odd, Utc(1970, 1, 1, 0, 1, 0));
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "Possible wrong conversion from Unix Timestamp due to unknown DateTimeKind: 7"), 1u);
}

}  // namespace
