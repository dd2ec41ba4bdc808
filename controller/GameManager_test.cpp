/*
 * Exercises GameManager through its static switches, the shared preference store, the role
 * callbacks, the session message and the events it listens to. The first group of tests creates
 * the component by hand, because what it reads depends on whether the store has loaded by then.
 * The last test uses a controller fixture and raises the achievement and welcome bonus events
 * itself, then looks at the recorded service calls and the player's balances. Switches and
 * callbacks are static and outlive a single GameManager, so order and clean-up matter.
 */
#include "controller/GameManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/persistence/PreferenceStoreFixture.h"
#include "testing/controller/GameManagerTestFixture.h"
#include "missions/AchievementsManager.h"
#include "rewards/WelcomeBonusManager.h"

namespace {

using P = RYPlayerPref::PlayerPrefWrapper;

// Counts the OnInitSession messages that reach it. Its table is built once, on the first call, and
// extends the base class's table with this one handler.
class SessionReceiver : public engine::MonoBehaviour {
 public:
  int32_t sessions = 0;
  void OnInitSession() { ++sessions; }
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                            {engine::Message("OnInitSession", &SessionReceiver::OnInitSession)});
    return table;
  }
};

}  // namespace

ENGINE_REGISTER_TYPE(SessionReceiver, engine::Component);

namespace {

class GameManagerTest : public PreferenceStoreFixture {
 protected:
  // The callbacks are static and may hold lambdas that capture a finished test's locals by
  // reference. Left set, they would dangle into the next test.
  void TearDown() override {
    GameManager::switchToStriker = nullptr;
    GameManager::switchToGoalkeeper = nullptr;
    GameManager::setupFramesForAttackerDefender = nullptr;
    PreferenceStoreFixture::TearDown();
  }
  // Starts the save and pumps until it is over, so that a following restart finds the data stored.
  // The assertion ends only this helper on failure, not the test that called it.
  void SaveSharedAndWait() {
    P::SaveSharedData();
    ASSERT_TRUE(Pump([] { return !P::isSavingSharedData(); }));
  }
};

TEST_F(GameManagerTest, SwitchesWithoutPreferencesAndTheFirstSession) {
  EXPECT_TRUE(GameManager::DiagonalForShotsEnabled);  // class defaults before creation
  EXPECT_TRUE(GameManager::ReceiveFriendsOnlineStatusEnabled);
  StartShared();
  auto* game = CreateWith<GameManager>("GameManager");
  EXPECT_EQ(GameManager::Instance(), game);
  // With nothing stored, creation itself turns this switch and the friends' online status from
  // their class default of true to false.
  EXPECT_FALSE(GameManager::DiagonalForShotsEnabled);
  EXPECT_TRUE(GameManager::UsePracticeSolo);
  EXPECT_FALSE(GameManager::BotEnabled);
  EXPECT_FALSE(GameManager::ReceiveFriendsOnlineStatusEnabled);
  EXPECT_FALSE(GameManager::ForceBotEnabled);
  EXPECT_FALSE(GameManager::NoBotLogicEnabled);
  EXPECT_TRUE(game->FirstSession);
  // The fallback is 1, so reading 0 proves that creation wrote the key and did not just leave it
  // missing.
  EXPECT_EQ(P::GetSharedInt("first_session", 1), 0);
  // The 0 has to be saved before the restart, as the second GameManager must find it to report
  // that this is no longer the first session.
  SaveSharedAndWait();

  Restart();
  StartShared();
  EXPECT_FALSE(CreateWith<GameManager>("GameManager")->FirstSession);
}

// Whether the store is ready at creation or loads later, the bot switches
// come from the shared store.
TEST_F(GameManagerTest, BotSwitchesComeFromTheSharedStoreOnEveryPath) {
  StartShared();
  P::SaveSharedInt("BotEnabled", 1);
  P::SaveSharedInt("BotLogicEnabled", 1);
  SaveSharedAndWait();
  // The first pass creates the GameManager after the store has loaded, the second while it may
  // still be loading.
  for (bool readyAtCreation : {true, false}) {
    Restart();
    P::Initialize();
    if (readyAtCreation) {
      ASSERT_TRUE(Pump([] { return P::IsInitialized(); }));
    }
    CreateWith<GameManager>("GameManager");
    // Right after creation the stored value shows only if the store was ready; in the other pass
    // the switch is still false.
    EXPECT_EQ(GameManager::ForceBotEnabled, readyAtCreation);
    // In the late pass this lets the load finish, after which the existing GameManager must have
    // taken over the stored values without being created again.
    ASSERT_TRUE(Pump([] { return P::IsInitialized(); }));
    EXPECT_TRUE(GameManager::ForceBotEnabled) << readyAtCreation;
    EXPECT_TRUE(GameManager::NoBotLogicEnabled) << readyAtCreation;
    EXPECT_TRUE(GameManager::BotEnabled) << readyAtCreation;
  }
}

TEST_F(GameManagerTest, RolesTellTheMatchController) {
  // Each entry holds the callback's letter and the flag it was given, so the order of the calls is
  // checked along with their arguments.
  std::vector<std::pair<char, bool>> calls;
  int32_t frames = 0;
  GameManager::switchToStriker = [&](bool newPos) { calls.emplace_back('S', newPos); };
  GameManager::switchToGoalkeeper = [&](bool newPos) { calls.emplace_back('G', newPos); };
  GameManager::setupFramesForAttackerDefender = [&] { ++frames; };
  auto* game = CreateWith<GameManager>("GameManager");
  using R = GameManager::AttackerDefenderRoleType;

  game->SwitchRoles(true);
  EXPECT_EQ(game->PlayerAttackerDefenderRole, R::Defender);
  EXPECT_EQ(game->OpponentAttackerDefenderRole, R::Attacker);
  game->KeepRoles(false);
  EXPECT_EQ(game->PlayerAttackerDefenderRole, R::Defender);
  // None is not kept as a role: forced on a defender, it leaves the player an attacker.
  game->ForceRole(R::None);
  EXPECT_EQ(game->PlayerAttackerDefenderRole, R::Attacker);
  game->ForceRole(R::Attacker);
  // Four role requests give three switch calls and two frame set-ups, so not every request
  // triggers both. The flags of the two 'G' entries match those passed to SwitchRoles and
  // KeepRoles.
  EXPECT_EQ(calls, (std::vector<std::pair<char, bool>>{{'G', true}, {'G', false}, {'S', true}}));
  EXPECT_EQ(frames, 2);
}

TEST_F(GameManagerTest, SessionOpensOnce) {
  auto* receiver = CreateObject("LevelManager");
  // The receiver sits on a child, so the message has to travel down from the levelManager object
  // to be counted.
  auto* child = CreateObject("Shots", receiver)->AddComponent<SessionReceiver>();
  auto* game = CreateWith<GameManager>("GameManager");
  game->levelManager = receiver;
  game->InitSession();
  // The repeated call must send nothing: the count below stays at 1.
  game->InitSession();
  EXPECT_TRUE(game->IsInitialized);
  EXPECT_EQ(child->sessions, 1);
}

TEST_F(GameManagerTest, GameplayQueries) {
  auto* game = CreateWith<GameManager>("GameManager");
  using G = GameManager::GameplayTypes;
  EXPECT_TRUE(game->IsInPracticeGameplay());  // Practice at creation
  game->SetCurrentGameplay(G::Tutorial);
  EXPECT_TRUE(game->IsInPracticeGameplay());
  // Tutorial counts both as practice and as play with an opponent, while MiniGame below counts as
  // neither.
  EXPECT_TRUE(game->IsGameplayWithOpponent());
  game->SetCurrentGameplay(G::MiniGame);
  EXPECT_FALSE(game->IsInPracticeGameplay());
  EXPECT_FALSE(game->IsGameplayWithOpponent());
  EXPECT_EQ(GameManager::GetCustomizeUICategoryName(static_cast<GameManager::CustomizeCategory>(5)), "");
  EXPECT_TRUE(GameManager::DiscardEndSwipe());
  EXPECT_FALSE(GameManager::ShootAndMoveInputMode());
}

}  // namespace

namespace {

class ControllerSubscriptionsTest : public game_manager_test::ControllerFixture<> {};

TEST_F(ControllerSubscriptionsTest, AchievementsAndTheWelcomeBonusReachTheControllerWhileItLives) {
  CreateController();
  // The events below must come after this step; raised earlier, they would find no subscriber.
  Step();  // start: the subscriptions
  player->userData.hardCurrency = 100;
  player->userData.softCurrency = 100;
  Achievement shown;
  shown.androidId = "ach_goal";
  Achievement hidden;
  hidden.hidden = true;
  auto& achievements = AchievementsManager::Instance();
  using Args = AchievementsManager::AchievementEventArgs;
  using Progress = AchievementsManager::AchievementProgressArgs;
  achievements.OnAchievementLeveledUp.Invoke(Args{&shown});
  // A hidden achievement brings no notice, so the two level-ups leave a single "AchievementNotice
  // 1" in the list.
  achievements.OnAchievementLeveledUp.Invoke(Args{&hidden});
  achievements.OnAchievementProgress.Invoke(Progress{&shown, "ach_goal", 0.5f, nullptr});
  achievements.OnAchievementUnlock.Invoke(Progress{&shown, "ach_goal", 1.0f, nullptr});
  int32_t spendsHeard = 0;
  // These listeners join before the bonus events, so any spend those events reported would be
  // counted. The transaction listener counts only calls with the spending flag set.
  const auto transactionToken = PlayerData::OnCurrencyTransaction().Subscribe(
      [&](bool spending, bool, int32_t, uint64_t) { spendsHeard += spending ? 1 : 0; });
  const auto softSpentToken = PlayerData::OnSoftCurrencySpent().Subscribe([&](int32_t) { ++spendsHeard; });
  const auto hardSpentToken = PlayerData::OnHardCurrencySpent().Subscribe([&](int32_t) { ++spendsHeard; });
  // Cash is taken from the hard currency, 100 - 30 = 70, and coins from the soft currency, 100 -
  // 40 = 60. The 50 gems change neither balance.
  WelcomeBonusManager::Instance().OnWelcomeBonusReceived.Invoke(30, "cash");
  WelcomeBonusManager::Instance().OnWelcomeBonusReceived.Invoke(40, "coins");
  WelcomeBonusManager::Instance().OnWelcomeBonusReceived.Invoke(50, "gems");
  std::vector<std::string> notes;
  for (const auto& call : services->calls) notes.push_back(call.name);
  // The whole list is compared, so a further service call, for instance from a bonus, would fail
  // the test too.
  EXPECT_EQ(notes, (std::vector<std::string>{"AchievementNotice 1", "PlatformProgress ach_goal",
                                             "PlatformUnlock ach_goal"}));
  EXPECT_EQ(player->userData.hardCurrency, 70u);
  EXPECT_EQ(player->userData.softCurrency, 60u);
  // Held out of the balance until its popup gives it back: not a spend for missions or rules.
  EXPECT_EQ(spendsHeard, 0);
  // The listeners capture the local spendsHeard by reference and must be gone before the test
  // returns.
  PlayerData::OnCurrencyTransaction().Unsubscribe(transactionToken);
  PlayerData::OnSoftCurrencySpent().Unsubscribe(softSpentToken);
  PlayerData::OnHardCurrencySpent().Unsubscribe(hardSpentToken);

  // Destroying the object at once lets the next lines check that the controller took back its own
  // subscriptions; one left behind would keep the event from being empty.
  engine::Object::DestroyImmediate(game->gameObject());
  EXPECT_TRUE(achievements.OnAchievementLeveledUp.Empty());
  EXPECT_TRUE(WelcomeBonusManager::Instance().OnWelcomeBonusReceived.Empty());
}

}  // namespace
