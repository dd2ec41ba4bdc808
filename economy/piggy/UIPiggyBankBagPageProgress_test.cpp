/*
 * Runs the banner through a real notifications queue and steps time to see its effects. The
 * fixture builds a canvas with the banner, the icon and the bar, and registers the view; each test
 * then queues notices with a goal of 100. The checks cover the eyes before and after the bar has
 * run, and the banner leaving on its own timer.
 */
#include "economy/piggy/UIPiggyBankBagPageProgress.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "economy/piggy/UIPiggyBankIcon.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "missions/ReroraMissionProgressBar.h"
#include "services/notifications/NotificationsManager.h"
#include "testing/EngineFixture.h"

namespace piggy_progress_notice_test {

namespace ts = engine::ui::testsupport;
using ReroraNotification::NotificationsManager;
using ReroraNotification::PiggyBankProgressNotifData;

class PiggyProgressNoticeTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    queue = CreateWith<NotificationsManager>("Notices");
    ts::TestCanvas canvas = ts::MakeCanvas();
    engine::GameObject* holder = ts::MakeBox("PiggyNotice", canvas.go, 0, 0, 800, 100)->gameObject();
    banner = ts::MakeBox("Content", holder, 0, 0, 800, 100)->gameObject();
    // The banner starts hidden, so seeing it active later proves that the notice turned it on.
    banner->SetActive(false);
    engine::GameObject* iconGo = ts::MakeBox("Icon", banner, 0, 0, 80, 80)->gameObject();
    engine::GameObject* barGo = ts::MakeBox("Bar", banner, 0, 0, 400, 20)->gameObject();
    icon = iconGo->AddComponent<UIPiggyBankIcon>();
    icon->eyesOpen = ts::MakeWith<engine::ui::Image>("EyesOpen", iconGo, 0, 0, 40, 35);
    icon->eyesClosed = ts::MakeWith<engine::ui::Image>("EyesClosed", iconGo, 0, 0, 40, 5);
    // No animation is set on the view, so its clips are skipped and the icon's own routine moves
    // the eyes.
    view = holder->AddComponent<UIPiggyBankBagPageProgress>();
    view->content = banner;
    view->piggyBankIcon = icon;
    view->progressBar = barGo->AddComponent<ReroraMissionProgressBar>();
    view->piggyLevelText = ts::MakeWith<engine::ui::Text>("Level", banner, 0, 0, 80, 40);
    queue->Register(view);
  }
  void Show(int32_t prev, int32_t curr) {
    queue->EnqueueNotification(std::make_shared<PiggyBankProgressNotifData>(3, prev, curr, 100));
    // One step lets the queue hand the notice to the view. A failed assert leaves just this
    // helper, not the test that called it.
    Step();
    ASSERT_EQ(queue->ShowingView(), view);
  }

  NotificationsManager* queue = nullptr;
  UIPiggyBankBagPageProgress* view = nullptr;
  UIPiggyBankIcon* icon = nullptr;
  engine::GameObject* banner = nullptr;
};

TEST_F(PiggyProgressNoticeTest, ABarThatReachesTheGoalClosesThePiggysEyes) {
  Show(90, 100);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(view->piggyLevelText->text(), "3");
  EXPECT_TRUE(icon->EyesOpen());
  // Three seconds cover the 0.7 second wait, the bar's run and the closing eyes, while the 4
  // second showing is still on.
  StepSeconds(3.0);
  EXPECT_FALSE(icon->EyesOpen());
  EXPECT_TRUE(icon->eyesClosed->gameObject()->activeSelf());
}

TEST_F(PiggyProgressNoticeTest, TheEyesShowHowFullTheBankWasAndStayOpenBelowTheGoal) {
  Show(100, 100);
  EXPECT_FALSE(icon->EyesOpen()) << "already full";
  // The first notice needs 4 seconds of showing and 0.6 of closing, so after 5 seconds the view is
  // free for the next.
  StepSeconds(5.0);
  Show(40, 50);
  EXPECT_TRUE(icon->EyesOpen());
  StepSeconds(3.0);
  EXPECT_TRUE(icon->EyesOpen()) << "the bar's end alone does not close them";
}

TEST_F(PiggyProgressNoticeTest, TheBannerLeavesByItselfAndTellsTheQueue) {
  Show(10, 20);
  // 3.9 seconds is just short of the 4 second showing; 0.2 more passes it, and another 0.7
  // outlasts the 0.6 second close.
  StepSeconds(3.9);
  EXPECT_FALSE(view->IsClosing());
  StepSeconds(0.2);
  EXPECT_TRUE(view->IsClosing());
  StepSeconds(0.7);
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_EQ(queue->ShowingView(), nullptr);
}

}  // namespace piggy_progress_notice_test
