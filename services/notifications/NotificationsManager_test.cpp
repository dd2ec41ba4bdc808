/*
 * Checks how NotificationsManager orders, replaces, drops and refuses notices, using small data
 * records and stub views, one view class per notice type. The first fixture builds the queue and
 * two views and points the manager's static state hooks at its own flags, so a test changes the
 * game state by setting a flag and then calling OnStateChanged. The second fixture adds two more
 * views and helpers to enqueue notices and to end them one by one. Since those hooks are static,
 * they must be cleared again before the objects they read go away.
 */
#include "services/notifications/NotificationsManager.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "services/notifications/Notification.h"
#include "testing/EngineFixture.h"

namespace notices_queue_test {

using namespace ReroraNotification;

template <NotificationType T>
struct Record : NotificationData {
  explicit Record(int32_t p) { priority = p; }
  NotificationType Type() const override { return T; }
};

// Shows each notice for ten seconds, then leaves at once.
template <NotificationType T>
class View : public Notification {
 public:
  NotificationType Type() const override { return T; }
  void OnShow(std::shared_ptr<NotificationData> data) override {
    Notification::OnShow(std::move(data));
    StartTimeout(10.0f);
  }
  void Close() override { BeginClose(); }
  // Runs the timer started in OnShow, and the closing begun by BeginClose, from the frame update;
  // this is why tests step frames before they expect a closed notice to be gone.
  void Update() override { StepTimers(0.0f); }
};

using OnlineView = View<NotificationType::FriendOnline>;
using ChallengeView = View<NotificationType::FriendChallange>;
using AchievementView = View<NotificationType::Achievement>;
using EventView = View<NotificationType::SpecialEvent>;

class NoticesOnStateChangeTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    queue = CreateWith<NotificationsManager>("Notices");
    CreateObject("Online")->AddComponent<OnlineView>();
    CreateObject("Challenge")->AddComponent<ChallengeView>();
    // Both hooks capture the fixture, so changing offgame or challenge in a test takes effect at
    // the manager's next question without setting the hook again.
    NotificationsManager::isOffgame = [this] { return offgame; };
    NotificationsManager::miniGameChallengeRunning = [this] { return challenge; };
  }
  void TearDown() override {
    // The hooks outlive this fixture, so they are emptied here; otherwise a later call would read
    // flags of a destroyed object.
    NotificationsManager::isOffgame = nullptr;
    NotificationsManager::miniGameChallengeRunning = nullptr;
    EngineFixture::TearDown();
  }

  NotificationsManager* queue = nullptr;
  bool offgame = true;
  bool challenge = false;
};

// Only the shown notice's type is checked; the queued ones of that type go with it.
TEST_F(NoticesOnStateChangeTest, AMatchStartEndsAShownOnlineNoticeAndItsQueuedKinOnly) {
  queue->EnqueueNotification(std::make_shared<Record<NotificationType::FriendOnline>>(0));
  Step();
  ASSERT_TRUE(queue->IsShowingNotificationOfType(NotificationType::FriendOnline));
  // One more notice of the shown type and one of another type wait behind it, so the test can tell
  // a removal by type from a clearing of the whole queue.
  queue->EnqueueNotification(std::make_shared<Record<NotificationType::FriendOnline>>(0));
  queue->EnqueueNotification(std::make_shared<Record<NotificationType::FriendChallange>>(2));
  queue->OnStateChanged();
  EXPECT_TRUE(queue->IsShowingNotificationOfType(NotificationType::FriendOnline)) << "still off-game";

  offgame = false;
  queue->OnStateChanged();
  StepFrames(2);
  // The online view closed itself; the challenge that waited is next.
  EXPECT_TRUE(queue->IsShowingNotificationOfType(NotificationType::FriendChallange));
  // With priority 2 against 0 the challenge would come first anyway; the empty queue is what
  // proves that the second online notice was dropped.
  EXPECT_TRUE(queue->Queued().empty());
}

TEST_F(NoticesOnStateChangeTest, ARunningMiniGameChallengeEndsAShownChallengeNotice) {
  // The match is on from the start, so the first OnStateChanged shows that a match by itself does
  // not end a challenge notice.
  offgame = false;
  queue->EnqueueNotification(std::make_shared<Record<NotificationType::FriendChallange>>(5));
  Step();
  ASSERT_TRUE(queue->IsShowingNotificationOfType(NotificationType::FriendChallange));
  queue->OnStateChanged();
  EXPECT_TRUE(queue->IsShowingNotificationOfType(NotificationType::FriendChallange)) << "a match alone keeps it";
  challenge = true;
  queue->OnStateChanged();
  StepFrames(2);
  // Nothing else was queued, so after the view has closed there is no notice to follow.
  EXPECT_EQ(queue->Showing(), nullptr);
}

class NoticesQueueTest : public NoticesOnStateChangeTest {
 protected:
  void SetUp() override {
    NoticesOnStateChangeTest::SetUp();
    // Kept so that a test can check whether the view's object was switched off when its notice was
    // pushed aside.
    achievementView = CreateObject("Achievement")->AddComponent<AchievementView>();
    CreateObject("Event")->AddComponent<EventView>();
  }
  template <NotificationType T>
  std::shared_ptr<NotificationData> Enqueue(int32_t priority) {
    // The caller gets the same pointer the queue holds, so the tests compare notices by identity
    // and not by type or priority.
    auto notice = std::make_shared<Record<T>>(priority);
    queue->EnqueueNotification(notice);
    return notice;
  }
  // Ends every notice in turn; the notices in the order they showed.
  std::vector<NotificationData*> ShowAll() {
    std::vector<NotificationData*> shown;
    // The limit of 20 ends the loop even if hiding a notice did not move the queue on. Calling
    // OnHide directly skips the ten seconds of the view's timer.
    for (int32_t i = 0; i < 20 && queue->Showing(); ++i) {
      // These are bare pointers, so callers hold on to the shared pointers returned by Enqueue
      // until they have compared the list.
      shown.push_back(queue->Showing().get());
      queue->ShowingView()->OnHide();
    }
    return shown;
  }
  AchievementView* achievementView = nullptr;
};

TEST_F(NoticesQueueTest, HigherPrioritiesShowFirstAndTheNewestOfEqualOnes) {
  using T = NotificationType;
  // It has the lowest priority but stays up while priorities 2 and 1 arrive: a higher number alone
  // does not replace a shown notice of this type.
  const auto first = Enqueue<T::SpecialEvent>(0);
  ASSERT_EQ(queue->Showing(), first) << "an idle queue shows at once";
  const auto p0 = Enqueue<T::Achievement>(0);
  const auto p2 = Enqueue<T::FriendOnline>(2);
  const auto p1 = Enqueue<T::SpecialEvent>(1);
  // Equal to p1 but newer, so it goes ahead of it: the waiting notices come out as 2, 1 (p1b), 1
  // (p1), 0.
  const auto p1b = Enqueue<T::Achievement>(1);
  EXPECT_EQ(queue->Showing(), first);
  EXPECT_EQ(ShowAll(), (std::vector<NotificationData*>{first.get(), p2.get(), p1b.get(), p1.get(), p0.get()}));
  EXPECT_TRUE(queue->Queued().empty());
}

TEST_F(NoticesQueueTest, AChallengePushesAsideALowerNoticeForGoodAndTheNextChallengeWaits) {
  using T = NotificationType;
  const auto achievement = Enqueue<T::Achievement>(1);
  StepFrames(3);
  const auto challenge = Enqueue<T::FriendChallange>(5);
  EXPECT_EQ(queue->Showing(), challenge);
  EXPECT_FALSE(achievementView->gameObject()->activeSelf());
  const auto second = Enqueue<T::FriendChallange>(5);
  EXPECT_EQ(queue->Showing(), challenge);
  // Just the second challenge waits. The achievement that was pushed aside did not go back into
  // the queue.
  ASSERT_EQ(queue->Queued().size(), 1u);
  // The achievement's own timer no longer ends anything.
  StepSeconds(2.0);
  EXPECT_EQ(queue->Showing(), challenge);
  EXPECT_EQ(ShowAll(), (std::vector<NotificationData*>{challenge.get(), second.get()}));
}

TEST_F(NoticesQueueTest, RemovingATypeDropsItsQueuedNoticesAndLetsItsShownOneClose) {
  using T = NotificationType;
  const auto shown = Enqueue<T::FriendChallange>(5);
  const auto low = Enqueue<T::Achievement>(0);
  // Three neighbours of the removed type lie between priorities 0 and 3, so a removal that skipped
  // the element after an erased one would leave one behind.
  Enqueue<T::FriendChallange>(1);
  Enqueue<T::FriendChallange>(1);
  Enqueue<T::FriendChallange>(1);
  const auto high = Enqueue<T::SpecialEvent>(3);
  queue->RemoveNotificationsOfType(T::FriendChallange);
  EXPECT_EQ(queue->Showing(), shown) << "the view closes it itself";
  // The queue is held in ascending priority with the next notice at the back: low (0), then high
  // (3), which shows once the challenge has closed.
  EXPECT_EQ(queue->Queued(), (std::vector<std::shared_ptr<NotificationData>>{low, high}));
  StepFrames(2);
  EXPECT_EQ(queue->Showing(), high);
}

TEST_F(NoticesQueueTest, ANoticeNoViewShowsIsDroppedAndLogged) {
  const auto orphan = std::make_shared<Record<NotificationType::PiggyBank>>(3);
  queue->EnqueueNotification(orphan);
  EXPECT_EQ(queue->Showing(), nullptr);
  EXPECT_TRUE(queue->Queued().empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no view shows notices of type 6"));
  // A notice that is enqueued afterwards shows at once, so the dropped one left nothing that
  // blocks the queue.
  const auto next = Enqueue<NotificationType::Achievement>(0);
  EXPECT_EQ(queue->Showing(), next);
}

TEST_F(NoticesQueueTest, ChallengeRequestsAreRefusedWhenOldOrKeptOutByAMatchOrAChallenge) {
  double now = 1'000'000.0;
  bool luckyShot = true;
  // These hooks capture locals by reference, so they must be cleared before the test returns. The
  // checks in between are EXPECTs, which do not leave the test early.
  NotificationsManager::serverTimeMs = [&] { return now; };
  NotificationsManager::luckyShotManagerExists = [&] { return luckyShot; };
  // Rows one and two are allowed off-game, and 60 seconds is still in time while 61 is not. Then
  // come a running challenge, a match when only off-game is accepted, a match when it is not
  // demanded, and an absent lucky shot manager.
  const struct {
    double ageSeconds;
    bool offgame, onlyOffgame, luckyShot, challenge;
    bool allowed;
    Reason reason;
  } cases[] = {
      {30, true, true, true, false, true, Reason::None},
      {60, true, false, true, false, true, Reason::None},
      {61, true, false, true, false, false, Reason::Timeout},
      {30, true, false, true, true, false, Reason::MissingConditions},
      {30, false, true, true, false, false, Reason::MissingConditions},
      {30, false, false, true, false, true, Reason::None},
      {30, true, false, false, false, false, Reason::MissingConditions},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ageSeconds);
    offgame = c.offgame;
    challenge = c.challenge;
    luckyShot = c.luckyShot;
    // Starts as a refusal, so an allowed request passes only if the call itself writes None.
    Reason reason = Reason::Timeout;
    // Ages are in seconds and the clock in milliseconds: an age of 60 gives 1,000,000 - 60,000 =
    // 940,000 as the time of the request.
    EXPECT_EQ(queue->CanShowChallengeRequest(now - c.ageSeconds * 1000.0, c.onlyOffgame, reason), c.allowed);
    EXPECT_EQ(reason, c.reason);
  }
  offgame = false;
  Reason reason = Reason::None;
  EXPECT_FALSE(queue->CanShowFriendOnline(reason));
  EXPECT_EQ(reason, Reason::MissingConditions);
  NotificationsManager::serverTimeMs = nullptr;
  NotificationsManager::luckyShotManagerExists = nullptr;
}

}  // namespace notices_queue_test
