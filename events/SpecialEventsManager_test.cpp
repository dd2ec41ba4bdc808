/*
 * Drives the special events manager through its public calls, against sheets held in a string and
 * a player store made for the test. The fixture loads the sheets, readies the user's store and
 * creates the manager, in that order; the tests then hand it a configuration through Initialize
 * and a status through SetActiveEvent. Time moves either by stepped frames, which the manager
 * gathers into larger steps, or by calling UpdateTimers on a single state. Configured and Ongoing
 * build one default event and its countdowns, so a test spells out only what it changes.
 */
#include "events/SpecialEventsManager.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "testing/config/ConfigSheetsFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/Time.h"
#include "events/VisibleEventState.h"
#include "events/art/SpecialEventDataSO.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "platform/DateTime.h"
#include "services/notifications/NotificationsManager.h"

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
using ReroraNotification::NotificationsManager;
using ReroraNotification::SpecialEventNotifData;

// The expected counts below come from these rows. "vip" covers attempts 0 to 2 and so pays three
// times, while "vip_forever" ends only at the largest int. The notices differ in one respect each:
// the second needs level 50, the third is tied to the start instead of the end.
constexpr const char* kSheets = R"({
  "cupEventsStagePrizes": [
    {"rewardId": "prize", "fromLevel": 1, "toLevel": 99, "fromAttempt": 0, "toAttempt": 99, "coins": 10},
    {"rewardId": "vip", "fromLevel": 1, "toLevel": 99, "fromAttempt": 0, "toAttempt": 2, "cash": 5},
    {"rewardId": "vip_forever", "fromLevel": 1, "toLevel": 99, "fromAttempt": 0, "toAttempt": 2147483647, "cash": 1}],
  "vipPassList": [{"vipId": "gold", "purchase_id": "store.gold", "vipProduct": 9100, "groupId": "g"},
                  {"vipId": "silver", "purchase_id": "store.silver", "vipProduct": 9101, "groupId": "h"}],
  "cupEventsNotices": [
    {"eventId": 7, "id": 1, "timeAnchor": "BeforeEnd", "timeQuantity": 3600, "titleId": "t", "descriptionId": "d"},
    {"eventId": 7, "id": 2, "timeAnchor": "BeforeEnd", "timeQuantity": 3600, "titleId": "high", "fromLevel": 50},
    {"eventId": 7, "id": 3, "timeAnchor": "AfterStart", "timeQuantity": 3600, "titleId": "after"}]
})";

class SpecialEventsManagerTest : public config_test::SheetsFixture {
 protected:
  // The order matters: the user's store can be opened only after the general one is ready, and the
  // manager comes last so that its first counts already have a place to go. A failed ASSERT here
  // keeps the test body from running.
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(kSheets);
    // The seen, run and lives counts live in the player's own store.
    Prefs::Initialize();
    ASSERT_TRUE(Pump([] { return Prefs::IsInitialized(); }));
    Prefs::InitializeUser("player-1");
    ASSERT_TRUE(Pump([] { return Prefs::IsUserDataInitialized(); }));
    events = CreateWith<SpecialEventsManager>("events");
  }
  // The store's work moves on with its updates, so this runs them until done holds. It gives up
  // after 5000 rounds with a pause of at least 1 ms each, about five seconds or more, so a store
  // that never gets ready fails the test instead of hanging it.
  static bool Pump(const std::function<bool()>& done) {
    for (int32_t i = 0; i < 5000; ++i) {
      Prefs::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // Event 7: five stages (ids 11 .. 15); a prize at positions 0 and 2, the
  // VIP row on the first stage.
  static SpecialEventsManager::Events Configured(const std::string& tag = "", const std::string& vipReward = "vip") {
    auto event = std::make_shared<CustomSpecialEventDescription>();
    event->id = 7;
    event->customEventTag = tag;
    event->vipId = "gold";
    for (int32_t key = 0; key < 5; ++key) {
      // Key and position are the same here, so lookups by either agree: id 13 has key 2 and
      // position 2.
      auto stage = std::make_shared<SpecialEventStageDescription>();
      stage->stageId = 11 + key;
      stage->stagePosition = key;
      if (key == 0 || key == 2) {
        stage->cup = SpecialEventCup::Gold;
        stage->rewardId = "prize";
      }
      if (key == 0) stage->vipRewardId = vipReward;
      event->stages[key] = stage;
    }
    // Each call builds new objects, so a test may alter its event without touching one configured
    // earlier.
    return {{7, event}};
  }
  // The first value is the time to the coming-soon moment, already past at -1. The fifth becomes
  // secsToUIEnd, which the notice test counts down, hence the parameter.
  static EventCountdowns Ongoing(float uiEnd = 3600) { return EventCountdowns{-1, -1, 3600, 3600, uiEnd, 3600}; }

  SpecialEventsManager* events = nullptr;
};

TEST_F(SpecialEventsManagerTest, CountdownsMoveByTheGatheredSecondNotEachFrame) {
  events->Initialize(Configured(), {});
  events->SetActiveEvent(7, {}, Ongoing(), false);
  events->SetNextEvent(7, EventCountdowns{100, 200, 300, 300, 300, 400});
  engine::Time::SetMaximumDeltaTime(1.0f);  // frames of 0.4 s are not cut
  const float before = events->GetActiveEvent(true)->secsToEnd;
  // Two frames gather 0.8 s, short of a second, so nothing moves. The third brings 1.2 s, and the
  // whole amount is taken off, not just 1 s.
  StepFrames(2, 0.4);
  EXPECT_FLOAT_EQ(events->GetActiveEvent(true)->secsToEnd, before);
  Step(0.4);
  // Compared with a tolerance because three steps of 0.4 do not add up to exactly 1.2 in floating
  // point.
  EXPECT_NEAR(events->GetActiveEvent(true)->secsToEnd, before - 1.2f, 1e-3);
  EXPECT_NEAR(events->GetNextEvent()->secsToComingSoon, 100 - 1.2f, 1e-3) << "the next event by the same step";
}

TEST_F(SpecialEventsManagerTest, AStatusBeforeTheConfigurationIsConfiguredWhenItArrives) {
  int32_t configured = 0;
  events->EventConfigured.Subscribe([&](SpecialEventsManager*) { ++configured; });
  // The status is kept with no description attached and no event raised; Initialize has to find it
  // and fill in thisEvent.
  events->SetActiveEvent(7, {}, Ongoing(), false);
  ASSERT_NE(events->GetActiveEvent(true), nullptr);
  EXPECT_EQ(events->GetActiveEvent(true)->thisEvent, nullptr);
  EXPECT_EQ(configured, 0);

  events->Initialize(Configured(), {});
  EXPECT_NE(events->GetActiveEvent(true)->thisEvent, nullptr);
  EXPECT_EQ(configured, 1);
  // Nothing in this test sets the count, so the 1 comes from configuring the event.
  EXPECT_EQ(events->GetEventSeen(7), 1) << "seen once in this run";
  EXPECT_EQ(events->GetSessionsFromLastCupWinning(), 1);
  events->Initialize(Configured(), {});
  EXPECT_EQ(configured, 2) << "each configuration configures the event again";
  // An empty configuration no longer knows id 7, so the active state goes too instead of staying
  // with a stale description.
  events->Initialize({}, {});
  EXPECT_EQ(events->GetActiveEvent(true), nullptr) << "an event the configuration lost is dropped";
}

TEST_F(SpecialEventsManagerTest, ABeforeEndNoticeIsRaisedOnceInItsWindow) {
  CreateWith<NotificationsManager>("notices");
  const auto logo = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  // The callbacks can stay empty: the badge is needed only as a holder of the event's art, and the
  // test delivers the art itself.
  struct Holder : ISpecialEventStateListener {
    void OnEventRamDataLoaded(int32_t, std::shared_ptr<SpecialEventDataSO>) override {}
    void OnCupRamDataLoaded(std::shared_ptr<SpecialEventCupSO>) override {}
  } badge;
  events->Initialize(Configured(), {});
  // Starts 3 s before the 3600 s window, so the loop below passes its edge: 3602, 3601, 3600,
  // 3599.
  events->SetActiveEvent(7, {}, Ongoing(3603), false);
  const auto active = events->GetActiveEvent(false);
  ASSERT_EQ(events->EventNotices().size(), 3u);
  NotificationsManager* notices = NotificationsManager::Instance();

  // At 3599 the art is not in memory yet: the notice waits for it.
  for (int32_t step = 0; step < 4; ++step) {
    // Calling UpdateTimers directly moves this state by exactly 1 s, without frames or the
    // gathering of time.
    active->UpdateTimers(1.0f);
    events->CheckUpEventNotices();
  }
  EXPECT_FLOAT_EQ(active->secsToUIEnd, 3599);
  EXPECT_TRUE(notices->Queued().empty());
  // A view holds the event's art; the notice shows its logo.
  auto art = std::make_shared<SpecialEventDataSO>();
  art->Logo = logo;
  // The art is asked for on the badge's behalf before it is delivered, so that somebody holds it
  // when it arrives.
  ASSERT_TRUE(events->GetEventRamData(7, &badge));
  events->OnEventRamDataLoaded("", art);
  events->CheckUpEventNotices();
  ASSERT_EQ(notices->Queued().size(), 1u);
  const auto* notice = dynamic_cast<const SpecialEventNotifData*>(notices->Queued()[0].get());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->titleId, "t");
  EXPECT_EQ(notice->texture, logo);
  EXPECT_FLOAT_EQ(notice->timeout, -1.0f);
  // The player below the second notice's level never sees it, nor the
  // after-start one; the first is not raised again.
  active->UpdateTimers(1.0f);
  // Still inside the window at 3598, so only the mark on the first notice keeps it from being
  // queued again.
  events->CheckUpEventNotices();
  EXPECT_EQ(notices->Queued().size(), 1u);
  // The second notice is marked although it never reached the queue: shown means dealt with, not
  // displayed.
  EXPECT_TRUE(events->EventNotices()[1].shown);
  EXPECT_FALSE(events->EventNotices()[2].shown);
}

TEST_F(SpecialEventsManagerTest, TicketsCountTheFreeOneOnlyForAVisibleEvent) {
  events->Initialize(Configured(), {});
  EventProgressData progress;
  progress.freeTicketAvalable = true;
  events->SetActiveEvent(7, progress, Ongoing(), false);
  EXPECT_EQ(events->GetTicketsQuantity(), 1);
  // The progress is the same as before; only the countdowns differ. All of them still lie ahead,
  // so the event is not visible and its free ticket does not count.
  events->SetActiveEvent(7, progress, EventCountdowns{10, 20, 30, 30, 30, 40}, false);
  EXPECT_EQ(events->GetTicketsQuantity(), 0) << "not announced yet";
}

TEST_F(SpecialEventsManagerTest, TheRetryPopupIsDueOnceAfterTheLastLifeIsLost) {
  events->Initialize(Configured(), {});
  EventProgressData progress;
  progress.lifesRemaining = 2;
  events->SetActiveEvent(7, progress, Ongoing(), false);
  // Stores the 2 that the later question depends on; without it, zero lives in the progress would
  // not make the popup due.
  events->SaveRemainingLifes();
  EXPECT_FALSE(events->ShouldShowRetryPopup()) << "lives left";
  progress.lifesRemaining = 0;
  events->UpdateActiveEvent(progress, Ongoing(), false);
  EXPECT_TRUE(events->ShouldShowRetryPopup());
  // The true answer just before wrote 0 to the store, so the same state is no longer due.
  EXPECT_FALSE(events->ShouldShowRetryPopup());
}

TEST_F(SpecialEventsManagerTest, VipRewardsListEveryCollectionAndMarkTheEarnedOnes) {
  events->Initialize(Configured(), {});
  // Not the active event: nothing is claimable.
  auto rewards = events->GetVipRewardForEvent(7);
  // One reward for each of the attempts 0, 1 and 2 that the "vip" row covers on the first stage.
  ASSERT_EQ(rewards.size(), 3u);
  for (const auto& reward : rewards) {
    EXPECT_EQ(reward.type, SpecialEventReward::Type::Cash);
    EXPECT_FALSE(reward.canBeClaimed);
  }
  EventProgressData progress;
  // The counter at index 0 belongs to the stage at position 0, the one with the VIP row; 2 means
  // attempts 0 and 1 were collected.
  progress.vipRewardCollectedCounters = {2};
  events->SetActiveEvent(7, progress, Ongoing(), false);
  rewards = events->GetVipRewardForEvent(7);
  ASSERT_EQ(rewards.size(), 3u);
  // Two collections counted: every copy equals an earned reward.
  for (const auto& reward : rewards) EXPECT_TRUE(reward.canBeClaimed);
  EXPECT_TRUE(events->SpecialEventCanBeVip(7));
  EXPECT_FALSE(events->HasVipPass(7)) << "nobody owns the pass's product";
  ASSERT_TRUE(events->GetVipPassData(7).has_value());
  EXPECT_EQ(events->GetAllEventIdsWithSameVipPassAsActive(), (std::vector<int32_t>{7}));
}

// The pass's offer lists the running event, the scheduled ones still to
// come and the unscheduled ones of its group; nothing else.
TEST_F(SpecialEventsManagerTest, APassGroupListsTheRunningEventAndThoseStillToCome) {
  const platform::DateTime now = platform::DateTime::FromUnixTimeSeconds(1'700'000'000);
  // The clock is a static hook, so the fixed time holds for the whole process until it is cleared
  // at the end of the test.
  PlayerData::utcNow = [now] { return now; };
  // Server time is synced to the same instant, so the comparison with each start date does not
  // depend on when the test runs.
  CreateWith<PlayerData>("player")->SyncClientAndServerTime(static_cast<uint64_t>(now.ToUnixTimeMilliseconds()));
  SpecialEventsManager::Events all;
  const auto timed = [&all](int32_t id, std::optional<platform::DateTime> start) {
    auto event = std::make_shared<TimedSpecialEventDescription>();
    event->id = id;
    event->vipId = "gold";
    event->startDate = start;
    all[id] = event;
  };
  const auto custom = [&all](int32_t id, const std::string& vipId) {
    auto event = std::make_shared<CustomSpecialEventDescription>();
    event->id = id;
    event->vipId = vipId;
    all[id] = event;
  };
  timed(7, now.AddDays(-1));  // running, though its start has passed
  timed(8, now.AddDays(2));
  timed(9, now.AddDays(-1));
  // A timed event without a start date is neither running nor known to be still ahead, so it
  // appears in no list.
  timed(10, std::nullopt);
  custom(11, "gold");
  custom(12, "silver");
  custom(13, "");
  events->Initialize(all, {});
  // 7 and 9 have started without being active, 10 has no start, 12 belongs to the other group and
  // 13 has no pass.
  EXPECT_EQ(events->GetEventIdsWithSameVipGroup("g"), (std::vector<int32_t>{8, 11})) << "no event runs yet";

  events->SetActiveEvent(7, {}, Ongoing(), false);
  // 7 joins only because it is now the active event; 9, with the same start, stays out.
  EXPECT_EQ(events->GetAllEventIdsWithSameVipPassAsActive(), (std::vector<int32_t>{7, 8, 11}));
  EXPECT_EQ(events->GetEventIdsWithSameVipGroup("h"), (std::vector<int32_t>{12}));
  EXPECT_TRUE(events->GetEventIdsWithSameVipGroup("G").empty()) << "groups compare exactly";
  // The checks above are all EXPECT, which do not leave the test, so a failed one cannot keep the
  // clock from being restored for later tests.
  PlayerData::utcNow = nullptr;
}

TEST_F(SpecialEventsManagerTest, AnAnnouncementEndsOnceWhenItsTimeRunsOut) {
  events->Initialize(Configured(), {});
  engine::Time::SetMaximumDeltaTime(1.0f);
  events->SetVisibleEvent(7, 2);
  // Held by its own pointer so that the state can still be read and stepped after the manager has
  // dropped it.
  const std::shared_ptr<VisibleEventState> visible = events->GetVisibleEvent();
  ASSERT_NE(visible, nullptr);
  int32_t told = 0;
  visible->OnVisibleEventStateUpdated.Subscribe([&told](VisibleEventState*) { ++told; });
  Step(1.0);
  EXPECT_TRUE(events->HasVisibleEvent());
  EXPECT_EQ(told, 0);
  // The second of two seconds brings the time to zero; that one step both tells the listener and
  // clears the manager's event.
  Step(1.0);
  EXPECT_FALSE(events->HasVisibleEvent()) << "its end drops it from the manager";
  EXPECT_EQ(told, 1);
  visible->UpdateTimers(1.0f);
  visible->UpdateTimers(1.0f);
  EXPECT_EQ(told, 1) << "told once";
  EXPECT_FLOAT_EQ(visible->secsToEndOfVisibility, -1.0f) << "and then it stays";

  // Given as the duration, -1 means no end. The same value marks a finished announcement above, so
  // the number alone does not tell the two apart.
  events->SetVisibleEvent(7, -1);
  Step(1.0);
  EXPECT_TRUE(events->HasVisibleEvent()) << "an announcement without end never ends";
  EXPECT_FLOAT_EQ(events->GetVisibleEvent()->secsToEndOfVisibility, -1.0f);
}

TEST_F(SpecialEventsManagerTest, TheSeenVipAnimationsAreKeptInTheUsersStoreAndSkipWhatDoesNotRead) {
  events->Initialize(Configured(), {});
  VipTournamentHandler* vip = events->GetVipTournamentHandler();
  ASSERT_NE(vip, nullptr);
  // Mixes two valid ids with text, an empty piece and a trailing separator, to show that one bad
  // piece does not spoil the rest.
  Prefs::SaveString(VipTournamentHandler::ppVipAnimation, std::string("12;abc;;7;"));
  vip->ParseVipAnimationSeenFromPlayerPref();
  EXPECT_TRUE(vip->HasSeenVipAnimationForEvent(12));
  EXPECT_TRUE(vip->HasSeenVipAnimationForEvent(7));
  EXPECT_FALSE(vip->HasSeenVipAnimationForEvent(0)) << "an empty piece is no id";
  vip->SaveVipAnimationSeenToPlayerPref();
  // Written from the parsed set, in rising order and without the unreadable piece, not as a copy
  // of the text that was read.
  EXPECT_EQ(Prefs::GetString(VipTournamentHandler::ppVipAnimation, ""), "7;12") << "no trailing separator";
  // An addition is saved at once, and a fresh handler reads it back.
  vip->SetVipAnimationAsSeenForEvent(30);
  // No parse is called on it, so the ids it knows must have been read from the store while it was
  // constructed.
  VipTournamentHandler fresh;
  EXPECT_TRUE(fresh.HasSeenVipAnimationForEvent(30));
  EXPECT_TRUE(fresh.HasSeenVipAnimationForEvent(12));
  EXPECT_FALSE(fresh.HasSeenVipAnimationForEvent(8));
  Prefs::SaveString(VipTournamentHandler::ppVipAnimation, std::string(""));
  // Parsing replaces what the handler knew rather than adding to it, so 30 is gone.
  fresh.ParseVipAnimationSeenFromPlayerPref();
  EXPECT_FALSE(fresh.HasSeenVipAnimationForEvent(30)) << "an empty text is an empty set";
}

TEST_F(SpecialEventsManagerTest, AVipRowWithoutEndStopsAtTheLimit) {
  events->maxVipRewardAttempts = 1;  // the scene may not go below ten
  events->Initialize(Configured("", "vip_forever"), {});
  // The floor turns 1 into 10, so attempts 0 to 9 pay one reward each.
  EXPECT_EQ(events->GetVipRewardForEvent(7).size(), 10u);
  // No new Initialize is needed, because the limit is read each time the rewards are asked for.
  events->maxVipRewardAttempts = 100;
  EXPECT_EQ(events->GetVipRewardForEvent(7).size(), 100u);
}

TEST_F(SpecialEventsManagerTest, KnockoutStagesAreNamedByTheStagesLeft) {
  events->Initialize(Configured("knockout_cup"), {});
  EventProgressData progress;
  progress.stageId = 13;  // the third of five
  events->SetActiveEvent(7, progress, Ongoing(), false);
  EXPECT_TRUE(events->ActiveEventIsKnockoutCup());
  // Id 13 is at position 2 of five: 5 - 1 - 2 = 2 rounds before the final.
  EXPECT_EQ(events->GetCurrentStageLocalizedName(), "tournament_stage_2");
  EXPECT_EQ(events->GetStageLocalizedName(15), "tournament_stage_0");
  EXPECT_EQ(events->GetStageLocalizedName(99), "");
  progress.stageId = 99;  // past the last: the final's name
  events->UpdateActiveEvent(progress, Ongoing(), false);
  EXPECT_EQ(events->GetCurrentStageLocalizedName(), "tournament_stage_0");

  // Replaces the description under the event that is still active. Stage 11 exists in it, so the
  // empty name comes from the tag alone.
  events->Initialize(Configured("cup"), {});
  EXPECT_EQ(events->GetStageLocalizedName(11), "") << "not a knockout cup";
}

TEST_F(SpecialEventsManagerTest, TheKnockoutRecordNeedsAnActiveEvent) {
  EXPECT_EQ(events->GetMatchesMetadata(), nullptr);
  // Exactly one warning: the missing event is reported, but not repeatedly for one call.
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "without an active event"), 1u);
}

TEST_F(SpecialEventsManagerTest, TheProgressPanelFollowsTheVipTrack) {
  events->specialEventProgressPanelTemplate = "plain";
  events->specialEventVipProgressPanelTemplate = "vip";
  events->specialEventVipProgressPanelSmallTemplate = "vip_small";
  // "none_such" matches no prize row while the vipId stays set, which is the case for the small
  // panel.
  events->Initialize(Configured("", "none_such"), {});
  events->SetActiveEvent(7, {}, Ongoing(), false);
  EXPECT_EQ(events->GetProgressPanelTemplateForCurrentEvent(), "vip_small") << "a pass but no VIP prize";
  events->Initialize(Configured(), {});
  EXPECT_EQ(events->GetProgressPanelTemplateForCurrentEvent(), "vip");
  auto plain = Configured();
  // The VIP reward row is still there; clearing the vipId alone has to be enough for the plain
  // panel.
  plain.at(7)->vipId.clear();
  events->Initialize(plain, {});
  EXPECT_EQ(events->GetProgressPanelTemplateForCurrentEvent(), "plain");
}

}  // namespace
