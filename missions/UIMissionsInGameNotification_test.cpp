// The notice queue with the missions' and the achievements' notice views: one
// notice at a time, urgent ones first, each view's timing and texts.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config/records/Achievement.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "missions/ReroraMission.h"
#include "missions/ReroraMissionProgressBar.h"
#include "missions/ReroraMissionProgressNotifier.h"
#include "missions/UIAchievementNotice.h"
#include "missions/UIMissionsInGameNotification.h"
#include "services/PluginsUtils.h"
#include "services/notifications/NotificationsManager.h"
#include "testing/EngineFixture.h"

namespace notice_view_test {

namespace ts = engine::ui::testsupport;
using ReroraNotification::NotificationsManager;

// Builds a real notice queue with one mission view and one achievement view on a test canvas, then
// moves time forward in steps to check what shows and when. A test enqueues notice data, steps
// once so that the queue hands it to the matching view, and reads the result from both the queue
// and the view's widgets. The helpers make the notice data with fixed texts, so the tests vary
// only progress, priority and timeout. Waits are chosen a little before or after a view's limits,
// because time moves in whole steps.
class NoticeViewsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    queue = CreateWith<NotificationsManager>("Notices");
    ts::TestCanvas canvas = ts::MakeCanvas();
    engine::GameObject* holder = ts::MakeBox("MissionNotice", canvas.go, 0, 0, 800, 100)->gameObject();
    engine::GameObject* banner = ts::MakeBox("Banner", holder, 0, 0, 800, 100)->gameObject();
    // Hidden before the view is added, so a later activeSelf of true can only come from a notice
    // being shown.
    banner->SetActive(false);
    missionView = holder->AddComponent<UIMissionsInGameNotification>();
    // The view sits on the holder, which stays active; the tests read the banner below it to tell
    // whether a notice is on screen.
    missionView->content = banner;
    missionView->missionDescription = ts::MakeWith<engine::ui::Text>("Description", banner, 0, 0, 600, 50);
    missionView->categoryIcon = ts::MakeWith<engine::ui::Image>("Icon", banner, 0, 0, 50, 50);
    engine::GameObject* barRoot = ts::MakeBox("Bar", banner, 0, 0, 300, 20)->gameObject();
    bar = barRoot->AddComponent<ReroraMissionProgressBar>();
    bar->particleRootRt = barRoot->GetComponent<engine::ui::RectTransform>();
    bar->tfProgress = ts::MakeWith<engine::ui::Text>("Progress", banner, 0, 0, 100, 20);
    bar->hasText = true;
    missionView->progressBar = bar;

    engine::GameObject* achHolder = ts::MakeBox("AchievementNotice", canvas.go, 0, 0, 800, 100)->gameObject();
    engine::ui::RectTransform* content = ts::MakeBox("Content", achHolder, 0, 0, 800, 100);
    content->gameObject()->SetActive(false);
    achievementView = achHolder->AddComponent<UIAchievementNotice>();
    achievementView->ContentRectTransform = content;
    achievementView->tfTitle = ts::MakeWith<engine::ui::Text>("Title", content->gameObject(), 0, 0, 600, 50);
    achievementView->tfDesc = ts::MakeWith<engine::ui::Text>("Desc", content->gameObject(), 0, 0, 600, 50);
    // Views made after the queue register themselves; these were made after it.
    queue->Register(missionView);
    queue->Register(achievementView);
  }

  // `to` is used twice, as the mission's own progress and as the end of the bar's fill.
  // MissionNotice(2, 3, 3) is a mission at 3 of 3 whose bar runs from 2 to 3. The "$" of the title
  // is where the view puts the total, which gives "Take 3 shots". The default priority of 2 is
  // above the achievement notice's 1.
  static std::shared_ptr<ReroraNotification::DailyMissionNotifData> MissionNotice(uint32_t from, uint32_t to,
                                                                                  uint32_t total, int32_t priority = 2) {
    auto mission = std::make_shared<ReroraMission>("take_shots", "slot_1", to, total);
    RYMissions::MissionConfigData row;
    row.ID = "take_shots";
    row.title = "Take $ shots";
    mission->missionConfigData = row;
    return std::make_shared<ReroraNotification::DailyMissionNotifData>(mission, from, to, priority, -1.0f);
  }

  static std::shared_ptr<ReroraNotification::AchievementNotifData> AchievementNotice(int32_t priority = 1,
                                                                                     float timeout = -1.0f) {
    ::Achievement a;
    a.ID = 4;
    a.TagTitle = "First goal";
    a.TagDesc = "Score $ goals";
    a.LevelIds = {40, 41};
    a.LevelObjectives = {1, 25};
    // The 1 is an index into the two level lists, not a level id: it picks level 41 with objective
    // 25, hence "Score 25 goals".
    return std::make_shared<ReroraNotification::AchievementNotifData>(a, 1, priority, timeout);
  }

  NotificationsManager* queue = nullptr;
  UIMissionsInGameNotification* missionView = nullptr;
  UIAchievementNotice* achievementView = nullptr;
  ReroraMissionProgressBar* bar = nullptr;
};

TEST_F(NoticeViewsTest, AMissionNoticeFillsItsBarAndLeavesAfter2_2SecondsAndItsExit) {
  queue->EnqueueNotification(MissionNotice(2, 3, 3));
  Step();
  ASSERT_EQ(queue->ShowingView(), missionView);
  EXPECT_TRUE(missionView->content->activeSelf());
  EXPECT_EQ(missionView->missionDescription->text(), "Take 3 shots");
  EXPECT_EQ(bar->tfProgress->text(), "3/3") << "the last step shows its end numbers while it fills";
  EXPECT_FALSE(missionView->categoryIcon->gameObject()->activeSelf()) << "no icon is loaded";
  // Still inside the 2.2 s stay, but the fill is over: with 3 of 3 reached, the numbers give way
  // to the completed text.
  StepSeconds(1.5);
  EXPECT_EQ(bar->tfProgress->text(), "missions_completed");
  // 1.5 + 0.75 = 2.25 s, just past the 2.2 s stay. The exit has begun, yet the banner must stay
  // active while it plays.
  StepSeconds(0.75);
  EXPECT_TRUE(missionView->IsClosing());
  EXPECT_TRUE(missionView->content->activeSelf());
  // 0.65 s outlasts the 0.6 s exit; only now is the banner hidden and the queue free.
  StepSeconds(0.65);
  EXPECT_FALSE(missionView->content->activeSelf());
  EXPECT_EQ(queue->Showing(), nullptr);
}

TEST_F(NoticeViewsTest, OneNoticeShowsAtATimeAndAnUrgentOnePushesAsideAShowingOne) {
  queue->EnqueueNotification(MissionNotice(0, 1, 3));
  queue->EnqueueNotification(AchievementNotice());
  Step();
  EXPECT_EQ(queue->ShowingView(), missionView);
  // Both were enqueued before the step, yet only one left the queue: the mission notice, which
  // came first and has the higher priority (2 against 1).
  EXPECT_EQ(queue->Queued().size(), 1u);
  // The urgent one takes the screen; the pushed one is dropped.
  const auto queuedAchievement = queue->Queued()[0];
  // Priority 5 beats the showing notice's 2, so it does not wait for that one's time to run out.
  queue->EnqueueNotification(AchievementNotice(5));
  Step();
  EXPECT_EQ(queue->ShowingView(), achievementView);
  ASSERT_EQ(queue->Queued().size(), 1u);
  // Compares the pointer, not the content, to prove that the waiting notice is the one from before
  // and not the mission notice put back.
  EXPECT_EQ(queue->Queued()[0], queuedAchievement);
  EXPECT_FALSE(missionView->content->activeSelf());
  // Long enough for the urgent notice's stay and exit, but too short for the next one to end as
  // well, so the waiting notice must be the one showing.
  StepSeconds(2.9);
  EXPECT_EQ(queue->Showing(), queuedAchievement);
}

TEST_F(NoticeViewsTest, NoticesWaitWhileTheGameDoesNotAllowThem) {
  bool allowed = false;
  // The hook is static and the lambda holds a reference to a local of this test, so it must be
  // unbound before the test returns.
  NotificationsManager::canShow = [&] { return allowed; };
  queue->EnqueueNotification(MissionNotice(0, 1, 3));
  StepSeconds(1.0);
  // The notice is held back, not dropped: it shows on the first step after permission comes.
  EXPECT_EQ(queue->Showing(), nullptr);
  allowed = true;
  Step();
  EXPECT_EQ(queue->ShowingView(), missionView);
  // The checks above are EXPECTs, which do not leave the test on failure, so this line is still
  // reached.
  NotificationsManager::canShow = nullptr;
}

TEST_F(NoticeViewsTest, AnAchievementNoticeIgnoresItsDataTimeoutAndATapDuringTheExitDoesNothing) {
  queue->EnqueueNotification(AchievementNotice(1, -1.0f));
  Step();
  ASSERT_EQ(queue->ShowingView(), achievementView);
  EXPECT_EQ(achievementView->tfTitle->text(), "First goal");
  EXPECT_EQ(achievementView->tfDesc->text(), "Score 25 goals");
  // The exit must begin between 2.15 s and 2.30 s after the first step, although the data's
  // timeout is -1.
  StepSeconds(2.15);
  EXPECT_FALSE(achievementView->IsClosing());
  StepSeconds(0.15);
  ASSERT_TRUE(achievementView->IsClosing());
  StepSeconds(0.3);
  // The tap comes 0.3 s into the exit. The check follows 0.35 s later, so an exit restarted here
  // would still be running then.
  achievementView->Signal_OnDismissRelease();
  StepSeconds(0.35);
  EXPECT_EQ(queue->Showing(), nullptr) << "the exit was not restarted by the tap";
}

TEST_F(NoticeViewsTest, ATapSendsTheAchievementNoticeOffEarly) {
  queue->EnqueueNotification(AchievementNotice());
  Step();
  achievementView->Signal_OnDismissRelease();
  // Without the tap the notice would still be in its stay at 0.65 s; an empty queue shows that the
  // tap started the exit at once.
  StepSeconds(0.65);
  EXPECT_EQ(queue->Showing(), nullptr);
}

TEST_F(NoticeViewsTest, OnAScreenWithANotchTheAchievementNoticeSitsLowerAndOnlyThere) {
  for (const bool notch : {false, true}) {
    SCOPED_TRACE(notch);
    PluginsUtils::SetNotchActive(notch);
    ts::TestCanvas canvas = ts::MakeCanvas();
    engine::GameObject* holder = ts::MakeBox("NotchedNotice", canvas.go, 0, 0, 800, 100)->gameObject();
    // Inactive while the view is added, so that ContentRectTransform is set before activation,
    // which is when the notch offset is applied.
    holder->SetActive(false);
    engine::ui::RectTransform* content = ts::MakeBox("Content", holder, 0, 0, 800, 100);
    auto* view = holder->AddComponent<UIAchievementNotice>();
    view->ContentRectTransform = content;
    // Read before activation; the test compares against this position and not against a fixed
    // number.
    const engine::Vector2 before = content->anchoredPosition();
    holder->SetActive(true);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, before.y + (notch ? UIAchievementNotice::kNotchOffset : 0.0f));
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, before.x);
  }
}

TEST_F(NoticeViewsTest, AnAchievementWithProgressAtAOneStepLevelUsesItsSingleText) {
  ::Achievement a;
  a.TagTitle = "t";
  a.TagDesc = "ach_goals_desc";
  a.LevelIds = {1, 2};
  a.LevelObjectives = {1, 20};
  // Index 0 has objective 1, so "_single" is added to the text key; index 1 has objective 20 and
  // keeps the key as it is.
  EXPECT_EQ(ReroraNotification::AchievementNotifData(a, 0, 1, -1).desc, "ach_goals_desc_single");
  EXPECT_EQ(ReroraNotification::AchievementNotifData(a, 1, 1, -1).desc, "ach_goals_desc");
}

}  // namespace notice_view_test
