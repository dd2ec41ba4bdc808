// Matches started and ended by the game controller, on the packaged match scene.

#include <gtest/gtest.h>

#include "career/core/CareerManager.h"
#include "config/records/TierData.h"
#include "core/TaskExecutorScript.h"
#include "testing/controller/GameManagerTestFixture.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/emotes/EmoteScriptableVictory.h"
#include "economy/UIShopScrollerPage.h"
#include "login/ReroraLoginFlow.h"
#include "match/control/GameplayManager.h"
#include "match/control/TurnManager.h"
#include "match/net/GoalNetPhysics.h"
#include "net/ServerConnection.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/ConnectionTestSupport.h"
#include "ui/shell/UIManager.h"

namespace {

using Kind = GameManager::GameplayTypes;
using Role = GameManager::AttackerDefenderRoleType;
using Swap = TurnManager::TurnSwapLogic;
using State = Rerora::State;

// Fills in just the fields these tests read and leaves the rest at their defaults. The rule type
// is Turn whichever kind is asked for, and a test about coins has to pass its own entry fee,
// because the default is zero.
Rerora::TierData Tier(Kind kind, int32_t id = 7, int32_t entryFee = 0) {
  Rerora::TierData tier;
  tier.id = id;
  tier.gameplayType = kind;
  tier.gameplayRuleType = GameManager::GameplayRuleTypes::Turn;
  tier.entryFee = entryFee;
  return tier;
}

class MatchesTest : public game_manager_test::ControllerFixture<> {
 protected:
  // The scene is loaded before the controller is created, and a step runs before the match
  // controller is fetched. A failed assertion here makes gtest skip the test body, so the tests
  // use match without checking it again.
  void SetUp() override {
    ControllerFixture::SetUp();
    LoadMatchScene();
    CreateController();
    Step();
    match = Rerora::GameplayManager::Get();
    ASSERT_NE(match, nullptr);
  }
  // Not owned: the fixture only looks it up and never deletes it.
  Rerora::GameplayManager* match = nullptr;
};

// One controller plays all the rows in turn, so each row first undoes what the previous one left:
// a running match, the roles, the room list and the page.
TEST_F(MatchesTest, EachKindStartsWithItsTypeFlagsRolesAndSwapLogic) {
  struct Case {
    Kind kind;
    // Goes into the static BotEnabled before the start. The rows with a bot are the ones that
    // expect aiEnabled.
    bool bot;
    // Passed to StartMultiplayerGameplayConfirm, so it has no effect in the Practice, MiniGame and
    // Tutorial rows, which never reach that call.
    bool starting;
    bool started;  // the match controller runs a match
    Rerora::GameType type;
    bool practice, ai, single;
    State playerState;
    Swap swap;
    Role playerRole, opponentRole;
  };
  // In Penaltykick the starting flag decides the roles: true gives Attacker against Defender and
  // PrepareShot, false gives Defender against Attacker and GoalkeeperPrepare. In TargetRace both
  // sides stay Attacker. The Tutorial row runs no match in the match controller, so its type,
  // flags and player state are not compared.
  const Case cases[] = {
      {Kind::Practice, false, true, true, Rerora::GameType::Targets, true, false, false, State::PrepareShot,
       Swap::OnlyPlayer, Role::Attacker, Role::Attacker},
      {Kind::MiniGame, false, true, true, Rerora::GameType::MiniGame, false, false, true, State::PrepareShot,
       Swap::OnlyPlayer, Role::Attacker, Role::Attacker},
      {Kind::Tutorial, false, true, false, Rerora::GameType::Targets, false, false, false, State::Disabled,
       Swap::AttackerDefender, Role::Attacker, Role::Attacker},
      {Kind::TargetRace, false, true, true, Rerora::GameType::Targets, false, false, false, State::PrepareShot,
       Swap::Together, Role::Attacker, Role::Attacker},
      {Kind::TargetRace, true, true, true, Rerora::GameType::Targets, false, true, false, State::PrepareShot,
       Swap::Together, Role::Attacker, Role::Attacker},
      {Kind::Penaltykick, false, true, true, Rerora::GameType::PenaltyKicks, false, false, false, State::PrepareShot,
       Swap::AttackerDefender, Role::Attacker, Role::Defender},
      {Kind::Penaltykick, false, false, true, Rerora::GameType::PenaltyKicks, false, false, false,
       State::GoalkeeperPrepare, Swap::AttackerDefender, Role::Defender, Role::Attacker},
      {Kind::Penaltykick, true, false, true, Rerora::GameType::PenaltyKicks, false, true, false,
       State::GoalkeeperPrepare, Swap::AttackerDefender, Role::Defender, Role::Attacker},
  };
  for (const Case& c : cases) {
    // Packs the row into one number: the last digit is starting, the tens digit is bot and the
    // rest is the kind. A trace ending in 10 is a bot match that the other side starts.
    SCOPED_TRACE(static_cast<int32_t>(c.kind) * 100 + c.bot * 10 + c.starting);
    if (match->IsGameStarted()) match->QuitGame(true);
    // A Penaltykick row leaves one side as Defender. Putting both back to Attacker means a
    // Defender seen at the end was set by this row.
    game->PlayerAttackerDefenderRole = game->OpponentAttackerDefenderRole = Role::Attacker;
    GameManager::BotEnabled = c.bot;
    services->matchmakingRooms.clear();
    // A multiplayer row ends on IngamePage. Going back to MainPage lets the later page check prove
    // that this row's confirm changed the page.
    UIManager::GoToPage("MainPage");

    // Room 42 differs from the tier's id 7, so the matchmaking check below cannot pass by mixing
    // up the two numbers.
    game->StartGameplay(Tier(c.kind), 42);
    const bool multiplayer = c.kind == Kind::TargetRace || c.kind == Kind::Penaltykick;
    if (multiplayer) {
      // Matchmaking first; the match starts once the server confirms it.
      EXPECT_EQ(services->matchmakingRooms, std::vector<int32_t>{42});
      EXPECT_FALSE(match->IsGameStarted());
      // The test plays the server's part here. Until this call the match controller has no running
      // match.
      game->StartMultiplayerGameplayConfirm(c.kind, c.starting);
      EXPECT_EQ(UIManager::ActivePageName(), "IngamePage");
    } else {
      EXPECT_TRUE(services->matchmakingRooms.empty());
    }
    EXPECT_EQ(game->CurrentGameplay(), c.kind);
    ASSERT_NE(TurnManager::Instance(), nullptr);
    EXPECT_EQ(TurnManager::Instance()->SwapLogic(), c.swap);
    // The turn manager is started in each row, the tutorial included, while the match controller
    // runs a match only where the row says so.
    EXPECT_TRUE(TurnManager::Instance()->GameStarted());
    EXPECT_EQ(match->IsGameStarted(), c.started);
    if (c.started) {
      const Rerora::GameplayManagerStateData& data = match->GetStateData();
      EXPECT_EQ(data.gameType, c.type);
      EXPECT_EQ(data.isPractice, c.practice);
      EXPECT_EQ(data.aiEnabled, c.ai);
      EXPECT_EQ(data.isSinglePlayer, c.single);
      EXPECT_EQ(match->GetPlayerState(), c.playerState);
      // The match start switched the scene to the match through the controller.
      EXPECT_FALSE(game->IsOffgame);
    }
    // Checked outside the block above so that the tutorial's roles are covered too.
    EXPECT_EQ(game->PlayerAttackerDefenderRole, c.playerRole);
    EXPECT_EQ(game->OpponentAttackerDefenderRole, c.opponentRole);
  }
}

// The emote is registered and equipped before the match starts, and the start is the only
// controller call before the local player's next victory emote is read.
TEST_F(MatchesTest, AMiniGameTakesTheEquippedEmoteForItsEnd) {
  auto emote = std::make_shared<EmoteScriptableVictory>();
  EmoteSystem& emotes = EmoteSystem::Instance();
  // Equipping passes nothing but the id, so the emote object has to be registered under 36010
  // first.
  emotes.AddEmote({.id = 36010, .type = EmoteSystem::EmoteType::Victory}, emote);
  emotes.SetEquippedEmotes(std::vector<int32_t>{36010});
  game->StartGameplay(Tier(Kind::MiniGame), 1);
  // Comparing shared pointers compares addresses: it must be the registered object itself, not an
  // equal one.
  EXPECT_EQ(emotes.GetNextVictoryEmote(EmoteSystem::EmotePlayer::Local), emote);
}

// The kind is set directly and no match is started, so there is no tier in play. MiniGame then
// survives the reset, while Practice falls back to None.
TEST_F(MatchesTest, ResetGameplayLeavesOnlyThePracticeForAnEmptyTier) {
  game->SetCurrentGameplay(Kind::MiniGame);
  game->ResetGameplay();
  EXPECT_EQ(game->CurrentGameplay(), Kind::MiniGame);
  game->SetCurrentGameplay(Kind::Practice);
  game->ResetGameplay();
  EXPECT_EQ(game->CurrentGameplay(), Kind::None);
  EXPECT_FALSE(match->IsGameStarted());
}

// The fee and the loss bonus are both set, so a wrong charge would show: 50 percent of 1000 is
// 500, more than the 300 coins held, and the balance would drop to zero.
TEST_F(MatchesTest, AbortingThePracticeSetsUpTheMenusFirstAndChargesNothing) {
  player->userData.softCurrency = 300;
  services->lossBonus = 50;
  game->StartGameplay(Tier(Kind::Practice, 1, 1000), 1);
  ASSERT_FALSE(game->IsOffgame);
  // Drops the calls recorded during the start, so the positions compared below come from the abort
  // alone.
  services->calls.clear();

  game->OnAbortMatch("quit");

  EXPECT_LT(services->IndexOf("SetupOffgame"), services->IndexOf("EndGameplay"));
  // An index below the list's size proves that EndGameplay was recorded at all. With the
  // comparison above, the same follows for SetupOffgame.
  EXPECT_LT(services->IndexOf("EndGameplay"), services->calls.size());
  EXPECT_TRUE(game->IsOffgame);
  EXPECT_EQ(player->userData.softCurrency, 300u);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_FALSE(match->IsGameStarted());
}

// The charge is 1000 * 5 / 100 = 50. From 300 coins that leaves 250, 30 coins are used up
// entirely, and a friend challenge keeps its 300.
TEST_F(MatchesTest, AbortChargeIsTheFeeShareOfTheLossBonusAndStopsAtZero) {
  struct Case {
    // Unsigned, so the charge has to stop at the balance: 30 - 50 would wrap round to a huge
    // number instead of going below zero.
    uint64_t balance;
    bool friendChallenge;
    uint64_t after;
  };
  // Fee 1000, loss bonus 5: 50 coins, none during a friend challenge.
  for (const Case& c : {Case{300, false, 250}, Case{30, false, 0}, Case{300, true, 300}}) {
    SCOPED_TRACE(c.balance);
    player->userData.softCurrency = c.balance;
    services->lossBonus = 5;
    PlayWithFriendsManager::Instance().ChallengeActive = c.friendChallenge;
    // The entry fee itself is not taken from this balance at the start: 300 coins could not cover
    // 1000, yet 250 are expected to remain after the abort.
    game->StartGameplay(Tier(Kind::Penaltykick, 3, 1000), 3);
    game->StartMultiplayerGameplayConfirm(Kind::Penaltykick, true);
    game->OnAbortMatch("quit");
    EXPECT_EQ(player->userData.softCurrency, c.after);
    // The abort ends the challenge as well, after it has used the flag to waive the charge.
    EXPECT_FALSE(PlayWithFriendsManager::Instance().ChallengeActive);
  }
}

// Career mode and the 3D career are switched on before the match starts, and the quit then has to
// end on Career3DPage rather than on the main page.
TEST_F(MatchesTest, ACareerQuitLosesTheStageAndReturnsToTheCareerMap) {
  auto* career = CreateWith<CareerManager>("career");
  career->use3DCareer = true;
  GameManager::isInCareerMode = true;
  game->StartGameplay(Tier(Kind::Penaltykick), 5);
  game->StartMultiplayerGameplayConfirm(Kind::Penaltykick, true);

  game->OnAbortMatch("quit");

  // Exactly one call: a second one would count the same stage as lost twice.
  EXPECT_EQ(services->Count("SetGameLost"), 1u);
  EXPECT_TRUE(services->careerPageLifeLost);
  EXPECT_EQ(UIManager::ActivePageName(), "Career3DPage");
  EXPECT_FALSE(game->IsInCutScene);
}

// Puts a loopback server under the match fixture, so these tests have both a running match and a
// real connection. A test that needs an answering peer starts it itself.
class AbortWithConnectionTest : public freekick::testing::LoopbackServerFixture<MatchesTest> {};

TEST_F(AbortWithConnectionTest, AnAbortWhileTheConnectionRetriesSignsInAgain) {
  ServerConnection* connection = AddConnection(1);  // nothing listens: never connected
  game->StartGameplay(Tier(Kind::Penaltykick), 5);
  game->StartMultiplayerGameplayConfirm(Kind::Penaltykick, true);
  // The abort starts from a page other than MainPage, so the page check at the end would notice if
  // the abort went there.
  UIManager::GoToPage("IngamePage");
  connection->retryConnection = true;
  // The login count is static and may already be above zero, so the test compares the difference.
  const int32_t loginsBefore = ReroraLoginFlow::LoginCount();

  game->OnAbortMatch("connection_lost");

  EXPECT_EQ(ReroraLoginFlow::LoginCount(), loginsBefore + 1);
  EXPECT_FALSE(connection->retryConnection);
  EXPECT_NE(UIManager::ActivePageName(), "MainPage");  // the sign-in decides where to go
  EXPECT_EQ(connection->CurrentState(), ClientState::Offgame);
}

// The special events' next update, handed to the test.
class EventUpdateServices : public game_manager_test::RecordingServices {
 public:
  // Empty while nobody is subscribed. The test calls it to deliver an update at a moment of its
  // choosing.
  std::function<void()> update;
  // Keeps one listener, and a later subscription replaces it. The returned function unsubscribes
  // by emptying the slot; it captures this object, so it must not be called after the services are
  // gone.
  std::function<void()> SubscribeSpecialEventUpdate(std::function<void()> listener) override {
    update = std::move(listener);
    return [this] { update = nullptr; };
  }
};

// A quit event match is checked against the stage it was quit at: the
// connection is dropped (to bring the new stage) only when the event moved on
// from it, never for a quit that recorded no stage.
TEST_F(AbortWithConnectionTest, AQuitEventMatchDropsTheConnectionOnlyWhenItsStageMovedOn) {
  auto events = std::make_shared<EventUpdateServices>();
  GameManager::SetServices(events);
  CreateWith<TaskExecutorScript>("TaskExecutor");
  // The peer has to listen before its port is given to the connection. The wait for the session
  // state then makes sure the rows begin with a finished login.
  StartPeer();
  ServerConnection* connection = AddConnection(peer_->Port());
  connection->LoginToServer();
  ASSERT_TRUE(StepUntil([connection] { return connection->SessionStateArrived(); }));
  struct Case {
    const char* name;
    bool playing;
    int32_t stageAtQuit;
    int32_t stageAtUpdate;
    bool dropped;
  };
  // The rows share one connection, so the row that drops it has to come last; the assertion at the
  // top of the loop would stop any row placed after it.
  const Case cases[] = {
      {"not played: no stage recorded", false, 3, 3, false},
      {"played, the same stage", true, 3, 3, false},
      {"played, the next stage", true, 3, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(connection->IsConnected());
    ActiveSpecialEvent event;
    event.thisEventId = 4;
    event.isPlaying = c.playing;
    event.currentStageId = c.stageAtQuit;
    // The services hold their own copy of the event, so the later stage change goes through
    // events->event and not through the local variable.
    events->event = event;
    GameManager::isInSpecialEventMode = true;
    game->StartGameplay(Tier(Kind::Penaltykick), 5);
    game->StartMultiplayerGameplayConfirm(Kind::Penaltykick, true);
    game->OnAbortMatch("quit");

    // The stage changes after the quit, as it would when news of the event arrives later. In the
    // last row it goes from 3 to 4, which is the move that drops the connection.
    events->event->currentStageId = c.stageAtUpdate;
    // A quit that recorded no stage may have subscribed to nothing, and calling an empty
    // std::function throws.
    if (events->update) events->update();
    // Gives a drop a few frames to happen, and an unwanted one the same chance to show.
    StepFrames(5);
    EXPECT_EQ(connection->IsConnected(), !c.dropped);
    EXPECT_FALSE(events->update) << "checked once";
  }
}

// The flag picks the kind: true takes the last allowed TargetRace tier and false the last allowed
// Penaltykick tier. The event's fee, prize and stadium go onto a copy of the tier.
TEST_F(MatchesTest, ASpecialEventPlaysItsLastQualifyingTierAtItsOwnFee) {
  CreateCatalogue("");
  // Each tier gets a fee of 100, so the event's 40 can be told apart from the table's own value.
  auto tier = [this](int32_t id, Kind kind, bool comingSoon = false) {
    auto record = std::make_shared<Rerora::TierData>(Tier(kind, id, 100));
    record->stageName = "Stage_" + std::to_string(id);
    record->isComingSoon = comingSoon;
    config->tiersData.Add(id, record);
  };
  tier(11, Kind::TargetRace);
  tier(12, Kind::Penaltykick);
  tier(13, Kind::TargetRace);
  tier(14, Kind::TargetRace, true);
  ActiveSpecialEvent event;
  event.thisEventId = 4;
  // With true, 11 and 13 fit and 13 is the last. With false, just 12 fits. The test adds no tier
  // 99, so that id has to be passed over.
  event.allowedTierIds = {11, 12, 13, 99};
  event.customFee = 40;
  event.customPrize = 90;
  services->event = event;
  // A single stadium leaves just one possible choice, so the expected stadium id is fixed.
  services->stadiums = {7};
  // Exactly the event's fee, which has to be enough. The last part of the test repeats the start
  // with one coin less.
  player->userData.softCurrency = 40;

  game->StartSpecialEventGame(true);
  EXPECT_EQ(services->matchmakingRooms, std::vector<int32_t>{13});
  EXPECT_EQ(game->CurrentTierId, 13);
  EXPECT_EQ(game->CurrentTierData->entryFee, 40);
  EXPECT_EQ(game->CurrentTierData->prize, 90);
  EXPECT_EQ(game->CurrentTierData->taxes, 0);
  EXPECT_EQ(game->CurrentTierData->stadiumId, 7);
  EXPECT_TRUE(GameManager::isInSpecialEventMode);
  EXPECT_EQ(config->GetTierData(13)->entryFee, 100);  // the table keeps its own record

  game->StartSpecialEventGame(false);
  // The room list is not cleared between the starts, so 12 is added after 13.
  EXPECT_EQ(services->matchmakingRooms, (std::vector<int32_t>{13, 12}));

  // The last qualifying tier is coming soon: nothing starts.
  services->event->allowedTierIds = {11, 14};
  // Tier 14 is the last TargetRace tier and is coming soon. Tier 11 could be played but is not
  // used in its place, so the room count stays at two.
  game->StartSpecialEventGame(true);
  EXPECT_EQ(services->matchmakingRooms.size(), 2u);

  // Without the coins for its fee the shop opens on coins.
  player->userData.softCurrency = 39;
  UIShopScrollerPage::shopOpenedFromFooter = true;
  // Neither allowed tier is a Penaltykick one at this point, yet the shop opens. The coins are
  // therefore checked before a tier is chosen.
  game->StartSpecialEventGame(false);
  EXPECT_EQ(services->matchmakingRooms.size(), 2u);
  // The shop was asked for its coins; this configuration has no such section, so it opens at the top.
  EXPECT_TRUE(UIManager::Instance()->IsPopupInStack("ShopScrollerPage"));
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "no section 'Coins'"), 1u);
  EXPECT_FALSE(UIShopScrollerPage::shopOpenedFromFooter);
}

// The first argument chooses the menus (true) or the match (false). The match goes first because
// the menus hide offOnly and the controller never shows it again.
TEST_F(MatchesTest, TheMenusAndTheMatchSwitchTheInGameElements) {
  auto* onOff = CreateObject("Hud");
  auto* offOnly = CreateObject("ReplayBadge");
  game->IngameElementsOnOff = {onOff};
  game->IngameElementsOffOnly = {offOnly};
  // The match controller's goal net, its cloth set up.
  ASSERT_NE(match->net.get(), nullptr);
  auto* cloth = match->net->GetComponent<GoalNetPhysics>();
  ASSERT_NE(cloth, nullptr) << "the match scene's net is a cloth";
  cloth->inited = true;
  // The controller switches the net's parent object, so that is what the test watches rather than
  // the net.
  engine::GameObject* netParent = match->net->transform()->parent()->gameObject();
  game->SetupForOffgame(false, false);
  EXPECT_TRUE(onOff->activeSelf());
  EXPECT_TRUE(offOnly->activeSelf());  // never shown by the controller, and not hidden in a match
  EXPECT_TRUE(netParent->activeSelf());
  game->SetupForOffgame(true, false);
  EXPECT_FALSE(onOff->activeSelf());
  EXPECT_FALSE(offOnly->activeSelf());
  EXPECT_FALSE(netParent->activeSelf());
  EXPECT_TRUE(game->IsOffgame);
}

}  // namespace
