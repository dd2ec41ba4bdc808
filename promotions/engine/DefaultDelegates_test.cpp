/*
 * Pins down what the default delegates answer: time texts, quiet-hour shifts, URL filtering,
 * constant replies and random ranges. The tests share an engine fixture, which also supplies the
 * log that the URL test searches. UrlOpener keeps its record outside the delegates, so the URL
 * test resets it before and after its own calls.
 */
#include "promotions/engine/DefaultDelegates.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/TimeSpan.h"
#include "platform/UrlOpener.h"
#include "testing/PromoTestSupport.h"

namespace {

using namespace promo_test;
using platform::TimeSpan;

class DefaultDelegatesTest : public PromoEngineFixture {};

TEST_F(DefaultDelegatesTest, TimeLeftTexts) {
  struct Case {
    TimeSpan span;
    uint32_t n;
    std::string text;
  };
  // The number caps the units shown, largest first, yet 0 still gives one unit, as in 01h. Ten
  // days split into 1w 3d, while 99 hours stay hours. The 2w 00m and 5d 00m 00s rows fix that zero
  // days or hours after a larger unit are skipped, but zero minutes and seconds are not.
  const std::vector<Case> cases{
      {TimeSpan(0, 0, 45, 30), 2, "00h 45m"},
      {TimeSpan(0, 99, 59, 59), 3, "99h 59m 59s"},
      {TimeSpan(10, 3, 5, 9), 3, "1w 3d 03h"},
      {TimeSpan(14, 0, 0, 0), 2, "2w 00m"},
      {TimeSpan(5, 0, 0, 0), 3, "5d 00m 00s"},
      {TimeSpan(0, 1, 2, 3), 0, "01h"},
  };
  DefaultTimerDelegate timer;
  for (const Case& c : cases) EXPECT_EQ(timer.GetTimeLeftString(c.span, c.n), c.text) << c.span.ToString();
}

TEST_F(DefaultDelegatesTest, ForceDaytimeMovesOnlyDelaysEndingInTheQuietHours) {
  DefaultNotificationDelegate notifications;
  // The clock is replaced so that the result does not depend on when the test runs. A delay ending
  // at 03:20 gains 14400 seconds; those ending at 23:10 and 12:00 stay as they are.
  notifications.localNow = [] { return platform::DateTime(2024, 3, 5, 1, 20, 0, platform::DateTimeKind::Local); };
  const int32_t twoHours = 2 * 3600;
  EXPECT_EQ(notifications.ForceDaytime(twoHours), twoHours + 4 * 3600) << "03:20 moves to 07:20";
  notifications.localNow = [] { return platform::DateTime(2024, 3, 5, 21, 10, 0, platform::DateTimeKind::Local); };
  EXPECT_EQ(notifications.ForceDaytime(twoHours), twoHours) << "23:10";
  notifications.localNow = [] { return platform::DateTime(2024, 3, 5, 10, 0, 0, platform::DateTimeKind::Local); };
  EXPECT_EQ(notifications.ForceDaytime(twoHours), twoHours) << "12:00";
  // The draw is random, so only its range is checked: 100 plus 0 to 3599 seconds.
  for (int i = 0; i < 20; ++i) {
    const int32_t later = notifications.AddRandomHour(100);
    EXPECT_GE(later, 100);
    EXPECT_LT(later, 3700);
  }
}

TEST_F(DefaultDelegatesTest, OpenUrlOpensOnlyTlsAndStorePagesAndNeverLogsTheAddress) {
  platform::UrlOpener::Reset();
  DefaultActionDelegate actions;
  EXPECT_EQ(actions.OpenURL(""), ActionResult::Fail);
  // The last entry has the accepted https scheme but no host; the others fail on their scheme.
  for (const char* refused : {"http://example.com/?token=secret", "file:///etc/passwd", "javascript:alert(1)",
                              "intent://x#Intent;end", "https://"})
    EXPECT_EQ(actions.OpenURL(refused), ActionResult::Fail) << refused;
  EXPECT_EQ(actions.OpenURL("https://example.com/offer?token=secret"), ActionResult::Success);
  EXPECT_EQ(actions.OpenURL("market://details?id=game"), ActionResult::Success);
  EXPECT_EQ(platform::UrlOpener::Opened(),
            (std::vector<std::string>{"https://example.com/offer?token=secret", "market://details?id=game"}));
  // The word occurs in a refused and in an accepted address, so both paths are covered.
  for (const LogEntry& entry : log().entries()) EXPECT_EQ(entry.message.find("secret"), std::string::npos) << entry.message;
  platform::UrlOpener::Reset();
}

TEST_F(DefaultDelegatesTest, ConstantAnswersOfTheDefaults) {
  DefaultActionDelegate actions;
  EXPECT_EQ(actions.MapActionTypeName(std::string("OpenURL")), std::optional<std::string>("url"));
  EXPECT_EQ(actions.MapActionTypeName(std::string("ShowOfferForDisplay")), std::optional<std::string>("ShowOfferForDisplay"));
  EXPECT_EQ(actions.MapActionTypeName(std::nullopt), std::nullopt);
  EXPECT_EQ(actions.Purchase("t"), ActionResult::Fail);
  EXPECT_EQ(actions.Dismiss(), ActionResult::Success);
  DefaultLocalizationDelegate texts;
  // Placeholders are matched by index, and {7}, which has no argument, stays in the text.
  EXPECT_EQ(texts.ReplaceString("{1} and {0} and {7}", {"a", "b"}), "b and a and {7}");
  DefaultHalvardDelegate analytics;
  const AnalyticsParameters click = analytics.GenerateClickEventData("o", "f", "s", "auto", "action");
  // Must stop the test on failure, since back() on an empty list is undefined.
  ASSERT_EQ(click.size(), 5u);
  EXPECT_EQ(click.back(), (std::pair<std::string, std::string>{"interaction_type", "action"}));
  // The manager takes the defaults where the game gives none, but no data access or delivery.
  EXPECT_NE(PromoManager::Instance()->ActionDelegate(), nullptr);
  EXPECT_NE(PromoManager::Instance()->NotificationDelegate(), nullptr);
  EXPECT_EQ(PromoManager::Instance()->DataAccessDelegate(), nullptr);
  EXPECT_EQ(PromoManager::Instance()->DeliveryDelegate(), nullptr);
}

TEST_F(DefaultDelegatesTest, RandomIntsStayWithinBothBounds) {
  // low and high are the expected bounds: 5 and 1 given in reverse must still draw from 1 to 5,
  // and the full int32 range has a width that does not fit in int32.
  const struct {
    int32_t min, max, low, high;
  } cases[] = {{3, 3, 3, 3}, {-2, 2, -2, 2}, {5, 1, 1, 5}, {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX}};
  for (const auto& c : cases) {
    for (int i = 0; i < 200; ++i) {
      const int32_t drawn = DefaultDataAccessImplementation::RandomInt(c.min, c.max);
      ASSERT_GE(drawn, c.low) << c.min << ".." << c.max;
      ASSERT_LE(drawn, c.high) << c.min << ".." << c.max;
    }
  }
}

}  // namespace
