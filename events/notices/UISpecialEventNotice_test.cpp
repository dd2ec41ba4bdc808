/*
 * Runs the special-event banner in simulated time and checks its content, its time-out, an early
 * dismissal and a notice of the wrong kind. The fixture builds the view by hand on a test canvas
 * and registers it with a notification queue. The first three tests show their notice through that
 * queue; the last calls OnShow directly. The step lengths bracket the view's limits of 3.5 s shown
 * and 0.6 s leaving.
 */
#include "events/notices/UISpecialEventNotice.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/LocalizedText.h"
#include "services/notifications/NotificationsManager.h"
#include "testing/EngineFixture.h"

namespace special_event_notice_test {

namespace ts = engine::ui::testsupport;
using ReroraNotification::NotificationsManager;
using ReroraNotification::SpecialEventNotifData;

class SpecialEventNoticeTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    queue = CreateWith<NotificationsManager>("Notices");
    ts::TestCanvas canvas = ts::MakeCanvas();
    engine::GameObject* holder = ts::MakeBox("EventNotice", canvas.go, 0, 0, 800, 100)->gameObject();
    content = ts::MakeBox("Content", holder, 0, 0, 800, 100);
    // The banner starts hidden, so finding it active later proves that showing the notice switched
    // it on.
    content->gameObject()->SetActive(false);
    view = holder->AddComponent<UISpecialEventNotice>();
    view->ContentRectTransform = content;
    view->titleText = ts::MakeWith<LocalizedText>("Title", content->gameObject(), 0, 0, 600, 50);
    view->descText = ts::MakeWith<LocalizedText>("Desc", content->gameObject(), 0, 0, 600, 50);
    view->eventImage = ts::MakeWith<engine::ui::Image>("Picture", content->gameObject(), 0, 0, 50, 50);
    queue->Register(view);
  }

  std::shared_ptr<SpecialEventNotifData> Notice() {
    return std::make_shared<SpecialEventNotifData>("event_started_title", "event_started_desc", picture, 3, -1.0f);
  }

  NotificationsManager* queue = nullptr;
  engine::ui::RectTransform* content = nullptr;
  UISpecialEventNotice* view = nullptr;
  std::shared_ptr<engine::Sprite> picture =
      engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
};

TEST_F(SpecialEventNoticeTest, TheNoticeShowsItsTextsAndPictureAndLeavesAfterItsTimeAndExit) {
  queue->EnqueueNotification(Notice());
  Step();
  ASSERT_EQ(queue->ShowingView(), view);
  EXPECT_TRUE(content->gameObject()->activeSelf());
  EXPECT_EQ(view->titleText->localizationId, "event_started_title");
  EXPECT_EQ(view->descText->localizationId, "event_started_desc");
  EXPECT_EQ(view->eventImage->sprite(), picture);
  // 3.3 s is still short of the 3.5 s stay; 0.3 s more makes 3.6 s and starts the exit, and a
  // further 0.7 s outlasts the 0.6 s exit.
  StepSeconds(3.3);
  EXPECT_FALSE(view->IsClosing());
  StepSeconds(0.3);
  EXPECT_TRUE(view->IsClosing());
  StepSeconds(0.7);
  EXPECT_FALSE(content->gameObject()->activeSelf());
  EXPECT_EQ(queue->ShowingView(), nullptr) << "the queue was told the notice ended";
}

TEST_F(SpecialEventNoticeTest, ANewTimeOutCountsFromWhenTheNoticeWasShown) {
  queue->EnqueueNotification(Notice());
  Step();
  StepSeconds(2.0);
  // The new time is set 2 s into the stay. Counted from the show it runs out at 10 s, between the
  // checks at 9.8 s and 10.2 s; counted from the change it would run out at 12 s and the last
  // check would fail.
  view->OnChangeTimeOut(10.0f);
  StepSeconds(7.8);
  EXPECT_FALSE(view->IsClosing());
  StepSeconds(0.4);
  EXPECT_TRUE(view->IsClosing());
}

TEST_F(SpecialEventNoticeTest, ADismissedNoticeLeavesOnceAndItsTimeOutDoesNotCloseItAgain) {
  queue->EnqueueNotification(Notice());
  Step();
  view->Signal_OnDismissRelease();
  ASSERT_TRUE(view->IsClosing());
  StepSeconds(0.3);
  // The timer is read in the middle of the exit, where a restarted exit would give it another
  // value.
  const float exitStarted = view->closeTimer;
  view->Signal_OnDismissRelease();
  EXPECT_EQ(view->closeTimer, exitStarted) << "the second tap starts no second exit";
  StepSeconds(0.4);
  EXPECT_FALSE(content->gameObject()->activeSelf());
  EXPECT_EQ(queue->ShowingView(), nullptr);
  // Past the time-out: nothing closes again.
  StepSeconds(4.0);
  EXPECT_FALSE(view->IsClosing());
}

TEST_F(SpecialEventNoticeTest, ANoticeOfAnotherKindIsAnErrorAndSkipped) {
  // This type does not derive from SpecialEventNotifData, so the view's cast fails and the notice
  // is refused.
  struct OtherNotice : ReroraNotification::NotificationData {
    ReroraNotification::NotificationType Type() const override {
      return ReroraNotification::NotificationType::FriendOnline;
    }
  };
  view->OnShow(std::make_shared<OtherNotice>());
  EXPECT_EQ(log().ErrorCount(), 1u);
  EXPECT_FALSE(content->gameObject()->activeSelf());
  view->Signal_OnDismissRelease();
  EXPECT_FALSE(view->IsClosing());
  log().Clear();
}

}  // namespace special_event_notice_test
