#include "match_ui/UIMatchMakingPage.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/CareerChapterUiData.h"
#include "career/core/CareerManager.h"
#include "config/records/CareerStageData.h"
#include "config/records/TierData.h"
#include "downloads/SpriteCacheManager.h"
#include "match/control/TurnManager.h"
#include "persistence/PlayerData.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "presentation/stage/StadiumBadgesHandler.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/StageTestSupport.h"
#include "social/OtherUserDataStorage.h"
#include "controller/GameManager.h"
#include "core/TaskExecutorScript.h"
#include "core/TimeManager.h"
#include "engine/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "events/SpecialEventsManager.h"
#include "testing/SpecialEventsTestSupport.h"
#include "match/control/GameplayManager.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "protocol/lifecycle.pb.h"
#include "testing/ConnectionTestSupport.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace {

// The packaged interface scene and the stadium's match scene, on the manual
// clock, with no server connection unless a test opens a session on the
// loopback game server: the page's own timing is what is shown.
class UIMatchMakingPageTest : public freekick::testing::LoopbackServerFixture<EngineFixture> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    ASSERT_TRUE(engine::SceneManager::LoadScene("interface", engine::LoadSceneMode::Additive));
    Step(0.0);
  }

  // A connection with its session open, so that the field-ready report is sent.
  void OpenSession() {
    CreateWith<TaskExecutorScript>("TaskExecutor");
    StartPeer();
    net::ServerConnectionServices::onConnectionLost = [](bool, bool) {};
    // Many seconds pass here in a fraction of a real one: pings neither
    // measure nor time out.
    net::ServerConnectionServices::maxPingInactivityTime = [] { return 1000; };
    connection_ = AddConnection(peer_->Port());
    connection_->SetPingClock([] { return 1000.0; });
    connection_->LoginToServer();
    ASSERT_TRUE(StepUntil([this] { return connection_->SessionStateArrived(); }));
  }
  // The field-ready reports the server has received, once they have come in.
  size_t FieldReadyReceived(size_t expected) {
    StepUntil([&] { return peer_->CountOf(protocol::req::FieldReady) >= expected; }, 2000);
    return peer_->CountOf(protocol::req::FieldReady);
  }

  ServerConnection* connection_ = nullptr;

  UIMatchMakingPage* Show(int32_t fee, bool withStadium = true) {
    if (withStadium) {
      EXPECT_TRUE(UIMatchMakingPage::LoadStage());
    }
    UIManager::GoToPage("MatchMakingPage");
    Step();
    UIMatchMakingPage* page = UIMatchMakingPage::Instance();
    EXPECT_NE(page, nullptr);
    auto tier = std::make_shared<Rerora::TierData>();
    tier->id = 3;
    tier->entryFee = fee;
    tier->prize = 2 * fee;
    page->tierData = tier;
    return page;
  }
  static protocol::game_starting Opponent() {
    protocol::game_starting data;
    data.set_opponent_display_name("Rival");
    data.set_opponent_level(7);
    data.set_match_id("m-1");
    return data;
  }
  // Frames until the page has asked for the field ready (bounded); the game time then.
  std::optional<float> RunUntilFieldReady(UIMatchMakingPage* page, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      Step();
      if (page->fieldReadySent > 0) return TimeManager::time();
    }
    return std::nullopt;
  }
};

// Each path to the start reports the field ready once, at its own time after
// the opponent is named: fee, no fee, and an event match without a fee.
TEST_F(UIMatchMakingPageTest, EachPathReportsTheFieldReadyOnceAtItsTime) {
  OpenSession();
  struct Case {
    const char* name;
    int32_t fee;
    bool event;
    float earliest;  // seconds after the opponent is named
    float latest;
  };
  // Reveal after 2/3 s; the fee clip (0.5 s), the coins (1.5 s) and the emotes (1.6 s) follow it.
  size_t reports = 0;
  const Case cases[] = {
      {"fee", 500, false, 0.67f + 1.5f + 1.6f, 0.67f + 0.5f + 0.5f + 1.5f + 1.6f + 0.2f},
      {"no fee outside events", 0, false, 0.67f + 1.6f, 0.67f + 1.6f + 0.1f},
      {"event without fee", 0, true, 0.67f + 3.0f + 1.6f, 0.67f + 3.0f + 1.6f + 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameManager::isInSpecialEventMode = c.event;
    freekick::testing::SetTestEvent(c.event ? std::optional<std::string>("cup") : std::nullopt);
    UIMatchMakingPage* page = Show(c.fee);
    ASSERT_NE(page, nullptr);
    // While the player waits nothing falls due, events included.
    StepSeconds(5.0);
    EXPECT_EQ(page->fieldReadySent, 0);

    const float named = TimeManager::time();
    page->OnOpponentChoosen(Opponent());
    EXPECT_FALSE(page->BackButtonShown());
    const std::optional<float> ready = RunUntilFieldReady(page, 10.0);
    ASSERT_TRUE(ready.has_value());
    EXPECT_GE(*ready - named, c.earliest);
    EXPECT_LE(*ready - named, c.latest);
    EXPECT_TRUE(UIMatchMakingPage::matchedOpponent);
    EXPECT_EQ(page->feeStart, c.fee > 0);
    // Once a match: the event rule does not schedule it again.
    StepSeconds(10.0);
    EXPECT_EQ(page->fieldReadySent, 1);
    ++reports;
    EXPECT_EQ(FieldReadyReceived(reports), reports);

    GameManager::isInSpecialEventMode = false;
    freekick::testing::SetTestEvent(std::nullopt);
    UIManager::GoToPage("MainPage");
    Step();
  }
}

// A field-ready report that went nowhere is not counted: an event match's
// rule schedules it again, and once a session is open it goes out, once.
TEST_F(UIMatchMakingPageTest, OnlyASentFieldReadyCounts) {
  GameManager::isInSpecialEventMode = true;
  freekick::testing::SetTestEvent(std::optional<std::string>("cup"));
  UIMatchMakingPage* page = Show(0);
  ASSERT_NE(page, nullptr);
  page->OnOpponentChoosen(Opponent());
  StepSeconds(0.67 + 2 * (3.0 + 1.6) + 0.5);
  EXPECT_EQ(page->fieldReadySent, 0);
  EXPECT_GE(log().Count(engine::LogLevel::Warning, "no server connection to report the field ready to"), 2u);

  OpenSession();
  ASSERT_TRUE(RunUntilFieldReady(page, 10.0).has_value());
  StepSeconds(10.0);
  EXPECT_EQ(page->fieldReadySent, 1);
  EXPECT_EQ(FieldReadyReceived(1), 1u);
  GameManager::isInSpecialEventMode = false;
  freekick::testing::SetTestEvent(std::nullopt);
}

TEST_F(UIMatchMakingPageTest, TheCoinsFlyFromTheFeesIntoTheJackpot) {
  UIMatchMakingPage* page = Show(12000);
  ASSERT_NE(page, nullptr);
  page->OnOpponentChoosen(Opponent());
  while (page->coinsAnimStartTime < 0 && TimeManager::time() < 30) Step();
  ASSERT_GT(page->coinsAnimStartTime, 0);
  EXPECT_EQ(page->tfPlayerFee->text(), "12,000");
  StepSeconds(1.6);
  EXPECT_EQ(page->tfJackpot->text(), "24,000");
  EXPECT_EQ(page->tfPlayerFee->text(), "0");
  EXPECT_EQ(page->tfOpponentFee->text(), "0");
  EXPECT_LT(page->coinsAnimStartTime, 0);
  EXPECT_GT(page->startMatchTimer, 0);
  EXPECT_TRUE(page->anim->GetBool("feeDone"));
}

// The start waits for the stadium within its limit; past it the wait ends
// with an error instead of holding the page for good.
TEST_F(UIMatchMakingPageTest, AStadiumThatNeverComesEndsTheWaitWithAnError) {
  OpenSession();
  UIMatchMakingPage* page = Show(0, /*withStadium=*/false);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(Rerora::GameplayManager::Get(), nullptr);
  page->maxStadiumWaitTime = 2.0f;
  page->OnOpponentChoosen(Opponent());
  StepSeconds(0.67 + 1.6 + 1.0);
  EXPECT_GT(page->startMatchTimer, 0);  // due, but the stadium is missing
  StepSeconds(1.5);
  EXPECT_EQ(page->fieldReadySent, 0);
  EXPECT_LT(page->startMatchTimer, 0);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "the stadium did not load"));
}

// A tier's stage that the configuration does not list can never load: the
// match starts in the stadium that is there instead of waiting for it.
TEST_F(UIMatchMakingPageTest, AnUnlistedStageDoesNotHoldTheStart) {
  OpenSession();
  auto* stages = CreateWith<StageGraphicManager>("Stages");
  ASSERT_NE(stages, nullptr);
  UIMatchMakingPage::StageToLoad = "Stage_02";
  UIMatchMakingPage* page = Show(0);
  ASSERT_NE(page, nullptr);
  page->maxStadiumWaitTime = 2.0f;
  page->OnOpponentChoosen(Opponent());
  EXPECT_TRUE(RunUntilFieldReady(page, 8.0).has_value());
  EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "the stadium did not load"));
  UIMatchMakingPage::StageToLoad.clear();
}

TEST_F(UIMatchMakingPageTest, TheEmoteWaitIsTheLongestOfItsParts) {
  struct Case {
    std::optional<float> player, opponent;
    float delay;
    float wait;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, 0.3f, 1.6f},  // both the defaults
      {3.0f, std::nullopt, 0.3f, 2.5f},
      {3.0f, std::nullopt, 0.0f, 2.2f},
      {std::nullopt, 2.0f, 0.3f, 1.6f},
      {std::nullopt, 3.4f, 0.3f, 2.6f},
      {0.2f, 0.2f, 0.3f, 1.6f},  // short clips never go below the floor
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(UIMatchMakingPage::EmoteWaitTime(c.player, c.opponent, c.delay), c.wait);

  UIMatchMakingPage* page = Show(0);
  ASSERT_NE(page, nullptr);
  EXPECT_FLOAT_EQ(page->EvaluateEmoteWaitTime(), 1.6f);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "emoteMatchmakingPlayer is null, fallback"));
}

TEST_F(UIMatchMakingPageTest, TheBackDelayIsTheRoundTripCapped) {
  EXPECT_FLOAT_EQ(UIMatchMakingPage::BackDelay(2000.0f, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(UIMatchMakingPage::BackDelay(120.0f, 0.5f), 0.12f);
  EXPECT_FLOAT_EQ(UIMatchMakingPage::BackDelay(-1.0f, 0.5f), 0.0f);  // not measured yet
}

TEST_F(UIMatchMakingPageTest, BackLeavesOnceForThePageTheMatchCameFrom) {
  struct Case {
    const char* name;
    std::function<void()> before;
    const char* page;
  };
  const std::vector<Case> cases = {
      {"a tier", [] {}, "TiersPage"},
      {"the career", [] { UIMatchMakingPage::BackToCareer = true; }, "Career3DPage"},
      {"the bot-match tutorial",
       [] { UIMatchMakingPage::hooks().inBotMatchTutorial = [] { return true; }; }, "MainPage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIMatchMakingPage* page = Show(100);
    ASSERT_NE(page, nullptr);
    c.before();
    PageDriver driver(harness());
    ASSERT_TRUE(driver.Tap("MatchMakingPage/content/BackButton")) << driver.lastError();
    EXPECT_FALSE(page->BackButtonShown());
    // A second press cannot reach the page: the button is gone.
    EXPECT_EQ(driver.Find("MatchMakingPage/content/BackButton"), nullptr);
    page->Signal_OnBackRelease();
    StepFrames(3);
    EXPECT_EQ(UIManager::ActivePageName(), c.page);
    UIMatchMakingPage::hooks().inBotMatchTutorial = {};
    UIManager::GoToPage("MainPage");
    Step();
    EXPECT_FALSE(UIMatchMakingPage::BackToCareer);  // cleared when the page hid
  }
}

TEST_F(UIMatchMakingPageTest, TheOpponentLeavingStopsEverythingAndContinuesToTheRewardPage) {
  UIMatchMakingPage* page = Show(500);
  ASSERT_NE(page, nullptr);
  page->OnOpponentChoosen(Opponent());
  while (page->coinsAnimStartTime < 0 && TimeManager::time() < 30) Step();
  ASSERT_GT(page->coinsAnimStartTime, 0);

  page->gameObject()->SendMessage("AbortMatching");
  EXPECT_TRUE(UIMatchMakingPage::MatchingAborted);
  EXPECT_TRUE(UIRoot::AvoidChallenges());
  EXPECT_LT(page->coinsAnimStartTime, 0);
  EXPECT_LT(page->startMatchTimer, 0);
  EXPECT_FALSE(page->feeStart);
  StepSeconds(10.0);
  EXPECT_EQ(page->fieldReadySent, 0);

  Step();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("ContinueButton")) << driver.lastError() << driver.DumpVisible();
  StepFrames(30);
  EXPECT_FALSE(UIRoot::AvoidChallenges());
  EXPECT_EQ(UIManager::ActivePageName(), "RewardPage");
  EXPECT_FALSE(UIMatchMakingPage::MatchingAborted);  // the page hid
}

// The opponent leaving after the field-ready report: no match was played, so
// the reward page reads no result from the last one, and no start is waited
// for any more (the notice stays the way out).
TEST_F(UIMatchMakingPageTest, AnOpponentLeavingAfterTheFieldReadyLeavesNoResultAndNoWait) {
  OpenSession();
  connection_->CurrentEndGameStatus.SetMatchWon(3, 1);
  UIMatchMakingPage* page = Show(500);
  ASSERT_NE(page, nullptr);
  page->OnOpponentChoosen(Opponent());
  ASSERT_TRUE(RunUntilFieldReady(page, 10.0).has_value());
  EXPECT_FALSE(UIRoot::InputsEnabled()) << "the start is awaited";

  page->gameObject()->SendMessage("AbortMatching");
  EXPECT_FALSE(connection_->CurrentEndGameStatus.GetGameWon());
  EXPECT_EQ(connection_->CurrentEndGameStatus.playerScore, 0);
  EXPECT_EQ(connection_->CurrentEndGameStatus.opponentScore, 0);
  EXPECT_TRUE(UIRoot::InputsEnabled());
  // Past the start's deadline the notice is still what the player sees.
  StepSeconds(40.0);
  EXPECT_EQ(UIManager::ActivePageName(), "MatchMakingPage");
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "no match start came after the field-ready report"), 0u);
  EXPECT_EQ(peer_->CountOf(protocol::req::QuitGame), 0u);
  EXPECT_EQ(peer_->CountOf(protocol::req::LeaveGameQueue), 0u);

  EXPECT_TRUE(UIDynamic::UIDynamicManager::Instance()->IsElementActive<UIFeedbackMessage>());
}

// A rematch knows its opponent: the fee follows the page's entrance, and the
// hide forgets the rematch.
TEST_F(UIMatchMakingPageTest, ARematchTakesItsFeeOnceTheEntranceHasPlayed) {
  OpenSession();
  UIMatchMakingPage::isRematching = true;
  UIMatchMakingPage* page = Show(300);
  ASSERT_NE(page, nullptr);
  EXPECT_NE(page->tfOpponentName->text(), "---");
  EXPECT_FALSE(page->feeStart);
  StepSeconds(0.6);
  EXPECT_TRUE(page->feeStart);
  EXPECT_FALSE(UIMatchMakingPage::matchedOpponent);
  const std::optional<float> ready = RunUntilFieldReady(page, 10.0);
  ASSERT_TRUE(ready.has_value());
  UIManager::GoToPage("MainPage");
  Step();
  EXPECT_FALSE(UIMatchMakingPage::isRematching);
}

}  // namespace

namespace {

std::shared_ptr<engine::Sprite> MakeSprite() {
  return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
}

TEST(MatchMakingCardsTest, NamesAreCutBeforeTheirLastUnderscoreUnlessGenerated) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Ace_123", "Ace"}, {"Guest_55", "Guest_55"}, {"Player_7", "Player_7"}, {"_abc", "_abc"},
      {"a_b_c", "a_b"},   {"Plain", "Plain"},
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(UIMatchMakingPage::CardName(name), shown) << name;
}

TEST(MatchMakingCardsTest, TheBadgeOrderIsConfiguredOrTheDefault) {
  using V = std::vector<std::string>;
  EXPECT_EQ(UIMatchMakingPage::BadgeOrder("none"), (V{"ok", "trail", "item"}));
  EXPECT_EQ(UIMatchMakingPage::BadgeOrder(""), (V{"ok", "trail", "item"}));
  EXPECT_EQ(UIMatchMakingPage::BadgeOrder("item"), (V{"item"}));
  EXPECT_EQ(UIMatchMakingPage::BadgeOrder("trail, ok,shoes"), (V{"trail", "ok"}));
}

// The opponent's card: the cut name, the level shown for it, and the first
// badge of the order that has a sprite; no badge hides its holder.
TEST_F(UIMatchMakingPageTest, TheOpponentsCardTakesTheFirstBadgeThatHasASprite) {
  auto trail = MakeSprite();
  std::vector<std::string> asked;
  UIMatchMakingPage::hooks().badgeSprite = [&](bool opponent, const std::string& entry) -> std::shared_ptr<engine::Sprite> {
    if (opponent) asked.push_back(entry);
    return opponent && entry == "trail" ? trail : nullptr;
  };
  UIMatchMakingPage::hooks().visibleLevel = [](const std::string&, int32_t level) { return level + 2; };
  UIMatchMakingPage* page = Show(500);
  ASSERT_NE(page, nullptr);
  protocol::game_starting data = Opponent();
  data.set_opponent_display_name("Ace_123");
  page->OnOpponentChoosen(data);
  EXPECT_EQ(page->tfOpponentName->text(), "Ace");
  EXPECT_EQ(page->tfOpponentLevel->text(), "9");
  EXPECT_EQ(asked, (std::vector<std::string>{"ok", "trail"}));
  EXPECT_EQ(page->badgeLogoOpponent->sprite(), trail);
  EXPECT_TRUE(page->badgeLogoOpponent->transform()->parent()->gameObject()->activeSelf());

  UIMatchMakingPage::hooks().badgeSprite = [](bool, const std::string&) { return std::shared_ptr<engine::Sprite>(); };
  page->SetupOpponentBadgeLogo();
  EXPECT_FALSE(page->badgeLogoOpponent->transform()->parent()->gameObject()->activeSelf());
}

// The menu scene shows the player's character beside the cards while the page shows.
TEST_F(UIMatchMakingPageTest, ThePageShowsTheMatchmakingMenuSceneWithThePlayersCharacter) {
  UIMatchMakingPage* page = Show(0);
  ASSERT_NE(page, nullptr);
  UI3DManager* menus = UI3DManager::Get();
  ASSERT_NE(menus, nullptr);
  StepFrames(2);
  EXPECT_TRUE(menus->GetActualScene() == std::optional<std::string>("MatchMaking") ||
              menus->GetPendingScene() == std::optional<std::string>("MatchMaking"));
  EXPECT_EQ(menus->definedTags, std::vector<std::string>{"Player_Male"});
  EXPECT_EQ(page->tfEligibleForLeaderboardWinnings->text(), UIDynamic::LocalizedText("matchmaking_eligible_for_leaderboards"));
  EXPECT_FALSE(page->tfEligibleForLeaderboardWinnings->gameObject()->activeSelf());
  UIManager::GoToPage("MainPage");
  Step();
  EXPECT_TRUE(menus->definedTags.empty());
}

TEST_F(UIMatchMakingPageTest, LargeFeesTakeTheSmallerFont) {
  UIMatchMakingPage* page = Show(0);
  ASSERT_NE(page, nullptr);
  for (const auto& [fee, size] : std::vector<std::pair<int64_t, int32_t>>{{9999, 50}, {10000, 32}}) {
    page->SetupFeeLayout(fee);
    EXPECT_EQ(page->tfPlayerFee->fontSize(), size) << fee;
    EXPECT_EQ(page->tfOpponentFee->fontSize(), size) << fee;
  }
  // Side by side unless the stats layout's groups put the icons above.
  EXPECT_EQ(page->feePlayerCoinsValue->localPosition().x, 70.0f);
  UIMatchMakingPage::hooks().abGroup = [](const std::string& test) { return test == "stats_in_mm" ? "C" : ""; };
  page->SetupFeeLayout(100);
  EXPECT_EQ(page->feePlayerCoinsValue->localPosition().y, -30.0f);
}

// The tier card is tried again every 0.2 s until its logo is there.
TEST_F(UIMatchMakingPageTest, TheTierCardIsRetriedUntilItsLogoArrives) {
  int32_t tries = 0;
  std::shared_ptr<engine::Sprite> logo;
  UIMatchMakingPage::hooks().tierLogo = [&](int32_t) {
    ++tries;
    return logo;
  };
  UIMatchMakingPage* page = Show(0);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->imagesReady);
  const int32_t before = tries;
  StepSeconds(1.0);
  EXPECT_GE(tries - before, 4);
  EXPECT_LE(tries - before, 6);
  logo = MakeSprite();
  StepSeconds(0.3);
  EXPECT_TRUE(page->imagesReady);
  const int32_t settled = tries;
  StepSeconds(1.0);
  EXPECT_EQ(tries, settled);
}

}  // namespace

namespace {

// A pairing that names a tier the configuration does not know leaves the page's.
TEST_F(UIMatchMakingPageTest, AnUnknownTierOfThePairingKeepsThePagesTier) {
  UIMatchMakingPage* page = Show(500);
  ASSERT_NE(page, nullptr);
  const auto tier = page->tierData;
  protocol::game_starting data = Opponent();
  data.mutable_game_metadata()->set_tier_id(987);
  page->OnOpponentChoosen(data);
  EXPECT_EQ(page->tierData, tier);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "tier 987"));
}

}  // namespace

namespace {

// The cards filled from the clubs, the stats, the career and the events.
class MatchMakingCardsPageTest : public UIMatchMakingPageTest {
 protected:
  void SetUp() override {
    UIMatchMakingPageTest::SetUp();
    CreateWith<GameManager>("GameManager");
  }
  void TearDown() override {
    GameManager::isInCareerMode = false;
    GameManager::isInSpecialEventMode = false;
    freekick::testing::SetTestEvent(std::nullopt);
    if (GameManager* game = GameManager::Instance()) game->CurrentCareerStageData.reset();
    UIMatchMakingPageTest::TearDown();
  }
  static void CareerStage(Rerora::CareerStageTypes type, int32_t chapter = 2) {
    GameManager::isInCareerMode = true;
    ASSERT_NE(GameManager::Instance(), nullptr);
    GameManager::Instance()->CurrentCareerStageData = std::make_shared<CareerStageData>(
        11, chapter, 0, 0, engine::Vector3{}, engine::Vector3{1, 1, 1}, "Stage_02", std::nullopt, type, 100, 200,
        Rerora::CareerPrizeTypes::none, "", 0, 1, 0.0f, 0.0f, false);
  }
  static protocol::game_starting WithClub() {
    protocol::game_starting data = Opponent();
    data.mutable_opponent_club()->set_id("c-9");
    data.mutable_opponent_club()->set_name("Rovers");
    data.mutable_opponent_club()->set_avatar_id(4242);
    return data;
  }
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
};

// The club blocks: both only where clubs are open and show logos in
// matchmaking; the player's for a member, the opponent's when the pairing
// names a club, never in the career.
TEST_F(MatchMakingCardsPageTest, ClubBlocksShowOnlyWhereClubsShowLogosInMatchmaking) {
  struct Case {
    const char* name;
    UIMatchMakingPage::ClubsState clubs;
    bool career;
    bool playerBlock, opponentBlock;
  };
  const UIMatchMakingPage::ClubCard mine{77, "Strikers"};
  const Case cases[] = {
      {"locked", {false, true, mine}, false, false, false},
      {"no logos in matchmaking", {true, false, mine}, false, false, false},
      {"in a club", {true, true, mine}, false, true, true},
      {"outside a club", {true, true, std::nullopt}, false, false, true},
      {"a career stage", {true, true, mine}, true, true, false},
  };
  std::vector<int32_t> composed;
  UIMatchMakingPage::hooks().clubLogo = [&](engine::GameObject*, int32_t logo) { composed.push_back(logo); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    composed.clear();
    UIMatchMakingPage::hooks().clubs = [&c] { return c.clubs; };
    if (c.career) CareerStage(Rerora::CareerStageTypes::multi);
    UIMatchMakingPage* page = Show(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Shown(page->clubLogoPlayerGO), c.playerBlock);
    EXPECT_FALSE(Shown(page->clubLogoOpponentGO));  // hidden until the opponent is named
    if (c.playerBlock) { EXPECT_EQ(page->textClubNamePlayer->text(), "Strikers"); }
    page->OnOpponentChoosen(WithClub());
    EXPECT_EQ(Shown(page->clubLogoOpponentGO), c.opponentBlock);
    if (c.opponentBlock) { EXPECT_EQ(page->textClubNameOpponent->text(), "Rovers"); }
    std::vector<int32_t> expected;
    if (c.playerBlock) expected.push_back(77);
    if (c.opponentBlock) expected.push_back(4242);
    EXPECT_EQ(composed, expected);
    GameManager::isInCareerMode = false;
    UIManager::GoToPage("MainPage");
    Step();
  }
  // A pairing without a club hides the opponent's block.
  UIMatchMakingPage::hooks().clubs = [&] { return UIMatchMakingPage::ClubsState{true, true, mine}; };
  UIMatchMakingPage* page = Show(0);
  ASSERT_NE(page, nullptr);
  page->OnOpponentChoosen(Opponent());
  EXPECT_FALSE(Shown(page->clubLogoOpponentGO));
}

// The stats layout in its A/B groups outside single-player career stages;
// the comparison is filled with the pairing's stats unless the stage is single.
TEST_F(MatchMakingCardsPageTest, TheStatsLayoutTakesItsGroupsAndSkipsSingleCareerStages) {
  struct Case {
    const char* name;
    const char* group;
    std::optional<Rerora::CareerStageTypes> career;
    bool statsLayout, filled;
  };
  const Case cases[] = {
      {"group A", "A", std::nullopt, true, true},
      {"group C", "C", std::nullopt, true, true},
      {"group B", "B", std::nullopt, false, true},
      {"group A, a multiplayer stage", "A", Rerora::CareerStageTypes::multi, true, true},
      {"group A, a single stage", "A", Rerora::CareerStageTypes::single, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string group = c.group;
    UIMatchMakingPage::hooks().abGroup = [group](const std::string& test) {
      return test == "stats_in_mm" ? group : std::string();
    };
    std::vector<uint32_t> filled;
    UIMatchMakingPage::hooks().fillStatsCompare = [&](const std::vector<protocol::stat>& stats) {
      for (const protocol::stat& s : stats) filled.push_back(s.l());
    };
    if (c.career) CareerStage(*c.career);
    UIMatchMakingPage* page = Show(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Shown(page->statsGO), c.statsLayout);
    EXPECT_EQ(Shown(page->jackPotWithStats), c.statsLayout);
    EXPECT_EQ(Shown(page->jackPot), !c.statsLayout);
    protocol::game_starting data = Opponent();
    data.add_opponent_stats()->set_l(31);
    data.add_opponent_stats()->set_l(45);
    page->OnOpponentChoosen(data);
    EXPECT_EQ(filled, (c.filled ? std::vector<uint32_t>{31, 45} : std::vector<uint32_t>{}));
    GameManager::isInCareerMode = false;
    UIManager::GoToPage("MainPage");
    Step();
  }
}

// The career card: the chapter's flag from its stadium configuration, its
// "flag" child for a single stage, the halves in the chapter's colour; without
// the flag the card is tried again.
TEST_F(MatchMakingCardsPageTest, TheCareerCardShowsTheChaptersFlag) {
  auto* career = CreateWith<CareerManager>("Career");
  auto look = std::make_shared<CareerChapterUiData>();
  look->configurationId = 6;
  look->tierLogoColor = engine::Color{0.9f, 0.1f, 0.2f, 1};
  career->Initialize({}, {}, {{2, look}}, {});
  auto* stadiums = CreateWith<StadiumPersonalization>("Stadiums");
  stadiums->allStadiumConfigurationsList.emplace();
  CareerStage(Rerora::CareerStageTypes::single);
  UIMatchMakingPage* page = Show(0);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->imagesReady);
  EXPECT_FALSE(page->tierImageName->gameObject()->activeSelf());
  EXPECT_FALSE(page->tierImageCareer->gameObject()->activeSelf());

  auto configuration = std::make_shared<StadiumPersonalization::StadiumConfiguration>();
  configuration->id = 6;
  configuration->smallFlagTexture = std::make_shared<engine::Texture2D>(8, 4);
  stadiums->allStadiumConfigurationsList->push_back(configuration);
  StepSeconds(0.3);
  EXPECT_TRUE(page->imagesReady);
  EXPECT_TRUE(page->tierImageCareer->gameObject()->activeSelf());
  EXPECT_EQ(page->tierImageCareer->texture(), configuration->smallFlagTexture);
  EXPECT_EQ(page->tierImageCareer->uvRect().x, configuration->flagUiUv.x);
  EXPECT_TRUE(page->tierImageCareer->transform()->Find("flag")->gameObject()->activeSelf());
  EXPECT_EQ(page->tierImageBgLeft->color(), look->tierLogoColor);
  EXPECT_EQ(page->tierImageBgRight->color(), look->tierLogoColor);

  // A multiplayer stage keeps the flag without its "flag" child.
  GameManager::Instance()->CurrentCareerStageData->stageType = Rerora::CareerStageTypes::multi;
  page->SetupTierLogo();
  EXPECT_FALSE(page->tierImageCareer->transform()->Find("flag")->gameObject()->activeSelf());
}

// The event card in place of the tier card: the event's logo, the country
// competition's phases their own, and a world cup without a cup icon the
// event's logo; the club blocks move to the event height.
TEST_F(MatchMakingCardsPageTest, TheEventCardReplacesTheTierCardWithTheEventsLogo) {
  auto eventLogo = MakeSprite();
  std::optional<UIMatchMakingPage::EventCard> loaded;
  UIMatchMakingPage::hooks().eventCard = [&] { return loaded; };
  struct Case {
    const char* tag;
    bool phaseLogo;
  };
  for (const Case& c : {Case{"cup", false}, Case{"world_cup", false}, Case{"world_group_phase", true},
                        Case{"world_final_phase", true}}) {
    SCOPED_TRACE(c.tag);
    loaded.reset();
    GameManager::isInSpecialEventMode = true;
    freekick::testing::SetTestEvent(std::string(c.tag));
    UIMatchMakingPage* page = Show(0);
    ASSERT_NE(page, nullptr);
    page->wcSprite = MakeSprite();
    EXPECT_FALSE(Shown(page->tierPanelRoot));
    EXPECT_TRUE(Shown(page->tierPanelForEventsRoot));
    EXPECT_EQ(page->clubLogoPlayerGO->transform()->localPosition().y, page->yOffsetEvents);
    EXPECT_FALSE(page->imagesReady);  // the event's data is still loading
    loaded = UIMatchMakingPage::EventCard{eventLogo, engine::Color{0.2f, 0.6f, 0.3f, 1}, ""};
    StepSeconds(0.3);
    EXPECT_TRUE(page->imagesReady);
    EXPECT_EQ(page->eventImageLogo->sprite(), c.phaseLogo ? page->wcSprite : eventLogo);
    EXPECT_TRUE(page->eventImageLogo->gameObject()->activeSelf());
    EXPECT_EQ(page->eventImageBgLeft->color(), (engine::Color{0.2f, 0.6f, 0.3f, 1}));
    GameManager::isInSpecialEventMode = false;
    freekick::testing::SetTestEvent(std::nullopt);
    UIManager::GoToPage("MainPage");
    Step();
  }
  UIMatchMakingPage* page = Show(0);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Shown(page->tierPanelRoot));
  EXPECT_FALSE(Shown(page->tierPanelForEventsRoot));
  EXPECT_EQ(page->clubLogoPlayerGO->transform()->localPosition().y, page->yOffsetStandard);
}

// The event's interface effect plays on its card, once however often the card
// is set up again, and goes with the page.
TEST_F(MatchMakingCardsPageTest, TheEventsEffectPlaysOnItsCardOnceAndGoesOnHide) {
  UIMatchMakingPage::hooks().eventCard = [] {
    return std::optional<UIMatchMakingPage::EventCard>(
        UIMatchMakingPage::EventCard{MakeSprite(), engine::Color::white(), "ui/events/SpecialEventEnterFx"});
  };
  GameManager::isInSpecialEventMode = true;
  freekick::testing::SetTestEvent(std::string("cup"));
  UIMatchMakingPage* page = Show(0);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->particleEventPlaceholder.get(), nullptr) << "the packaged page has the effect's anchor";
  engine::GameObject* effect = page->eventParticleEffect.get();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform()->parent(), page->particleEventPlaceholder->transform());
  EXPECT_TRUE(effect->activeInHierarchy());
  page->SetupTierLogo();
  EXPECT_EQ(page->eventParticleEffect.get(), effect);
  EXPECT_EQ(page->particleEventPlaceholder->transform()->childCount(), 1);

  GameManager::isInSpecialEventMode = false;
  freekick::testing::SetTestEvent(std::nullopt);
  UIManager::GoToPage("MainPage");
  StepFrames(2);
  EXPECT_EQ(page->eventParticleEffect.get(), nullptr);
  EXPECT_EQ(page->particleEventPlaceholder->transform()->childCount(), 0);
}

}  // namespace

namespace {

// The opponent's picture through the image cache, with the fetch answered by the test.
class MatchMakingAvatarTest : public UIMatchMakingPageTest {
 protected:
  struct Pending {
    std::string url;
    std::function<void(std::shared_ptr<engine::Texture2D>)> onTexture;
    std::function<void()> onFailure;
  };
  void SetUp() override {
    UIMatchMakingPageTest::SetUp();
    CreateWith<SpriteCacheManager>("Sprites");
    SpriteCacheManager::SetImageRequest([this](const std::string& url, int32_t,
                                               std::function<void(std::shared_ptr<engine::Texture2D>)> onTexture,
                                               std::function<void()> onFailure) {
      asked.push_back({url, std::move(onTexture), std::move(onFailure)});
    });
    PlayerData::avatarUrl = [](const std::string& id, int32_t& size, PlayerData::AvatarUrlSizeTier) {
      size = 320;
      return "http://pictures/" + id;
    };
    PlayerData::defaultAvatarUrl = [] { return std::string("http://pictures/default.png"); };
    OtherUserDataStorage::Instance().SetRealOpponent("rival-7", std::nullopt, "Rival", std::nullopt, 7);
  }
  void TearDown() override {
    PlayerData::avatarUrl = {};
    PlayerData::defaultAvatarUrl = {};
    UIMatchMakingPageTest::TearDown();
  }
  std::vector<std::string> Urls() const {
    std::vector<std::string> urls;
    for (const Pending& p : asked) urls.push_back(p.url);
    return urls;
  }
  std::vector<Pending> asked;
};

TEST_F(MatchMakingAvatarTest, AReceivedPictureGoesOnTheCardAndIntoTheTurnManager) {
  UIMatchMakingPage* page = Show(0);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(UIMatchMakingPage::DefaultAvatar(), nullptr);
  EXPECT_EQ(page->avatarImageOpponent->sprite(), UIMatchMakingPage::DefaultAvatar());
  page->OnOpponentChoosen(Opponent());
  ASSERT_EQ(Urls(), std::vector<std::string>{"http://pictures/rival-7"});
  EXPECT_GT(page->opponentAvatarRequestTime, 0);
  // The reveal waits for the picture.
  StepSeconds(1.0);
  EXPECT_LT(page->opponentDataReceivedTime, 0);
  EXPECT_FALSE(UIMatchMakingPage::matchedOpponent);

  auto picture = std::make_shared<engine::Texture2D>(16, 16);  // the cache takes tiny pictures for missing ones
  asked[0].onTexture(picture);
  ASSERT_NE(page->avatarImageOpponent->sprite(), nullptr);
  EXPECT_EQ(page->avatarImageOpponent->sprite()->texture(), picture);
  ASSERT_NE(TurnManager::Instance(), nullptr);
  EXPECT_EQ(TurnManager::Instance()->OpponentAvatarSprite, page->avatarImageOpponent->sprite());
  EXPECT_LT(page->opponentAvatarRequestTime, 0);
  EXPECT_GT(page->opponentDataReceivedTime, 0);
  StepSeconds(1.0);
  EXPECT_TRUE(UIMatchMakingPage::matchedOpponent);

  // An answer for another address (an earlier opponent's) leaves the card alone.
  page->OnOpponentImageReceived(MakeSprite(), "http://pictures/someone-else");
  EXPECT_EQ(page->avatarImageOpponent->sprite()->texture(), picture);
}

// A failed picture asks for the default picture once; when that fails too the
// time-out puts the interface's default in place and the reveal goes on.
TEST_F(MatchMakingAvatarTest, AFailedPictureFallsBackToTheDefaultOnceThenTheTimeOut) {
  UIMatchMakingPage* page = Show(0);
  ASSERT_NE(page, nullptr);
  page->OnOpponentChoosen(Opponent());
  ASSERT_EQ(asked.size(), 1u);
  asked[0].onFailure();
  ASSERT_EQ(Urls(), (std::vector<std::string>{"http://pictures/rival-7", "http://pictures/default.png"}));
  asked[1].onFailure();
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "the opponent's picture failed"));
  EXPECT_LT(page->opponentDataReceivedTime, 0);
  StepSeconds(2.2);
  EXPECT_LT(page->opponentAvatarRequestTime, 0);
  EXPECT_EQ(page->avatarImageOpponent->sprite(), UIMatchMakingPage::DefaultAvatar());
  StepSeconds(1.0);
  EXPECT_TRUE(UIMatchMakingPage::matchedOpponent);
  EXPECT_EQ(asked.size(), 2u);
}

// A borrowed identity: the card shows the stored name and level, not the
// message's, and the picture of the borrowed identity.
TEST_F(MatchMakingAvatarTest, ABorrowedIdentityShowsItsStoredNameLevelAndPicture) {
  // Not a rematch: the fixture's plain opponent goes first.
  OtherUserDataStorage::Instance().Clear();
  OtherUserDataStorage::Instance().SetRealOpponent("rival-7", std::string("ghost-3"), "Rival", std::string("Ghost_81"), 30);
  std::vector<std::string> levelsFor;
  UIMatchMakingPage::hooks().visibleLevel = [&](const std::string& id, int32_t level) {
    levelsFor.push_back(id);
    return level;
  };
  UIMatchMakingPage* page = Show(0);
  ASSERT_NE(page, nullptr);
  page->OnOpponentChoosen(Opponent());  // names "Rival", level 7
  EXPECT_EQ(page->tfOpponentName->text(), "Ghost");
  EXPECT_EQ(page->tfOpponentLevel->text(), "30");
  EXPECT_EQ(levelsFor, std::vector<std::string>{"rival-7"});
  EXPECT_EQ(Urls(), std::vector<std::string>{"http://pictures/ghost-3"});
}

// A rematch shows the remembered picture and asks for none.
TEST_F(MatchMakingAvatarTest, ARematchShowsTheRememberedPicture) {
  ASSERT_TRUE(UIMatchMakingPage::LoadStage());
  ASSERT_NE(TurnManager::Instance(), nullptr);
  auto remembered = MakeSprite();
  TurnManager::Instance()->OpponentAvatarSprite = remembered;
  UIMatchMakingPage::isRematching = true;
  UIMatchMakingPage* page = Show(0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->avatarImageOpponent->sprite(), remembered);
  page->OnOpponentChoosen(Opponent());
  EXPECT_TRUE(asked.empty());
  EXPECT_GT(page->opponentDataReceivedTime, 0);
}

}  // namespace

namespace {

// The special-stadium badge of an event stadium, from the stadium's interface
// bundle: hidden until its badge data arrives, then shown with its picture.
class MatchMakingStadiumBadgeTest : public UIMatchMakingPageTest {
 protected:
  void SetUp() override {
    UIMatchMakingPageTest::SetUp();
    StageGraphicManager::hooks().stageAssets = [this] { return &assets; };
    EventCustomVisualHandler::hooks().unixNow = [] { return kNow; };
    EventCustomVisualHandler::hooks().playerLevel = [] { return 20; };
    auto* stages = CreateWith<StageGraphicManager>("Stages");
    handler = CreateWith<EventCustomVisualHandler>("Visuals");
    ConfigureHalloweenStadium(*stages, *handler);
    Step();
  }
  static constexpr int64_t kNow = 1'700'000'000;
  FakeStageAssets assets;
  EventCustomVisualHandler* handler = nullptr;
};

TEST_F(MatchMakingStadiumBadgeTest, TheBadgeWaitsForItsBundleThenShows) {
  // No custom stadium: no badge, nothing waited on.
  UIMatchMakingPage* page = Show(0);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->specialStadiumBadge->activeSelf());
  EXPECT_TRUE(handler->allStadiumBadgesBundleDataListeners["halloween_ui"].empty());
  UIManager::GoToPage("MainPage");
  Step();

  handler->Initialize("halloween", static_cast<int32_t>(kNow - 1), static_cast<int32_t>(kNow + 1000));
  page = Show(0);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->specialStadiumBadge->activeSelf());
  ASSERT_EQ(handler->allStadiumBadgesBundleDataListeners["halloween_ui"].size(), 1u);

  handler->DownloadBundles({"halloween_ui"});
  assets.Arrive("halloween_ui",
                {{"badges.json", R"({"type": "StadiumBadgesHandler", "fields": {"allSpritesToUsage": [
                    {"badgeSprite": {"file": "samples/ui", "sprite": "star"}, "usageName": "MatchmakingLogo"}]}})"}});
  EXPECT_TRUE(page->specialStadiumBadge->activeSelf());
  ASSERT_NE(page->specialStadiumLogo->sprite(), nullptr);
  EXPECT_EQ(page->specialStadiumLogo->sprite(), handler->GetSpriteFromBadgesHandler("halloween_ui", "MatchmakingLogo"));
  EXPECT_TRUE(handler->allStadiumBadgesBundleDataListeners["halloween_ui"].empty());

  // Not in the career, and not once the override has run out.
  GameManager::isInCareerMode = true;
  page->SetStadiumBadgeActive(true);
  EXPECT_FALSE(page->specialStadiumBadge->activeSelf());
  GameManager::isInCareerMode = false;
  EventCustomVisualHandler::hooks().unixNow = [] { return kNow + 2000; };
  page->SetStadiumBadgeActive(true);
  EXPECT_FALSE(page->specialStadiumBadge->activeSelf());
}

}  // namespace
