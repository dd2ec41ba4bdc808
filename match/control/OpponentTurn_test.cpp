// The opponent's turn: shots from the other device aligned on the match
// clock, the opponent keeper's dives queued against the local ball, and the
// replay of the local shot when a dive comes too late.

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "match/ball/BallBonus.h"
#include "match/ball/BallGraphics.h"
#include "match/ball/BallPhysics.h"
#include "match/bots/PlayerAI.h"
#include "match/control/GameplayManager.h"
#include "match/control/ScriptedShots.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/striker/InputUtils.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/PlayerShots.h"
#include "match/wall/Wall.h"
#include "match/wall/WallManager.h"
#include "presentation/CameraManager.h"
#include "protocol/match.pb.h"
#include "testing/match/MatchTestFixture.h"

namespace {

using Rerora::GameType;
using Rerora::OtherState;
using Rerora::State;
using engine::Vector2;
using engine::Vector3;
using Shot = Rerora::Player::PlayerShots::ShotData;

class OpponentServices : public Rerora::MatchServices {
 public:
  // The server clock stands still unless a test moves it.
  double serverMs = 1'700'000'000'000.0;
  int32_t replays = 0;
  double ServerUnixTimeMs() override { return serverMs; }
  int32_t TickCount() override { return 99; }
  void OnMatchReplay() override { ++replays; }
};

class OpponentTurnTest : public match_test::GameplayTest<OpponentServices> {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    LoadMatchScene();
  }

  // The match clock reads `t` now.
  void SetMatchTime(float t) {
    data().matchTimeOffset = 0;
    data().matchTimeOffset = t - gm->GetMatchTime();
  }

  // A shot record the other device flew for `flyingTime` seconds.
  protocol::shot_taken Received(double timestamp, double flyingTime, double inputLag = 0, double multiplier = 1) {
    Shot s = match_test::ShotFromOpponentSpot(data(), {0.5f, 1.0f, 0}, static_cast<float>(flyingTime), 0.5f);
    return match_test::ShotTakenMessage(s, timestamp, inputLag, multiplier, 0);
  }

  // The local duel shot, swiped and kicked, in flight.
  void LocalShotInFlight() {
    gm->StartGame(GameType::PenaltyKicks, Rerora::MultiPlayer, Tier());
    match_test::ScriptStrikerSwipe(data(), {0, 300}, 0.2f);
    gm->OnEndTouch(true);
    ASSERT_EQ(gm->GetPlayerState(), State::Shoot);
    for (int32_t i = 0; i < 30 && data().inputLag >= 0; ++i) Step();
    ASSERT_TRUE(data().ballPhysics->physicsEnabled);
    // The dive has come: the shot is not replayed of itself.
    data().otherRecivedShot = true;
  }

  Rerora::Goalkeeper::GoalkeeperBehaviour& opponentKeeper() { return *data().otherGoalkeeper; }
  Rerora::Ball::BallPhysics& localBall() { return *data().ballPhysics; }
  int32_t Frame(int32_t anim, int32_t hitbox = 0) {
    return opponentKeeper().animations[static_cast<size_t>(anim)].hitboxes[static_cast<size_t>(hitbox)].frame;
  }
};

// ---------------------------------------------------------------------------
// A shooting-race shot from the other device.

struct AlignCase {
  const char* name;
  float now;
  double timestamp, flyingTime;
  bool dropped, delayed;
  float multiplier, offset;
};

TEST_F(OpponentTurnTest, ARaceShotIsSpedUpToLandInTimeOrDroppedWhenFarTooLate) {
  const AlignCase cases[] = {
      {"exactly the time it needs", 0, 0, 1.0, false, false, 1, 0},
      {"1 s of flight in 0.9 s", 0, -0.1, 1.0, false, false, 1.0f / 0.9f, 0},
      {"1 s of flight in 0.5 s", 0, -0.5, 1.0, false, false, 1.25f, 1.0f - 1.25f * 0.5f},
      {"just landed: fast and from the end", 0.1f, -1.0, 1.0, false, false, 1.25f, 1.0f},
      {"0.4 s late", 0.4f, -1.0, 1.0, true, false, 0, 0},
      {"early", 0, 1.0, 0.5, false, true, 1, 0},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(c.name);
    gm->StartGame(GameType::Targets, Rerora::MultiPlayer, Tier());
    ASSERT_EQ(gm->GetOtherPlayerState(), OtherState::WaitShotData);
    data().opponentShotTimeMultiplier = -1;
    SetMatchTime(c.now);
    gm->OnOpponentShot(Received(c.timestamp, c.flyingTime));
    if (c.dropped) {
      EXPECT_EQ(gm->GetOtherPlayerState(), OtherState::WaitShotData);
      EXPECT_EQ(data().opponentShotTimeMultiplier, -1);
    } else if (c.delayed) {
      EXPECT_EQ(data().opponentShotTimeMultiplier, 1);
      // Waits out the second it is early, then flies.
      StepFrames(58);
      EXPECT_EQ(gm->GetOtherPlayerState(), OtherState::WaitShotData);
      StepFrames(3);
      EXPECT_EQ(gm->GetOtherPlayerState(), OtherState::Shoot);
    } else {
      EXPECT_EQ(gm->GetOtherPlayerState(), OtherState::Shoot);
      EXPECT_FLOAT_EQ(data().opponentShotTimeMultiplier, c.multiplier);
      EXPECT_FLOAT_EQ(data().opponentShotTimeOffset, c.offset);
      EXPECT_FLOAT_EQ(data().otherBallPhysics->timeMultiplier, c.multiplier);
    }
    gm->QuitGame(true);
  }
}

// An early shot waits for its start; a match that ends, or an opponent who
// leaves, meanwhile does not see it fly.
TEST_F(OpponentTurnTest, AnEarlyShotWaitingForItsStartDoesNotFlyOverTheMatchsEnd) {
  for (const bool opponentLeaves : {false, true}) {
    SCOPED_TRACE(opponentLeaves ? "the opponent leaves" : "the match is quit");
    gm->StartGame(GameType::Targets, Rerora::MultiPlayer, Tier());
    SetMatchTime(0);
    gm->OnOpponentShot(Received(1.0, 0.5));
    ASSERT_EQ(gm->GetOtherPlayerState(), OtherState::WaitShotData);
    if (opponentLeaves) {
      gm->OnOpponentLeaveReceived();
    } else {
      gm->QuitGame(true);
    }
    const OtherState before = gm->GetOtherPlayerState();
    StepFrames(90);
    EXPECT_EQ(gm->GetOtherPlayerState(), before);
    EXPECT_FALSE(data().otherBallPhysics->gameObject()->activeSelf());
    EXPECT_FALSE(data().otherBallPhysics->physicsEnabled);
    gm->QuitGame(true);
  }
}

TEST_F(OpponentTurnTest, ShotsWithNumbersThatCannotFlyAreDropped) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  gm->StartGame(GameType::Targets, Rerora::MultiPlayer, Tier());
  std::vector<protocol::shot_taken> bad = {Received(0, 1, 0, 0), Received(0, 1, 0, -1), Received(nan, 1),
                                           Received(0, inf), Received(0, 1, nan)};
  bad.push_back(Received(0, 1));
  bad.back().mutable_final_target()->set_x(inf);
  // A kick the striker does not know.
  bad.push_back(Received(0, 1));
  bad.back().set_animation_id(99);
  for (const auto& shot : bad) {
    log().Clear();
    gm->OnOpponentShot(shot);
    EXPECT_EQ(gm->GetOtherPlayerState(), OtherState::WaitShotData);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "dropped"));
  }
}

// A duel shot kept for the keeper's turn belongs to its match: one still kept when
// the match ends (its shooter left, say) is not the next match's first shot.
TEST_F(OpponentTurnTest, AShotKeptForTheKeeperTurnDoesNotOutliveItsMatch) {
  gm->StartGame(GameType::PenaltyKicks, Rerora::MultiPlayer, Tier());
  gm->OnOpponentShot(Received(3.0, 0.8));
  ASSERT_TRUE(gm->cachedShootTaken);
  gm->QuitGame(true);
  EXPECT_FALSE(gm->cachedShootTaken);
  gm->StartGame(GameType::PenaltyKicks, Rerora::MultiPlayer, Tier());
  gm->SwitchToGoalkeeper(false);
  ASSERT_EQ(gm->GetOtherPlayerState(), OtherState::WaitShotData);
  StepFrames(5);
  EXPECT_EQ(gm->GetOtherPlayerState(), OtherState::WaitShotData);
  gm->QuitGame(true);
}

TEST_F(OpponentTurnTest, ADuelShotWaitsUntilTheKeeperTurnAndPutsTheClockOnTheShooters) {
  // The local player still shoots: the shot is kept, a later one replaces it.
  gm->StartGame(GameType::PenaltyKicks, Rerora::MultiPlayer, Tier());
  // Shots from where the opponent will stand.
  data().otherPlayerShots->PrepareNewShot(data());
  data().otherPlayerShots->PlaceStriker(false, data(), true);
  gm->OnOpponentShot(Received(3.0, 0.8));
  gm->OnOpponentShot(Received(4.0, 0.7, 0.1));
  EXPECT_EQ(gm->GetOtherPlayerState(), OtherState::WaitGoalkeeperData);
  ASSERT_TRUE(gm->cachedShootTaken);
  gm->SwitchToGoalkeeper(false);
  ASSERT_EQ(gm->GetOtherPlayerState(), OtherState::WaitShotData);

  // A moving wall stands where the device's own clock has put it.
  ASSERT_NE(data().wallManager, nullptr);
  Rerora::Wall& wall = *data().wallManager->wall;
  Rerora::Wall::WallData moving;
  moving.configuration = std::vector<int32_t>{1, 1, 1, 1, 1};
  moving.position = Rerora::Wall::WallPosition::Center;
  moving.speed = 1;
  moving.displacement = 4;
  data().wallManager->ShowServerWall(moving);
  const float before = gm->GetMatchTime();
  wall.Move(before);
  const Vector3 seen = wall.transform()->position();

  Step();
  EXPECT_EQ(gm->GetOtherPlayerState(), OtherState::Shoot);
  EXPECT_FALSE(gm->cachedShootTaken);
  EXPECT_FLOAT_EQ(data().otherPlayerShots->lastShot.flyingTime, 0.7f);
  EXPECT_NEAR(gm->GetMatchTime(), 4.1f, 1e-4);
  EXPECT_EQ(data().inputLag, 0);
  EXPECT_EQ(data().opponentShotTimeMultiplier, 1);
  // Against the local keeper.
  EXPECT_TRUE(data().goalkeeper->strikerHasShot);
  EXPECT_TRUE(data().goalkeeperInputs->inputsEnabled);

  // The clock jumped by seconds: the wall's colliders go to the shooter's
  // time at once, while what the player sees starts where it stood and
  // glides there over 4 s.
  EXPECT_TRUE(wall.useOffset);
  EXPECT_FLOAT_EQ(wall.offsetDuration, 4);
  const Vector3 exact = wall.GetFutureWallWorldPosition(gm->GetMatchTime());
  ASSERT_GT((exact - seen).magnitude(), 0.1f);
  EXPECT_NEAR((wall.ghInitDisplace - (seen - wall.GetFutureWallWorldPosition(4.1f))).magnitude(), 0, 0.05f);
  wall.Move(gm->GetMatchTime());
  EXPECT_NEAR((wall.transform()->position() - exact).magnitude(), 0, 1e-4);
  EXPECT_GT(wall.ghDisplace.magnitude(), 0.5f * wall.ghInitDisplace.magnitude());
}

TEST_F(OpponentTurnTest, TheBotsRedAndBlueBallsFlyMirrorImages) {
  auto tier = Tier(Rerora::MiniGameType::Goalkeeper);
  tier.miniGameData.redBlueConfig.useRedBlue = true;
  // Every draw of the striker's indicator comes out red.
  tier.miniGameData.redBlueConfig.blueChance = 0;
  gm->StartGame(GameType::MiniGame, Rerora::SinglePlayer, tier);
  ASSERT_EQ(gm->GetOtherPlayerState(), OtherState::Think);
  // The indicator shows its colour while the clock waits for the countdown.
  Step();
  ASSERT_EQ(data().otherPlayerShots->redBlueColor, 1);
  // The countdown is over.
  gm->UnPauseMatchTime();
  Shot s = match_test::ShotFromOpponentSpot(data(), {1.5f, 1.2f, 0}, 0.9f, 0.5f);
  s.lateralForce = {2, 0.5f, -1};
  data().otherPlayerShots->lastShot = s;
  data().otherPlayerAI->forceShoot = true;
  Step();
  ASSERT_EQ(gm->GetOtherPlayerState(), OtherState::Shoot);
  auto& first = *data().otherPlayerBalls[0];
  auto& second = *data().otherPlayerBalls[1];
  ASSERT_TRUE(second.physicsEnabled);
  const Shot& a = first.PreparedShot();
  const Shot& b = second.PreparedShot();
  EXPECT_EQ(b.target.x, -a.target.x);
  EXPECT_EQ(b.finalTarget.x, -a.finalTarget.x);
  EXPECT_TRUE(b.lateralForce.ExactlyEquals(-a.lateralForce));
  EXPECT_EQ(b.target.y, a.target.y);
  EXPECT_EQ(second.startShotTime, first.startShotTime);

  // Once the foot meets them the first takes the indicator's red, the other blue.
  auto shows = [](Rerora::Ball::BallPhysics& ball, size_t material) {
    auto* graphics = ball.GetComponent<Rerora::Ball::BallGraphics>();
    auto* renderer = ball.GetComponent<engine::Renderer>();
    return graphics != nullptr && renderer != nullptr && graphics->ballMats[material] != nullptr &&
           renderer->sharedMaterial() == graphics->ballMats[material];
  };
  StepSeconds(1.0);
  EXPECT_TRUE(shows(first, 2));
  EXPECT_TRUE(shows(second, 1));
}

// Counts how often its object is switched on.
class EnableCounter : public engine::MonoBehaviour {
 public:
  int32_t enables = 0;
  void OnEnable() override { ++enables; }
};

TEST_F(OpponentTurnTest, AStrikerTurnRestartsTheOpponentBallsActiveBonusEffects) {
  gm->StartGame(GameType::PenaltyKicks, Rerora::MultiPlayer, Tier());
  Rerora::Ball::BallBonus& bonus = *data().otherBallBonus;
  auto* gold = CreateWith<EnableCounter>("GoldEffect");
  auto* thunder = CreateWith<EnableCounter>("ThunderEffect");
  bonus.goldEffect = gold->gameObject();
  bonus.thunderEffect = thunder->gameObject();
  // The lucky ball stays for this shot; the thunder is spent.
  bonus.goldBonus = true;
  bonus.thunderBonus = false;
  const int32_t goldShown = gold->enables;
  gm->SwitchToGoalkeeper(false);
  ASSERT_EQ(gm->GetOtherPlayerState(), OtherState::WaitShotData);
  EXPECT_EQ(gold->enables, goldShown + 1) << "played again from its start";
  EXPECT_TRUE(gold->gameObject()->activeSelf());
  EXPECT_FALSE(thunder->gameObject()->activeSelf());
}

// ---------------------------------------------------------------------------
// The opponent keeper's dives against the local shot.

TEST_F(OpponentTurnTest, AnEarlySaveIsTimedToMeetTheBallAndDisplacedByThisDevicesModel) {
  LocalShotInFlight();
  auto& k = opponentKeeper();
  const float now = gm->GetMatchTime();
  k.gkPlaneBallIntersectTime = 0.8f;
  localBall().startShotMatchTime = now;
  data().EnqueuePlunge(1, 0, {9, 9}, 1.2f, true, {0, 1, 0}, true, now + 5);
  ASSERT_EQ(data().plungeQueueSize, 1);
  const auto& entry = data().plungeQueue[0];
  EXPECT_FLOAT_EQ(entry.timestamp, now + 0.8f - static_cast<float>(Frame(1)) / 60 / 1.2f);
  EXPECT_FLOAT_EQ(entry.speed, 1.2f);
  EXPECT_FALSE(entry.deltaMovement.ExactlyEquals(Vector2{9, 9}));
  EXPECT_EQ(services->replays, 0);
  // Not due yet; due at its time while the ball flies.
  EXPECT_FALSE(data().ShouldDequeuePlunge(now));
  EXPECT_TRUE(data().ShouldDequeuePlunge(entry.timestamp));
}

TEST_F(OpponentTurnTest, ALateSaveIsSpedUpOrTheLocalShotIsShownAgain) {
  LocalShotInFlight();
  auto& k = opponentKeeper();
  auto& b = localBall();
  const float now = gm->GetMatchTime();
  const float clock = engine::Time::time();
  k.gkPlaneBallIntersectTime = 0.8f;
  // 0.3 s left: the dive plays faster and at once.
  b.startShotMatchTime = now - 0.5f;
  b.startShotTime = clock - 0.5f;
  data().EnqueuePlunge(1, 0, {}, 1.0f, true, {}, true, now - 0.1f);
  EXPECT_EQ(services->replays, 0);
  EXPECT_EQ(gm->GetOtherPlayerState(), OtherState::GoalkeeperPlunge);
  EXPECT_EQ(data().plungeQueueSize, 0);
  EXPECT_NEAR(k.plungeSpeed, static_cast<float>(Frame(1)) / 60 / (0.8f - b.shotTime()), 1e-3);
  EXPECT_TRUE(k.willBlock);

  // The ball is already at the keeper: the shot is shown again with the dive queued.
  gm->QuitGame(true);
  LocalShotInFlight();
  b.startShotMatchTime = gm->GetMatchTime() - 0.9f;
  b.startShotTime = engine::Time::time() - 0.9f;
  b.lastTimeOffset = -0.25f;
  const float expectedReplayTime = b.startShotMatchTime + b.lastTimeOffset;
  data().EnqueuePlunge(1, 0, {}, 1.0f, true, {}, true, gm->GetMatchTime() - 0.5f);
  EXPECT_EQ(services->replays, 1);
  EXPECT_EQ(gm->ReplayShootMatchTime, expectedReplayTime);
  EXPECT_TRUE(gm->IsReplay);
  EXPECT_EQ(gm->GetOtherPlayerState(), OtherState::WaitGoalkeeperData);
  EXPECT_EQ(data().plungeQueueSize, 1);
}

struct LateDiveCase {
  const char* name;
  float late;
  Vector3 finalTarget;
  bool replay;
};

TEST_F(OpponentTurnTest, ALateDiveThatDoesNotSaveReplaysTheShotWhenItWouldShow) {
  const LateDiveCase cases[] = {
      {"0.25 s late, on target", 0.25f, {1, 1, 0}, true},
      {"0.25 s late, wide", 0.25f, {5, 1, 0}, false},
      {"0.35 s late, wide", 0.35f, {5, 1, 0}, true},
      {"0.15 s late", 0.15f, {1, 1, 0}, false},
  };
  for (const LateDiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    LocalShotInFlight();
    services->replays = 0;
    data().playerShots->lastShot.finalTarget = c.finalTarget;
    const float now = gm->GetMatchTime();
    localBall().startShotMatchTime = now - 1;
    // Seconds into the shot's flight on the keeper's device.
    data().EnqueuePlunge(0, 0, {}, 1, false, {}, false, 1 - c.late);
    EXPECT_EQ(services->replays, c.replay ? 1 : 0);
    EXPECT_FLOAT_EQ(data().plungeQueue[0].timestamp, (now - 1) + (1 - c.late));
    gm->QuitGame(true);
  }
}

TEST_F(OpponentTurnTest, TheQueueHoldsFourAndGivesThemBackInOrder) {
  LocalShotInFlight();
  const float later = gm->GetMatchTime() + 10;
  localBall().startShotMatchTime = later;
  for (int32_t i = 0; i < 3; ++i) data().EnqueuePlunge(i, 0, {}, 1, i == 1, {static_cast<float>(i), 0, 0}, false, 1);
  auto head = data().DequeuePlunge();
  ASSERT_TRUE(head);
  EXPECT_EQ(head->animationId, 0);
  ASSERT_EQ(data().plungeQueueSize, 2);
  EXPECT_EQ(data().plungeQueue[0].animationId, 1);
  EXPECT_TRUE(data().plungeQueue[0].mirrored);
  EXPECT_EQ(data().plungeQueue[1].animationId, 2);

  data().EnqueuePlunge(3, 0, {}, 1, false, {}, false, 1);
  data().EnqueuePlunge(4, 0, {}, 1, false, {}, false, 1);
  log().Clear();
  data().EnqueuePlunge(5, 0, {}, 1, false, {}, false, 1);
  EXPECT_EQ(data().plungeQueueSize, 4);
  EXPECT_EQ(data().plungeQueue[3].animationId, 4);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "dive queue full"));

  // Ids out of the catalogue are held to it.
  data().ResetPlungeQueue();
  data().EnqueuePlunge(999, 999, {}, 1, false, {}, false, 1);
  const int32_t last = static_cast<int32_t>(opponentKeeper().animations.size()) - 1;
  EXPECT_EQ(data().plungeQueue[0].animationId, last);
  EXPECT_EQ(data().plungeQueue[0].hitboxId,
            static_cast<int32_t>(opponentKeeper().animations[static_cast<size_t>(last)].hitboxes.size()) - 1);

  data().ResetPlungeQueue();
  EXPECT_FALSE(data().DequeuePlunge());
}

TEST_F(OpponentTurnTest, NoDiveIsDueWhileAReplayWaitsToStartOrWithNothingToPlay) {
  LocalShotInFlight();
  const float now = gm->GetMatchTime();
  localBall().startShotMatchTime = now - 10;
  data().EnqueuePlunge(0, 0, {}, 1, false, {}, false, 9);
  gm->UseReplay = true;
  gm->IsReplay = false;
  EXPECT_FALSE(data().ShouldDequeuePlunge(now + 100));
  gm->IsReplay = true;
  EXPECT_TRUE(data().ShouldDequeuePlunge(now + 100));
  // With no dives to play with, a received dive never falls due.
  data().ResetPlungeQueue();
  opponentKeeper().animations.clear();
  data().EnqueuePlunge(3, 2, {}, 1, true, {}, true, now);
  EXPECT_EQ(data().plungeQueue[0].animationId, -1);
  EXPECT_FALSE(data().ShouldDequeuePlunge(now + 100));
  // Taking a dive from an empty queue plays nothing.
  data().ResetPlungeQueue();
  const int32_t before = opponentKeeper().plungeAnimationId;
  gm->otherPlayerFsm.SetState(OtherState::GoalkeeperPlunge);
  EXPECT_EQ(opponentKeeper().plungeAnimationId, before);
}

TEST_F(OpponentTurnTest, AReceivedDiveIsTakenOnlyDuringTheLocalShotAndAfterTheKick) {
  protocol::goalkeeper_outcome dive;
  match_test::PutVector(dive.mutable_target(), {});
  match_test::PutVector(dive.mutable_delta_movement(), {});
  dive.set_ball_saved(false);
  dive.set_timestamp(0.5);
  dive.set_animation_id(1);
  dive.set_speed(1);
  dive.set_mirrored(false);
  dive.set_hitbox_id(0);

  // Not shooting: ignored.
  gm->StartGame(GameType::PenaltyKicks, Rerora::MultiPlayer | Rerora::StartAsGoalkeeper, Tier());
  gm->StartRoutine(gm->OnOpponentPlunge(dive));
  EXPECT_FALSE(data().otherRecivedShot);
  gm->QuitGame(true);

  LocalShotInFlight();
  data().otherRecivedShot = false;
  data().ResetPlungeQueue();
  // Numbers that are not finite are refused.
  protocol::goalkeeper_outcome broken = dive;
  broken.set_speed(std::numeric_limits<double>::quiet_NaN());
  gm->StartRoutine(gm->OnOpponentPlunge(broken));
  EXPECT_FALSE(data().otherRecivedShot);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "dive dropped"));
  // No dive: noted, not queued.
  protocol::goalkeeper_outcome none = dive;
  none.set_animation_id(-1);
  gm->StartRoutine(gm->OnOpponentPlunge(none));
  EXPECT_TRUE(data().otherRecivedShot);
  EXPECT_EQ(data().plungeQueueSize, 0);
  // Half a second into the flight: queued until then.
  gm->StartRoutine(gm->OnOpponentPlunge(dive));
  EXPECT_EQ(data().plungeQueueSize, 1);
}

// The dive routine runs on the connection, which outlives the stadium: a
// controller destroyed while it waits for the kick ends it.
TEST_F(OpponentTurnTest, ADiveWaitingForTheKickEndsWhenTheControllerIsGone) {
  protocol::goalkeeper_outcome dive;
  match_test::PutVector(dive.mutable_target(), {});
  match_test::PutVector(dive.mutable_delta_movement(), {});
  dive.set_ball_saved(false);
  dive.set_timestamp(0.5);
  dive.set_animation_id(1);
  dive.set_speed(1);
  dive.set_mirrored(false);
  dive.set_hitbox_id(0);
  LocalShotInFlight();
  data().otherRecivedShot = false;
  // The foot has not met the ball yet.
  data().inputLag = 10;
  auto* host = CreateWith<engine::MonoBehaviour>("Connection");
  const engine::RoutineHandle waiting = host->StartRoutine(gm->OnOpponentPlunge(dive));
  Step();
  ASSERT_TRUE(engine::IsRoutineRunning(waiting));
  EXPECT_FALSE(data().otherRecivedShot);

  engine::Object::DestroyImmediate(gm->gameObject());
  gm = nullptr;
  Step();
  EXPECT_FALSE(engine::IsRoutineRunning(waiting));
}

}  // namespace
