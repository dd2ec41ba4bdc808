/*
 * Checks the turn manager's clocks and turn changes by calling Update() with chosen time steps. A
 * substitute services object supplies the step and records what the manager asks of it: music,
 * reference lookups and broadcast names. The cases follow a shared clock from milliseconds to
 * zero, the hand-over between alternating turns, and the parsing of the opponent's version.
 */
#include "match/control/TurnManager.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "testing/match/MatchTestFixture.h"

namespace {

using Logic = TurnManager::TurnSwapLogic;
using Turn = TurnManager::TurnType;

class TurnClock : public match_test::ManualClock {
 public:
  int32_t music = 0, references = 0;
  std::vector<std::string> broadcasts;
  void PlayIngameMusic() override { ++music; }
  void FindReferences() override { ++references; }
  // Keeps only the message name; the optional argument is dropped, so these tests cannot tell
  // which role was sent.
  void BroadcastToLevel(const std::string& message, std::optional<int32_t>) override { broadcasts.push_back(message); }
};

class TurnManagerTest : public match_test::MatchServicesTest<TurnClock> {
 protected:
  void SetUp() override {
    MatchServicesTest::SetUp();
    turns = CreateWith<TurnManager>("TurnManager");
    Step();
  }
  // One frame whose game-clock step is dt.
  void Frame(float dt) {
    // Update() reads the step through GameClockDeltaTime(), so it has to be set before the call.
    services->dt = dt;
    turns->Update();
  }
  TurnManager* turns = nullptr;
};

TEST_F(TurnManagerTest, TheTimerStartsFromTheMatchLengthInSecondsAndRunsDownToZero) {
  EXPECT_EQ(TurnManager::Instance(), turns);
  turns->SetSwapLogic(Logic::Together);
  // The connection passes milliseconds (duration plus countdown) just before the turn starts.
  turns->SetMatchDuration(93000);
  EXPECT_FLOAT_EQ(turns->MatchDuration(), 93);
  turns->StartTurn();
  EXPECT_TRUE(turns->GameStarted());
  EXPECT_EQ(turns->CurrentTurn(), Turn::Undefined);
  EXPECT_FLOAT_EQ(turns->RemainingTime(), 93);
  EXPECT_EQ(services->music, 1);
  EXPECT_EQ(services->references, 1);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(turns->RemainingTime(), 92.5f);
  // 92.5 less 100 would be -7.5; the clamp makes it 0.
  Frame(100);
  EXPECT_FLOAT_EQ(turns->RemainingTime(), 0);
}

TEST_F(TurnManagerTest, TimeSetInSecondsIsRestoredInSecondsByTheNextTurnStart) {
  turns->SetSwapLogic(Logic::AttackerDefender);
  // After a pause: the timer less the seconds away.
  turns->SetTogheterTime(42.5f);
  EXPECT_FLOAT_EQ(turns->TogheterTime(), 42.5f);
  // The start copies togheterTime back into the timer, which must not divide by 1000 a second
  // time.
  turns->StartTurn();
  EXPECT_FLOAT_EQ(turns->RemainingTime(), 42.5f);
}

TEST_F(TurnManagerTest, ExtraTimeRestartsTheBarFull) {
  turns->SetSwapLogic(Logic::Together);
  turns->SetTogheterTime(3.5f);
  turns->ExtendTime(10);
  EXPECT_FLOAT_EQ(turns->RemainingTime(), 13.5f);
  EXPECT_FLOAT_EQ(turns->MatchDuration(), 13.5f);
}

TEST_F(TurnManagerTest, RemainingTimeByLogic) {
  // The two timers get different values, 7 and 30, so each result shows which one was read.
  const std::pair<Logic, float> cases[] = {
      {Logic::OnlyPlayer, -1}, {Logic::Alternate, 7}, {Logic::Together, 30}, {Logic::AttackerDefender, 30}};
  for (auto [logic, expected] : cases) {
    SCOPED_TRACE(static_cast<int>(logic));
    turns->SetSwapLogic(logic);
    turns->turnTimer = 7;
    turns->togheterTimer = 30;
    EXPECT_FLOAT_EQ(turns->RemainingTime(), expected);
  }
}

TEST_F(TurnManagerTest, AlternateTurnsSwitchOnTheFirstFrameBelowZeroOnly) {
  turns->SetSwapLogic(Logic::Alternate);
  turns->StartTurn();
  EXPECT_EQ(turns->CurrentTurn(), Turn::Player);
  turns->ResetTurnTimer();
  EXPECT_TRUE(turns->IsTurnStarted());
  // turnTime is 10 by default, so this step lands exactly on zero, the edge between the two
  // comparisons: IsTurnStarted() wants more than zero, the switch wants less.
  Frame(10);
  // Exactly zero: no switch, and the turn no longer counts as started.
  EXPECT_FLOAT_EQ(turns->turnTimer, 0);
  EXPECT_EQ(turns->CurrentTurn(), Turn::Player);
  EXPECT_FALSE(turns->IsTurnStarted());
  EXPECT_TRUE(services->broadcasts.empty());
  Frame(0.01f);
  EXPECT_EQ(turns->CurrentTurn(), Turn::Opponent);
  EXPECT_TRUE(turns->IsMyTurn(TurnManager::PlayerRole::Opponent));
  EXPECT_FALSE(turns->IsMyTurn(TurnManager::PlayerRole::Player));
  EXPECT_FALSE(turns->IsMyTurn(TurnManager::PlayerRole::Buddie));
  // "OnSwapTarget" comes from inside SwitchTurn(), so it precedes the "SetupNewShot" that Update()
  // sends afterwards.
  EXPECT_EQ(services->broadcasts, (std::vector<std::string>{"OnSwapTarget", "SetupNewShot"}));
  // The timer is still below zero here; only the cleared gameStarted keeps the next frame from
  // switching back to Player.
  turns->ResetTurn();
  Frame(1);
  EXPECT_EQ(turns->CurrentTurn(), Turn::Opponent);
}

TEST_F(TurnManagerTest, OpponentClientVersionIsAWholeDecimalNumberOrUnknown) {
  // "12a" fails because characters remain after the number, while "-4" passes because a leading
  // minus is part of it.
  const std::pair<std::optional<std::string>, int32_t> cases[] = {
      {"123", 123}, {"", -1}, {std::nullopt, -1}, {"1.2", -1}, {"12a", -1}, {"-4", -4}};
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text.value_or("(absent)"));
    turns->SetOpponentClientVersion(text);
    EXPECT_EQ(turns->GetOpponentClientVersion(), expected);
  }
}

}  // namespace
