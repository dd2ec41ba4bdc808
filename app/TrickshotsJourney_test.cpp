// Street trickshots through the client's own start-up, with the loopback game
// server answering: the session names a current schedule, the street stadium
// comes from the content host, the main page's trickshots badge stages the
// mode over its in-game page, the enter panel starts a free run through the
// tutorial, the run is played with scripted taps and swipes, its scores reach
// the server one per step and the score popup shows the total, the server's
// new track state makes ranks claimable, the panel's bar claims them through
// the prize popup, and the panel's close leaves for the main page. Without
// the free entry the panel's play buys a ticket from the catalogue and the
// run it pays for sends its steps with the ticket's extra points.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <regex>
#include <set>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "core/TaskExecutorScript.h"
#include "core/behaviourtree/BehaviourTree.h"
#include "core/state/AppStateManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Projector.h"
#include "lobby/SideBadgeItem.h"
#include "lobby/SideBadgesHandler.h"
#include "lobby/UIMainPage.h"
#include "match/control/GameplayManager.h"
#include "match/level/LevelManager.h"
#include "match/striker/PlayerInputs.h"
#include "match_ui/UIMatchMakingPage.h"
#include "net/ServerConnection.h"
#include "protocol/req.pb.h"
#include "persistence/PlayerData.h"
#include "presentation/CameraManager.h"
#include "presentation/stage/StageGraphicManager.h"
#include "minigames/trickshots/TrickshotsBadge.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "minigames/trickshots/TrickshotsRewardProgressionHandler.h"
#include "minigames/trickshots/TrickshotsServerHandler.h"
#include "minigames/trickshots/UITrickshotsEnterPanel.h"
#include "persistence/LocalizationManager.h"
#include "minigames/trickshots/UITrickshotsIngamePage.h"
#include "minigames/trickshots/UITrickshotsScorePopup.h"
#include "rewards/panels/UIGenericPrizePopup.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/ClientFixture.h"
#include "testing/DynamicElementsTestSupport.h"
#include "testing/ForcedCloses.h"
#include "testing/PageDriver.h"
#include "testing/PostedAnalyticsEvents.h"
#include "testing/SessionStateSample.h"
#include "testing/TrickshotsAnswers.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/panels/UILoader.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace trickshots_journey {

using protocol::req;
using Status = RYSeasonPass::SeasonManager::ItemDataStatus;

constexpr const char* kDynamic = "Interface/Canvas/UIRoot/Dynamic/";

constexpr int32_t kFinger = 0;


class TrickshotsJourneyTest : public freekick::testing::ClientFixture {
 protected:
  // A returning player's start-up, which loads no match scene, up to the
  // main page's trickshots badge ready for a tap.
  void ReachTheBadgeBeforeAnyMatch(PageDriver& driver) {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
    ASSERT_EQ(Rerora::GameplayManager::Get(), nullptr) << "the start-up loads no match scene";
    ASSERT_NE(TrickshotsManager::Instance(), nullptr);
    ASSERT_TRUE(
        RunUntil([] { return TrickshotsManager::hooks().isStadiumBundleCached(TrickshotsManager::STADIUM_BUNDLE); }, 3000));
    ASSERT_TRUE(driver.StepUntilShown("TrickshotsBadge", 300)) << driver.lastError();
    ASSERT_TRUE(
        RunUntil([] { return UIRoot::InputsEnabled() && !UIDynamic::UIDynamicManager::Instance()->PopupOrPanelOnTop(); }, 900));
  }

  void SetUp() override {
    if (freeEntrySpent_) tricks_.SpendFreeEntry();
    ClientFixture::SetUp();
    freekick::testing::BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_Stages",
                                                  {freekick::testing::TrickshotsAnswers::StreetStadiumBundle()});
    CompleteSessionPlayer(
        5,
        [this](protocol::session_state& data) {
          data.set_user_level(5);
          *data.mutable_streetsoccer_schedule_data() = tricks_.Schedule();
        },
        [this](const req& request, std::vector<req>& replies) { return tricks_.Answer(request, replies); });
  }

  std::vector<req> ReceivedOf(req::type_enum type) const {
    std::vector<req> out;
    for (const req& r : peer_->Received())
      if (r.type() == type) out.push_back(r);
    return out;
  }

  // Plays the run: each step is answered inside its perfect window, a tap as a
  // touch, a swipe as a touch drawn in the step's direction. Returns the steps played.
  int32_t PlayTheRun(TrickshotsManager& mode) {
    std::set<std::pair<int32_t, int32_t>> answered;
    bool lifting = false;
    engine::Vector2 liftAt{};
    for (int32_t frame = 0; frame < 3000 && mode.trickshotBt->Executing(); ++frame) {
      if (lifting) {
        engine::Input::InjectTouchEnd(kFinger, liftAt);
        lifting = false;
      } else if (const TrickshotsManager::Trickshot* trick = mode.GetCurrentTrickData();
                 trick != nullptr && trick->data != nullptr && mode.animationOnGoing) {
        const float t = mode.CurrentAnimationAbsoluteTimer();
        for (const TricksData::QTE& step : trick->data->qtes) {
          const bool inside = t >= step.perfectTimeLow + 0.03f && t <= step.perfectTimeHigh - 0.05f;
          if (!inside || !answered.insert({trick->id, step.index}).second) continue;
          // Low on the left, clear of the lobby's buttons the match scene still has up.
          const engine::Vector2 from{20, 20};
          const float angle = static_cast<float>(step.swipeType) * 3.14159265f / 180;
          liftAt = step.qteType == 1 ? from + engine::Vector2{std::cos(angle), std::sin(angle)} * 120 : from;
          engine::Input::InjectTouchBegin(kFinger, from);
          lifting = true;
        }
      }
      Step(kFrame);
      if (const engine::Animator* striker = mode.strikerAnimator.get();
          striker != nullptr && mode.animationOnGoing && striker->GetCurrentAnimatorStateInfo(0).IsName("Trickshot_Exec"))
        strikerPlayedTrick_ = true;
      if (auto* popup = UIDynamic::UIDynamicManager::Instance()->GetElement<UITrickshotsScorePopup>(
              UITrickshotsScorePopup::kElementName);
          popup != nullptr && popup->IsShown() && popup->totalText)
        scoreShown_ = popup->totalText->text();
      // The connection's threads keep pace, as in RunUntil.
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return static_cast<int32_t>(answered.size());
  }

  // The client up on the main page with the mode's badge shown.
  void StartAtTheBadge(UIMainPage*& page) {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
    PageDriver driver(harness());
    ASSERT_TRUE(driver.StepUntilShown("TrickshotsBadge", 3000)) << driver.lastError();
    page = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  }

  freekick::testing::TrickshotsAnswers tricks_;
  std::string scoreShown_;
  // The striker's animator was in the trick's state while its clock ran.
  bool strikerPlayedTrick_ = false;
  bool freeEntrySpent_ = false;
};

class TrickshotsTicketJourneyTest : public TrickshotsJourneyTest {
 protected:
  TrickshotsTicketJourneyTest() { freeEntrySpent_ = true; }
};

// Offline the mode's badge gives way and takes one step off the history, once.
TEST_F(TrickshotsJourneyTest, OfflineTheBadgeGivesWayWithOneStepBack) {
  UIMainPage* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartAtTheBadge(page));
  SideBadgesHandler* badges = page->topBadgesHandler.get();
  ASSERT_TRUE(badges != nullptr && badges->IsBadgePresent("tricks_badge"));
  auto* states = StateManagement::AppStateManager::Get();
  states->ChangeMinorState("before");
  states->ChangeMinorState("badge");

  PlayerData::Instance()->loginData.offlineMode = true;
  page->ConfigureTrickshotBadge();
  EXPECT_TRUE(!badges->IsBadgePresent("tricks_badge") || badges->IsBadgeHiding("tricks_badge"));
  EXPECT_EQ(states->CurrentMinor(), StateManagement::MinorState("before"));
  page->ConfigureTrickshotBadge();
  EXPECT_EQ(states->CurrentMinor(), StateManagement::MinorState("before")) << "no badge left to give way";
  PlayerData::Instance()->loginData.offlineMode = false;
  page->ConfigureTrickshotBadge();
  EXPECT_TRUE(badges->IsBadgePresent("tricks_badge") && !badges->IsBadgeHiding("tricks_badge"));
  EXPECT_EQ(states->CurrentMinor(), StateManagement::MinorState("before"));
}

// Going offline and back, again and again, shows the page's one badge each
// time: no hidden copy is left behind under the top badges.
TEST_F(TrickshotsJourneyTest, TheBadgeThatComesBackIsThePagesOneBadge) {
  UIMainPage* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartAtTheBadge(page));
  PageDriver driver(harness());
  SideBadgesHandler* badges = page->topBadgesHandler.get();
  ASSERT_NE(badges, nullptr);
  SideBadgeItem* first = badges->GetInstantiatedBadge("tricks_badge");
  ASSERT_NE(first, nullptr);
  // Back while the exit still runs, and back after it ended.
  for (const double away : {0.1, 2.0, 2.0}) {
    PlayerData::Instance()->loginData.offlineMode = true;
    page->ConfigureTrickshotBadge();
    RunSeconds(away);
    PlayerData::Instance()->loginData.offlineMode = false;
    page->ConfigureTrickshotBadge();
    RunSeconds(1.0);
    EXPECT_EQ(badges->GetInstantiatedBadge("tricks_badge"), first) << away;
    EXPECT_EQ(badges->gameObject()->GetComponentsInChildren<TrickshotsBadge>(true).size(), 1u) << away;
    ASSERT_TRUE(driver.StepUntilShown("TrickshotsBadge", 300)) << away << " " << driver.lastError();
  }
}

// A returning player's start-up loads no match: the first run brings the match
// scene itself and stages the match's ball in its rig.
TEST_F(TrickshotsJourneyTest, AFirstRunBeforeAnyMatchBringsTheMatchSceneAndStagesItsBall) {
  PageDriver driver(harness());
  ReachTheBadgeBeforeAnyMatch(driver);
  if (HasFatalFailure()) return;
  TrickshotsManager* mode = TrickshotsManager::Instance();
  // Tapped, as a player does: inside a frame, where the scene arrives only at the next one.
  ASSERT_TRUE(driver.Tap("TrickshotsBadge")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return mode->ChallengeOnGoing; }, 600));
  ASSERT_NE(Rerora::GameplayManager::Get(), nullptr);
  ASSERT_NE(LevelManager::Instance(), nullptr);
  EXPECT_EQ(UIManager::ActivePageName(), TrickshotsManager::INGAME_PAGE);
  ASSERT_TRUE(mode->ballTrickshotsInstance && mode->cameraTrickshotsInstance) << "both rigs, beside the match's camera";
  ASSERT_TRUE(mode->ball) << "the match ball is staged";
  EXPECT_EQ(mode->ball->parent(), mode->ballTrickshotsInstance->transform()->GetChild(0));
}

// The connection goes while the first run waits for the match scene: the
// connection panel's quit gives the set-up up, so no run starts behind it and
// the loader goes.
TEST_F(TrickshotsJourneyTest, AConnectionLostWhileTheMatchSceneComesEntersNoRun) {
  PageDriver driver(harness());
  ReachTheBadgeBeforeAnyMatch(driver);
  if (HasFatalFailure()) return;
  TrickshotsManager* mode = TrickshotsManager::Instance();
  ASSERT_TRUE(driver.Tap("TrickshotsBadge")) << driver.lastError();
  ASSERT_FALSE(UIRoot::InputsEnabled()) << "the set-up waits";
  // In the same frame: the scene is still on its way.
  UIRoot::ShowWaitConnectionPanel(UIWaitConnectionPanel::ConnectionSituation::None, false, false);
  ASSERT_TRUE(UIRoot::WaitConnectionPanelIsEnabled());
  StepFrames(120);
  EXPECT_FALSE(mode->ChallengeOnGoing) << "a run started behind the connection panel";
  EXPECT_NE(UIManager::ActivePageName(), TrickshotsManager::INGAME_PAGE);
  ASSERT_NE(UILoader::Instance(), nullptr);
  EXPECT_TRUE(RunUntil([] { return !UILoader::Instance()->gameObject()->activeSelf(); }, 600))
      << "the loader stays over the panel";
  UIRoot::RemoveWaitConnectionPanel();
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }, 600)) << "the inputs come back";
}

TEST_F(TrickshotsJourneyTest, AFreeRunFromTheMainPageSendsItsScoresAndClaimsTheRankItReached) {
  LogCapture logs;
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  UIMatchMakingPage::LoadStage();
  ASSERT_TRUE(RunUntil([] { return Rerora::GameplayManager::Get() != nullptr; }));

  // The session's schedule made the mode and opened it; the stadium comes down.
  TrickshotsManager* mode = TrickshotsManager::Instance();
  ASSERT_NE(mode, nullptr);
  EXPECT_TRUE(mode->hasDataFromServer) << "sheets read " << mode->allTrickshotSchedule.has_value() << " rows "
                                      << (mode->allTrickshotSchedule ? mode->allTrickshotSchedule->size() : 0)
                                      << " ticket " << TrickshotsManager::ticketId;
  EXPECT_EQ(mode->rewarTrackId, freekick::testing::TrickshotsAnswers::kTrackId);
  EXPECT_TRUE(mode->IsFreeTicketAvailable());
  EXPECT_TRUE(mode->IsMinigameActiveAndVisible());
  EXPECT_EQ(mode->GetAvailableTickets(), 1) << "no tickets owned, the free entry ready";
  EXPECT_EQ(mode->RewardProgressionHandler().trickshotRewardsByRank.size(), 3u);
  ASSERT_TRUE(RunUntil([] { return TrickshotsManager::hooks().isStadiumBundleCached(TrickshotsManager::STADIUM_BUNDLE); },
                       3000))
      << "the street stadium from the content host";

  // The main page shows the mode's badge with the free entry; its press stages the mode.
  UIMainPage* page = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  ASSERT_NE(page, nullptr);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown("TrickshotsBadge", 300)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("TrickshotsBadge/Tickets/Count"), "1");
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }, 600));
  engine::Camera* camera = Rerora::GameplayManager::Get()->GetStateData().cameraManager->cam.get();
  ASSERT_NE(camera, nullptr);
  constexpr int32_t kLobbyMask = 0x21;  // Default and UI
  camera->SetCullingMask(kLobbyMask);
  // What the stage borrows: the camera's place and view, the ball's, the emote camera's controller.
  engine::Transform* cameraT = camera->transform();
  engine::Transform* cameraParent = cameraT->parent();
  const engine::Vector3 cameraAt = cameraT->position();
  const float fieldOfView = camera->fieldOfView();
  engine::GameObject* balls = engine::GameObject::Find("Balls");
  ASSERT_NE(balls, nullptr);
  engine::Transform* ballT = balls->transform()->Find("Ball");
  ASSERT_NE(ballT, nullptr);
  const engine::Vector3 ballScale = ballT->localScale();
  const bool ballShown = ballT->gameObject()->activeSelf();
  engine::Projector* blobShadow = ballT->GetComponentInChildren<engine::Projector>(true);
  ASSERT_NE(blobShadow, nullptr) << "the match ball carries its blob shadow";
  ASSERT_TRUE(blobShadow->enabled());
  LevelManager* level = LevelManager::Instance();
  ASSERT_NE(level, nullptr);
  engine::Animator* emote = level->CameraEmoteAnimator.get();
  ASSERT_NE(emote, nullptr);
  const auto emoteController = emote->runtimeAnimatorController();
  Rerora::Player::PlayerInputs* inputs = Rerora::GameplayManager::Get()->GetStateData().playerInputs.get();
  ASSERT_NE(inputs, nullptr);
  const engine::Camera* trailCam = inputs->trailCam.get();
  StageGraphicManager* stages = StageGraphicManager::Instance();
  ASSERT_NE(stages, nullptr);
  ASSERT_EQ(stages->CurrentLoadedStage(), nullptr) << "the packaged configuration names no other stage";
  engine::GameObject* striker = level->PlayerStriker.get();
  ASSERT_NE(striker, nullptr);
  engine::Animator* ownAnimator = striker->GetComponentInChildren<engine::Animator>(true);
  ASSERT_NE(ownAnimator, nullptr) << "the match striker kicks on its own animator";
  ASSERT_TRUE(ownAnimator->runtimeAnimatorController());
  const std::string ownController = ownAnimator->runtimeAnimatorController()->name();
  camera->SetEnabled(false);  // as a match's page leaves it
  UILoader* loader = UILoader::Instance();
  ASSERT_NE(loader, nullptr);
  ASSERT_TRUE(RunUntil([loader] { return !loader->gameObject()->activeSelf(); }, 120)) << "no loader on the main page";
  driver.Find("TrickshotsBadge")->GetComponent<TrickshotsBadge>()->OnBadgeRelease();
  EXPECT_TRUE(loader->gameObject()->activeSelf()) << "the loader shows while the street stadium loads";
  ASSERT_TRUE(RunUntil([&] { return mode->ChallengeOnGoing; }, 600));
  StepFrames(2);
  ASSERT_TRUE(RunUntil([loader] { return !loader->gameObject()->activeSelf(); }, 120)) << "the loader ends with the entry";
  EXPECT_FALSE(page->gameObject()->activeSelf()) << "the main page left for the in-game page";
  EXPECT_EQ(UIManager::ActivePageName(), TrickshotsManager::INGAME_PAGE);
  EXPECT_TRUE(camera->enabled()) << "the tricks are seen through the match camera";
  {
    SCOPED_TRACE("the street stadium from its bundle");
    ASSERT_NE(stages->CurrentLoadedStage(), nullptr);
    EXPECT_EQ(stages->CurrentLoadedStage()->StageName, "Street_Stadium");
    EXPECT_TRUE(stages->IsLoaded());
    ASSERT_NE(stages->LoadedStage(), nullptr);
    EXPECT_EQ(stages->LoadedStage()->name(), "Street_Stadium");
    EXPECT_TRUE(stages->LoadedStage()->activeInHierarchy());
    EXPECT_NE(stages->LoadedStage()->transform()->Find("Hoop"), nullptr);
  }
  EXPECT_EQ(camera->cullingMask(), kLobbyMask | 0x2) << "the stage adds the effects layer";
  {
    SCOPED_TRACE("the stage rig");
    EXPECT_EQ(cameraT->parent(), level->CameraEmoteJoint.get());
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 52.0f);
    ASSERT_EQ(mode->ball.get(), ballT) << "the match ball is the one staged";
    ASSERT_TRUE(mode->ballTrickshotsInstance && mode->cameraTrickshotsInstance) << "both rigs from their templates";
    EXPECT_EQ(ballT->parent(), mode->ballTrickshotsInstance->transform()->GetChild(0));
    EXPECT_FLOAT_EQ(ballT->localScale().x, 1.0f);
    EXPECT_FALSE(blobShadow->enabled()) << "the shadow map casts the staged ball instead";
    EXPECT_EQ(inputs->trailCam.get(), mode->cameraTrickshotsInstance->GetComponent<engine::Camera>());
    // The trick's clips reach the emote camera and the ball rig through overrides.
    const TricksData* trick = mode->GetCurrentTrickData()->data;
    auto* cameraClips = dynamic_cast<const engine::AnimatorOverrideController*>(emote->runtimeAnimatorController().get());
    ASSERT_NE(cameraClips, nullptr);
    EXPECT_EQ(cameraClips->Get("Camera_TrickShot_01"), trick->cameraAnimation);
    auto* ballClips = dynamic_cast<const engine::AnimatorOverrideController*>(mode->ballAnimator->runtimeAnimatorController().get());
    ASSERT_NE(ballClips, nullptr);
    EXPECT_EQ(ballClips->Get("Ball_TrickShot_01"), trick->GetBallAnimation(mode->ActiveCharacter()));
    EXPECT_EQ(ballClips->Get("Ball_TrickShot_01_idle"), trick->GetBallIdleAnimation(mode->ActiveCharacter()));
    // The striker's animator for the run, with the trick's clips, in its idle pose.
    engine::Animator* strikerAnimator = striker->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(strikerAnimator, nullptr);
    EXPECT_EQ(mode->strikerAnimator.get(), strikerAnimator);
    auto* strikerClips = dynamic_cast<const engine::AnimatorOverrideController*>(strikerAnimator->runtimeAnimatorController().get());
    ASSERT_NE(strikerClips, nullptr);
    EXPECT_EQ(strikerClips->Get("Striker_TrickShot_01"), trick->GetTrickshotAnimation(mode->ActiveCharacter()));
    EXPECT_EQ(strikerClips->Get("Striker_TrickShot_01_idle"), trick->GetIdleAnimation(mode->ActiveCharacter()));
    EXPECT_TRUE(strikerAnimator->GetCurrentAnimatorStateInfo(0).IsName("Trickshot_Idle"));
  }
  // The set-up's end opens the page's visit.
  ASSERT_NE(ReroraAnalyticsEvents::Instance(), nullptr);
  EXPECT_TRUE(ReroraAnalyticsEvents::Instance()->trickshotPageSessionData.IsVisitStarted());
  EXPECT_EQ(ReroraAnalyticsEvents::Instance()->LastPage(), "TrickshotsPage");
  EXPECT_TRUE(Rerora::GameplayManager::Services().TrickshotsChallengeOnGoing());
  EXPECT_TRUE(PlayWithFriendsManager::hooks().miniGameChallengeRuns()) << "a friend's challenge waits";
  ASSERT_TRUE(RunUntil([&] { return mode->RewardProgressionHandler().claimedPrizes.has_value(); }, 600))
      << "231 answered by 232";
  EXPECT_EQ(ReceivedOf(req::StreetsoccerRewardTrackRequest).size(), 1u);
  EXPECT_EQ(mode->RewardProgressionHandler().GetCurrentRank(), 1);

  // The in-game page comes from its template; a second later the enter panel in its free style.
  UITrickshotsIngamePage* ingame = UITrickshotsIngamePage::Instance();
  ASSERT_NE(ingame, nullptr) << "the in-game page is made from its template";
  EXPECT_TRUE(ingame->gameObject()->activeInHierarchy());
  EXPECT_EQ(UIDynamic::UIDynamicManager::Instance()->activePage.get(), ingame);
  const std::string panelPath = std::string(kDynamic) + "UITrickshotsEnterPanel";
  ASSERT_TRUE(driver.StepUntilShown(panelPath, 300)) << driver.lastError();
  StepFrames(40);
  ASSERT_TRUE(driver.SetPage(panelPath)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("Content/Main/Play/Top"), "PLAY");
  EXPECT_EQ(driver.TextOf("Content/Main/Play/Bottom/Text"), "Free");
  EXPECT_EQ(driver.TextOf("Content/Main/Play/Tickets/Text"), "1");
  EXPECT_EQ(driver.TextOf("Content/Header/Title"), "Street Trickshots");
  EXPECT_EQ(driver.TextOf("Content/Main/Progress/Level/Text"), "1");
  auto* panel = UIDynamic::UIDynamicManager::Instance()->GetElement<UITrickshotsEnterPanel>(UITrickshotsEnterPanel::kElementName);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isPremium);
  EXPECT_FLOAT_EQ(panel->relativeMaxProgress, 100.0f) << "the first rank's span";
  EXPECT_TRUE(driver.Snapshot(PicturePath("UITrickshotsEnterPanel.png").string())) << driver.lastError();

  // Play: the panel leaves, the tutorial's tap starts the free run.
  ASSERT_TRUE(driver.Tap("Content/Main/Play")) << driver.lastError();
  const std::string ingamePath = std::string(kDynamic) + "UITrickshotsIngamePage";
  driver.ClearPage();
  ASSERT_TRUE(driver.StepUntilShown(ingamePath + "/Tutorial", 300)) << driver.lastError();
  EXPECT_FALSE(panel->IsShown());
  ASSERT_TRUE(mode->waitingForTutorialTap);
  ASSERT_TRUE(driver.SetPage(ingamePath)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Tutorial")) << driver.lastError();
  StepFrames(1);
  ASSERT_TRUE(mode->trickshotBt->Executing());
  EXPECT_FALSE(mode->IsPremiumChallenge());
  EXPECT_FALSE(mode->IsFreeTicketAvailable());
  EXPECT_NEAR(mode->GetTimeRemainingUntilFreeTicket(), 300.0f, 0.1f) << "until the server's value arrives";
  driver.ClearPage();
  freekick::testing::PostedAnalyticsEventsInScope analytics;
  std::vector<std::string> walked;
  mode->trickshotBt->onNodeTransition.Subscribe([&](const Quillon::BehaviourTree::BehaviourTree::Connection& c) {
    walked.push_back(c.to ? c.to->NodeName() : std::string("?"));
  });
  const int32_t played = PlayTheRun(*mode);
  std::string path;
  for (const std::string& n : walked) path += n + " ";
  SCOPED_TRACE(path + (mode->ChallengeOnGoing ? "staged" : "left") + " clock " +
               std::to_string(mode->CurrentAnimationAbsoluteTimer()) + " page " + UIManager::ActivePageName());
  EXPECT_FALSE(mode->trickshotBt->Executing()) << "the run ends";
  EXPECT_EQ(played, 5) << "three juggling steps and two shot steps";
  EXPECT_TRUE(strikerPlayedTrick_) << "the striker plays the trick";
  EXPECT_EQ(ReceivedOf(req::StreetsoccerConsumeRequest).size(), 1u);

  // One score per step, each perfect; the score popup showed the total.
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(req::StreetsoccerScoreRequest).empty(); }, 300));
  const req scores = ReceivedOf(req::StreetsoccerScoreRequest).front();
  ASSERT_EQ(scores.streetsoccer_score_request_data().streetsoccer_score_data_size(), 5);
  for (const protocol::streetsoccer_score& s : scores.streetsoccer_score_request_data().streetsoccer_score_data())
    EXPECT_EQ(s.score(), 100u) << "trick " << s.trick_id() << " step " << s.qtev_id();
  EXPECT_EQ(mode->SessionScore(), 500);
  EXPECT_EQ(scoreShown_, "500");
  // Each judged step reached the collector, then the free run with its points.
  const std::vector<std::string> steps = analytics.posted.OfType("street_trick");
  EXPECT_EQ(steps.size(), 5u);
  for (const std::string& step : steps) EXPECT_NE(step.find("\"points\":100,"), std::string::npos) << step;
  for (const std::string& step : steps) EXPECT_NE(step.find("\"result\":\"perfect\""), std::string::npos) << step;
  const std::vector<std::string> result = analytics.posted.OfType("street_tricks_result");
  ASSERT_EQ(result.size(), 1u);
  EXPECT_NE(result[0].find("\"tot_points\":500,\"type\":\"free\"}"), std::string::npos) << result[0];
  EXPECT_TRUE(std::regex_search(result[0], std::regex("\"street_trick_ids\":\\[\\[[0-9]+,[0-9]+\\]\\]")))
      << "the juggling trick and the shot: " << result[0];

  // The server's 237: 500 points reach rank 2 of 100, 300, 600; the next free entry is the server's.
  ASSERT_TRUE(RunUntil([&] { return mode->RewardProgressionHandler().GetTotalPoints() == 500; }, 600));
  TrickshotsRewardProgressionHandler& track = mode->RewardProgressionHandler();
  EXPECT_EQ(track.GetCurrentRank(), 3);
  EXPECT_GT(mode->GetTimeRemainingUntilFreeTicket(), 3600.0f);

  // The panel comes back after the run; its bar fills and claims rank 1, whose coins come with the prize popup.
  ASSERT_TRUE(driver.StepUntilShown(panelPath, 900)) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(req::StreetsoccerRewardTrackPrizeRequest).empty(); }, 900))
      << panel->levelProgress << " cur " << panel->currentProgress << " prev " << panel->previousProgress << " bar "
      << panel->isProgressBarAnimating << " turn " << panel->isPanelAnimating << " tried " << panel->claimedThisShowing.size()
      << " claimable " << track.GetClaimablePrizesRanks().size() << " reward " << panel->currentReward.rank << "/" << panel->currentReward.points
      << " shown " << panel->IsShown();
  const std::string prizePath = std::string(kDynamic) + "UIGenericPrizePopup";
  ASSERT_TRUE(driver.StepUntilShown(prizePath, 600)) << driver.lastError();
  EXPECT_EQ(track.GetFreePrizeStatus(1), Status::CLAIMED);
  EXPECT_EQ(panel->levelProgress, 1) << "the bar moves on once the prize is collected";
  StateManagement::AppStateManager* states = StateManagement::AppStateManager::Get();
  ASSERT_NE(states, nullptr);
  ASSERT_FALSE(states->parenthesis().empty()) << "the popup is a sub-flow of the mode's state";
  EXPECT_EQ(states->parenthesis().back().name, std::optional<std::string>("CollectPrize"));
  auto* prize = UIDynamic::UIDynamicManager::Instance()->GetElement<UIGenericPrizePopup>();
  ASSERT_NE(prize, nullptr);
  prize->OnCollectRelease();

  // Collected: the bar takes the next rank, reaches it and claims rank 2 the same way.
  ASSERT_TRUE(RunUntil([&] { return ReceivedOf(req::StreetsoccerRewardTrackPrizeRequest).size() == 2; }, 900));
  EXPECT_EQ(panel->levelProgress, 2);
  const std::vector<req> claims = ReceivedOf(req::StreetsoccerRewardTrackPrizeRequest);
  EXPECT_EQ(claims[0].streetsoccer_reward_track_prize_request_data().prize().rank(), 1u);
  EXPECT_EQ(claims[0].streetsoccer_reward_track_prize_request_data().prize().position(), 1u);
  EXPECT_EQ(claims[1].streetsoccer_reward_track_prize_request_data().prize().rank(), 2u);
  ASSERT_TRUE(RunUntil([&] { return track.GetFreePrizeStatus(2) == Status::CLAIMED && prize->IsShown(); }, 900));
  prize->OnCollectRelease();
  ASSERT_TRUE(RunUntil([&] { return panel->levelProgress == 3 && panel->CanInteract() && !prize->IsShown(); }, 900));
  EXPECT_TRUE(states->parenthesis().empty()) << "each collected popup closes its sub-flow";
  EXPECT_TRUE(track.GetClaimablePrizesRanks().empty());
  EXPECT_EQ(ReceivedOf(req::StreetsoccerRewardTrackPrizeRequest).size(), 2u) << "rank 3 is not reached";
  // The spent free entry turned the panel to its premium style.
  ASSERT_TRUE(RunUntil([&] { return panel->isPremium && !panel->isPanelAnimating; }, 900));
  ASSERT_TRUE(driver.SetPage(panelPath)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("Content/Header/Title"), "+50% points with a ticket");
  EXPECT_EQ(driver.Find("Content/Main/Play/Tickets"), nullptr) << "no ticket left";

  // Close leaves for the main page; the difficulty is kept.
  ASSERT_TRUE(driver.Tap("UITrickshotsEnterPanel/Back")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return !mode->ChallengeOnGoing; }, 600));
  EXPECT_FALSE(Rerora::GameplayManager::Services().TrickshotsChallengeOnGoing());
  EXPECT_FALSE(PlayWithFriendsManager::hooks().miniGameChallengeRuns());
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 600));
  EXPECT_EQ(camera->cullingMask(), kLobbyMask) << "the camera's mask is put back";
  EXPECT_FALSE(camera->enabled()) << "switched off as a match leaves it";
  {
    SCOPED_TRACE("everything the stage took is back");
    EXPECT_EQ(cameraT->parent(), cameraParent);
    EXPECT_NEAR((cameraT->position() - cameraAt).magnitude(), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), fieldOfView);
    EXPECT_EQ(ballT->parent(), balls->transform());
    EXPECT_FLOAT_EQ(ballT->localScale().x, ballScale.x);
    EXPECT_TRUE(blobShadow->enabled()) << "the ball's blob shadow is back";
    EXPECT_EQ(ballT->gameObject()->activeSelf(), ballShown) << "as the menus keep it";
    EXPECT_EQ(emote->runtimeAnimatorController(), emoteController);
    EXPECT_EQ(inputs->trailCam.get(), trailCam);
    EXPECT_FALSE(static_cast<bool>(mode->ballTrickshotsInstance)) << "the ball rig goes with the stage";
    EXPECT_EQ(stages->CurrentLoadedStage(), nullptr) << "no stage for the next match to show";
    EXPECT_EQ(stages->LoadedStage(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Street_Stadium"), nullptr);
    // The striker is as the match has it: its own animator, back on the match's controller.
    EXPECT_EQ(striker->GetComponentInChildren<engine::Animator>(true), ownAnimator);
    ASSERT_TRUE(ownAnimator->runtimeAnimatorController());
    EXPECT_EQ(dynamic_cast<const engine::AnimatorOverrideController*>(ownAnimator->runtimeAnimatorController().get()),
              nullptr);
    EXPECT_EQ(ownAnimator->runtimeAnimatorController()->name(), ownController);
  }
  // Every state the run plays and every rig template is in the packaged data.
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Animator."), 0u);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error, "[Trickshots]"), 0u);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error, "[UIManager]"), 0u) << "the in-game page is left for by its name";
  EXPECT_FALSE(ingame->IsShown()) << "the in-game page leaves with the mode";
  ASSERT_TRUE(ingame->canvas);
  EXPECT_FALSE(ingame->canvas->enabled());
}

TEST_F(TrickshotsTicketJourneyTest, WithoutAFreeEntryPlayBuysATicketWhoseRunScoresWithTheExtraPoints) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  UIMatchMakingPage::LoadStage();
  ASSERT_TRUE(RunUntil([] { return Rerora::GameplayManager::Get() != nullptr; }));
  TrickshotsManager* mode = TrickshotsManager::Instance();
  ASSERT_NE(mode, nullptr);
  ASSERT_TRUE(mode->hasDataFromServer);
  EXPECT_FALSE(mode->IsFreeTicketAvailable());
  EXPECT_EQ(mode->GetAvailableTickets(), 0);
  ASSERT_TRUE(RunUntil([] { return TrickshotsManager::hooks().isStadiumBundleCached(TrickshotsManager::STADIUM_BUNDLE); },
                       3000));
  PlayerData* player = PlayerData::Instance();
  ASSERT_NE(player, nullptr);
  const uint64_t cashBefore = player->userData.hardCurrency;
  ASSERT_EQ(cashBefore, 20u) << "the sample session's cash";

  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown("TrickshotsBadge", 300)) << driver.lastError();
  EXPECT_EQ(driver.Find("TrickshotsBadge/Tickets"), nullptr) << "no ticket to count";
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }, 600));
  driver.Find("TrickshotsBadge")->GetComponent<TrickshotsBadge>()->OnBadgeRelease();
  ASSERT_TRUE(RunUntil([&] { return mode->ChallengeOnGoing; }, 600));

  // The premium panel prices the ticket from the catalogue, with the cash icon.
  const std::string panelPath = std::string(kDynamic) + "UITrickshotsEnterPanel";
  ASSERT_TRUE(driver.StepUntilShown(panelPath, 300)) << driver.lastError();
  StepFrames(40);
  auto* panel = UIDynamic::UIDynamicManager::Instance()->GetElement<UITrickshotsEnterPanel>(UITrickshotsEnterPanel::kElementName);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isPremium);
  ASSERT_TRUE(driver.SetPage(panelPath)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("Content/Main/Play/Bottom/Text"), "10");
  EXPECT_NE(driver.Find("Content/Main/Play/Bottom/Cash"), nullptr);

  // A new language reaches the open panel, and the player's own comes back to it.
  LocalizationManager* texts = LocalizationManager::Instance();
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(driver.TextOf("Content/Main/Play/Top"), "PLAY");
  texts->ChangeLanguage("fr");
  ASSERT_TRUE(RunUntil([&] { return driver.TextOf("Content/Main/Play/Top") == "JOUER"; }, 600))
      << driver.TextOf("Content/Main/Play/Top");
  texts->ChangeLanguage("en");
  ASSERT_TRUE(RunUntil([&] { return driver.TextOf("Content/Main/Play/Top") == "PLAY"; }, 600))
      << driver.TextOf("Content/Main/Play/Top");

  // Play buys the ticket; its arrival starts the run at once, without the tutorial.
  ASSERT_TRUE(driver.Tap("Content/Main/Play")) << driver.lastError();
  driver.ClearPage();
  ASSERT_TRUE(RunUntil([&] { return mode->trickshotBt->Executing(); }, 900))
      << "sold " << tricks_.TicketsSold() << " waiting " << mode->waitingForPurchaseResult;
  const std::vector<req> purchases = ReceivedOf(req::PurchaseProductRequest);
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(purchases[0].purchase_product_request_data().purchase_id(), "7500");
  EXPECT_EQ(tricks_.TicketsSold(), 1);
  EXPECT_EQ(player->userData.hardCurrency, cashBefore - 10) << "the server's new balance";
  EXPECT_TRUE(mode->IsPremiumChallenge());
  EXPECT_FALSE(mode->waitingForTutorialTap);
  EXPECT_EQ(mode->GetAvailableTickets(), 0) << "the bought ticket is spent on this run";
  EXPECT_TRUE(UIRoot::InputsEnabled()) << "the purchase wait gives input back";

  EXPECT_EQ(PlayTheRun(*mode), 5);
  EXPECT_EQ(ReceivedOf(req::StreetsoccerConsumeRequest).size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(req::StreetsoccerScoreRequest).empty(); }, 300));
  const req scores = ReceivedOf(req::StreetsoccerScoreRequest).front();
  ASSERT_EQ(scores.streetsoccer_score_request_data().streetsoccer_score_data_size(), 5);
  for (const protocol::streetsoccer_score& s : scores.streetsoccer_score_request_data().streetsoccer_score_data())
    EXPECT_EQ(s.score(), 150u) << "a perfect step and half of it for the ticket";
  EXPECT_EQ(mode->SessionScore(), 500);
  EXPECT_EQ(mode->ExtraScorePremium(), 250);
  EXPECT_EQ(scoreShown_, "750") << "the extra points count into the total";
  ASSERT_TRUE(RunUntil([&] { return mode->RewardProgressionHandler().GetTotalPoints() == 750; }, 600));
}

// The server closes the session (the account signed in elsewhere, or a ban)
// while the badge's set-up is still under way: the match scene or the street
// stadium still loading. The load's end must not open the mode over the
// notice, nor its start sign in again behind it.
struct CloseDuringSetup {
  const char* name;
  protocol::disconnect::reason_enum reason;
  // The match scene is there before the tap: only the street stadium loads.
  bool matchSceneFirst;
};

const CloseDuringSetup kClosesDuringSetup[] = {
    {"SignedInElsewhereWhileTheStadiumLoads", protocol::disconnect::LoginElsewhere, true},
    {"BannedWhileTheStadiumLoads", protocol::disconnect::Banned, true},
    {"SignedInElsewhereWhileTheMatchSceneComes", protocol::disconnect::LoginElsewhere, false},
};

void PrintTo(const CloseDuringSetup& close, std::ostream* out) { *out << close.name; }

class TrickshotsForcedCloseJourneyTest : public TrickshotsJourneyTest,
                                         public ::testing::WithParamInterface<CloseDuringSetup> {};

TEST_P(TrickshotsForcedCloseJourneyTest, TheSetUpUnderWayIsGivenUpAndTheNoticeStays) {
  PageDriver driver(harness());
  if (GetParam().matchSceneFirst) {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
    UIMatchMakingPage::LoadStage();
    ASSERT_TRUE(RunUntil([] { return Rerora::GameplayManager::Get() != nullptr; }));
    ASSERT_TRUE(RunUntil(
        [] { return TrickshotsManager::hooks().isStadiumBundleCached(TrickshotsManager::STADIUM_BUNDLE); }, 3000));
    ASSERT_TRUE(driver.StepUntilShown("TrickshotsBadge", 300)) << driver.lastError();
    ASSERT_TRUE(RunUntil(
        [] { return UIRoot::InputsEnabled() && !UIDynamic::UIDynamicManager::Instance()->PopupOrPanelOnTop(); }, 900));
  } else {
    ReachTheBadgeBeforeAnyMatch(driver);
    if (HasFatalFailure()) return;
  }
  TrickshotsManager* mode = TrickshotsManager::Instance();
  const size_t signIns = CreateSessions().size();
  ASSERT_TRUE(driver.Tap("TrickshotsBadge")) << driver.lastError();
  ASSERT_FALSE(mode->ChallengeOnGoing);
  ASSERT_FALSE(UIRoot::InputsEnabled()) << "the set-up waits";

  // The close reaches the client's queue before its next frame, so it is
  // handled while the set-up still waits for its load.
  ASSERT_TRUE(freekick::testing::PushForcedCloseAndWaitUntilQueued(*peer_, GetParam().reason))
      << "the close never reached the client";

  ASSERT_TRUE(RunUntil([] { return ui_test::DynamicShown("UIFeedbackMessage"); }, 600));
  // Long enough for any load still under way to end.
  RunSeconds(3);
  EXPECT_FALSE(mode->ChallengeOnGoing) << "the mode opened over the notice";
  EXPECT_NE(UIManager::ActivePageName(), TrickshotsManager::INGAME_PAGE);
  EXPECT_TRUE(ui_test::DynamicShown("UIFeedbackMessage")) << "the notice was covered, on " << UIManager::ActivePageName();
  ASSERT_NE(ServerConnection::Instance(), nullptr);
  EXPECT_NE(ServerConnection::Instance()->CurrentState(), ClientState::Playing);
  EXPECT_EQ(CreateSessions().size(), signIns) << "signed in again behind the notice";
  ASSERT_NE(UILoader::Instance(), nullptr);
  EXPECT_FALSE(UILoader::Instance()->gameObject()->activeSelf()) << "the loader stays over the notice";
}

INSTANTIATE_TEST_SUITE_P(Reasons, TrickshotsForcedCloseJourneyTest, ::testing::ValuesIn(kClosesDuringSetup),
                         [](const ::testing::TestParamInfo<CloseDuringSetup>& info) { return std::string(info.param.name); });

}  // namespace trickshots_journey
