#include "services/notifications/NotificationsManager.h"

#include <memory>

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

template <NotificationType T>
class View : public Notification {
 public:
  NotificationType Type() const override { return T; }
  void Close() override {}
};

using OnlineView = View<NotificationType::FriendOnline>;
using ChallengeView = View<NotificationType::FriendChallange>;

class NoticesOnStateChangeTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    queue = CreateWith<NotificationsManager>("Notices");
    CreateObject("Online")->AddComponent<OnlineView>();
    CreateObject("Challenge")->AddComponent<ChallengeView>();
    NotificationsManager::isOffgame = [this] { return offgame; };
    NotificationsManager::miniGameChallengeRunning = [this] { return challenge; };
  }
  void TearDown() override {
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
  queue->EnqueueNotification(std::make_shared<Record<NotificationType::FriendOnline>>(0));
  queue->EnqueueNotification(std::make_shared<Record<NotificationType::FriendChallange>>(2));
  queue->OnStateChanged();
  EXPECT_TRUE(queue->IsShowingNotificationOfType(NotificationType::FriendOnline)) << "still off-game";

  offgame = false;
  queue->OnStateChanged();
  EXPECT_EQ(queue->Showing(), nullptr);
  ASSERT_EQ(queue->Queued().size(), 1u);
  EXPECT_EQ(queue->Queued()[0]->Type(), NotificationType::FriendChallange);
}

TEST_F(NoticesOnStateChangeTest, ARunningMiniGameChallengeEndsAShownChallengeNotice) {
  offgame = false;
  queue->EnqueueNotification(std::make_shared<Record<NotificationType::FriendChallange>>(5));
  Step();
  ASSERT_TRUE(queue->IsShowingNotificationOfType(NotificationType::FriendChallange));
  queue->OnStateChanged();
  EXPECT_TRUE(queue->IsShowingNotificationOfType(NotificationType::FriendChallange)) << "a match alone keeps it";
  challenge = true;
  queue->OnStateChanged();
  EXPECT_EQ(queue->Showing(), nullptr);
}

}  // namespace notices_queue_test
