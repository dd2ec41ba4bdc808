// Steps that the shipped client runs once started: the session's steps for
// the price record, the competition reminder and the tiers page, the game
// controller's answers, a skill card from a server update, and what the
// pages ask of the match, the weather, the event visuals and the lobby.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "career/tiers/UITiersPage.h"
#include "clubs/CorvellClubManager.h"
#include "config/WhatsNewData.h"
#include "config/records/SkillData.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "controller/TutorialManager.h"
#include "core/scene/SceneEventComponents.h"
#include "customization/SkillsManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "config/records/MiniGameData.h"
#include "lobby/FooterBar.h"
#include "lobby/FooterManager.h"
#include "lobby/UIMainPage.h"
#include "match/ball/BallEffects.h"
#include "match/control/GameplayManager.h"
#include "presentation/CameraManager.h"
#include "engine/render/Camera.h"
#include "match_ui/UIIngamePage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/Mlp.h"
#include "persistence/PlayerPrefWrapper.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "promotions/UIPromoSmallBadgeStateManager.h"
#include "platform/DateTime.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "presentation/stage/WeatherManager.h"
#include "ranks/UILeaderboardPage.h"
#include "match_ui/UIRewardPage.h"
#include "testing/ClientFixture.h"
#include "ui/UIRoot.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;
using Prefs = RYPlayerPref::PlayerPrefWrapper;
using protocol::req;

constexpr int32_t kCompetitionLeft = 3 * 24 * 3600 + 500;

class BoundStepsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("bound-steps", "bound-token", 4, [](protocol::session_state& data) {
      data.set_user_level(4);
      data.set_seconds_to_competition_end(kCompetitionLeft);
      JoinAbTest(data, "clubs", "A");
    });
  }
  void StartAndOpenTheSession() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return SessionOpen() && ParsedConfiguration() != nullptr; }));
  }
  void StartAndReachTheMainPage() {
    StartAndOpenTheSession();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); })) << ::testing::PrintToString(Journey()->Steps());
  }
};

TEST_F(BoundStepsJourneyTest, TheSessionSetsTheReminderDateResetsTheTiersFirstVisitsAndReadsThePriceRecord) {
  UITiersPage::FirstTimeInTiersPageShooting = false;
  UITiersPage::FirstTimeInTiersPageAttackerDefender = false;
  StartAndOpenTheSession();
  if (HasFatalFailure()) return;

  // A new user: the tiers page's first visits come again.
  EXPECT_TRUE(UITiersPage::FirstTimeInTiersPageShooting);
  EXPECT_TRUE(UITiersPage::FirstTimeInTiersPageAttackerDefender);

  // The controller keeps the reminder's date the connection derived: a Monday, 19:00.
  const ServerConnection* connection = ServerConnection::Instance();
  ASSERT_TRUE(connection->sessionNotices.CompetitionNotifDateTime.has_value());
  EXPECT_TRUE(GameManager::CompetitionNotifDateTime == *connection->sessionNotices.CompetitionNotifDateTime);
  EXPECT_EQ(GameManager::CompetitionNotifDateTime.GetDayOfWeek(), platform::DayOfWeek::Monday);
  EXPECT_EQ(GameManager::CompetitionNotifDateTime.Hour(), 19);
  // The competition ends in three days; its reminder is the first Monday 19:00 after that end, so
  // within a week of it (ten days at most when the end falls on a Monday evening).
  const float toReminder = GameManager::Instance()->TimeToNextCompetitionNotification();
  EXPECT_GT(toReminder, 3.0f * 24 * 3600 - 60);
  EXPECT_LE(toReminder, 10.0f * 24 * 3600);

  // The price record is read as the next session opens, a stored 60 corrected once.
  Prefs::SaveSharedFloat(Mlp::pprefsKey_mlp, 60.0f);
  Prefs::SaveSharedInt(Mlp::pprefsKey_fixTier60, 0);
  Prefs::SaveSharedData();
  RunSeconds(0.2);
  ASSERT_TRUE(RestartClient());
  EXPECT_FLOAT_EQ(Mlp::Value, 0.0f) << "nothing is read before the session";
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  EXPECT_FLOAT_EQ(Mlp::Value, 100.0f);
  EXPECT_FLOAT_EQ(Prefs::GetSharedFloat(Mlp::pprefsKey_mlp, 0.0f), 100.0f);
}

TEST_F(BoundStepsJourneyTest, TheGameControllerDrawsEventScenesAndDropsAPendingMiniGame) {
  StartAndOpenTheSession();
  if (HasFatalFailure()) return;
  GameManagerServices& services = GameManager::Services();
  // The packaged configuration weighs one scene for chapter 1, at 100.
  EXPECT_EQ(services.WeightedRandomSceneForStadium(1, "Stage_01"), "Stage_02");
  EXPECT_EQ(services.WeightedRandomSceneForStadium(99, "Stage_01"), "Stage_01");

  Prefs::SaveSharedString(ServerConnection::kMinigameDataId, "0,103");
  services.RemovePendingMinigameMatch();
  EXPECT_EQ(Prefs::GetSharedString(ServerConnection::kMinigameDataId, "none"), "none");
}

// A server update that names a skill brings one card of it; one that names
// none, or an id outside the skills, brings nothing.
TEST_F(BoundStepsJourneyTest, AnUpdateNamingASkillBringsOneCardOfIt) {
  StartAndReachTheMainPage();
  if (HasFatalFailure()) return;
  Rerora::SkillsManager& skills = Rerora::SkillsManager::Instance();
  const std::vector<int32_t> ids = skills.GetSkillIds();
  ASSERT_FALSE(ids.empty());
  const int32_t id = ids.front();
  ASSERT_NE(skills.GetSkill(id), nullptr);
  const int32_t before = skills.GetSkill(id)->Quantity;

  for (const uint32_t skill : {0u, 9600u, static_cast<uint32_t>(id)}) {
    req push;
    push.set_type(req::UserInfoUpdate);
    push.mutable_user_info_update_data()->set_type(protocol::user_info_update::Product);
    push.mutable_user_info_update_data()->set_skill_id(skill);
    ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
  }
  ASSERT_TRUE(RunUntil([&] { return skills.GetSkill(id)->Quantity != before; }));
  RunSeconds(0.3);
  EXPECT_EQ(skills.GetSkill(id)->Quantity, before + 1);
}

// What the pages ask of other areas is answered from the running client.
TEST_F(BoundStepsJourneyTest, ThePagesQuestionsAreAnsweredByTheRunningClient) {
  StartAndReachTheMainPage();
  if (HasFatalFailure()) return;

  // Outside a match, a tap goes through the 3D menu's camera.
  ASSERT_TRUE(OnTapEvent::tapCamera);
  const UI3DManager* menus = UI3DManager::Get();
  ASSERT_NE(menus, nullptr);
  ASSERT_TRUE(menus->ui3dCameraGO);
  engine::Camera* menuCamera = menus->ui3dCameraGO->GetComponent<engine::Camera>();
  EXPECT_EQ(OnTapEvent::tapCamera(), menuCamera);

  // The matchmaking reveal waits while the opponent's event items are put on.
  EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get();
  ASSERT_NE(visuals, nullptr);
  const auto& waitingForVisuals = UIMatchMakingPage::hooks().eventVisualsWaiting;
  ASSERT_TRUE(waitingForVisuals);
  visuals->WaitingForCustomization = true;
  EXPECT_TRUE(waitingForVisuals());
  visuals->WaitingForCustomization = false;
  EXPECT_FALSE(waitingForVisuals());

  // With the stadium loaded: the match camera takes taps while it shows.
  UIMatchMakingPage::LoadStage();
  ASSERT_TRUE(RunUntil([] { return Rerora::GameplayManager::Get() != nullptr && WeatherManager::Instance() != nullptr; }));
  const Rerora::GameplayManagerStateData& match = Rerora::GameplayManager::Get()->GetStateData();
  ASSERT_TRUE(match.cameraManager);
  engine::Camera* matchCamera = match.cameraManager->cam.get();
  ASSERT_NE(matchCamera, nullptr);
  matchCamera->gameObject()->SetActive(true);
  matchCamera->SetEnabled(true);
  EXPECT_EQ(OnTapEvent::tapCamera(), matchCamera);
  matchCamera->SetEnabled(false);
  EXPECT_EQ(OnTapEvent::tapCamera(), menuCamera);

  // The kick's rain splash follows the match weather.
  WeatherManager* weather = WeatherManager::Instance();
  ASSERT_TRUE(Rerora::Ball::BallEffects::Hooks::isRaining);
  for (const auto& [type, raining] : std::vector<std::pair<WeatherManager::WeatherType, bool>>{
           {WeatherManager::WeatherType::Rain, true},
           {WeatherManager::WeatherType::Snow, false},
           {WeatherManager::WeatherType::Sunny, false}}) {
    weather->SetWeatherType(type);
    EXPECT_EQ(Rerora::Ball::BallEffects::Hooks::isRaining(), raining) << static_cast<int32_t>(type);
  }

  // The lobby's choice of the dearer tier reaches the tiers page.
  ASSERT_TRUE(UIMainPage::hooks().setShowMoreExpensiveTier);
  UITiersPage::ShowMoreExpensiveTier = false;
  UIMainPage::hooks().setShowMoreExpensiveTier(true);
  EXPECT_TRUE(UITiersPage::ShowMoreExpensiveTier);
}

// A level-up reaches the clubs with the rest: their feature status follows
// the new level against the unlock level.
TEST_F(BoundStepsJourneyTest, ALevelUpReEvaluatesTheClubs) {
  StartAndReachTheMainPage();
  if (HasFatalFailure()) return;
  CorvellClubManager* clubs = CorvellClubManager::Get();
  ASSERT_NE(clubs, nullptr);
  ASSERT_TRUE(clubs->IsFeatureEnabled());
  ASSERT_NE(clubs->CurrentConfiguration(), nullptr);
  const int32_t unlock = clubs->CurrentConfiguration()->UnlockLevel;
  ASSERT_GE(unlock, 2);
  const auto& levelUp = UIRewardPage::hooks().levelUpSideEffects;
  ASSERT_TRUE(levelUp);
  levelUp(unlock - 2, unlock - 1);
  EXPECT_EQ(clubs->ClubFeatureStatus, RYClubs::StatusType::Locked);
  levelUp(unlock - 1, unlock);
  EXPECT_EQ(clubs->ClubFeatureStatus, RYClubs::StatusType::Unlocked);
}

// The what's-new notice's leaderboard action opens the leaderboard on its league.
TEST_F(BoundStepsJourneyTest, TheWhatsNewLeaderboardActionOpensTheLeagueLeaderboard) {
  StartAndReachTheMainPage();
  if (HasFatalFailure()) return;
  UILeaderboardPage* board = UIRoot::Instance()->LeaderboardPage->GetComponent<UILeaderboardPage>();
  ASSERT_NE(board, nullptr);
  board->savedLeaderboardCategory = UILeaderboardPage::LeaderboardCategories::World;
  WhatsNew::WhatsNewData::hooks().openPage(WhatsNew::WhatsNewData::ActionContinue::OpenLeaderboard);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LeaderboardPage"; }, 300));
  EXPECT_EQ(board->savedLeaderboardCategory, UILeaderboardPage::LeaderboardCategories::League);
}

// Once the panels that covered the lobby are gone, the first kit the player
// has not seen goes to the shop's badge; a kit seen already is not news.
TEST_F(BoundStepsJourneyTest, AnUnseenKitReachesTheShopBadgeOnceTheLobbyIsUncovered) {
  StartAndReachTheMainPage();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(TutorialManager::GetStateDone("OpenTimedBagsTutorial"));
  UIMainPage* lobby = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  UIPromoSmallBadgeStateManager* badge = UIPromoSmallBadgeStateManager::Instance();
  UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
  ASSERT_NE(lobby, nullptr);
  ASSERT_NE(badge, nullptr);
  ASSERT_NE(prefs, nullptr);
  ASSERT_EQ(UserPlayerPrefsHandler::hooks().officialKitCanBeNew(1), std::optional<bool>(true));

  lobby->DisableElementsForFPS();
  lobby->ReEnableElementsForFPS(false);
  RunSeconds(0.2);
  EXPECT_EQ(badge->NewOfficialKitId(), 1);
  // The badge's bubble marks it seen.
  EXPECT_FALSE(prefs->IsOfficialKitNew(1));

  prefs->SetNewOfficialKitsIdShown(1);
  badge->SetStateWithoutSave(UIPromoSmallBadgeStateManager::State::Inactive);
  lobby->DisableElementsForFPS();
  lobby->ReEnableElementsForFPS(false);
  EXPECT_EQ(badge->CurrentState(), UIPromoSmallBadgeStateManager::State::Inactive);
}

// The keeper mini-game's bot is dressed by the client: the red-and-blue
// ball when the set-up asks for it, else a ball for its level.
TEST_F(BoundStepsJourneyTest, TheKeeperMiniGamesBotIsDressedForTheSetUp) {
  StartAndReachTheMainPage();
  if (HasFatalFailure()) return;
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  ASSERT_NE(holder, nullptr);
  Rerora::MiniGameData data;
  for (const bool redBlue : {true, false}) {
    SCOPED_TRACE(redBlue);
    data.redBlueConfig.useRedBlue = redBlue;
    Rerora::GameplayManager::Services().BuildKeeperMiniGameBotLook(data);
    const std::optional<std::string> ball = holder->GetOpponentDataCSV(1);
    ASSERT_TRUE(ball.has_value());
    if (redBlue) {
      EXPECT_EQ(*ball, "5000");
    } else {
      EXPECT_FALSE(ball->empty());
    }
    EXPECT_EQ(holder->GetActiveSlotsForOpponent(), holder->activeSlots);
  }
}

// A mini-game's clock reaches the in-match page's time group, in whole seconds.
TEST_F(BoundStepsJourneyTest, TheMiniGameClockShowsOnTheInMatchPage) {
  StartAndReachTheMainPage();
  if (HasFatalFailure()) return;
  engine::GameObject* ingame = UIRoot::Instance()->IngamePage.get();
  ASSERT_NE(ingame, nullptr);
  const UIIngamePage* page = ingame->GetComponent<UIIngamePage>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->miniGamesTimeGroup);
  const engine::ui::Text* label = page->miniGamesTimeGroup->GetComponentInChildren<engine::ui::Text>(true);
  ASSERT_NE(label, nullptr);
  for (const int32_t seconds : {12, 0}) {
    Rerora::GameplayManager::Services().ShowMiniGameTime(seconds, static_cast<float>(seconds) / 20.0f);
    EXPECT_EQ(label->text(), std::to_string(seconds));
  }
}

// The kick's speed shows on the player's label under the ball, and goes with the gauge.
TEST_F(BoundStepsJourneyTest, TheSwipeSpeedShowsOnThePlayersLabelAndHides) {
  StartAndReachTheMainPage();
  if (HasFatalFailure()) return;
  const UIIngamePage* page = UIRoot::Instance()->IngamePage->GetComponent<UIIngamePage>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->PlayerSwipeSpeedGo);
  const engine::ui::Text* label = page->PlayerSwipeSpeedGo->GetComponentInChildren<engine::ui::Text>(true);
  ASSERT_NE(label, nullptr);
  Rerora::SwipeSpeedGauge gauge;
  gauge.isPlayer = true;
  gauge.label = "87<size=19> km/h</size>";
  Rerora::MatchServices& services = Rerora::GameplayManager::Services();
  services.ShowSwipeSpeedGauge(gauge);
  EXPECT_TRUE(page->PlayerSwipeSpeedGo->activeSelf());
  EXPECT_EQ(label->text(), gauge.label);
  services.HideSwipeSpeedGauge();
  EXPECT_FALSE(page->PlayerSwipeSpeedGo->activeSelf());
}

// A kick's gauge: the band colours the icon, the player's label and the
// slider, picks the arrows, and only the player's side shows the slider.
TEST_F(BoundStepsJourneyTest, TheSwipeSpeedGaugeTakesTheKicksBandAndSide) {
  StartAndReachTheMainPage();
  if (HasFatalFailure()) return;
  UIIngamePage* page = UIRoot::Instance()->IngamePage->GetComponent<UIIngamePage>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->swipeSpeed && page->swipeForce && page->swipeForceArrow && page->SwipeForceIcon && page->swipeSpeedOpp);
  struct Case {
    float speedPercent;
    bool isPlayer;
    float slider;
    engine::Color band, light;
    const char* arrows;
  };
  const Case cases[] = {
      {100, true, 15, page->SlowColor, page->SlowColorLigt, "Speed_bar_arrow_yellow"},
      {85, true, 19, page->SlowColor, page->SlowColorLigt, "Speed_bar_arrow_yellow"},
      {52, true, 48, page->MediumColor, page->MediumColorLight, "Speed_bar_arrow_green"},
      {20, false, 80, page->FastColor, page->FastColorLight, "Speed_bar_arrow_blue"},
  };
  Rerora::MatchServices& services = Rerora::GameplayManager::Services();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speedPercent);
    services.HideSwipeSpeedGauge();
    services.ShowSwipeSpeedGauge(Rerora::GameplayManager::BuildSwipeSpeedGauge(91, c.speedPercent, c.isPlayer));
    EXPECT_FLOAT_EQ(page->swipeForce->value(), c.slider);
    EXPECT_EQ(page->swipeForce->colors().disabledColor, c.band);
    EXPECT_EQ(page->SwipeForceIcon->color(), c.band);
    EXPECT_EQ(page->swipeSpeed->color(), c.light);
    EXPECT_EQ(page->swipeForceArrow->color(), engine::Color::white());
    ASSERT_NE(page->swipeForceArrow->sprite(), nullptr);
    EXPECT_EQ(page->swipeForceArrow->sprite()->name(), c.arrows);
    EXPECT_EQ(page->swipeForce->gameObject()->activeSelf(), c.isPlayer);
    EXPECT_EQ(page->PlayerSwipeSpeedGo->activeSelf(), c.isPlayer);
    EXPECT_EQ(page->swipeSpeedOpp->activeSelf(), !c.isPlayer);
    const engine::ui::Text* shown =
        c.isPlayer ? page->swipeSpeed.get() : page->swipeSpeedOpp->GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "91<size=19> km/h</size>");
  }
  services.HideSwipeSpeedGauge();
  EXPECT_FLOAT_EQ(page->swipeForce->value(), 0);
  EXPECT_FALSE(page->PlayerSwipeSpeedGo->activeSelf());
  EXPECT_FALSE(page->swipeSpeedOpp->activeSelf());
}

// Practice shows its wall as the in-match page's barrier switch says.
TEST_F(BoundStepsJourneyTest, ThePracticeWallFollowsThePagesBarrierSwitch) {
  StartAndReachTheMainPage();
  if (HasFatalFailure()) return;
  const UIIngamePage* page = UIRoot::Instance()->IngamePage->GetComponent<UIIngamePage>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->barrierToggle);
  for (const bool on : {true, false}) {
    page->barrierToggle->SetIsOnWithoutNotify(on);
    EXPECT_EQ(Rerora::GameplayManager::Services().PracticeBarrierSwitchOn(), on);
  }
}

// The tiers page shows the lobby's footer bar and takes its clicks: home leads back to the lobby.
TEST_F(BoundStepsJourneyTest, TheTiersPageHoldsTheFooterBarAndItsHomeButtonLeadsBack) {
  StartAndReachTheMainPage();
  if (HasFatalFailure()) return;
  RunSeconds(1.0);
  UITiersPage::ShowForMode(2);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "TiersPage"; }, 600)) << UIManager::ActivePageName();
  FooterManager* footer = FooterManager::Instance();
  ASSERT_NE(footer, nullptr);
  ASSERT_TRUE(footer->Footer);
  RunSeconds(1.0);
  EXPECT_TRUE(footer->Footer->gameObject()->activeInHierarchy());
  footer->Footer->Signal_OnHomeButtonRelease();
  EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 600)) << UIManager::ActivePageName();
}

}  // namespace
