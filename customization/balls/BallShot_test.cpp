// The equipped ball in the shot: the same scripted swipe, through the engine's
// touch input in the match scene, launches differently with another ball and
// identically with the same one.

#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/TierData.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "match/ball/BallPhysics.h"
#include "match/bots/GoalkeeperAI.h"
#include "match/control/GameplayManager.h"
#include "testing/EngineFixture.h"
#include "testing/match/MatchTestFixture.h"

namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;
using Rerora::GameplayManager;
using ShotData = Rerora::Player::PlayerShots::ShotData;

// Stands in for the match's services: it claims a connection and records each shot sent instead of
// passing it on.
class LaunchServices : public Rerora::MatchServices {
 public:
  std::vector<ShotData> shots;
  bool ServerConnectionExists() override { return true; }
  // A constant, so nothing that depends on the tick count can differ between two runs.
  int32_t TickCount() override { return 4242; }
  void SendShotTaken(const ShotData& shot, float, float, float, int32_t) override { shots.push_back(shot); }
};

std::shared_ptr<BallJsonData> Ball(int32_t id, int32_t value) {
  auto ball = std::make_shared<BallJsonData>();
  ball->id = id;
  ball->QuantityId = id + 1000;
  ball->levelValueList = {1, 5};
  // All three lists start with the same value. At ball level 1 that first entry is used, so ball
  // 5006 gives 6, not 7.
  ball->PowerLevelString = ball->CurveLevelString = ball->AccuracyLevelString = {value, value + 1};
  return ball;
}

// The bytes of what decides a launch.
std::vector<unsigned char> Bytes(const ShotData& s) {
  std::vector<unsigned char> out;
  // Copies values one at a time instead of the whole struct, so padding bytes and members not
  // listed can't affect the comparison.
  auto put = [&](const auto& value) {
    const auto* raw = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), raw, raw + sizeof(value));
  };
  for (const Vector3& v : {s.start, s.target, s.lateralForce, s.finalTarget}) put(v);
  for (float f : {s.flyingTime, s.exitAngle, s.strength, s.verticalError, s.lateralError}) put(f);
  return out;
}

// Runs a complete match launch for each shot, so two results can differ only through the ball
// chosen.
class BallShotTest : public EngineFixture {
 protected:
  // One swipe in a fresh engine with the given ball current.
  ShotData Shoot(int32_t ballId) {
    // Every shot begins from a restarted engine, so the scene, the balls and the services are all
    // set up again below.
    harness().Restart();
    auto services = std::make_shared<LaunchServices>();
    GameplayManager::SetServices(services);
    EXPECT_TRUE(engine::SceneManager::LoadScene("match"));
    Step();
    engine::GameObject::Find("Crowd")->SetActive(false);
    GameplayManager& gm = *GameplayManager::Get();
    auto& data = gm.GetStateData();

    auto* balls = CreateWith<BallsManager>("balls");
    balls->initialize({{5000, Ball(5000, 2)}, {5006, Ball(5006, 6)}});
    EXPECT_TRUE(balls->UpdateBallQuantity(5000, 1, 1));
    EXPECT_TRUE(balls->UpdateBallQuantity(5006, 1, 1));

    Rerora::TierData tier;
    // StartGame may use up random draws. Putting the state back afterwards gives the swipe the
    // same sequence whatever the start consumed.
    const engine::Random::State draws = engine::Random::state();
    gm.StartGame(Rerora::GameType::PenaltyKicks, Rerora::AgainstBot, tier);
    engine::Random::setState(draws);
    data.otherGoalkeeperAI->maxConsecutiveSaves = 0;
    // Equipped once the match is running, because the ball's numbers are written into the loaded
    // match's shot component.
    balls->onEquipBall(ballId);
    EXPECT_EQ(data.playerShots->ballPower, ballId == 5000 ? 2 : 6) << "the ball's values are in the shot";

    const engine::Camera& cam = match_test::AimCameraBehindBall(data);
    const Vector3 b = cam.WorldToScreenPoint(data.ballPhysics->transform()->position());
    // The finger lands 40 pixels below the ball on screen, and the swipe then passes upward across
    // it.
    const Vector2 from{b.x, b.y - 40};
    Input::InjectTouchBegin(0, from);
    Step();
    // Six equal moves, one engine step each, up to 40 pixels right and 300 up; the third is at
    // (20, 150).
    for (int32_t i = 1; i <= 6; ++i) {
      Input::InjectTouchMove(0, from + Vector2{40.0f * static_cast<float>(i) / 6, 300.0f * static_cast<float>(i) / 6});
      Step();
    }
    // Lifts at the point of the last move, so the release adds no distance.
    Input::InjectTouchEnd(0, from + Vector2{40, 300});
    Step();
    // Waits at most 30 steps and stops as soon as a shot is recorded, so a swipe that launches
    // nothing fails instead of hanging.
    for (int32_t i = 0; i < 30 && services->shots.empty(); ++i) Step();
    EXPECT_EQ(services->shots.size(), 1u);
    // Calling front on an empty list is undefined, so a missing shot yields a default one after
    // the check above has failed.
    ShotData shot = services->shots.empty() ? ShotData{} : services->shots.front();
    GameplayManager::SetServices(nullptr);
    return shot;
  }
  void TearDown() override {
    GameplayManager::SetServices(nullptr);
    EngineFixture::TearDown();
  }
};

// The repeat with ball 5000 comes first for a reason: only if equal set-ups launch alike does the
// difference with ball 5006 show the ball's effect.
TEST_F(BallShotTest, TheEquippedBallChangesTheLaunchOfTheSameSwipe) {
  const ShotData basic = Shoot(5000);
  const ShotData basicAgain = Shoot(5000);
  const ShotData other = Shoot(5006);
  EXPECT_TRUE(Bytes(basic) == Bytes(basicAgain)) << "the same ball launches bit for bit alike";
  EXPECT_FALSE(Bytes(basic) == Bytes(other));
  EXPECT_NE(basic.flyingTime, other.flyingTime) << "more power flies faster";
}

}  // namespace
