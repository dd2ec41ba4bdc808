// A duel shot played on two devices, one engine after the other: the
// shooter's device sends its shot_taken, the keeper's device replays it and
// dives, and its goalkeeper_outcome goes back to the shooter's device, which
// plays the same shot again with the dive. Both must agree on save or goal
// and on every state of the deflected ball.

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/TierData.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/control/ScriptedShots.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/keeper/GoalkeeperInputs.h"
#include "match/striker/InputUtils.h"
#include "match/striker/PlayerInputs.h"
#include "presentation/CameraManager.h"
#include "protocol/match.pb.h"
#include "testing/EngineFixture.h"
#include "testing/match/MatchTestFixture.h"

namespace {

using Rerora::GameplayManager;
using Rerora::GameType;
using Rerora::OtherState;
using Rerora::State;
using BallState = Rerora::Ball::BallPhysics::BallState;
using engine::Vector2;
using engine::Vector3;

constexpr int32_t kSeed = 31337;

// One device's connection: what it sends is kept, as the wire carries it.
class DeviceServices : public Rerora::MatchServices {
 public:
  std::vector<std::string> shotsTaken;
  std::vector<std::string> dives;

  // The server clock runs with the device's frames.
  double ServerUnixTimeMs() override { return 1'700'000'000'000.0 + engine::Time::timeAsDouble() * 1000; }
  int32_t TickCount() override { return kSeed; }
  bool ServerConnectionExists() override { return true; }
  void SendShotTaken(const Rerora::Player::PlayerShots::ShotData& shot, float matchTime, float inputLag,
                     float timeMultiplier, int32_t animId) override {
    shotsTaken.push_back(match_test::ShotTakenMessage(shot, matchTime, inputLag, timeMultiplier, animId).SerializeAsString());
  }
  void SendGoalkeeperOutcome(bool ballSaved, Vector3 target, float time, int32_t animationId, int32_t hitboxId,
                             Vector2 deltaMovement, float speed, bool mirrored, bool,
                             const Rerora::GameplayManagerStateData* stateData) override {
    dives.push_back(match_test::DiveMessage(ballSaved, target, time, animationId, hitboxId, deltaMovement, speed,
                                            mirrored, stateData)
                        .SerializeAsString());
  }
};

// The ball's flight step by step; the keeper's save rewrites the newest step,
// so the last one is read again each frame.
struct Flight {
  int32_t lastIndex = 0;
  std::vector<BallState> steps;
  bool saved = false, goal = false;

  void Start(const Rerora::Ball::BallPhysics& ball) {
    lastIndex = ball.stateIndex;
    steps = {ball.states[static_cast<size_t>(lastIndex)]};
  }
  void Record(const Rerora::Ball::BallPhysics& ball) {
    const int32_t n = Rerora::Ball::BallPhysics::kStatesCount;
    const int32_t delta = (ball.stateIndex - lastIndex + n) % n;
    steps.back() = ball.states[static_cast<size_t>(lastIndex)];
    for (int32_t k = 1; k <= delta; ++k) steps.push_back(ball.states[static_cast<size_t>((lastIndex + k) % n)]);
    lastIndex = ball.stateIndex;
    saved = saved || ball.gkCollided;
    goal = goal || ball.isGoal;
  }
};

bool SameMotion(const BallState& a, const BallState& b) {
  return std::memcmp(&a.position, &b.position, sizeof a.position) == 0 &&
         std::memcmp(&a.velocity, &b.velocity, sizeof a.velocity) == 0 &&
         std::memcmp(&a.angularVelocity, &b.angularVelocity, sizeof a.angularVelocity) == 0;
}

class TwoDevicesTest : public EngineFixture {
 protected:
  // A fresh device with the match scene, its clock on the same server time as the other's.
  GameplayManager& NewDevice() {
    harness().Restart();
    services = std::make_shared<DeviceServices>();
    GameplayManager::SetServices(services);
    EXPECT_TRUE(engine::SceneManager::LoadScene("match"));
    Step();
    GameplayManager& gm = *GameplayManager::Get();
    gm.GetStateData().randomSeed = kSeed;
    gm.GetStateData().universalRandom = Rerora::MatchRandom(kSeed);
    return gm;
  }

  void TearDown() override {
    GameplayManager::SetServices(nullptr);
    EngineFixture::TearDown();
  }

  // The shooter: one straight swipe, then the flight; `dive` arrives when
  // the match clock passes `diveAt`.
  Flight Shoot(const std::optional<std::string>& dive, float diveDelay) {
    GameplayManager& gm = NewDevice();
    auto& data = gm.GetStateData();
    gm.StartGame(GameType::PenaltyKicks, Rerora::MultiPlayer, Rerora::TierData{});
    match_test::ScriptStrikerSwipe(data, {-60, 300}, 0.2f);
    gm.OnEndTouch(true);
    EXPECT_EQ(gm.GetPlayerState(), State::Shoot);
    while (data.inputLag >= 0) Step();
    Rerora::Ball::BallPhysics& ball = *data.ballPhysics;
    Flight flight;
    flight.Start(ball);
    shooterStart = data.playerShots->startPosition;
    std::optional<float> deliverAt;
    for (int32_t i = 0; i < 240 && ball.physicsEnabled; ++i) {
      if (dive && !deliverAt && engine::Time::time() >= ball.startShotTime) deliverAt = gm.GetMatchTime() + diveDelay;
      if (deliverAt && gm.GetMatchTime() >= *deliverAt) {
        protocol::goalkeeper_outcome received;
        EXPECT_TRUE(received.ParseFromString(*dive));
        gm.StartRoutine(gm.OnOpponentPlunge(received));
        deliverAt = 1e9f;
      }
      Step();
      flight.Record(ball);
    }
    replayed = gm.IsReplay;
    return flight;
  }

  // The keeper: the shot arrives at once; the swipe comes `lead` seconds
  // before the ball (none: no swipe).
  Flight Keep(const std::string& shotTaken, std::optional<float> lead, Vector2 swipe) {
    GameplayManager& gm = NewDevice();
    auto& data = gm.GetStateData();
    gm.StartGame(GameType::PenaltyKicks, Rerora::MultiPlayer | Rerora::StartAsGoalkeeper, Rerora::TierData{});
    keeperSideStart = data.otherPlayerShots->startPosition;
    protocol::shot_taken received;
    EXPECT_TRUE(received.ParseFromString(shotTaken));
    gm.OnOpponentShot(received);
    EXPECT_EQ(gm.GetOtherPlayerState(), OtherState::Shoot);
    Rerora::Ball::BallPhysics& ball = *data.otherBallPhysics;
    auto& keeper = *data.goalkeeper;
    Flight flight;
    flight.Start(ball);
    for (int32_t i = 0; i < 240 && ball.physicsEnabled; ++i) {
      if (lead && engine::Time::time() >= keeper.ballETA - *lead) {
        SwipeKeeper(data, swipe, flight, ball);
        lead.reset();
      }
      Step();
      flight.Record(ball);
    }
    return flight;
  }

  void SwipeKeeper(Rerora::GameplayManagerStateData& data, Vector2 dir, Flight& flight,
                   const Rerora::Ball::BallPhysics& ball) {
    auto* cam = data.cameraManager->GetComponent<engine::Camera>();
    const Vector3 k = data.goalkeeper->GKGraphics->transform()->position();
    const Vector3 eye = k + Vector3{0, 1.3f, -4};
    cam->transform()->SetPositionAndRotation(eye, engine::Quaternion::LookRotation(k + Vector3{0, 1.2f, 0} - eye));
    const Vector3 s = cam->WorldToScreenPoint(k + Vector3{0, 1.2f, 0});
    const Vector2 from{s.x, s.y};
    engine::Input::InjectTouchBegin(0, from);
    Step();
    flight.Record(ball);
    for (int32_t i = 1; i <= 3; ++i) {
      engine::Input::InjectTouchMove(0, from + dir * (static_cast<float>(i) / 4));
      Step();
      flight.Record(ball);
    }
    engine::Input::InjectTouchEnd(0, from + dir);
  }

  std::shared_ptr<DeviceServices> services;
  Vector3 shooterStart{}, keeperSideStart{};
  bool replayed = false;
};

TEST_F(TwoDevicesTest, TheShooterAndTheKeeperAgreeOnASaveAndOnTheDeflectedBall) {
  const Flight first = Shoot(std::nullopt, 0);
  ASSERT_EQ(services->shotsTaken.size(), 1u);
  const std::string shot = services->shotsTaken[0];

  const Flight kept = Keep(shot, 0.4f, {200, 0});
  EXPECT_TRUE(keeperSideStart.ExactlyEquals(shooterStart));
  ASSERT_EQ(services->dives.size(), 1u);
  const std::string dive = services->dives[0];
  protocol::goalkeeper_outcome outcome;
  ASSERT_TRUE(outcome.ParseFromString(dive));
  ASSERT_TRUE(outcome.ball_saved());
  EXPECT_TRUE(kept.saved);
  EXPECT_FALSE(kept.goal);

  const Flight shooter = Shoot(dive, 0.15f);
  EXPECT_FALSE(replayed);
  EXPECT_TRUE(shooter.saved);
  EXPECT_FALSE(shooter.goal);
  // Until the save both flights are the shot the shooter flew alone.
  ASSERT_GT(kept.steps.size(), 20u);
  size_t i = 0;
  while (i < kept.steps.size() && i < first.steps.size() && SameMotion(first.steps[i], kept.steps[i])) ++i;
  EXPECT_GT(i, 10u);
  // The shooter's own ball holds still for one step at the save; otherwise step for step the same.
  std::vector<BallState> shooterSteps;
  for (size_t s = 0; s < shooter.steps.size(); ++s)
    if (s == 0 || !SameMotion(shooter.steps[s], shooter.steps[s - 1])) shooterSteps.push_back(shooter.steps[s]);
  std::vector<BallState> keptSteps;
  for (size_t s = 0; s < kept.steps.size(); ++s)
    if (s == 0 || !SameMotion(kept.steps[s], kept.steps[s - 1])) keptSteps.push_back(kept.steps[s]);
  const size_t n = std::min(shooterSteps.size(), keptSteps.size());
  ASSERT_GT(n, i + 10);
  for (size_t s = 0; s < n; ++s) EXPECT_TRUE(SameMotion(shooterSteps[s], keptSteps[s])) << "step " << s;
}

TEST_F(TwoDevicesTest, ADiveThatMissesIsAGoalOnBothDevices) {
  Shoot(std::nullopt, 0);
  const std::string shot = services->shotsTaken.at(0);
  // Far too early and the wrong way.
  const Flight kept = Keep(shot, 1.2f, {-250, 0});
  ASSERT_EQ(services->dives.size(), 1u);
  const std::string dive = services->dives[0];
  protocol::goalkeeper_outcome outcome;
  ASSERT_TRUE(outcome.ParseFromString(dive));
  EXPECT_FALSE(outcome.ball_saved());
  const Flight shooter = Shoot(dive, 0.05f);
  EXPECT_FALSE(kept.saved);
  EXPECT_FALSE(shooter.saved);
  EXPECT_EQ(kept.goal, shooter.goal);
  EXPECT_TRUE(shooter.goal);
  const size_t n = std::min(kept.steps.size(), shooter.steps.size());
  ASSERT_GT(n, 30u);
  for (size_t s = 0; s < n; ++s) EXPECT_TRUE(SameMotion(kept.steps[s], shooter.steps[s])) << "step " << s;
}

}  // namespace
