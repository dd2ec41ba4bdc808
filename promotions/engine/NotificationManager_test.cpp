/*
 * Checks the time offsets NotificationManager works out for an offer's announcements, by loading
 * offers, pushing clock values and comparing the results. Two routes are covered:
 * PromoManager::GetAllNotifications, which returns false when nothing is due, and
 * GetDeltaTimeForNotification, which gives a negative number for a moment that is not ahead.
 * Offsets are relative to the last clock value pushed, and the random source is replaced where the
 * spread is tested.
 */
#include "promotions/engine/NotificationManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "testing/PromoTestSupport.h"
#include "promotions/engine/TriggerOnDeltaTime.h"

namespace promo_notification_test {

using namespace Quillon::PromoSystem;

class NotificationManagerTest : public promo_test::PromoEngineFixture {
 protected:
  void TearDown() override {
    // The random source is set through a static function and so outlives the test; a constant 0
    // keeps one test's draw from leaking into the next.
    NotificationManager::SetRandomSource([] { return 0; });
    promo_test::PromoEngineFixture::TearDown();
  }
  std::shared_ptr<OfferConfig> Announced(NotificationType type, int32_t delta) {
    auto config = NewConfig("Announced");
    config->notificationConfigs = {{"promo_note", "PROMO_NOTE", type, delta}};
    return config;
  }
};

TEST_F(NotificationManagerTest, BeforeEndSpreadsOverTheNextHour) {
  auto config = Announced(NotificationType::BeforeEnd, 30);
  auto badge = NewTrigger<TriggerOnDeltaTimeConfig>("Badge");
  // The offer activates at 1000, so the badge ends at 1100 and a note 30 before that is due in 70;
  // the draw is added on top, 3599 giving 3669.
  badge->DeltaTime = 100;
  config->badgeEndTriggerConfig = badge;
  Load({config});
  Push(1000);
  ASSERT_EQ(Get("Announced")->GetBadgeRemainingTime(), 100);
  for (const auto& [draw, offset] : std::vector<std::pair<int32_t, int32_t>>{{0, 70}, {3599, 3669}}) {
    // The init capture copies the value, since a lambda could not name a structured binding
    // directly before C++20.
    NotificationManager::SetRandomSource([d = draw] { return d; });
    std::vector<Notification> notes;
    ASSERT_TRUE(PromoManager::Instance()->GetAllNotifications(notes));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].Identifier, "promo_note");
    EXPECT_EQ(notes[0].TimeOffset, offset);
  }
}

TEST_F(NotificationManagerTest, NothingDueGivesNoList) {
  std::vector<Notification> notes;
  EXPECT_FALSE(PromoManager::Instance()->GetAllNotifications(notes));  // no offers

  auto config = Announced(NotificationType::AfterBegin, 10);
  Load({config});
  Push(1000);
  Push(1010);  // active since 1000: 1000 + 10 - 1010 is not ahead
  EXPECT_FALSE(PromoManager::Instance()->GetAllNotifications(notes));
  EXPECT_TRUE(notes.empty());
  // A difference of exactly 0 already counts as past, which is why a negative number is expected
  // here.
  EXPECT_LT(NotificationManager::GetDeltaTimeForNotification(config->notificationConfigs[0], *Get("Announced")), 0);
}

TEST_F(NotificationManagerTest, DisabledOrNeverStartedOffersFollowTheirRules) {
  auto config = Announced(NotificationType::BeforeEnd, 30);
  // A disabled offer still leaves NotStarted at the first push but does not become Active, and no
  // note is listed for it.
  config->isEnabled = false;
  Load({config});
  Push(1000);
  std::vector<Notification> notes;
  EXPECT_FALSE(PromoManager::Instance()->GetAllNotifications(notes));

  NotificationConfig afterStart{"s", "S", NotificationType::AfterStartDate, 50};
  EXPECT_EQ(NotificationManager::GetDeltaTimeForNotification(afterStart, *Get("Announced")), -1);
  // A value outside the enumerators has to give -1 as well.
  NotificationConfig unknown{"u", "U", static_cast<NotificationType>(9), 50};
  EXPECT_EQ(NotificationManager::GetDeltaTimeForNotification(unknown, *Get("Announced")), -1);
}

// The begin of a waiting offer: its start date without a start trigger, the next
// activation of a running delta start trigger; D = 100 throughout.
TEST_F(NotificationManagerTest, WaitingOffersCountFromTheirComingBegin) {
  auto soon = NewConfig("Soon");
  soon->startDate = 5000;
  soon->endDate = soon->endOfActivationDate = 20000;
  auto counting = NewConfig("Counting");
  // The start date lies behind the clock, so the trigger is armed from 900 and not from 1000,
  // which puts its activation at 900 + 600 = 1500.
  counting->startDate = 900;
  counting->endDate = counting->endOfActivationDate = 20000;
  auto delta = NewTrigger<TriggerOnDeltaTimeConfig>("After600");
  delta->DeltaTime = 600;
  counting->startTriggerConfig = delta;
  Load({soon, counting});
  Push(1000);
  ASSERT_EQ(Get("Soon")->State(), OfferState::NotStarted);
  ASSERT_EQ(Get("Counting")->State(), OfferState::WaitStartTrigger);
  const struct {
    const char* offer;
    NotificationType type;
    int32_t expected;
  } cases[] = {
      {"Soon", NotificationType::BeforeBegin, 5000 - 1000 - 100},
      {"Soon", NotificationType::AfterBegin, 5000 + 100 - 1000},
      {"Soon", NotificationType::AfterStartDate, 5000 + 100 - 1000},
      {"Soon", NotificationType::BeforeEndDate, 20000 - 100 - 1000},
      {"Soon", NotificationType::BeforeEnd, -1},
      {"Counting", NotificationType::BeforeBegin, 1500 - 1000 - 100},
      {"Counting", NotificationType::AfterBegin, 1500 + 100 - 1000},
      {"Counting", NotificationType::AfterStartDate, -1},  // its start date plus D is not ahead of the clock
  };
  for (const auto& c : cases) {
    const NotificationConfig note{"n", "N", c.type, 100};
    EXPECT_EQ(NotificationManager::GetDeltaTimeForNotification(note, *Get(c.offer)), c.expected)
        << c.offer << " " << static_cast<int>(c.type);
  }
}

}  // namespace promo_notification_test
