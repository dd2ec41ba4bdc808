// A new guest's first session through the shipped client: the start-up waits
// for the first lesson's preloading with its bar, the player swipes at the one
// target until it breaks, and the continue button starts the first bot match.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/TaskExecutorScript.h"
#include "core/state/AppStateManager.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/Camera.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/striker/InputUtils.h"
#include "match/striker/PlayerInputs.h"
#include "match_ui/tutorial/ShootingRaceTutorial.h"
#include "controller/TutorialManager.h"
#include "match_ui/tutorial/UITutorialIngamePage.h"
#include "controller/GameManager.h"
#include "core/UIPreloader.h"
#include "engine/Time.h"
#include "engine/Application.h"
#include "ui/shell/UIFader.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/StageTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "minigames/TargetBase.h"
#include "minigames/TargetsManager.h"
#include "presentation/CameraManager.h"
#include "testing/ClientFixture.h"
#include "testing/DynamicElementsTestSupport.h"
#include "testing/ForcedCloses.h"
#include "testing/PageDriver.h"
#include "testing/UserInfoAnswer.h"
#include "net/ServerConnection.h"
#include "protocol/req.pb.h"
#include "protocol/session.pb.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;
using engine::Vector2;
using engine::Vector3;

constexpr int32_t kFinger = 0;

class ShootingLessonJourneyTest : public ClientFixture {
 protected:
  void NewGuest(const std::string& removalGroup = "") {
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    JoinAbTest(*session.mutable_session_state_data(), "sr_removal", removalGroup);
    session.mutable_session_state_data()->mutable_tutorial_data()->set_index(0);
    session.mutable_session_state_data()->set_user_id("u-new-guest");
    session.mutable_session_state_data()->set_authentication_token("new-guest-token");
    peer_->SetSessionState(session);
    peer_->SetResponder([](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 1));
      }
    });
  }

  // A new guest at the lesson, preloaded, the privacy notice closed: the player may shoot.
  void ReadyToShoot(const std::string& removalGroup = "") {
    NewGuest(removalGroup);
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return !ShootingRaceTutorial::loading && !UIRoot::WaitConnectionPanelIsEnabled(); }));
    lesson_ = engine::FindObjectOfType<ShootingRaceTutorial>(true);
    ASSERT_NE(lesson_, nullptr);
    ShootingRaceTutorial::hooks().wrongShot = [this] { ++wrongShots_; };
    RunSeconds(0.6);
    ClosePrivacyNotice();
  }

  // Play hides the welcome privacy page; the player taps until it is gone.
  void ClosePrivacyNotice() {
    PageDriver driver(harness());
    for (int32_t tap = 0; tap < 5 && driver.Find("UIPrivacyPolicyPanel") != nullptr; ++tap) {
      ASSERT_TRUE(driver.Tap("UIPrivacyPolicyPanel/Root/PlayButton")) << driver.lastError();
      RunSeconds(0.2);
    }
    ASSERT_EQ(driver.Find("UIPrivacyPolicyPanel"), nullptr);
  }

  // Game seconds since the preloading ended.
  float SinceLoaded() const { return engine::Time::time() - lesson_->loadedTime; }

  void ShootAtTarget() { Swipe(TargetOnScreen(), 1.0f, 0.15f); }
  // Aimed as far to the other side of the ball as the target is on its side.
  void ShootWide() {
    const Vector3 ball = Camera()->WorldToScreenPoint(Match()->ballPhysics->transform()->position());
    const Vector2 target = TargetOnScreen();
    Swipe(Vector2{2 * ball.x - target.x, target.y}, 1.0f, 0.15f);
  }

  // Runs `seconds`, collecting each step the lesson shows at the end of a
  // frame and whether its page demonstrated the swipe meanwhile.
  void Watch(double seconds, std::vector<int32_t>& steps) {
    for (double t = 0; t < seconds; t += kFrame) {
      Step(kFrame);
      const int32_t step = TutorialManager::GetTutorialStep();
      if (steps.empty() || steps.back() != step) steps.push_back(step);
      if (const UITutorialIngamePage* page = Page(); page != nullptr && page->animating) demonstrated_ = true;
    }
  }

  static UITutorialIngamePage* Page() {
    UIRoot* root = UIRoot::Instance();
    return root != nullptr && root->TutorialPage ? root->TutorialPage->GetComponent<UITutorialIngamePage>() : nullptr;
  }

  // The analytics hub names the state current when a state reports itself
  // done; the root's binding still runs.
  void RecordDoneReports() {
    auto bound = TutorialManager::onTutorialStateDone;
    TutorialManager::onTutorialStateDone = [this, bound](const TutorialState& state) {
      doneReports_.push_back(TutorialManager::GetTutorialStateType());
      if (bound) bound(state);
    };
  }

  bool demonstrated_ = false;
  std::vector<std::string> doneReports_;

  ShootingRaceTutorial* lesson_ = nullptr;
  int32_t wrongShots_ = 0;

  static Rerora::GameplayManagerStateData* Match() {
    Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
    return match != nullptr ? &match->GetStateData() : nullptr;
  }

  static engine::Camera* Camera() {
    auto* cameras = Rerora::Cameras::CameraManager::Instance();
    return cameras != nullptr ? cameras->cam.get() : nullptr;
  }

  // A finger from just below the ball towards `aim` (a screen point), over `seconds`.
  void Swipe(Vector2 aim, float lengthUnits, float seconds) {
    engine::Camera* camera = Camera();
    Rerora::GameplayManagerStateData* match = Match();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(match, nullptr);
    const Vector3 ball = camera->WorldToScreenPoint(match->ballPhysics->transform()->position());
    const Vector2 from{ball.x, ball.y - 40};
    const float toPixels = 1.0f / std::max(Rerora::Player::InputUtils::screenToUnits(), 1e-4f);
    Vector2 direction = aim - from;
    direction = direction * (1.0f / std::max(direction.magnitude(), 1e-3f));
    const Vector2 to = from + direction * (lengthUnits * toPixels);
    const int32_t frames = std::max(2, static_cast<int32_t>(seconds * 60));
    engine::Input::InjectTouchBegin(kFinger, from);
    Step(kFrame);
    for (int32_t f = 1; f <= frames; ++f) {
      const Vector2 at = from + (to - from) * (static_cast<float>(f) / static_cast<float>(frames));
      if (f == frames) {
        engine::Input::InjectTouchEnd(kFinger, at);
      } else {
        engine::Input::InjectTouchMove(kFinger, at);
      }
      Step(kFrame);
    }
  }

  // The page as the player sees it (FREEKICK_SNAPSHOTS names a folder to keep it in).
  void Picture(PageDriver& driver, const std::string& name) {
    const std::filesystem::path picture = PicturePath(name);
    EXPECT_TRUE(driver.Snapshot(picture.string())) << driver.lastError();
  }

  // The continue button of the lesson's page, as the player taps it.
  void Continue(PageDriver& driver) {
    ASSERT_TRUE(driver.Tap("TutorialInGamePage/ContinueButton")) << driver.lastError();
  }

  static Vector2 TargetOnScreen() {
    engine::Camera* camera = Camera();
    Rerora::GameplayManagerStateData* match = Match();
    const std::vector<Rerora::Targets::TargetBase*> targets = match->targetsManager->GetActiveTargets();
    if (targets.empty() || camera == nullptr) return {};
    const Vector3 p = camera->WorldToScreenPoint(targets.front()->transform()->position());
    return {p.x, p.y};
  }
};

TEST_F(ShootingLessonJourneyTest, ANewGuestLoadsThenShootsUntilTheTargetBreaksAndContinuesToTheFirstBotMatch) {
  NewGuest();
  ASSERT_TRUE(StartClient());
  RecordDoneReports();
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));

  // The start-up steps into the lesson and follows its preloading on the bar.
  std::vector<float> bar;
  ASSERT_TRUE(RunUntil([&] {
    if (UIWaitConnectionPanel* panel = UIWaitConnectionPanel::Current(); panel != nullptr && panel->ProgressBarShown())
      bar.push_back(panel->ProgressBarValue());
    return !ShootingRaceTutorial::loading && !UIRoot::WaitConnectionPanelIsEnabled();
  })) << ::testing::PrintToString(Journey()->Steps());
  EXPECT_TRUE(TutorialManager::IsInState("ShootingRaceTutorial"));
  EXPECT_TRUE(TutorialManager::IsInHardTutorial());
  EXPECT_EQ(TutorialManager::GetTutorialStep(), 0);
  ASSERT_FALSE(bar.empty());
  EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
  EXPECT_GT(bar.back(), 0.9f);
  auto* states = StateManagement::AppStateManager::GetOrCreate(false);
  ASSERT_NE(states, nullptr);
  EXPECT_TRUE(states->WasInMinorState(std::string("LoadingTutorial"), true));
  // The lesson's page, not the lobby, with the first start text and no continue button.
  EXPECT_EQ(UIManager::ActivePageName(), "TutorialInGamePage");
  PageDriver page(harness());
  Picture(page, "ShootingLesson_Start.png");
  EXPECT_EQ(page.TextOf("TutorialInGamePage/ToolTip/Label"), "Swipe the ball towards the target!");
  EXPECT_EQ(page.Find("TutorialInGamePage/ContinueButton"), nullptr);
  // Entering the state reports it, with nothing done yet.
  ASSERT_TRUE(RunUntil([&] { return !TutorialReports().empty(); }));
  EXPECT_EQ(TutorialReports()[0].index(), 0);
  EXPECT_EQ(TutorialReports()[0].completed_states_size(), 0);

  // The player closes the privacy notice once the screen has faded in, and
  // swipes until the target breaks.
  RunSeconds(0.6);
  ClosePrivacyNotice();
  PageDriver driver(harness());
  auto* lesson = engine::FindObjectOfType<ShootingRaceTutorial>(true);
  ASSERT_NE(lesson, nullptr);
  for (int32_t swipe = 0; swipe < 5 && !lesson->targetDestroyed; ++swipe) {
    Swipe(TargetOnScreen(), 1.0f + 0.15f * static_cast<float>(swipe), 0.15f);
    RunSeconds(3.0);
  }
  ASSERT_TRUE(lesson->targetDestroyed);
  EXPECT_TRUE(lesson->ShotDone);
  EXPECT_EQ(TutorialManager::GetTutorialStep(), 2);
  EXPECT_EQ(lesson->toolTipEnd, std::vector<std::string>{"Great shot! Now beat your first opponent."});
  EXPECT_EQ(driver.TextOf("TutorialInGamePage/ToolTip/Label"), "Great shot! Now beat your first opponent.");
  EXPECT_NE(driver.Find("TutorialInGamePage/ContinueButton"), nullptr);
  Picture(driver, "ShootingLesson_Closing.png");
  EXPECT_FALSE(Match()->playerInputs->inputsEnabled);

  // Continue: the first bot match on the tier with key 1, and the chain moves on.
  Continue(driver);
  ASSERT_TRUE(RunUntil([] { return TutorialManager::IsInState("MatchWithBotShootingRace"); }));
  EXPECT_TRUE(TutorialManager::GetStateDone("ShootingRaceTutorial"));
  EXPECT_EQ(doneReports_, std::vector<std::string>{"ShootingRaceTutorial"});
  EXPECT_EQ(GameManager::Instance()->CurrentTierId, 1);
  ASSERT_TRUE(RunUntil([&] { return TutorialReports().size() >= 2; }));
  const protocol::tutorial_shown second = TutorialReports()[1];
  EXPECT_EQ(second.index(), 1);
  EXPECT_EQ(std::vector<int32_t>(second.completed_states().begin(), second.completed_states().end()),
            std::vector<int32_t>{0});
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MatchMakingPage" || UIManager::ActivePageName() == "IngamePage"; }))
      << UIManager::ActivePageName();
  for (const auto& e : log().At(engine::LogLevel::Error)) ADD_FAILURE() << e.message;
}

// A stage that never finishes loading no longer holds the start-up for ever:
// after the configured wait the lesson is left and the player reaches the main
// page; the server's index brings the lesson back in the next session.
TEST_F(ShootingLessonJourneyTest, AStageThatNeverLoadsEndsTheStartUpAtTheMainPageAndTheNextSessionBringsTheLessonBack) {
  NewGuest();
  peer_->HoldSessionState();
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([this] {
    return peer_->SessionStateHeld() && ParsedConfiguration() != nullptr && StageGraphicManager::Instance() != nullptr;
  }));
  // The lesson's stadium is known to the stage loader, whose load then waits
  // for a preloader that never finishes.
  StageGraphicManager::StageMap stages;
  stages["Stage_02"] = MakeStage("Stage_02", "");
  StageGraphicManager::Instance()->OnConfigDataParsed(stages);
  UIPreloader::preloading = true;
  peer_->ReleaseSessionState();

  ASSERT_TRUE(RunUntil([] { return TutorialManager::IsInState("ShootingRaceTutorial"); }));
  const float entered = engine::Time::unscaledTime();
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && !UIRoot::WaitConnectionPanelIsEnabled(); }, 60 * 40))
      << ::testing::PrintToString(Journey()->Steps());
  EXPECT_GE(engine::Time::unscaledTime() - entered, UIWaitConnectionPanel::kTutorialLoadingTimeout - 0.1f);
  EXPECT_TRUE(ShootingRaceTutorial::loading);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "the first lesson did not load"));
  // Interrupted, not done: the tutorial waits for the next session.
  EXPECT_TRUE(TutorialManager::IsInTutorial());
  EXPECT_EQ(TutorialManager::GetTutorialStateId(), -1);
  EXPECT_FALSE(TutorialManager::GetStateDone("ShootingRaceTutorial"));
  EXPECT_FALSE(TutorialManager::IsInHardTutorial());
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");

  ASSERT_TRUE(RestartClient());
  ASSERT_TRUE(RunUntil([] {
    return TutorialManager::IsInState("ShootingRaceTutorial") && !ShootingRaceTutorial::loading &&
           !UIRoot::WaitConnectionPanelIsEnabled();
  }));
  EXPECT_NE(UIManager::ActivePageName(), "MainPage");
}

// The demonstration waits 2.8 s for a player who has not swiped; a swipe holds
// it off until a miss; a hit at the first step goes straight to the closing text.
TEST_F(ShootingLessonJourneyTest, TheDemonstrationComesOnlyToAPlayerWhoHasNotSwipedOrMissed) {
  struct Case {
    const char* name;
    int32_t shot;  // 0 none, 1 at the target, 2 wide
    std::vector<int32_t> steps;
    int32_t wrongShots;
    bool demonstrated;
  };
  const std::vector<Case> cases = {
      {"no swipe", 0, {0, 1}, 0, true},
      {"a hit at once", 1, {0, 2}, 0, false},
      // The reset after the miss demonstrates.
      {"a miss at once", 2, {0, 1}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (lesson_ != nullptr) Restart();
    ReadyToShoot();
    ASSERT_NE(Page(), nullptr);
    demonstrated_ = false;
    std::vector<int32_t> steps{TutorialManager::GetTutorialStep()};
    if (c.shot == 1) ShootAtTarget();
    if (c.shot == 2) ShootWide();
    if (c.shot == 0) {
      Watch(ShootingRaceTutorial::kDemonstrationDelay - 0.1 - SinceLoaded(), steps);
      EXPECT_EQ(steps, std::vector<int32_t>{0});
      EXPECT_FALSE(demonstrated_);
    }
    Watch(4.0, steps);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(wrongShots_, c.wrongShots);
    EXPECT_EQ(demonstrated_, c.demonstrated);
  }
}

// Each miss is reported and undone behind the fader; the player shoots again
// from the spot until the ball hits.
TEST_F(ShootingLessonJourneyTest, AMissIsReportedAndResetBehindTheFader) {
  ReadyToShoot();
  auto* states = StateManagement::AppStateManager::GetOrCreate(false);
  for (int32_t miss = 1; miss <= 2; ++miss) {
    SCOPED_TRACE(miss);
    ShootWide();
    EXPECT_FALSE(Match()->playerInputs->inputsEnabled);
    ASSERT_TRUE(RunUntil([&] { return wrongShots_ == miss; }, 60 * 5));
    EXPECT_TRUE(states->IsInMinorState(std::string("ShotFailed"), true));
    // The shot is undone while the screen is dark.
    RunSeconds(0.1);
    EXPECT_TRUE(UIFader::IsActive());
    EXPECT_TRUE(states->IsInMinorState(std::string("ShotFailed"), true));
    RunSeconds(0.5);
    EXPECT_FALSE(UIFader::IsActive());
    EXPECT_FALSE(Match()->ballPhysics->physicsEnabled);
    EXPECT_EQ(Match()->ballPhysics->endShotTime, 0.0f);
    EXPECT_TRUE(Match()->playerInputs->inputsEnabled);
    EXPECT_TRUE(states->IsInMinorState(std::string("CanShoot"), true));
    EXPECT_FALSE(lesson_->targetDestroyed);
  }
  ShootAtTarget();
  ASSERT_TRUE(RunUntil([&] { return lesson_->targetDestroyed; }, 60 * 5));
  EXPECT_EQ(wrongShots_, 2);
  EXPECT_EQ(TutorialManager::GetTutorialStep(), 2);
}

// In the groups of the removal test the closing text is the alternative one
// and the continue button skips the first bot match for the keeping lesson.
TEST_F(ShootingLessonJourneyTest, InTheRemovalGroupsTheLessonLeadsToTheKeepingLesson) {
  for (const char* group : {"A", "B", "C"}) {
    SCOPED_TRACE(group);
    if (lesson_ != nullptr) Restart();
    ReadyToShoot(group);
    EXPECT_EQ(lesson_->toolTipEnd, std::vector<std::string>{"Great shot! Now let's learn to keep goal."});
    ShootAtTarget();
    ASSERT_TRUE(RunUntil([&] { return lesson_->targetDestroyed; }, 60 * 5));
    PageDriver driver(harness());
    Continue(driver);
    ASSERT_TRUE(RunUntil([] { return TutorialManager::IsInState("GoalkeepingTutorial"); }, 60));
    EXPECT_TRUE(TutorialManager::GetStateDone("ShootingRaceTutorial"));
    EXPECT_FALSE(TutorialManager::GetStateDone("MatchWithBotShootingRace"));
    EXPECT_NE(UIManager::ActivePageName(), "MatchMakingPage");
  }
}

// Continue without a network interrupts the lesson and moves nothing on;
// entered again in the same run, the lesson skips the warm-up.
TEST_F(ShootingLessonJourneyTest, ALostNetworkAtTheExitInterruptsAndAReentrySkipsTheWarmUp) {
  ReadyToShoot();
  RecordDoneReports();
  ShootAtTarget();
  ASSERT_TRUE(RunUntil([&] { return lesson_->targetDestroyed; }, 60 * 5));
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  PageDriver driver(harness());
  Continue(driver);
  RunSeconds(0.5);
  EXPECT_FALSE(TutorialManager::GetStateDone("ShootingRaceTutorial"));
  EXPECT_TRUE(doneReports_.empty()) << "an interrupted lesson is not reported done";
  EXPECT_FALSE(TutorialManager::IsInState("MatchWithBotShootingRace"));
  EXPECT_FALSE(lesson_->gameObject()->activeSelf());
  EXPECT_TRUE(TutorialManager::IsInTutorial());
  EXPECT_FALSE(lesson_->targetDestroyed);
  EXPECT_FALSE(lesson_->ShotDone);
  for (const protocol::tutorial_shown& report : TutorialReports()) EXPECT_EQ(report.index(), 0);
  EXPECT_NE(UIManager::ActivePageName(), "MatchMakingPage");

  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  ASSERT_TRUE(TutorialManager::GoToState(0));
  std::vector<float> progress;
  TutorialManager::Get()->Step();
  for (int32_t frame = 0; frame < 30; ++frame) {
    Step(kFrame);
    if (progress.empty() || progress.back() != ShootingRaceTutorial::loadingPerc)
      progress.push_back(ShootingRaceTutorial::loadingPerc);
  }
  EXPECT_FALSE(ShootingRaceTutorial::loading);
  EXPECT_EQ(progress, std::vector<float>{1.0f});
  EXPECT_TRUE(Match()->playerInputs->inputsEnabled);
}

// The server closes a new guest's first session (the account signed in
// elsewhere, or a ban) while the lesson's stadium still loads: the load's end
// must not set the lesson up over the notice, nor the start-up's wait for it
// take the player anywhere behind it.
using freekick::testing::ForcedClose;
using freekick::testing::kForcedCloses;

class ShootingLessonForcedCloseJourneyTest : public ShootingLessonJourneyTest,
                                             public ::testing::WithParamInterface<ForcedClose> {};

TEST_P(ShootingLessonForcedCloseJourneyTest, TheLessonWhoseStadiumStillLoadsLeavesTheNoticeUp) {
  NewGuest();
  peer_->HoldSessionState();
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([this] {
    return peer_->SessionStateHeld() && ParsedConfiguration() != nullptr && StageGraphicManager::Instance() != nullptr;
  }));
  // The stadium's load waits for a preloader the test ends after the close.
  StageGraphicManager::StageMap stages;
  stages["Stage_02"] = MakeStage("Stage_02", "");
  StageGraphicManager::Instance()->OnConfigDataParsed(stages);
  UIPreloader::preloading = true;
  peer_->ReleaseSessionState();
  ASSERT_TRUE(RunUntil([] { return TutorialManager::IsInState("ShootingRaceTutorial"); }));
  RunSeconds(0.5);
  ASSERT_TRUE(ShootingRaceTutorial::loading || UIRoot::WaitConnectionPanelIsEnabled()) << "the stadium loads first";
  const size_t signIns = CreateSessions().size();

  ASSERT_TRUE(freekick::testing::PushForcedCloseAndWaitUntilQueued(*peer_, GetParam().reason))
      << "the close never reached the client";
  ASSERT_TRUE(RunUntil([] { return ui_test::DynamicShown("UIFeedbackMessage"); }, 600))
      << ::testing::PrintToString(Journey()->Steps());
  const std::string behind = UIManager::ActivePageName();

  // The stadium comes in behind the notice; then past the start-up's wait for the lesson.
  UIPreloader::preloading = false;
  RunSeconds(3);
  EXPECT_TRUE(ui_test::DynamicShown("UIFeedbackMessage")) << "the notice was covered, on " << UIManager::ActivePageName();
  EXPECT_EQ(UIManager::ActivePageName(), behind);
  EXPECT_EQ(CreateSessions().size(), signIns) << "signed in again behind the notice";
  RunSeconds(UIWaitConnectionPanel::kTutorialLoadingTimeout + 1.0f);
  EXPECT_TRUE(ui_test::DynamicShown("UIFeedbackMessage")) << "the notice was covered, on " << UIManager::ActivePageName();
  EXPECT_EQ(UIManager::ActivePageName(), behind);
  EXPECT_EQ(CreateSessions().size(), signIns) << "signed in again behind the notice";
  EXPECT_FALSE(UIRoot::WaitConnectionPanelIsEnabled()) << "the start-up's wait stayed over the notice";
}

// The account signs in elsewhere while the new guest plays the lesson: the
// lesson ends with the connection, and nothing signs in again behind the
// notice (it would throw the other device out); the continue is the way back.
TEST_F(ShootingLessonJourneyTest, ASignInElsewhereDuringTheLessonIsNotSignedInAgainBehindTheNotice) {
  ReadyToShoot();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(TutorialManager::IsInHardTutorial());
  const size_t signIns = CreateSessions().size();
  ASSERT_TRUE(freekick::testing::PushForcedCloseAndWaitUntilQueued(*peer_, protocol::disconnect::LoginElsewhere))
      << "the close never reached the client";
  ASSERT_TRUE(RunUntil([] { return ui_test::DynamicShown("UIFeedbackMessage"); }, 600));
  for (int32_t second = 0; second < 8; ++second) {
    RunSeconds(1.0);
    // The reader's end and a new connection's handshake take real time.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(ui_test::DynamicShown("UIFeedbackMessage")) << "the notice was covered, on " << UIManager::ActivePageName();
  EXPECT_EQ(CreateSessions().size(), signIns) << "signed in again behind the notice";
  EXPECT_FALSE(TutorialManager::IsInHardTutorial()) << "the lesson outlived its connection";
}

INSTANTIATE_TEST_SUITE_P(Reasons, ShootingLessonForcedCloseJourneyTest, ::testing::ValuesIn(kForcedCloses),
                         freekick::testing::ForcedCloseName);

}  // namespace
