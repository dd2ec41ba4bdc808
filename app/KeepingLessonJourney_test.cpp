// The keeping lesson through the client's own start-up: a player whose server
// progress stands at the lesson signs in and is led into it; the computer
// shoots, time slows to a stop, the player swipes the keeper through the
// engine's input, time recovers, and the closing text's continue button starts
// the free-kick match against the bot on the tier keyed 5.

#include <cstdint>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "customization/character/SlotToCharactersAssociator.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/equipment/OpponentCustomizationDataManager.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "core/TimeManager.h"
#include "core/TimeSource.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/Time.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "match/ball/BallPhysics.h"
#include "presentation/CameraManager.h"
#include "match/control/FakeServer.h"
#include "match/control/GameplayManager.h"
#include "match_ui/UIMatchMakingPage.h"
#include "net/ServerConnection.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/keeper/GoalkeeperInputs.h"
#include "match/striker/InputUtils.h"
#include "match_ui/tutorial/GoalkeepingTutorial.h"
#include "controller/TutorialManager.h"
#include "match_ui/tutorial/UITutorialIngamePage.h"
#include "protocol/RequiredFields.h"
#include "testing/BotMatchAnswers.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;

constexpr int32_t kLessonState = 6;

float Multiplier() {
  TimeSource* master = TimeManager::Instance()->MasterSource();
  return master != nullptr ? master->TimeMultiplier() : -1.0f;
}

GoalkeepingTutorial* Lesson() {
  TutorialManager* manager = TutorialManager::Get();
  if (manager == nullptr) return nullptr;
  return dynamic_cast<GoalkeepingTutorial*>(manager->CurrentTutorialState());
}

UITutorialIngamePage* LessonPage() {
  UIRoot* root = UIRoot::Instance();
  if (root == nullptr || !root->TutorialPage) return nullptr;
  return root->TutorialPage->GetComponentInChildren<UITutorialIngamePage>(true);
}

// What the tooltip box says; empty while it is hidden.
std::string Tooltip() {
  UITutorialIngamePage* page = LessonPage();
  if (page == nullptr || !page->description || !page->description->gameObject()->activeInHierarchy()) return {};
  const std::vector<std::string> texts = PageDriver::TextsUnder(page->description->gameObject());
  return texts.empty() ? std::string() : texts.front();
}

Rerora::GameplayManagerStateData& Match() { return Rerora::GameplayManager::Get()->GetStateData(); }

class KeepingLessonJourneyTest : public ClientFixture {
 protected:
  // A player whose server progress stands at the keeping lesson (a new
  // session enters it; the start-up then walks on to the main page).
  void SignInAtTheLesson(const std::string& srRemovalGroup = {}) {
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    auto* data = session.mutable_session_state_data();
    data->mutable_tutorial_data()->set_index(kLessonState);
    for (int32_t done = 0; done < kLessonState; ++done) data->mutable_tutorial_data()->add_completed_states(done);
    data->set_user_id("u-keeping");
    data->set_authentication_token("keeping-guest-token");
    JoinAbTest(*data, "sr_removal", srRemovalGroup);
    protocol::RequiredFields::FillDefaults(session);
    peer_->SetSessionState(session);
    peer_->SetResponder([this](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (answers_.Answer(request, replies)) return;
      if (request.type() == protocol::req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 3));
      }
    });
  }

  // Signs in and waits for the lesson's first text over the set-up match.
  void StartTheLesson(const std::string& srRemovalGroup = {}) {
    SignInAtTheLesson(srRemovalGroup);
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    ASSERT_TRUE(TutorialManager::IsInState("GoalkeepingTutorial"));
    // The lesson is started again as the tier button and the free-kicks popup do.
    if (UIManager::ActivePageName() != GoalkeepingTutorial::kPage) {
      ASSERT_TRUE(TutorialManager::GoToState("GoalkeepingTutorial"));
    }
    ASSERT_TRUE(RunUntil([] { return !Tooltip().empty(); }, 600))
        << TutorialManager::GetTutorialStateType() << " step " << TutorialManager::GetTutorialStep() << " page "
        << UIManager::ActivePageName() << " ts " << engine::Time::timeScale() << " mult " << Multiplier() << " gm "
        << (Rerora::GameplayManager::Get() != nullptr) << " lp " << (LessonPage() != nullptr);
    // The stage fades in.
    ASSERT_TRUE(RunUntil([] { return !UIFader::IsActive(); }, 600)) << UIFader::Alpha();
    // The free-kick tier the lesson leads to, where the packaged sheets lack it.
    if (ConfigurationManager* config = ConfigurationManager::Instance(); config->GetTierData(5) == nullptr) {
      auto tier = std::make_shared<Rerora::TierData>(*config->GetTierData(1));
      tier->id = 5;
      config->tiersData[5] = tier;
    }
  }

  void TapContinue() {
    UITutorialIngamePage* page = LessonPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->button && page->button->gameObject()->activeInHierarchy());
    PageDriver driver(harness());
    ASSERT_TRUE(driver.Tap(page->button->gameObject())) << driver.lastError();
  }

  // Screen point of a world position in the match camera.
  static engine::Vector2 OnScreen(engine::Vector3 world) {
    engine::Camera* cam = Match().cameraManager->cam.get();
    const engine::Vector3 p = cam->WorldToScreenPoint(world);
    return {p.x, p.y};
  }

  // A quick flick of the finger through the engine's input, drawn so that the
  // keeper reaches from its chest to where the ball crosses its plane.
  void SwipeTheKeeperToTheBall() {
    Rerora::GameplayManagerStateData& match = Match();
    Rerora::Goalkeeper::GoalkeeperBehaviour& keeper = *match.goalkeeper;
    const engine::Camera& cam = *match.cameraManager->cam;
    // Where a screen point's line of sight meets the keeper's plane, as the keeper reads a swipe.
    auto onPlane = [&](engine::Vector2 screen) {
      const engine::Ray ray = cam.ScreenPointToRay(engine::Vector3{screen.x, screen.y, 0});
      const float along = engine::Vector3::Dot(keeper.GKPlane.normal, ray.direction());
      return ray.GetPoint(-keeper.GKPlane.GetDistanceToPoint(ray.origin()) / along);
    };
    const engine::Vector3 chest = keeper.GKGraphics->transform()->position() + engine::Vector3{0, 1.2f, 0};
    const engine::Vector3 want = (keeper.perfectPlungeTarget - chest).normalized();
    const float reach = (keeper.perfectPlungeTarget - chest).magnitude() /
                        Rerora::Goalkeeper::GoalkeeperBehaviour::kPlungeLengthMultiplier;
    const float pixels = reach / Rerora::Player::InputUtils::screenToUnits();
    const engine::Vector2 from{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.3f};
    // An upward flick (a high ball wants one) whose dive points nearest the ball, to a degree.
    engine::Vector2 to = from;
    float best = -2;
    for (int32_t degree = 45; degree <= 135; ++degree) {
      const float a = static_cast<float>(degree) * 3.14159265f / 180.0f;
      const engine::Vector2 end = from + engine::Vector2{std::cos(a), std::sin(a)} * pixels;
      const float match = engine::Vector3::Dot((onPlane(end) - onPlane(from)).normalized(), want);
      if (match > best) {
        best = match;
        to = end;
      }
    }
    engine::Input::InjectTouchBegin(0, from);
    Step(kFrame);
    for (int32_t i = 1; i <= 3; ++i) {
      engine::Input::InjectTouchMove(0, from + (to - from) * (static_cast<float>(i) / 4.0f));
      Step(kFrame);
    }
    engine::Input::InjectTouchEnd(0, to);
    Step(kFrame);
  }

  // Frames until the lesson has stepped to `step` (bounded).
  bool RunUntilStep(int32_t step, int32_t maxFrames = 900) {
    return RunUntil([step] { return TutorialManager::IsInState("GoalkeepingTutorial") &&
                                    TutorialManager::IsInStep(step); }, maxFrames);
  }

  freekick::testing::BotMatchAnswers answers_{"keeping"};

  // A picture of the screen, into FREEKICK_SNAPSHOTS when set.
  void Picture(const std::string& name) {
    const std::filesystem::path file = PicturePath(name);
    PageDriver driver(harness());
    EXPECT_TRUE(driver.Snapshot(file.string())) << driver.lastError();
  }
};

// The whole lesson with the save made at a standstill.
TEST_F(KeepingLessonJourneyTest, AtAStandstillTheSwipeSavesTimeRecoversAndContinueStartsTheFreeKickMatch) {
  StartTheLesson();
  EXPECT_EQ(UIManager::ActivePageName(), "TutorialInGamePage");
  EXPECT_EQ(Tooltip(), "Now you keep goal! Your opponent is about to shoot.");
  ASSERT_TRUE(
      RunUntil([this] { return !TutorialReports().empty() && TutorialReports().back().index() == kLessonState; }));
  EXPECT_EQ(Match().gameType, Rerora::GameType::PenaltyKicks);
  // The goal shows the keeper's view.
  Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
  ASSERT_NE(gm->goalKeeperModeMats[1], nullptr);
  EXPECT_EQ(gm->net->GetComponent<engine::MeshRenderer>()->sharedMaterial(), gm->goalKeeperModeMats[1]);
  // The opponent wears the male characters' slots.
  const auto* opponent = rerora::OpponentCustomizationDataManager::Get();
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  ASSERT_TRUE(opponent != nullptr && opponent->MyCharacters && holder != nullptr);
  const std::vector<int32_t> male = opponent->MyCharacters->GetSlotsForCharacter(static_cast<int32_t>(CharacterFilterFlag::Male));
  ASSERT_FALSE(male.empty());
  EXPECT_EQ(holder->GetActiveSlotsForOpponent(), std::optional<std::vector<int32_t>>(male));
  // The match places the striker as for a lesson.
  EXPECT_TRUE(Rerora::GameplayManager::Services().InKeeperOrShootingTutorial());
  EXPECT_FLOAT_EQ(Multiplier(), 1.0f);

  // Continue: the computer shoots; soon after the kick time slows down to a standstill.
  TapContinue();
  ASSERT_TRUE(RunUntilStep(2));
  EXPECT_TRUE(Match().otherBallPhysics->physicsEnabled);
  ASSERT_TRUE(RunUntil([] { return Multiplier() < 1.0f; }, 120));
  EXPECT_EQ(Tooltip(), "Swipe towards the ball to save it!");
  EXPECT_TRUE(Match().goalkeeperInputs->inputsEnabled);
  // Linear to 0 in 1.08 s: not there after one second, there after 1.1 s.
  RunSeconds(1.0);
  EXPECT_GT(Multiplier(), 0.0f);
  RunSeconds(0.1);
  EXPECT_FLOAT_EQ(Multiplier(), 0.0f);
  // At the standstill the page shows the swipe; without a swipe time stays stopped.
  RunSeconds(0.1);
  ASSERT_NE(LessonPage(), nullptr);
  EXPECT_TRUE(LessonPage()->animating);
  RunSeconds(0.8);
  Picture("KeepingLessonSwipe.png");
  EXPECT_TRUE(LessonPage()->hand->gameObject()->activeInHierarchy());
  const engine::Vector3 ballStopped = Match().otherBallPhysics->transform()->position();
  RunSeconds(1.2);
  EXPECT_FLOAT_EQ(Multiplier(), 0.0f);
  EXPECT_EQ(Match().otherBallPhysics->transform()->position(), ballStopped);
  EXPECT_TRUE(TutorialManager::IsInStep(2));

  // The swipe: the keeper dives; time recovers from 0.2 over 0.6 s of real time.
  SwipeTheKeeperToTheBall();
  ASSERT_TRUE(TutorialManager::IsInStep(3)) << TutorialManager::GetTutorialStep();
  Step(kFrame);
  GoalkeepingTutorial* lesson = Lesson();
  ASSERT_NE(lesson, nullptr);
  EXPECT_FLOAT_EQ(lesson->timeMultAtSave, 0.2f);
  EXPECT_FALSE(lesson->earlySave);
  EXPECT_FALSE(LessonPage()->animating);
  // The middle text had been up for more than 1.55 s: the save hides it.
  EXPECT_EQ(Tooltip(), "");
  RunUntil([lesson] { return lesson->timeSinceSpeedUpTimeStart >= 0.3f - 1e-4f; }, 60);
  EXPECT_NEAR(Multiplier(), 0.2f + 0.8f * lesson->timeSinceSpeedUpTimeStart / 0.6f, 1e-3f);
  EXPECT_LT(Multiplier(), 0.7f);
  RunSeconds(0.35);
  EXPECT_FLOAT_EQ(Multiplier(), 1.0f);
  EXPECT_TRUE(Match().otherBallPhysics->gkCollided || Match().goalkeeper->willBlock);

  // The ball comes down: the closing text and the continue button; its hand moves 3 s on.
  ASSERT_TRUE(RunUntilStep(4, 600));
  EXPECT_EQ(Tooltip(), "Great save! Now play your first free-kick match.");
  Picture("KeepingLessonClose.png");
  EXPECT_TRUE(lesson->showToolTip);
  RunSeconds(3.1);
  EXPECT_FALSE(lesson->showToolTip);

  // Continue: the free-kick match against the bot on the tier keyed 5.
  TapContinue();
  RunSeconds(0.1);
  EXPECT_TRUE(TutorialManager::IsInState("MatchWithBotFreeKicks"));
  EXPECT_FALSE(Rerora::GameplayManager::Services().InKeeperOrShootingTutorial());
  EXPECT_TRUE(TutorialManager::GetStateDone("GoalkeepingTutorial"));
  EXPECT_FLOAT_EQ(Multiplier(), 1.0f);
  EXPECT_EQ(GameManager::Instance()->CurrentTierId, 5);
  ASSERT_NE(GameManager::Instance()->CurrentTierData, nullptr);
  EXPECT_EQ(GameManager::Instance()->CurrentTierData->id, 5);
  EXPECT_FALSE(UIMatchMakingPage::StageIsExternal);
  EXPECT_TRUE(FakeServer::Instance() == nullptr || FakeServer::Instance()->firstMatchAfterTutorial);
  EXPECT_EQ(Match().goalkeeperInputs->subscriberCount(), 0u);
  // The queue asks for the tier keyed 5; the server gives the computer as opponent.
  ASSERT_TRUE(peer_->WaitForCountOf(protocol::req::EnterGameQueueRequest, 1));
  for (const protocol::req& r : peer_->Received()) {
    if (r.type() == protocol::req::EnterGameQueueRequest) {
      EXPECT_EQ(r.enter_game_queue_request_data().tier_id(), 5);
    }
  }
  ASSERT_TRUE(RunUntil([] { return ServerConnection::Instance()->BotMatchStarted(); }, 1200))
      << UIManager::ActivePageName();
  // The server hears the next state, with the lesson among the done ones.
  ASSERT_TRUE(
      RunUntil([this] { return !TutorialReports().empty() && TutorialReports().back().index() == kLessonState + 1; }));
  const protocol::tutorial_shown last = TutorialReports().back();
  const std::vector<int32_t> done(last.completed_states().begin(), last.completed_states().end());
  EXPECT_NE(std::find(done.begin(), done.end(), kLessonState), done.end());
}

// A save while time is still above a fifth is early: normal speed is back in
// 0.3 s, and the middle text, up for less than 1.55 s, stays.
TEST_F(KeepingLessonJourneyTest, AnEarlySaveRecoversInAThirdOfTheTimeAndKeepsTheMiddleText) {
  StartTheLesson();
  TapContinue();
  // A swipe while the ball has only just left the foot is not taken.
  ASSERT_TRUE(RunUntilStep(2));
  ASSERT_FLOAT_EQ(Multiplier(), 1.0f);
  SwipeTheKeeperToTheBall();
  EXPECT_TRUE(TutorialManager::IsInStep(2));
  EXPECT_FALSE(Match().goalkeeper->willBlock || Match().goalkeeper->validSwipe);
  ASSERT_TRUE(RunUntil([] { return Multiplier() < 1.0f; }, 200));
  RunSeconds(0.2);
  ASSERT_GT(Multiplier(), 0.2f);
  SwipeTheKeeperToTheBall();
  ASSERT_TRUE(TutorialManager::IsInStep(3)) << TutorialManager::GetTutorialStep();
  Step(kFrame);
  GoalkeepingTutorial* lesson = Lesson();
  ASSERT_NE(lesson, nullptr);
  EXPECT_TRUE(lesson->earlySave);
  EXPECT_GT(lesson->timeMultAtSave, 0.2f);
  EXPECT_EQ(Tooltip(), "Swipe towards the ball to save it!");
  RunUntil([lesson] { return lesson->timeSinceSpeedUpTimeStart >= 0.3f; }, 60);
  EXPECT_FLOAT_EQ(Multiplier(), 1.0f);
  EXPECT_EQ(Tooltip(), "Swipe towards the ball to save it!");
}

// Losing the connection in the slow motion gives normal speed back at once and
// leaves the lesson.
TEST_F(KeepingLessonJourneyTest, ALostConnectionInTheSlowMotionRestoresNormalSpeed) {
  StartTheLesson();
  TapContinue();
  ASSERT_TRUE(RunUntil([] { return Multiplier() < 1.0f; }, 200));
  RunSeconds(0.5);
  ASSERT_LT(Multiplier(), 0.7f);
  peer_->DropAll();
  ASSERT_TRUE(RunUntil([] { return !ServerConnection::Instance()->IsConnected(); }, 600));
  Step(kFrame);
  EXPECT_FLOAT_EQ(Multiplier(), 1.0f);
  EXPECT_FALSE(TimeManager::Instance()->MasterSource()->IsPlayingSloMo());
  // The tutorial manager hears of the loss and interrupts the lesson.
  ASSERT_TRUE(RunUntil([] { return !TutorialManager::IsInState("GoalkeepingTutorial"); }, 600));
  EXPECT_EQ(Match().goalkeeperInputs->subscriberCount(), 0u);
  EXPECT_FLOAT_EQ(Multiplier(), 1.0f);
}

// A device without network at the continue button: the shot is not taken and
// the lesson undoes its match.
TEST_F(KeepingLessonJourneyTest, WithoutNetworkTheContinueTakesNoShotAndLeavesTheMatch) {
  StartTheLesson();
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  TapContinue();
  RunSeconds(0.5);
  EXPECT_FALSE(Match().otherBallPhysics->physicsEnabled);
  EXPECT_FALSE(Match().otherBallPhysics->gameObject()->activeSelf());
  EXPECT_EQ(Match().goalkeeperInputs->subscriberCount(), 0u);
  EXPECT_FLOAT_EQ(Multiplier(), 1.0f);
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

// A stadium that is not there within the wait: the lesson is left with an
// error, the screen is not left black, the player is on the main page.
TEST_F(KeepingLessonJourneyTest, AStadiumNotLoadedInTimeLeavesTheLessonForTheMainPage) {
  const float wait = GoalkeepingTutorial::matchLoadTimeoutSeconds;
  GoalkeepingTutorial::matchLoadTimeoutSeconds = -1;
  SignInAtTheLesson();
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([this] { return log().Count(engine::LogLevel::Error, "the stadium did not load") > 0; }));
  GoalkeepingTutorial::matchLoadTimeoutSeconds = wait;
  RunSeconds(1.0);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_FALSE(UIFader::IsActive());
  EXPECT_FLOAT_EQ(Multiplier(), 1.0f);
  EXPECT_EQ(Tooltip(), "");
}

// In groups B and C of the first-session test the lesson closes with the other text.
TEST_F(KeepingLessonJourneyTest, GroupsBAndCCloseWithTheAlternativeText) {
  for (const char* group : {"B", "C"}) {
    SCOPED_TRACE(group);
    StartTheLesson(group);
    ASSERT_NE(Lesson(), nullptr);
    EXPECT_EQ(Lesson()->toolTipEnd, "Great save! You are ready for a free-kick match.");
    Restart();
  }
}

}  // namespace
