// The lucky shot and the career's crossbar through the client's own
// start-up, with the loopback game server answering: a level-5 player kicks
// from the main page's lucky-shot button and the kick's start, its circle
// and the free shot's refresh reach the server; leaving without a prize asks
// for the consolation once. The packaged crossbar stage puts up its window,
// and the box stage its set, each kick settled by the challenge.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <thread>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "app/Explorer.h"
#include "economy/ZeviveDoVari.h"

#include "career/core/CareerManager.h"
#include "career/core/CareerStageStarter.h"
#include "config/records/CareerChapterUiData.h"
#include "config/records/CareerStageData.h"
#include "controller/GameManager.h"
#include "core/TaskExecutorScript.h"
#include "controller/TutorialManager.h"
#include "engine/GameObject.h"
#include "engine/Application.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ScenePainter.h"
#include "core/scene/SingleCircle.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "presentation/camera/CameraShake.h"
#include "match/striker/GhostLineRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lobby/MoreButtonRule.h"
#include "lobby/UIMainPage.h"
#include "lobby/UIStartPageMenu.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/WeatherManager.h"
#include "match/ball/BallPhysics.h"
#include "presentation/CameraManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "match/control/GameplayManager.h"
#include "match/striker/InputUtils.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/ShotsUtils.h"
#include "match/control/Rerora.h"
#include "match_ui/UIIngamePage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/continue/UIContinuePlayPanel.h"
#include "minigames/LuckyShotManager.h"
#include "minigames/LuckyShotTarget.h"
#include "minigames/UILuckyShotEnterPanel.h"
#include "minigames/UILuckyShotIngame.h"
#include "persistence/PlayerData.h"
#include "protocol/botmatch.pb.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "services/PluginsUtils.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/PageDriver.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "minigames/challenges/BoxTakedownChallengeManager.h"
#include "minigames/challenges/CrossbarChallengeManager.h"
#include "net/ServerConnection.h"
#include "testing/ClientFixture.h"
#include "testing/DynamicElementsTestSupport.h"
#include "testing/ForcedCloses.h"
#include "testing/LuckyShotAnswers.h"
#include "testing/PurchaseAnswers.h"
#include "testing/SessionStateSample.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"

namespace {

using protocol::req;
using engine::Vector2;
using engine::Vector3;

constexpr int32_t kFinger = 0;

class MiniGamesJourneyTest : public freekick::testing::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // From the sample session's balances: 2500 coins, 20 cash.
    purchases_ = std::make_unique<freekick::testing::PurchaseAnswers>(
        engine::Application::dataPath() + "/config/GameConfiguration.json", 2500, 20);
    CompleteSessionPlayer(
        5,
        [this](protocol::session_state& data) {
          data.set_user_level(5);
          *data.mutable_lucky_shot_status() = lucky_.Status();
        },
        [this](const req& request, std::vector<req>& replies) {
          if (request.type() == req::LuckyShotUpdateRequest && unansweredStatus_) return true;
          if (request.type() == req::PurchaseProductRequest && heldPurchases_) return true;
          // The test answers these itself.
          if ((request.type() == req::MinigameResult || request.type() == req::LuckyShotConsolationRequest) &&
              selfAnswered_)
            return true;
          return lucky_.Answer(request, replies) || purchases_->Answer(request, replies);
        });
  }

  // The main page is up and the stadium with the match beside it.
  void ReachTheMainPageWithTheStadium() { ReachTheMainPage(true); }

  // Without the stadium: as a returning player's start-up leaves it, before any match.
  void ReachTheMainPage(bool withTheStadium) {
    ASSERT_TRUE(StartClient());
    const bool lobby = RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); });
    if (!lobby && Journey() != nullptr)
      for (const std::string& step : Journey()->Steps()) ADD_FAILURE() << "journey: " << step;
    ASSERT_TRUE(lobby);
    if (withTheStadium) {
      UIMatchMakingPage::LoadStage();
      ASSERT_TRUE(RunUntil([] { return Rerora::GameplayManager::Get() != nullptr; }));
    }
    // The due free shot is offered once the main page idles; these journeys go on without it.
    PageDriver driver(harness());
    ASSERT_TRUE(driver.StepUntilShown(kOfferPopup, 600)) << driver.lastError();
    ASSERT_TRUE(driver.Tap(std::string(kOfferPopup) + "/QuitButton")) << driver.lastError();
    ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled() && !UIDynamic::UIDynamicManager::Instance()->PopupOrPanelOnTop(); }, 300));
  }

  static constexpr const char* kOfferPopup = "Interface/Canvas/UIRoot/Dynamic/UICareerUnlockedPopup";

  // A finger from just below the ball, `up` swipe units up, over a fifth of a second.
  void Swipe(float right, float up) {
    Rerora::GameplayManagerStateData& data = Rerora::GameplayManager::Get()->GetStateData();
    engine::Camera* cam = data.cameraManager ? data.cameraManager->GetComponentInChildren<engine::Camera>(true) : nullptr;
    if (cam == nullptr) cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vector3 ball = cam->WorldToScreenPoint(data.ballPhysics->transform()->position());
    const float toPixels = 1.0f / std::max(Rerora::Player::InputUtils::screenToUnits(), 1e-4f);
    // Below the ball, and in the lower part of the screen where a shot may start.
    const float low = static_cast<float>(engine::Screen::height()) * 0.15f;
    const Vector2 from{ball.x, std::min(ball.y - 40, low)};
    const Vector2 to = from + Vector2{right, up} * toPixels;
    lastFrom_ = from;
    engine::Input::InjectTouchBegin(kFinger, from);
    for (int32_t i = 1; i <= 12; ++i) {
      Step(kFrame);
      const Vector2 at = from + (to - from) * (static_cast<float>(i) / 12);
      if (i < 12)
        engine::Input::InjectTouchMove(kFinger, at);
      else
        engine::Input::InjectTouchEnd(kFinger, at);
    }
    Step(kFrame);
  }

  // Swipes until the ball flies (the in-match countdown may hold the first ones); false when it never does.
  bool KickUntilTheBallFlies(float right, float up) {
    Rerora::GameplayManagerStateData& data = Rerora::GameplayManager::Get()->GetStateData();
    for (int32_t attempt = 0; attempt < 8; ++attempt) {
      Swipe(right, up);
      if (RunUntil([&] { return data.ballPhysics && data.ballPhysics->physicsEnabled; }, 60)) return true;
    }
    ADD_FAILURE() << "player state " << static_cast<int32_t>(Rerora::GameplayManager::Get()->GetPlayerState())
                  << ", inputs " << (data.playerInputs && data.playerInputs->inputsEnabled) << ", swipes blocked "
                  << Rerora::GameplayManager::Services().IsUiBlockingSwipes() << ", page " << UIManager::ActivePageName()
                  << ", touching ui " << data.playerInputs->isTouchingUI << ", length " << data.playerInputs->lastTouchLength
                  << ", over ui " << Rerora::GameplayManager::Services().IsPointerOverUIObject(lastFrom_.x, lastFrom_.y)
                  << " at " << lastFrom_.x << "," << lastFrom_.y << " of " << engine::Screen::width() << "x"
                  << engine::Screen::height();
    return false;
  }

  // The first free shot's wind lesson stands over the in-match page until tapped.
  void TapThroughTheWindLesson(PageDriver& driver) {
    ASSERT_TRUE(driver.StepUntilShown(std::string(kIngamePage) + "/Tutorial", 300)) << driver.lastError();
    ASSERT_TRUE(driver.SetPage(kIngamePage)) << driver.lastError();
    StepFrames(150);
    ASSERT_TRUE(driver.Tap("Tutorial")) << driver.lastError();
    StepFrames(2);
    driver.ClearPage();
  }

  static constexpr const char* kIngamePage = "Interface/Canvas/UIRoot/Pages/LuckyShotIngame";
  static constexpr const char* kEntryPanel = "Interface/Canvas/UIRoot/Dynamic/UILuckyShotEnterPanel";

  // The lucky shot from the main page's button, its wind lesson tapped through, up to its entry panel.
  void OpenTheEntryPanel(PageDriver& driver) {
    ReachTheMainPageWithTheStadium();
    if (HasFatalFailure()) return;
    ASSERT_NE(LuckyShotManager::Instance(), nullptr);
    UIRoot::Instance()->MainPage->GetComponent<UIMainPage>()->OnLuckyShot();
    ASSERT_TRUE(LuckyShotManager::Instance()->ChallengeOnGoing);
    TapThroughTheWindLesson(driver);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(driver.StepUntilShown(kEntryPanel, 900)) << driver.lastError();
  }
  // Play on the shown entry panel, then the kick's inputs come on.
  void TapPlayUntilTheKickIsArmed(PageDriver& driver) {
    ASSERT_TRUE(driver.SetPage(kEntryPanel)) << driver.lastError();
    StepFrames(30);
    ASSERT_TRUE(driver.Tap("Content/PlayButton")) << driver.lastError();
    driver.ClearPage();
    Rerora::GameplayManagerStateData& data = Rerora::GameplayManager::Get()->GetStateData();
    ASSERT_TRUE(RunUntil([&] { return data.playerInputs && data.playerInputs->inputsEnabled; }, 600)) << "Play arms the kick";
  }
  // Up to the entry panel, a Close on it or none, then the server ends the
  // session: everything of the lucky shot ends with it.
  void SessionEndsOverTheEntryPanel(bool closeFirst) {
    PageDriver driver(harness());
    OpenTheEntryPanel(driver);
    if (HasFatalFailure()) return;
    LuckyShotManager* luckyShot = LuckyShotManager::Instance();
    ASSERT_TRUE(luckyShot->ChallengeOnGoing);
    ASSERT_TRUE(driver.SetPage(kEntryPanel)) << driver.lastError();
    StepFrames(30);
    if (closeFirst) {
      ASSERT_TRUE(driver.Tap("Content/CloseButton")) << driver.lastError();
    }
    req elsewhere;
    elsewhere.set_type(req::Disconnect);
    elsewhere.mutable_disconnect_data()->set_reason(protocol::disconnect::LoginElsewhere);
    elsewhere.mutable_disconnect_data()->set_should_retry_sensible(false);
    ASSERT_TRUE(peer_->Push(peer_->Connections(), elsewhere));
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LoginPage"; }, 600)) << UIManager::ActivePageName();
    RunSeconds(5.0);
    EXPECT_FALSE(luckyShot->ChallengeOnGoing);
    EXPECT_FALSE(UIDynamic::UIDynamicManager::Instance()->IsElementActive<UILuckyShotEnterPanel>());
    EXPECT_EQ(log().Count(engine::LogLevel::Error, "Routine couldn't be started"), 0u);
    EXPECT_FALSE(UIFader::IsActive()) << "no black screen is left behind";
    Rerora::GameplayManagerStateData& data = Rerora::GameplayManager::Get()->GetStateData();
    EXPECT_FALSE(data.playerInputs && data.playerInputs->inputsEnabled) << "no kick is armed behind the login page";
  }
  // The server leaves the lucky shot's status requests unanswered.
  std::atomic<bool> unansweredStatus_{false};
  // Purchases the server has not answered yet.
  std::atomic<bool> heldPurchases_{false};
  std::atomic<bool> selfAnswered_{false};

  std::vector<req> ReceivedOf(req::type_enum type) const {
    std::vector<req> out;
    for (const req& r : peer_->Received())
      if (r.type() == type) out.push_back(r);
    return out;
  }

  freekick::testing::LuckyShotAnswers lucky_{1, 1, 3};
  std::unique_ptr<freekick::testing::PurchaseAnswers> purchases_;
  Vector2 lastFrom_{};
};

TEST_F(MiniGamesJourneyTest, ALuckyShotFromTheMainPageReportsItsKickAndRefreshesTheSpentFreeShot) {
  ReachTheMainPageWithTheStadium();
  if (HasFatalFailure()) return;
  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  ASSERT_NE(luckyShot, nullptr);
  EXPECT_TRUE(luckyShot->hasDataFromServer);
  EXPECT_TRUE(luckyShot->FreeShotAvailable());
  EXPECT_TRUE(luckyShot->freeShotAvailable) << "the lobby reads the free shot";

  // The main page's button.
  UIMainPage* page = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  ASSERT_NE(page, nullptr);
  page->OnLuckyShot();
  ASSERT_TRUE(luckyShot->ChallengeOnGoing);
  ASSERT_TRUE(luckyShot->target) << "the paper hangs at its placeholder";
  EXPECT_EQ(luckyShot->activeRadiuses.size(), 3u);
  Rerora::GameplayManagerStateData& data = Rerora::GameplayManager::Get()->GetStateData();

  // The in-match page comes up with the first free shot's wind lesson; its tap draws the wind.
  EXPECT_EQ(UIManager::ActivePageName(), "LuckyShotIngame");
  UILuckyShotIngame* ingame = UILuckyShotIngame::Instance();
  ASSERT_NE(ingame, nullptr);
  EXPECT_EQ(luckyShot->LuckyShotIngamePageRef.get(), ingame);
  EXPECT_EQ(luckyShot->loadedStage, "Stage_02") << "no stadium scenes for the set-up: the default stage";
  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown(std::string(kIngamePage) + "/Tutorial", 300)) << driver.lastError();
  ASSERT_TRUE(driver.SetPage(kIngamePage)) << driver.lastError();
  EXPECT_TRUE(luckyShot->waitingForTutorialTap);
  engine::Camera* camera = data.cameraManager ? data.cameraManager->cam.get() : nullptr;
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->transform()->position(), luckyShot->positionInFrontOfGoalForCamera) << "the lesson looks at the paper";
  EXPECT_NE(luckyShot->cameraStartPosition, luckyShot->positionInFrontOfGoalForCamera);
  EXPECT_EQ(driver.TextOf("Wind/Title"), "Wind");
  EXPECT_EQ(driver.TextOf("Wind/Speed"), fmt::format("{:.1f}", luckyShot->WindAcceleration));
  StepFrames(150);
  EXPECT_EQ(driver.TextOf("Tutorial/ToolTip/Label"), "The wind bends your kick: aim against it!");
  EXPECT_FALSE(ingame->TutorialRunning()) << "the lesson's animation ends with the tap text shown";
  EXPECT_FLOAT_EQ(driver.Find("Tutorial/TapToContinue")->GetComponent<engine::ui::Text>()->color().a, 1.0f);
  EXPECT_TRUE(luckyShot->waitingForTutorialTap) << "only the tap goes on";
  EXPECT_TRUE(driver.Snapshot(PicturePath("LuckyShotIngame.png").string())) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Tutorial")) << driver.lastError();
  StepFrames(2);
  EXPECT_FALSE(luckyShot->waitingForTutorialTap);
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetInt(luckyShot->PLAYER_PREF_SEEN_TUTORIAL, 0), 1);
  EXPECT_EQ(driver.Find("Tutorial"), nullptr) << "the lesson is hidden";

  // The entry panel offers the free shot; the wind display makes way for it; Play starts the kick.
  constexpr const char* kEnterPanel = "Interface/Canvas/UIRoot/Dynamic/UILuckyShotEnterPanel";
  driver.ClearPage();
  ASSERT_TRUE(driver.StepUntilShown(kEnterPanel, 900)) << driver.lastError();
  StepFrames(30);
  EXPECT_FALSE(ingame->WindDisplay()->gameObject()->activeSelf()) << "the panel hides the wind";
  EXPECT_EQ(camera->transform()->position(), luckyShot->cameraStartPosition) << "back at the kicker's view";
  ASSERT_TRUE(driver.SetPage(kEnterPanel)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("Content/Subtitle"), "Free shot");
  EXPECT_EQ(driver.TextOf("Content/PlayButton/Layout/Line1"), "Play");
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetInt(UILuckyShotEnterPanel::HAS_SEEN_PREMIUM_ANIMATION_KEY, -1), 0);
  EXPECT_NE(driver.Find("Content/Prizes/Prize0/NotCollected"), nullptr) << "nothing won yet";
  UILuckyShotEnterPanel* shown = UIDynamic::UIDynamicManager::Instance()->GetElement<UILuckyShotEnterPanel>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->headerSection.subtitleText->color(), shown->headerSection.free.subtitleTextColor) << "the free look's colours";
  EXPECT_EQ(driver.TextOf("Content/Prizes/Prize0/Label"), "100 Coins");
  EXPECT_TRUE(driver.Snapshot(PicturePath("UILuckyShotEnterPanel.png").string())) << driver.lastError();
  UIStartPageMenu::luckyShotDeclined = true;  // turned down on an earlier visit
  ASSERT_TRUE(driver.Tap("Content/PlayButton")) << driver.lastError();
  EXPECT_FALSE(UIStartPageMenu::luckyShotDeclined) << "played: the More button may feature it again";
  ASSERT_TRUE(RunUntil([&] { return data.playerInputs && data.playerInputs->inputsEnabled; }, 600));
  EXPECT_FALSE(UIDynamic::UIDynamicManager::Instance()->IsElementActive<UILuckyShotEnterPanel>());
  // The wind grows in the middle of the screen and flies home to its corner.
  engine::Transform* wind = ingame->WindDisplay();
  ASSERT_TRUE(wind->gameObject()->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return wind->position() == ingame->windInitialPos; }, 600));
  StepFrames(2);
  EXPECT_EQ(wind->localScale(), Vector3::one());

  ASSERT_TRUE(KickUntilTheBallFlies(0.05f, 1.5f));
  ASSERT_TRUE(peer_->WaitForCountOf(req::MinigameRequest, 1));
  ASSERT_TRUE(RunUntil([&] { return peer_->CountOf(req::MinigameResult) >= 1; }, 900));
  const std::vector<req> results = ReceivedOf(req::MinigameResult);
  ASSERT_EQ(results.size(), 1u);
  const protocol::minigame_result& sent = results[0].minigame_result_data();
  EXPECT_EQ(sent.result(), luckyShot->lastHitIndex) << "the circle the client saw";
  EXPECT_TRUE(std::isfinite(sent.light_value()) && std::isfinite(sent.secondary_id()));
  EXPECT_NE(sent.light_value(), 0.0) << "a local x of 0 goes out as 0.001";
  ASSERT_TRUE(driver.SetPage(kIngamePage)) << driver.lastError();
  if (luckyShot->lastHitIndex < 0) {
    // A miss says so on the in-match page.
    ASSERT_TRUE(driver.StepUntilShown("Feedback", 120)) << driver.lastError();
    EXPECT_EQ(driver.TextOf("Feedback/Text"), "Missed!");
  } else {
    EXPECT_FALSE(wind->gameObject()->activeSelf()) << "a hit takes the wind display away";
  }
  EXPECT_NE(driver.TextOf("SwipeSpeed/Speed").find("km/h"), std::string::npos) << "the kick's speed was shown";
  driver.ClearPage();

  // Its flight over, the ball drops on in the engine's physics from its speed until the next kick.
  ASSERT_TRUE(RunUntil([&] { return data.ballPhysics->isUsingEnginePhysics; }, 600));
  engine::Rigidbody* body = data.ballPhysics->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(body->useGravity());
  EXPECT_FLOAT_EQ(body->drag(), 3.0f);
  ASSERT_TRUE(RunUntil([&] { return !data.ballPhysics->isUsingEnginePhysics; }, 2400));
  ASSERT_EQ(data.ballPhysics->GetComponent<engine::Rigidbody>(), body);
  EXPECT_TRUE(body->isKinematic()) << "the ball is set on its spot again for the next kick";
  EXPECT_FALSE(body->useGravity());
  EXPECT_EQ(Rerora::GameplayManager::Get()->GetPlayerState(), Rerora::GameplayManager::State::PrepareShot);

  // The answer comes back; the spent free shot asks for a fresh status.
  ASSERT_TRUE(RunUntil([&] { return luckyShot->responseArrived; }, 600));
  ASSERT_TRUE(RunUntil([&] { return peer_->CountOf(req::LuckyShotUpdateRequest) >= 1; }, 600));
  ASSERT_TRUE(RunUntil([&] { return !luckyShot->FreeShotAvailable(); }, 600));

  // The spent free shot flips the panel over to the golden look once.
  ASSERT_TRUE(driver.StepUntilShown(kEnterPanel, 1800)) << driver.lastError();
  UILuckyShotEnterPanel* panel = UIDynamic::UIDynamicManager::Instance()->GetElement<UILuckyShotEnterPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntil([&] { return panel->hasSeenPremiumAnimation; }, 600));
  EXPECT_EQ(panel->flipsPlayed, 1);
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetInt(UILuckyShotEnterPanel::HAS_SEEN_PREMIUM_ANIMATION_KEY, 0), 1);
  EXPECT_FALSE(luckyShot->HasPreviousPrizeConfigurationId()) << "the flip is not shown again";
  EXPECT_EQ(driver.TextOf("Content/Subtitle"), "Golden shot");
  EXPECT_EQ(panel->headerSection.subtitleText->color(), panel->headerSection.premium.subtitleTextColor);
  EXPECT_EQ(panel->backgroundSection.stroke->color(), panel->backgroundSection.strokePremiumColor);
  StepFrames(40);
  EXPECT_TRUE(driver.Snapshot(PicturePath("UILuckyShotEnterPanel-golden.png").string())) << driver.lastError();
  // No golden shots owned: the configured pack of three.
  EXPECT_EQ(driver.TextOf("Content/PlayButton/Layout/Line1"), LuckyShotManager::OwnedPremiumShots() < 1 ? "3 shots" : "Play");

  if (LuckyShotManager::OwnedPremiumShots() < 1) {
    // Without a shot, Play buys the golden-shot pack from the store, validated by the server:
    // its three shots are the player's, and the panel makes way for the first of them.
    ASSERT_TRUE(RunUntil([] {
      const ZeviveDoVari* store = ZeviveDoVari::Instance();
      return store != nullptr && store->ProductsHaveBeenLoadedOnce();
    }, 600));
    EXPECT_EQ(driver.TextOf("Content/PlayButton/Layout/Line2"), "$0.99") << "the store's price";
    ASSERT_TRUE(driver.Tap("Content/PlayButton")) << driver.lastError();
    ASSERT_TRUE(RunUntil([&] { return peer_->CountOf(req::ValidateTransactionRequest) >= 1; }, 600));
    EXPECT_TRUE(ZeviveDoVari::Instance()->PurchaseIsInProgress());
    // The store's waiting panel covers the page until the purchase ends.
    ASSERT_TRUE(RunUntil([] { return !ZeviveDoVari::Instance()->PurchaseIsInProgress(); }, 2400));
    ASSERT_TRUE(RunUntil([] { return !UIDynamic::UIDynamicManager::Instance()->IsElementActive<UIWaitingPanel>(); }, 600));
    EXPECT_EQ(LuckyShotManager::OwnedPremiumShots(), 3);
    ASSERT_TRUE(RunUntil([] { return !UIDynamic::UIDynamicManager::Instance()->IsElementActive<UILuckyShotEnterPanel>(); }, 600));
    EXPECT_TRUE(luckyShot->ChallengeOnGoing);
  }

  // Close, or the way out once a bought shot took the panel away, leaves;
  // leaving asks for the consolation once, and only when nothing was won.
  const bool won = luckyShot->winSomethingThisSession;
  if (UIDynamic::UIDynamicManager::Instance()->IsElementActive<UILuckyShotEnterPanel>()) {
    ASSERT_TRUE(driver.Tap("Content/CloseButton")) << driver.lastError();
    ASSERT_TRUE(RunUntil([&] { return !luckyShot->ChallengeOnGoing; }, 600));
  }
  luckyShot->QuitLuckyShot(false, false);
  if (!won) { ASSERT_TRUE(peer_->WaitForCountOf(req::LuckyShotConsolationRequest, 1)); }
  StepFrames(30);
  EXPECT_EQ(peer_->CountOf(req::LuckyShotConsolationRequest), won ? 0u : 1u);
  EXPECT_FALSE(luckyShot->ChallengeOnGoing);
}

// The lucky shot plays in the weather of the career chapter of its stadium,
// drawn once and kept for the set-up.
TEST_F(MiniGamesJourneyTest, ALuckyShotDrawsTheWeatherOfItsStadiumsChapter) {
  ReachTheMainPageWithTheStadium();
  if (HasFatalFailure()) return;
  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  ASSERT_NE(luckyShot, nullptr);
  ASSERT_TRUE(luckyShot->CanChangeWeather);
  const int32_t stadium = luckyShot->CurrentLuckyShotData().stadiumId;
  std::optional<int32_t> chapter;
  for (const auto& look : CareerManager::Instance()->GetAllChaptersUIData())
    if (look && look->configurationId == stadium) chapter = look->ID;
  ASSERT_TRUE(chapter.has_value()) << "the packaged career has a chapter in stadium " << stadium;
  WeatherManager* weather = WeatherManager::Instance();
  ASSERT_NE(weather, nullptr);
  // The stadium scene came after the configuration's parse; its manager took the packaged chapter weathers itself.
  ASSERT_EQ(weather->CareeWPS.size(), 3u);
  ASSERT_EQ(weather->CareeWPS.at(2).size(), 3u);
  EXPECT_EQ(weather->CareeWPS.at(2)[2].weatherType, "Fog");
  EXPECT_EQ(weather->CareeWPS.at(2)[2].weatherProbability, 10);
  // A sure rain, so that the draw shows.
  weather->CareeWPS[*chapter] = {{"Rain", 100}};

  UIRoot::Instance()->MainPage->GetComponent<UIMainPage>()->OnLuckyShot();
  ASSERT_TRUE(luckyShot->ChallengeOnGoing);
  constexpr auto kRain = static_cast<int32_t>(WeatherManager::WeatherType::Rain);
  EXPECT_EQ(luckyShot->CurrentWeather, kRain);
  EXPECT_FALSE(luckyShot->CanChangeWeather);
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetInt(luckyShot->PLAYER_PREF_WEATHER, -1), kRain);
  const StageGraphicManager* stages = StageGraphicManager::Instance();
  const bool rainy = stages == nullptr || !stages->CurrentLoadedStage() || stages->CurrentLoadedStage()->IsWeatherAvailable(kRain);
  EXPECT_EQ(weather->GetWeatherType(), rainy ? WeatherManager::WeatherType::Rain : WeatherManager::WeatherType::Default);
}

TEST_F(MiniGamesJourneyTest, TheIdleMainPageOffersTheDueFreeShotOnce) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown(kOfferPopup, 600)) << driver.lastError();
  ASSERT_TRUE(driver.SetPage(kOfferPopup)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("Title"), "Lucky Shot");
  EXPECT_EQ(driver.TextOf("Description"), "Your Lucky Shot is waiting for you!");
  EXPECT_FALSE(GameManager::CanShowLuckyShotAvailable) << "the offer is taken";
  EXPECT_FALSE(GameManager::luckyShotPopupOpening);
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }, 120)) << "the popup gives the inputs back";
  ASSERT_TRUE(driver.Tap("QuitButton")) << driver.lastError();
  driver.ClearPage();
  StepFrames(600);
  EXPECT_EQ(driver.Find(kOfferPopup), nullptr) << "offered once per due free shot";
}

// The offer's keep playing starts the lucky shot as the main page's button does.
TEST_F(MiniGamesJourneyTest, TheFreeShotOffersKeepPlayingStartsTheLuckyShot) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  UIMatchMakingPage::LoadStage();
  ASSERT_TRUE(RunUntil([] { return Rerora::GameplayManager::Get() != nullptr; }));
  if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->EndTutorials();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown(kOfferPopup, 600)) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }, 120));
  ASSERT_TRUE(driver.Tap(std::string(kOfferPopup) + "/CloseButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LuckyShotIngame"; }, 600))
      << "page " << UIManager::ActivePageName();
  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  ASSERT_NE(luckyShot, nullptr);
  EXPECT_TRUE(luckyShot->ChallengeOnGoing);
}

TEST_F(MiniGamesJourneyTest, ASessionWithoutALuckyShotStatusIsOfferedNone) {
  req session;
  session.set_type(req::SessionState);
  *session.mutable_session_state_data() = freekick::testing::CompleteSessionState();
  session.mutable_session_state_data()->set_user_level(5);
  peer_->SetSessionState(session);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  EXPECT_TRUE(GameManager::CanShowLuckyShotAvailable) << "the intake reads an absent status as due";
  StepFrames(600);
  PageDriver driver(harness());
  EXPECT_EQ(driver.Find(kOfferPopup), nullptr) << "no invitation to a mode that cannot start";
  EXPECT_FALSE(GameManager::luckyShotPopupOpening);
}

// The server's properties turn the more buttons' featured flow off: with the
// free shot due, the button stays the plain "more".
TEST_F(MiniGamesJourneyTest, TheServersPropertiesTurnTheMoreButtonsFeaturedFlowOff) {
  req session;
  session.set_type(req::SessionState);
  *session.mutable_session_state_data() = freekick::testing::CompleteSessionState();
  session.mutable_session_state_data()->set_user_level(5);
  *session.mutable_session_state_data()->mutable_lucky_shot_status() = lucky_.Status();
  session.mutable_session_state_data()->set_server_props(R"({"luckyshot_and_spin_flow":"disabled"})");
  peer_->SetSessionState(session);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  ASSERT_NE(luckyShot, nullptr);
  ASSERT_TRUE(luckyShot->FreeShotAvailable());
  EXPECT_FALSE(luckyShot->MainMoreComplexFlow);
  const lobby::MoreButtonStatus more = lobby::MoreButtonRule::Evaluate(true, true, false);
  EXPECT_EQ(more.status, 0) << "neither the shot nor the wheel is featured";
  EXPECT_EQ(more.titleKey, "menu_extra");
}

TEST_F(MiniGamesJourneyTest, ClosingTheEntryPanelLeavesAndShowsTheConsolationPrize) {
  lucky_.consolationCoins = 50;
  ReachTheMainPageWithTheStadium();
  if (HasFatalFailure()) return;
  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  ASSERT_NE(luckyShot, nullptr);
  UIRoot* root = UIRoot::Instance();
  // The More button featuring the free shot opens it.
  lobby::MoreButtonRule::Press(2);
  ASSERT_TRUE(luckyShot->ChallengeOnGoing);
  EXPECT_TRUE(UIStartPageMenu::canBeSetAsDeclined);

  constexpr const char* kEnterPanel = "Interface/Canvas/UIRoot/Dynamic/UILuckyShotEnterPanel";
  PageDriver driver(harness());
  TapThroughTheWindLesson(driver);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(driver.StepUntilShown(kEnterPanel, 900)) << driver.lastError();
  // Both halves of the stadium background carry its picture while the panel shows.
  UILuckyShotEnterPanel* entry = engine::FindObjectOfType<UILuckyShotEnterPanel>(true);
  ASSERT_NE(entry, nullptr);
  for (const engine::ui::Image* half : {entry->premiumLeftImage.get(), entry->premiumRightImage.get()}) {
    ASSERT_NE(half, nullptr);
    ASSERT_NE(half->sprite(), nullptr);
    EXPECT_GT(half->sprite()->rect().width, 0.0f);
  }
  // The in-game panel opened the session in advance; the entry panel's close
  // starts and ends it at once.
  ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->luckyShotSessionData.IsVisitPreStarted());
  EXPECT_FALSE(hub->luckyShotSessionData.IsVisitStarted());
  ASSERT_TRUE(driver.SetPage(kEnterPanel)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Content/CloseButton")) << driver.lastError();
  EXPECT_FALSE(hub->luckyShotSessionData.IsVisitStarted());
  EXPECT_FALSE(hub->luckyShotSessionData.IsVisitPreStarted());
  ASSERT_TRUE(RunUntil([&] { return !luckyShot->ChallengeOnGoing; }, 600));
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_EQ(entry->premiumLeftImage->sprite(), nullptr) << "the picture is let go once the panel's exit is over";
  EXPECT_EQ(entry->premiumRightImage->sprite(), nullptr);
  ASSERT_TRUE(peer_->WaitForCountOf(req::LuckyShotConsolationRequest, 1));
  ASSERT_TRUE(RunUntil([&] { return root->acquisitionFeedbackGo && root->acquisitionFeedbackGo->activeSelf(); }, 600))
      << "the consolation's coins are shown";
  EXPECT_EQ(peer_->CountOf(req::LuckyShotConsolationRequest), 1u);
  EXPECT_TRUE(UIStartPageMenu::luckyShotDeclined) << "the free shot turned down is no longer featured";
  UIStartPageMenu::luckyShotDeclined = UIStartPageMenu::canBeSetAsDeclined = false;
}

// A kick's verdict or a consolation whose result the client does not list (a
// newer server's refusal) pays nothing, though it carries a prize; the listed
// success of the same answer pays it.
TEST_F(MiniGamesJourneyTest, LuckyShotAnswersWithAnUnlistedResultPayNothing) {
  ReachTheMainPage(false);
  if (HasFatalFailure()) return;
  PlayerData* player = PlayerData::Instance();
  ServerConnection* connection = ServerConnection::Instance();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(connection, nullptr);
  selfAnswered_ = true;
  // The client asks, and the answer it gets carries `result` as the wire does.
  auto answer = [&](req::type_enum type, uint64_t result) {
    const bool kick = type == req::MinigameResponse;
    const req::type_enum asked = kick ? req::MinigameResult : req::LuckyShotConsolationRequest;
    const size_t before = peer_->CountOf(asked);
    if (kick) {
      connection->SendMinigameResult(-1, 1, 0.5f, 0.5f);
    } else {
      connection->SendLSConsolationRequest();
    }
    if (!peer_->WaitForCountOf(asked, before + 1)) return false;
    req r;
    r.set_type(type);
    google::protobuf::Message* data = nullptr;
    protocol::user_info_update* prize = nullptr;
    if (kick) {
      protocol::minigame_response* verdict = r.mutable_minigame_response_data();
      verdict->set_attempts_left(0);
      verdict->set_secs_until_next_free_bonus(0);
      verdict->set_is_gold(false);
      prize = verdict->mutable_prize();
      data = verdict;
    } else {
      protocol::lucky_shot_consolation* consolation = r.mutable_lucky_shot_consolation_data();
      prize = consolation->mutable_consolation_prize();
      data = consolation;
    }
    prize->set_type(protocol::user_info_update::Coins);
    prize->set_delta_amount(100);
    prize->set_final_amount(static_cast<int64_t>(player->userData.softCurrency) + 100);
    // Written as raw bytes, so a value the enumeration lacks stays aside.
    data->GetReflection()->MutableUnknownFields(data)->AddVarint(1, result);
    return peer_->Push(peer_->Connections(), r);
  };
  for (const req::type_enum type : {req::MinigameResponse, req::LuckyShotConsolationResponse}) {
    SCOPED_TRACE(type == req::MinigameResponse ? "kick" : "consolation");
    const uint64_t before = player->userData.softCurrency;
    ASSERT_TRUE(answer(type, 3));
    RunSeconds(1.0);
    EXPECT_EQ(player->userData.softCurrency, before) << "an unlisted result wins nothing";
    ASSERT_TRUE(answer(type, 1));
    ASSERT_TRUE(RunUntil([&] { return player->userData.softCurrency == before + 100; }, 300))
        << "the listed success is paid: " << player->userData.softCurrency;
  }
}

// A kick that wins a bag: its popup's collect opens the bag page once, and the
// page still knows it came from the lucky shot, so leaving it goes back there.
TEST_F(MiniGamesJourneyTest, ABagWonByAKickOpensTheBagPageOnceAndKeepsItsWayBack) {
  ReachTheMainPage(false);
  if (HasFatalFailure()) return;
  PageDriver driver(harness());
  ASSERT_TRUE(RunUntil([&] { return driver.Find(kOfferPopup) == nullptr || !driver.Find(kOfferPopup)->activeInHierarchy(); }, 300))
      << "the free-shot offer has gone";
  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  ASSERT_NE(luckyShot, nullptr);
  luckyShot->ChallengeOnGoing = true;
  luckyShot->hasWonPrize = true;
  luckyShot->rewardCollected = false;
  luckyShot->responseArrived = true;
  auto answer = std::make_shared<protocol::minigame_response>();
  answer->set_result(protocol::minigame_response::Success);
  answer->mutable_prize()->set_type(protocol::user_info_update::TimedBag);
  answer->mutable_prize()->set_delta_amount(1);
  answer->set_timed_bag_id(3100);
  protocol::item_won* card = answer->add_items_won();
  card->set_items_id(6000);
  card->set_quantity(2);
  luckyShot->responseResult = answer;
  ASSERT_TRUE(luckyShot->ProcessResult());

  constexpr const char* kPopup = "Interface/Canvas/UIRoot/Panels/AcquisitionFeedback";
  ASSERT_TRUE(driver.StepUntilShown(kPopup, 120)) << driver.lastError();
  ASSERT_TRUE(driver.SetPage(kPopup)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("BG/ContinueButton")) << driver.lastError();
  driver.ClearPage();
  ASSERT_TRUE(RunUntil([] { return !UIRoot::Instance()->acquisitionFeedbackGo->activeSelf(); }, 300));
  RunSeconds(1.0);
  EXPECT_EQ(UIManager::ActivePageName(), "OpenBagPage");
  EXPECT_TRUE(UIOpenBagPage::FromLuckyShot) << "leaving the bag page goes back to the lucky shot";
  EXPECT_EQ(UIManager::Instance()->PreviousPageName(), "MainPage") << "the bag page was entered once";
  EXPECT_TRUE(luckyShot->rewardCollected);
}

// The server ends the session (the account signed in elsewhere) while the
// entry panel shows, after a Close on it or before any: the leave ends what
// the lucky shot still owed, the panel goes with it, and nothing starts on
// its page once the page is gone.
TEST_F(MiniGamesJourneyTest, ASessionEndedAfterACloseOnTheEntryPanelLeavesNothingStartingOnTheGonePage) {
  SessionEndsOverTheEntryPanel(true);
}

TEST_F(MiniGamesJourneyTest, ASessionEndedWhileTheEntryPanelShowsLeavesNothingStartingOnTheGonePage) {
  SessionEndsOverTheEntryPanel(false);
}

// A leave while the entry panel's purchase waits behind the store's waiting
// panel (the golden-shot pack, with no shot left): the bought shots are the
// player's, but the purchase's end starts nothing of the lucky shot once it
// has been left, and nothing starts on its gone page.
TEST_F(MiniGamesJourneyTest, LeavingWhileTheEntryPanelsPurchaseWaitsStartsNothingWhenItEnds) {
  // The free shot is spent: the panel sells the pack.
  CompleteSessionPlayer(
      5,
      [this](protocol::session_state& data) {
        data.set_user_level(5);
        *data.mutable_lucky_shot_status() = lucky_.Status();
        data.mutable_lucky_shot_status()->set_secs_until_next_free_lucky_shot(3600);
      },
      [this](const req& request, std::vector<req>& replies) {
        return lucky_.Answer(request, replies) || purchases_->Answer(request, replies);
      });
  // No free shot is due: the lobby offers none.
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  UIMatchMakingPage::LoadStage();
  ASSERT_TRUE(RunUntil([] { return Rerora::GameplayManager::Get() != nullptr; }));
  RunSeconds(2.0);
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled() && !UIDynamic::UIDynamicManager::Instance()->PopupOrPanelOnTop(); }, 300));
  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  ASSERT_NE(luckyShot, nullptr);
  ASSERT_FALSE(luckyShot->FreeShotAvailable());
  ASSERT_EQ(LuckyShotManager::OwnedPremiumShots(), 0);
  UIRoot::Instance()->MainPage->GetComponent<UIMainPage>()->OnLuckyShot();
  ASSERT_TRUE(luckyShot->ChallengeOnGoing);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown(kEntryPanel, 900)) << driver.lastError();
  ASSERT_TRUE(RunUntil([] {
    const ZeviveDoVari* store = ZeviveDoVari::Instance();
    return store != nullptr && store->ProductsHaveBeenLoadedOnce();
  }, 600));
  ASSERT_TRUE(driver.SetPage(kEntryPanel)) << driver.lastError();
  StepFrames(30);
  ASSERT_TRUE(driver.Tap("Content/PlayButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return peer_->CountOf(req::ValidateTransactionRequest) >= 1; }, 600));
  ASSERT_TRUE(ZeviveDoVari::Instance()->PurchaseIsInProgress());
  // The leave, as a lost connection's wait panel takes the mini-game away.
  luckyShot->QuitLuckyShot(false, false);
  EXPECT_FALSE(luckyShot->ChallengeOnGoing);
  EXPECT_FALSE(UIDynamic::UIDynamicManager::Instance()->IsElementActive<UILuckyShotEnterPanel>())
      << "the entry panel goes with the lucky shot";
  ASSERT_TRUE(RunUntil([] { return !ZeviveDoVari::Instance()->PurchaseIsInProgress(); }, 2400));
  RunSeconds(3.0);
  EXPECT_EQ(LuckyShotManager::OwnedPremiumShots(), 3) << "the pack bought is the player's";
  EXPECT_FALSE(luckyShot->ChallengeOnGoing);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  Rerora::GameplayManagerStateData& data = Rerora::GameplayManager::Get()->GetStateData();
  EXPECT_FALSE(data.playerInputs && data.playerInputs->inputsEnabled) << "no kick is armed behind the lobby";
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "Routine couldn't be started"), 0u);
}

// A status request the server never answers is given up after its time-out:
// the next visit plays instead of waiting it out and leaving, and a later need asks again.
TEST_F(MiniGamesJourneyTest, AnUnansweredStatusRequestExpiresAndTheNextVisitPlays) {
  ReachTheMainPageWithTheStadium();
  if (HasFatalFailure()) return;
  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  ASSERT_NE(luckyShot, nullptr);
  unansweredStatus_ = true;
  const size_t asked = peer_->CountOf(req::LuckyShotUpdateRequest);
  luckyShot->RequestUpdate();
  ASSERT_TRUE(peer_->WaitForCountOf(req::LuckyShotUpdateRequest, asked + 1));
  RunSeconds(luckyShot->statusRequestTimeout + 0.5);
  EXPECT_FALSE(luckyShot->updateRequestRequested);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "[LuckyShot] the status request went unanswered; it is asked again"));
  unansweredStatus_ = false;

  UIRoot::Instance()->MainPage->GetComponent<UIMainPage>()->OnLuckyShot();
  ASSERT_TRUE(luckyShot->ChallengeOnGoing);
  PageDriver driver(harness());
  TapThroughTheWindLesson(driver);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(driver.StepUntilShown("Interface/Canvas/UIRoot/Dynamic/UILuckyShotEnterPanel", 300)) << driver.lastError();
  EXPECT_TRUE(luckyShot->ChallengeOnGoing);
}

// A golden shot bought from the entry panel plays once the panel has gone:
// the kick never starts with the panel still over the match.
TEST_F(MiniGamesJourneyTest, ABoughtGoldenShotTakesTheEntryPanelAwayBeforeTheKick) {
  PageDriver driver(harness());
  OpenTheEntryPanel(driver);
  if (HasFatalFailure()) return;
  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  ASSERT_TRUE(dynamic->IsElementActive<UILuckyShotEnterPanel>());
  // The store's validated purchase of the golden shot.
  luckyShot->OnLuckyShotPurchaseSuccessful();
  ASSERT_TRUE(RunUntil([dynamic] { return !dynamic->IsElementActive<UILuckyShotEnterPanel>(); }, 300));
  EXPECT_TRUE(luckyShot->ChallengeOnGoing);
  auto& inputs = Rerora::GameplayManager::Get()->GetStateData().playerInputs;
  ASSERT_TRUE(inputs);
  EXPECT_TRUE(inputs->inputsEnabled) << "the kick is ready once the panel is gone";
}

// A visit closed at its entry panel, then a second one with the back key
// pressed on its way: Play there arms the kick and a swipe kicks.
TEST_F(MiniGamesJourneyTest, ASecondVisitsPlayArmsTheKick) {
  ReachTheMainPageWithTheStadium();
  if (HasFatalFailure()) return;
  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  ASSERT_NE(luckyShot, nullptr);
  UIMainPage* page = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  constexpr const char* kEnterPanel = "Interface/Canvas/UIRoot/Dynamic/UILuckyShotEnterPanel";
  PageDriver driver(harness());
  page->OnLuckyShot();
  ASSERT_TRUE(luckyShot->ChallengeOnGoing);
  TapThroughTheWindLesson(driver);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(driver.StepUntilShown(kEnterPanel, 900)) << driver.lastError();
  ASSERT_TRUE(driver.SetPage(kEnterPanel)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Content/CloseButton")) << driver.lastError();
  driver.ClearPage();
  ASSERT_TRUE(RunUntil([&] { return !luckyShot->ChallengeOnGoing && UIManager::ActivePageName() == "MainPage"; }, 600));
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled() && !UIDynamic::UIDynamicManager::Instance()->PopupOrPanelOnTop(); }, 900));

  page->OnLuckyShot();
  ASSERT_TRUE(luckyShot->ChallengeOnGoing);
  // The back key while the camera moves, and again as the panel leaves: neither may undo Play.
  StepFrames(20);
  engine::Input::InjectKeyPress(engine::KeyCode::Escape);
  StepFrames(2);
  ASSERT_TRUE(driver.StepUntilShown(kEnterPanel, 900)) << driver.lastError();
  ASSERT_TRUE(driver.SetPage(kEnterPanel)) << driver.lastError();
  StepFrames(30);
  ASSERT_TRUE(driver.Tap("Content/PlayButton")) << driver.lastError();
  driver.ClearPage();
  StepFrames(3);
  engine::Input::InjectKeyPress(engine::KeyCode::Escape);
  StepFrames(2);
  Rerora::GameplayManagerStateData& data = Rerora::GameplayManager::Get()->GetStateData();
  ASSERT_TRUE(RunUntil([&] { return data.playerInputs && data.playerInputs->inputsEnabled; }, 600)) << "Play arms the kick";
  ASSERT_TRUE(KickUntilTheBallFlies(0.05f, 1.5f));
  ASSERT_TRUE(peer_->WaitForCountOf(req::MinigameRequest, 1));
}

// A returning player's start-up loads no match: the first visit brings the
// match scene itself, and its Play arms the kick.
TEST_F(MiniGamesJourneyTest, AFirstVisitBeforeAnyMatchBringsTheMatchSceneAndItsPlayKicks) {
  ReachTheMainPage(false);
  if (HasFatalFailure()) return;
  ASSERT_EQ(Rerora::GameplayManager::Get(), nullptr) << "the start-up loads no match scene";
  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  ASSERT_NE(luckyShot, nullptr);
  // The More button features the due free shot: tapped, as a player does, inside a
  // frame, where the scene arrives only at the next one.
  PageDriver driver(harness());
  ASSERT_TRUE(RunUntil([&] { return driver.Find(kOfferPopup) == nullptr; }, 300)) << "the offer's popup has gone";
  ASSERT_TRUE(driver.Tap("MainPage/MoreButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return luckyShot->ChallengeOnGoing; }, 60));
  ASSERT_NE(Rerora::GameplayManager::Get(), nullptr);
  EXPECT_EQ(UIManager::ActivePageName(), "LuckyShotIngame");
  TapThroughTheWindLesson(driver);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(driver.StepUntilShown(kEntryPanel, 900)) << driver.lastError();
  TapPlayUntilTheKickIsArmed(driver);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(KickUntilTheBallFlies(0.05f, 1.5f));
  ASSERT_TRUE(peer_->WaitForCountOf(req::MinigameRequest, 1));
}

// The explorer's own swipes, once Play has armed the kick: one of them kicks
// and the kick's start reaches the server. Its finger must be the one the
// striker's input reads, or a soak stands stuck on this page for ever.
TEST_F(MiniGamesJourneyTest, TheExplorersOwnSwipesKickTheLuckyShot) {
  PageDriver driver(harness());
  OpenTheEntryPanel(driver);
  if (HasFatalFailure()) return;
  TapPlayUntilTheKickIsArmed(driver);
  if (HasFatalFailure()) return;
  Rerora::GameplayManagerStateData& data = Rerora::GameplayManager::Get()->GetStateData();

  // Off the main page it only watches: its swipes are the only touches.
  freekick::app::Explorer* explorer = freekick::app::Explorer::Create(7, 600);
  StepFrames(2);
  ASSERT_FALSE(explorer->Exploring());
  bool kicked = false;
  for (int32_t attempt = 0; attempt < 10 && !kicked; ++attempt) {
    explorer->Swipe();
    kicked = RunUntil([&] { return data.ballPhysics && data.ballPhysics->physicsEnabled; }, 60);
  }
  ASSERT_TRUE(kicked) << "no swipe of the explorer's kicked: inputs "
                      << (data.playerInputs && data.playerInputs->inputsEnabled) << ", swipes blocked "
                      << Rerora::GameplayManager::Services().IsUiBlockingSwipes();
  EXPECT_TRUE(peer_->WaitForCountOf(req::MinigameRequest, 1)) << "the kick's start reaches the server";
  EXPECT_FALSE(explorer->Stuck().has_value()) << *explorer->Stuck();
}

// Leaving hands the ball back to its own flight without the challenge body,
// switches the match camera off, and a forced leave stops the music too.
TEST_F(MiniGamesJourneyTest, LeavingTheLuckyShotGivesBackTheBallTheCameraAndTheMusic) {
  ReachTheMainPageWithTheStadium();
  if (HasFatalFailure()) return;
  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  ASSERT_NE(luckyShot, nullptr);
  UIRoot* root = UIRoot::Instance();
  GameAudioManager* audio = GameAudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  struct Case {
    bool forced;
    bool musicStops;
    const char* page;
  };
  // Any music but the lobby's, which the lobby starts again.
  constexpr const char* kMusic = "menu_roulette_wheel_music";
  for (const Case& c : {Case{false, false, "MainPage"}, Case{true, true, nullptr}}) {
    SCOPED_TRACE(c.forced ? "forced" : "closed");
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage" && UIRoot::InputsEnabled(); }, 600));
    root->MainPage->GetComponent<UIMainPage>()->OnLuckyShot();
    ASSERT_TRUE(luckyShot->ChallengeOnGoing);
    Rerora::GameplayManagerStateData& data = Rerora::GameplayManager::Get()->GetStateData();
    ASSERT_TRUE(data.ballPhysics);
    engine::Rigidbody* body = data.ballPhysics->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr) << "the ball takes its challenge body";
    EXPECT_TRUE(body->isKinematic());
    ASSERT_TRUE(data.cameraManager && data.cameraManager->cam);
    EXPECT_TRUE(data.cameraManager->cam->enabled());
    StepFrames(30);
    data.ballPhysics->SetEnginePhysics(true);
    data.playerInputs->isTouchingUI = true;
    audio->PlayMusic(kMusic, 1.0f);
    StepFrames(2);
    ASSERT_EQ(audio->GetLastMusic(), kMusic);

    luckyShot->QuitLuckyShot(false, c.forced);
    StepFrames(2);
    EXPECT_FALSE(luckyShot->ChallengeOnGoing);
    EXPECT_EQ(data.ballPhysics->GetComponent<engine::Rigidbody>(), nullptr) << "the challenge body goes";
    EXPECT_FALSE(data.ballPhysics->isUsingEnginePhysics);
    EXPECT_FALSE(data.playerInputs->isTouchingUI);
    EXPECT_FALSE(data.cameraManager->cam->enabled());
    if (c.musicStops) { EXPECT_NE(audio->GetLastMusic(), kMusic); }
    if (c.page != nullptr) { EXPECT_EQ(UIManager::ActivePageName(), c.page); }
  }
}

// A hit tears the paper, shakes the camera and wipes the last swipe's ghost;
// a moment later the circle bursts and its words float over the hole in its colour.
// The paper's rings, as its ring material draws them: each circle in its
// colour from the centre out, and the glow around the outermost.
TEST_F(MiniGamesJourneyTest, ThePapersRingsAreDrawnInTheirColours) {
  ReachTheMainPageWithTheStadium();
  if (HasFatalFailure()) return;
  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  ASSERT_NE(luckyShot, nullptr);
  RYPlayerPref::PlayerPrefWrapper::SaveInt(luckyShot->PLAYER_PREF_SEEN_TUTORIAL, 1);
  UIRoot::Instance()->MainPage->GetComponent<UIMainPage>()->OnLuckyShot();
  ASSERT_TRUE(luckyShot->target);
  LuckyShotTarget* paper = luckyShot->target.get();
  const std::vector<LuckyShotManager::CircleData>& circles = luckyShot->activeRadiuses;
  ASSERT_EQ(circles.size(), 3u);
  ASSERT_GE(paper->colorsOrdered.size(), circles.size());
  ASSERT_TRUE(paper->simpleCircle && !paper->simpleCircle->glowColors.empty());

  // An eye 3 m in front of the paper, seeing only the paper's layer.
  constexpr int32_t kSide = 128;
  engine::GameObject* eyeObject = engine::GameObject::Create("PaperEye");
  auto* eye = eyeObject->AddComponent<engine::Camera>();
  eye->SetEnabled(false);
  eye->SetAspect(1.0f);
  eye->SetCullingMask(1 << paper->gameObject()->layer());
  const engine::Transform* sheet = paper->transform();
  eyeObject->transform()->SetPositionAndRotation(sheet->position() - sheet->forward() * 3.0f, sheet->rotation());
  std::vector<engine::Color32> pixels(static_cast<size_t>(kSide * kSide), engine::Color32{0, 0, 0, 255});
  engine::ScenePainter::PaintCamera(*eye, pixels.data(), kSide, kSide, engine::Rect{0, 0, kSide, kSide});
  const float pixelsPerMetre = (kSide * 0.5f) / (3.0f * std::tan(30.0f * engine::Mathf::Deg2Rad));
  // The colour `metres` right of the paper's centre, within a step of rounding.
  auto shows = [&](float metres, engine::Color colour) {
    const int32_t x = kSide / 2 + static_cast<int32_t>(std::lround(metres * pixelsPerMetre));
    const engine::Color32 got = pixels[static_cast<size_t>(kSide / 2 * kSide + x)], want(colour);
    return std::abs(got.r - want.r) <= 1 && std::abs(got.g - want.g) <= 1 && std::abs(got.b - want.b) <= 1;
  };
  // A circle's "radius" is its diameter on the paper.
  float inner = 0.0f;
  for (size_t i = 0; i < circles.size(); ++i) {
    SCOPED_TRACE(i);
    const float outer = circles[i].radius * 0.5f;
    EXPECT_TRUE(shows((inner + outer) * 0.5f, paper->colorsOrdered[i]));
    inner = outer;
  }
  EXPECT_TRUE(shows(inner * 1.12f, paper->simpleCircle->glowColors[0])) << "the glow";
  engine::Object::Destroy(eyeObject);
  luckyShot->QuitLuckyShot(false, true);
}

TEST_F(MiniGamesJourneyTest, AHitOnThePaperBurstsAndNamesTheCircleItWentThrough) {
  ReachTheMainPageWithTheStadium();
  if (HasFatalFailure()) return;
  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  ASSERT_NE(luckyShot, nullptr);
  RYPlayerPref::PlayerPrefWrapper::SaveInt(luckyShot->PLAYER_PREF_SEEN_TUTORIAL, 1);
  UIRoot::Instance()->MainPage->GetComponent<UIMainPage>()->OnLuckyShot();
  ASSERT_TRUE(luckyShot->ChallengeOnGoing);
  ASSERT_TRUE(luckyShot->target);
  ASSERT_EQ(luckyShot->activeRadiuses.size(), 3u);
  Rerora::GameplayManagerStateData& data = Rerora::GameplayManager::Get()->GetStateData();
  ASSERT_TRUE(data.playerInputs && data.playerInputs->ghostLine);
  GhostLineRenderer* ghost = data.playerInputs->ghostLine.get();
  ASSERT_TRUE(data.cameraManager && data.cameraManager->shake);
  CameraShake* shake = data.cameraManager->shake.get();
  // The camera's move to the kicker ends on the last swipe's ghost.
  ASSERT_TRUE(RunUntil([&] { return ghost->shouldBeVisible; }, 900));
  LuckyShotTarget* paper = luckyShot->target.get();
  ASSERT_TRUE(paper->notice);
  ASSERT_EQ(paper->holeParticles.size(), 4u);

  struct Case {
    int32_t circle;
    std::vector<std::string> words;
  };
  const float r0 = luckyShot->activeRadiuses[0].radius * 0.5f, r1 = luckyShot->activeRadiuses[1].radius * 0.5f;
  for (const Case& c : {Case{0, {"Perfect!"}}, Case{1, {"Amazing!", "Nice!"}}}) {
    SCOPED_TRACE(c.circle);
    ghost->Show();
    shake->ResetShake();
    luckyShot->ShotOnGoing = true;
    luckyShot->alreadyCollided = false;
    luckyShot->lastHitIndex = -1;
    const float off = c.circle == 0 ? 0.0f : (r0 + r1) * 0.5f + 0.0126f;
    luckyShot->OnBallTouchedTarget(luckyShot->TargetPosition() + Vector3{off, 0, 0});
    ASSERT_EQ(luckyShot->lastHitIndex, c.circle);
    EXPECT_FALSE(ghost->shouldBeVisible) << "a swipe that hit is not shown again";
    EXPECT_FLOAT_EQ(shake->noiseDuration, 0.45f);
    EXPECT_FALSE(paper->notice->gameObject()->activeSelf()) << "the words wait a moment";
    StepSeconds(0.15f);
    EXPECT_TRUE(paper->holeParticles[static_cast<size_t>(c.circle)]->isPlaying());
    ASSERT_TRUE(paper->notice->gameObject()->activeInHierarchy());
    ASSERT_EQ(paper->notice->texts.size(), 1u);
    const std::string said = paper->notice->texts[0]->text;
    EXPECT_NE(std::find(c.words.begin(), c.words.end(), said), c.words.end()) << said;
    EXPECT_EQ(paper->notice->outlines[0]->text, said);
    EXPECT_EQ(paper->notice->outlines[0]->color, paper->notice->orderedColors[static_cast<size_t>(c.circle)]);
    EXPECT_NEAR(paper->notice->transform()->position().y, luckyShot->lastHitPosition.y + paper->noticeOffset, 1e-4f);
    paper->notice->gameObject()->SetActive(false);
  }
  luckyShot->QuitLuckyShot(false, true);
}

// The device's activity forwards touches while registration is on: "x:y", y from
// the top, sent by name to the match scene's bridge object.
TEST_F(MiniGamesJourneyTest, TouchesForwardedByTheDevicesActivityKickTheLuckyShot) {
  ReachTheMainPageWithTheStadium();
  if (HasFatalFailure()) return;
  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  ASSERT_NE(luckyShot, nullptr);
  RYPlayerPref::PlayerPrefWrapper::SaveInt(luckyShot->PLAYER_PREF_SEEN_TUTORIAL, 1);
  EXPECT_FALSE(PluginsUtils::IsRegisteringTouch()) << "no swipe is taken on the main page";
  UIRoot::Instance()->MainPage->GetComponent<UIMainPage>()->OnLuckyShot();
  ASSERT_TRUE(luckyShot->ChallengeOnGoing);
  PageDriver driver(harness());
  constexpr const char* kEnterPanel = "Interface/Canvas/UIRoot/Dynamic/UILuckyShotEnterPanel";
  ASSERT_TRUE(driver.StepUntilShown(kEnterPanel, 1800)) << driver.lastError();
  StepFrames(30);
  ASSERT_TRUE(driver.SetPage(kEnterPanel)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Content/PlayButton")) << driver.lastError();
  driver.ClearPage();
  Rerora::GameplayManagerStateData& data = Rerora::GameplayManager::Get()->GetStateData();
  ASSERT_TRUE(RunUntil([&] { return data.playerInputs && data.playerInputs->inputsEnabled; }, 600));
  EXPECT_TRUE(PluginsUtils::IsRegisteringTouch()) << "the kick asks the device for its touches";
  engine::GameObject* bridge = engine::GameObject::Find("CallNativeCode");
  ASSERT_NE(bridge, nullptr) << "the match scene carries the bridge the activity sends to";
  Rerora::Player::PlayerInputs& inputs = *data.playerInputs;

  engine::Camera* cam = data.cameraManager ? data.cameraManager->GetComponentInChildren<engine::Camera>(true) : nullptr;
  if (cam == nullptr) cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  const float height = static_cast<float>(engine::Screen::height());
  const auto fromTop = [height](Vector2 at) { return fmt::format("{}:{}", at.x, height - at.y); };

  // Texts the activity should not send, and a finger in the upper part of the screen, start nothing.
  const Vector3 ball = cam->WorldToScreenPoint(data.ballPhysics->transform()->position());
  const Vector2 low{ball.x, std::min(ball.y - 40, height * 0.15f)};
  for (const std::string& down : {std::string("left:300"), std::string("300"), fromTop(Vector2{ball.x, height * 0.9f})}) {
    SCOPED_TRACE(down);
    bridge->SendMessage("ReceiveDownEvent", down);
    EXPECT_FALSE(inputs.isTouching);
    bridge->SendMessage("ReceiveUpEvent", fromTop(low + Vector2{0, 200}));
    StepFrames(2);
    EXPECT_FALSE(data.ballPhysics->physicsEnabled);
  }

  // A flick up from below the ball kicks it (the countdown may hold the first ones).
  const Vector2 to = low + Vector2{0.05f, 1.5f} / std::max(Rerora::Player::InputUtils::screenToUnits(), 1e-4f);
  bool flew = false;
  for (int32_t attempt = 0; attempt < 8 && !flew; ++attempt) {
    bridge->SendMessage("ReceiveDownEvent", fromTop(low));
    StepFrames(6);
    bridge->SendMessage("ReceiveUpEvent", fromTop(to));
    flew = RunUntil([&] { return data.ballPhysics->physicsEnabled; }, 60);
  }
  ASSERT_TRUE(flew) << "inputs " << inputs.inputsEnabled << ", length " << inputs.lastTouchLength;
  EXPECT_GT(inputs.lastTouch.length, 0.08f);
  EXPECT_EQ(inputs.lastTouch.lateralInput, 0.0f) << "a forwarded touch has no path, only its ends";
  EXPECT_FALSE(inputs.isTouching);
  EXPECT_FALSE(PluginsUtils::IsRegisteringTouch()) << "the kick is off: the device stops forwarding";
  luckyShot->QuitLuckyShot(false, true);
}

TEST_F(MiniGamesJourneyTest, ThePackagedCrossbarStagePutsUpItsShrinkingWindow) {
  ReachTheMainPageWithTheStadium();
  if (HasFatalFailure()) return;
  const CareerManager* career = CareerManager::Instance();
  ASSERT_NE(career, nullptr);
  const std::shared_ptr<CareerStageData> stage = career->FindStage(103);
  ASSERT_TRUE(stage);
  ASSERT_TRUE(CareerStageStarter::StartMiniGameStage(stage));
  Rerora::CrossbarChallengeManager* crossbar = Rerora::CrossbarChallengeManager::Instance();
  ASSERT_NE(crossbar, nullptr);
  ASSERT_TRUE(crossbar->ChallengeOngoing());
  EXPECT_NEAR(crossbar->activeLenth, 0.5f, 1e-5f);
  ASSERT_TRUE(crossbar->LeftDelimiter);
  EXPECT_TRUE(crossbar->LeftDelimiter->gameObject()->activeInHierarchy());
  // The bar asks for no other flight time: the shot's bounds are those of any mini-game.
  float barMin = -1, barMax = -1, plainMin = -1, plainMax = -1;
  const auto& anim = Rerora::Rerora::shotAnimations[0];
  Rerora::Player::ShotsUtils::GetPerfectTouchSpeed(Rerora::GameType::MiniGame, Rerora::MiniGameType::Crossbar,
                                                   Rerora::Player::PlayerShots::Distance::Far, anim, 1, 0.5f, 6, 1,
                                                   1, barMin, barMax, 0);
  Rerora::Player::ShotsUtils::GetPerfectTouchSpeed(Rerora::GameType::MiniGame, Rerora::MiniGameType::TargetShoting,
                                                   Rerora::Player::PlayerShots::Distance::Far, anim, 1, 0.5f, 6, 1,
                                                   1, plainMin, plainMax, 0);
  EXPECT_FLOAT_EQ(barMin, plainMin);
  EXPECT_FLOAT_EQ(barMax, plainMax);
  EXPECT_GT(barMax, barMin);

  Rerora::GameplayManagerStateData& data = Rerora::GameplayManager::Get()->GetStateData();
  ASSERT_TRUE(RunUntil([&] { return data.playerInputs && data.playerInputs->inputsEnabled; }, 900));
  ASSERT_TRUE(KickUntilTheBallFlies(0, 1.6f));
  EXPECT_TRUE(crossbar->isShooting) << "the kick reaches the challenge";
  ASSERT_TRUE(RunUntil([&] { return !crossbar->isShooting; }, 900)) << "the kick's end reaches it too";
  // A hit moves on to the next, narrower window; a miss keeps this one.
  EXPECT_EQ(crossbar->stepCnt, crossbar->succesfulShot ? 2 : 1);
}

TEST_F(MiniGamesJourneyTest, ThePackagedBoxStagePutsUpASetAndSettlesEachKick) {
  ReachTheMainPageWithTheStadium();
  if (HasFatalFailure()) return;
  const std::shared_ptr<CareerStageData> stage = CareerManager::Instance()->FindStage(203);
  ASSERT_TRUE(stage);
  ASSERT_TRUE(CareerStageStarter::StartMiniGameStage(stage));
  Rerora::BoxTakedownChallengeManager* boxes = Rerora::BoxTakedownChallengeManager::Instance();
  ASSERT_NE(boxes, nullptr);
  ASSERT_TRUE(boxes->ChallengeOngoing());
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(boxes->currentBoxSet); }, 60)) << "a named set goes up";
  EXPECT_FALSE(boxes->activeBoxes.empty());

  Rerora::GameplayManagerStateData& data = Rerora::GameplayManager::Get()->GetStateData();
  const int32_t lives = data.miniGameData.lifesRemaining;
  ASSERT_TRUE(RunUntil([&] { return data.playerInputs && data.playerInputs->inputsEnabled; }, 900));
  ASSERT_TRUE(KickUntilTheBallFlies(0, 1.2f));
  // The kick ends either on the boxes (points once they settle) or as a miss that costs a life.
  ASSERT_TRUE(RunUntil([&] { return boxes->Points > 0 || data.miniGameData.lifesRemaining < lives; }, 900));
  boxes->EndChallenge();
  EXPECT_FALSE(boxes->currentBoxSet);
}

// A box take-down whose red box must stay up, with the set that stacks the
// red box where it does not hold: it falls on its own, the try fails and the
// continue panel offers a try-again. Bought, the server's answer reaches the
// challenge: the player's kicks are taken again, a new set goes up, and the
// next red box down fails the try again instead of going unnoticed.
TEST_F(MiniGamesJourneyTest, ABoughtTryAgainAfterARedBoxFallsRestartsTheBoxChallenge) {
  ReachTheMainPageWithTheStadium();
  if (HasFatalFailure()) return;
  auto stage = std::make_shared<CareerStageData>(*CareerManager::Instance()->FindStage(203));
  stage->gameplayConfigJson =
      R"({"type": "boxtakedown", "shots": 6, "livesLimit": "3", "boxsets": "BoxSet2", "ruleType": "allButRed", "boxPoint": "1"})";
  stage->parseGameplayConfiguration();
  // No medal within reach: a red box down is a failed try, whatever fell before it.
  stage->ParseStarsConfiguration({100, 200, 300});
  ASSERT_TRUE(CareerStageStarter::StartMiniGameStage(stage));
  Rerora::BoxTakedownChallengeManager* boxes = Rerora::BoxTakedownChallengeManager::Instance();
  ASSERT_NE(boxes, nullptr);
  ASSERT_EQ(boxes->CurrentRuleType(), Rerora::BoxTakedownRuleType::KeepRedsUp);
  Rerora::GameplayManagerStateData& data = Rerora::GameplayManager::Get()->GetStateData();
  const auto continueOffered = [] {
    UIContinuePlayPanel* panel = UIDynamic::UIDynamicManager::Instance()->GetElement<UIContinuePlayPanel>();
    return panel != nullptr && panel->IsShown() ? panel : nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return continueOffered() != nullptr; }, 900)) << "the red box never fell";
  ASSERT_EQ(boxes->lastLoseReason, Rerora::BoxTakedownChallengeManager::LoseReason::RedBoxDown);
  EXPECT_FALSE(data.playerInputs->inputsEnabled);
  const engine::Ref<engine::GameObject> failedSet = boxes->currentBoxSet;
  RunSeconds(1.0);  // the panel's entrance

  PageDriver driver(harness());
  UIContinuePlayPanel* panel = continueOffered();
  ASSERT_TRUE(panel->btContinue);
  ASSERT_TRUE(driver.Tap(panel->btContinue->gameObject())) << driver.lastError();
  ASSERT_TRUE(peer_->WaitForCountOf(req::PurchaseProductRequest, 1));
  ASSERT_TRUE(RunUntil([&] { return !boxes->LastLost() && data.playerInputs->inputsEnabled; }, 600))
      << "the bought try-again did not reach the challenge";
  EXPECT_FALSE(boxes->lastLoseReason);
  ASSERT_TRUE(RunUntil([&] { return boxes->currentBoxSet && boxes->currentBoxSet != failedSet; }, 300)) << "no new set";
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, 10u) << "the server's balance after the try-again's price";

  // The new set's red box falls too: the challenge sees it and offers the try-again again.
  ASSERT_TRUE(RunUntil([&] { return continueOffered() != nullptr; }, 900)) << "the second red box down went unnoticed";
  EXPECT_EQ(boxes->lastLoseReason, Rerora::BoxTakedownChallengeManager::LoseReason::RedBoxDown);
}

// A time limit that runs out offers the try-again; while its purchase waits
// for the server, the run out time offers nothing more.
TEST_F(MiniGamesJourneyTest, ATryAgainBoughtForTimeIsOfferedOnceWhileItsPurchaseWaits) {
  ReachTheMainPageWithTheStadium();
  if (HasFatalFailure()) return;
  auto stage = std::make_shared<CareerStageData>(*CareerManager::Instance()->FindStage(203));
  stage->gameplayConfigJson = R"({"type": "shootingrace", "timeLimit": 2})";
  stage->parseGameplayConfiguration();
  stage->ParseStarsConfiguration({100, 200, 300});
  stage->tryAgainValue = 1;
  ASSERT_TRUE(CareerStageStarter::StartMiniGameStage(stage));
  const auto continueOffered = [] {
    UIContinuePlayPanel* panel = UIDynamic::UIDynamicManager::Instance()->GetElement<UIContinuePlayPanel>();
    return panel != nullptr && panel->IsShown() ? panel : nullptr;
  };
  // The match clock runs on server time: the limit is put behind it rather than waited for.
  Rerora::GameplayManagerStateData& data = Rerora::GameplayManager::Get()->GetStateData();
  ASSERT_TRUE(RunUntil([&] { return data.matchTime.IsRunning(); }, 900));
  data.miniGameData.timeLimit = 0.01f;
  ASSERT_TRUE(RunUntil([&] { return continueOffered() != nullptr; }, 900)) << "the time never ran out";
  RunSeconds(1.0);  // the panel's entrance
  heldPurchases_ = true;
  PageDriver driver(harness());
  UIContinuePlayPanel* panel = continueOffered();
  ASSERT_TRUE(panel->btContinue);
  ASSERT_TRUE(driver.Tap(panel->btContinue->gameObject())) << driver.lastError();
  ASSERT_TRUE(peer_->WaitForCountOf(req::PurchaseProductRequest, 1));
  int32_t framesShown = 0;
  for (int32_t frame = 0; frame < 180; ++frame) {
    RunSeconds(1.0 / 60);
    if (continueOffered() != nullptr) ++framesShown;
  }
  EXPECT_EQ(framesShown, 0) << "the try-again was offered again while its purchase waited";
  EXPECT_EQ(peer_->CountOf(req::PurchaseProductRequest), 1u);
}

// A lost box take-down continued with a bought try-again, for each loss the
// challenge offers it for: the red box down (the rule keeps reds up) and the
// last life spent (a red box down costs a life when every box must come down;
// the refill gives one). The bought try-again restarts the opening countdown,
// whose end runs the clock the loss paused, and the challenge counts again:
// its next loss offers the try-again anew. The new set's red box falls within
// the countdown, so the second round's try-again is bought with no countdown left.
struct BoxTryAgainCase {
  const char* name;
  const char* configuration;
  Rerora::BoxTakedownChallengeManager::LoseReason reason;
};

class BoxTryAgainJourneyTest : public MiniGamesJourneyTest, public ::testing::WithParamInterface<BoxTryAgainCase> {};

TEST_P(BoxTryAgainJourneyTest, TheBoughtTryAgainRestartsTheCountdownAndTheNextLossIsOfferedAgain) {
  const BoxTryAgainCase& c = GetParam();
  ReachTheMainPageWithTheStadium();
  if (HasFatalFailure()) return;
  auto stage = std::make_shared<CareerStageData>(*CareerManager::Instance()->FindStage(203));
  stage->gameplayConfigJson = c.configuration;
  stage->parseGameplayConfiguration();
  stage->ParseStarsConfiguration({100, 200, 300});
  stage->tryAgainValue = 1;
  ASSERT_TRUE(CareerStageStarter::StartMiniGameStage(stage));
  Rerora::BoxTakedownChallengeManager* boxes = Rerora::BoxTakedownChallengeManager::Instance();
  ASSERT_NE(boxes, nullptr);
  Rerora::GameplayManagerStateData& data = Rerora::GameplayManager::Get()->GetStateData();
  const auto continueOffered = [] {
    UIContinuePlayPanel* panel = UIDynamic::UIDynamicManager::Instance()->GetElement<UIContinuePlayPanel>();
    return panel != nullptr && panel->IsShown() ? panel : nullptr;
  };
  UIIngamePage* ingame = UIIngamePage::Instance();
  ASSERT_NE(ingame, nullptr);
  PageDriver driver(harness());
  // The first loss may come while the opening countdown still runs; the second comes after it.
  for (int32_t round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(RunUntil([&] { return continueOffered() != nullptr; }, 900)) << "the loss went unnoticed";
    ASSERT_EQ(boxes->lastLoseReason, c.reason);
    RunSeconds(1.0);  // the panel's entrance
    UIContinuePlayPanel* panel = continueOffered();
    ASSERT_TRUE(panel->btContinue);
    ASSERT_TRUE(driver.Tap(panel->btContinue->gameObject())) << driver.lastError();
    ASSERT_TRUE(RunUntil([&] { return !boxes->LastLost() && ingame->IsCountdownActive(); }, 600))
        << "the bought try-again did not restart the countdown";
    EXPECT_FALSE(boxes->lastLoseReason);
    ASSERT_TRUE(RunUntil([&] { return !ingame->IsCountdownActive(); }, 600));
    EXPECT_TRUE(data.matchTime.IsRunning()) << "the countdown's end runs the clock again";
    EXPECT_TRUE(data.playerInputs->inputsEnabled);
  }
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, 0u) << "two try-agains at the server's price";
  ASSERT_TRUE(RunUntil([&] { return continueOffered() != nullptr; }, 900)) << "the next loss went unnoticed";
  EXPECT_EQ(boxes->lastLoseReason, c.reason);
}

const BoxTryAgainCase kBoxTryAgainCases[] = {
    {"RedBoxDown",
     R"({"type": "boxtakedown", "shots": 6, "livesLimit": "3", "boxsets": "BoxSet2", "ruleType": "allButRed", "boxPoint": "1"})",
     Rerora::BoxTakedownChallengeManager::LoseReason::RedBoxDown},
    {"LifeLimit",
     R"({"type": "boxtakedown", "shots": 6, "livesLimit": "1", "boxsets": "BoxSet2", "ruleType": "allDown", "boxPoint": "1"})",
     Rerora::BoxTakedownChallengeManager::LoseReason::LifeLimit},
};

INSTANTIATE_TEST_SUITE_P(Losses, BoxTryAgainJourneyTest, ::testing::ValuesIn(kBoxTryAgainCases),
                         [](const ::testing::TestParamInfo<BoxTryAgainCase>& info) { return std::string(info.param.name); });

// Quitting the app during a started career mini-game loses it: the stage is
// reported with no stars (the career then waits for its new status) and the
// pending result it left is dropped.
TEST_F(MiniGamesJourneyTest, QuittingTheAppDuringACareerMiniGameReportsTheStageWithoutStars) {
  ReachTheMainPageWithTheStadium();
  if (HasFatalFailure()) return;
  CareerManager* career = CareerManager::Instance();
  const std::shared_ptr<CareerStageData> stage = career->FindStage(103);
  ASSERT_TRUE(stage);
  // As the career map's page leaves it for the stage.
  GameManager::isInCareerMode = true;
  ASSERT_TRUE(CareerStageStarter::StartMiniGameStage(stage));
  ASSERT_TRUE(RunUntil([] { return Rerora::GameplayManager::Get()->IsGameStarted(); }, 900));
  ASSERT_TRUE(GameManager::Instance()->CurrentCareerStageData);
  RYPlayerPref::PlayerPrefWrapper::SaveSharedString(ServerConnection::kMinigameDataId, "0,103");
  career->WaitingUpdateStatus = false;

  ServerConnection::Instance()->OnApplicationQuit();
  EXPECT_TRUE(career->WaitingUpdateStatus) << "the stage's end was reported";
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetSharedString(ServerConnection::kMinigameDataId, "none"), "none");

  // A mini-game that has ended is not reported again.
  career->WaitingUpdateStatus = false;
  GameManager::isInCareerMode = true;
  Rerora::GameplayManager::Get()->QuitGame(false);
  ServerConnection::Instance()->OnApplicationQuit();
  EXPECT_FALSE(career->WaitingUpdateStatus);
}


// The server closes the session (the account signed in elsewhere, or a ban)
// while a first lucky shot still waits for the match scene: the scene's
// arrival must not open the mode over the notice, nor sign in again behind it.
using freekick::testing::ForcedClose;
using freekick::testing::kForcedCloses;

class LuckyShotForcedCloseJourneyTest : public MiniGamesJourneyTest,
                                        public ::testing::WithParamInterface<ForcedClose> {};

TEST_P(LuckyShotForcedCloseJourneyTest, TheSetUpWaitingForTheMatchSceneIsGivenUpAndTheNoticeStays) {
  ReachTheMainPage(false);
  if (HasFatalFailure()) return;
  LuckyShotManager* luckyShot = LuckyShotManager::Instance();
  ASSERT_NE(luckyShot, nullptr);
  PageDriver driver(harness());
  ASSERT_TRUE(RunUntil([&] { return driver.Find(kOfferPopup) == nullptr; }, 300)) << "the offer's popup has gone";
  const size_t signIns = CreateSessions().size();
  ASSERT_TRUE(driver.Tap("MainPage/MoreButton")) << driver.lastError();
  ASSERT_FALSE(luckyShot->ChallengeOnGoing) << "the match scene comes only at the next frame";

  // The close reaches the client's queue before its next frame, so it is
  // handled while the set-up still waits for the scene.
  ASSERT_TRUE(freekick::testing::PushForcedCloseAndWaitUntilQueued(*peer_, GetParam().reason))
      << "the close never reached the client";

  ASSERT_TRUE(RunUntil([] { return ui_test::DynamicShown("UIFeedbackMessage"); }, 600));
  RunSeconds(3);
  EXPECT_FALSE(luckyShot->ChallengeOnGoing) << "the mode opened over the notice";
  EXPECT_NE(UIManager::ActivePageName(), "LuckyShotIngame");
  EXPECT_TRUE(ui_test::DynamicShown("UIFeedbackMessage")) << "the notice was covered, on " << UIManager::ActivePageName();
  ASSERT_NE(ServerConnection::Instance(), nullptr);
  EXPECT_NE(ServerConnection::Instance()->CurrentState(), ClientState::Playing);
  EXPECT_EQ(CreateSessions().size(), signIns) << "signed in again behind the notice";
}

INSTANTIATE_TEST_SUITE_P(Reasons, LuckyShotForcedCloseJourneyTest, ::testing::ValuesIn(kForcedCloses),
                         freekick::testing::ForcedCloseName);

}  // namespace
