#pragma once
// Shared by the keeper tests: a keeper turn in the match scene against a
// scripted shot from the other device, the camera behind the keeper and the
// swipe given through the engine's touch input.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/control/ScriptedShots.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/keeper/GoalkeeperInputs.h"
#include "presentation/CameraManager.h"
#include "testing/match/MatchTestFixture.h"

namespace match_test {

class KeeperServices : public Rerora::MatchServices {
 public:
  bool connection = true;
  bool uiRoot = true;
  int32_t level = 5;
  std::map<std::string, bool> config;
  std::vector<SentDive> dives;
  std::vector<std::string> notices;
  std::vector<std::string> mistakes;

  int32_t TickCount() override { return 7321; }
  bool ServerConnectionExists() override { return connection; }
  bool HasUIRoot() override { return uiRoot; }
  int32_t PlayerLevel() override { return level; }
  bool ConfigurationBool(const std::string& key) override { return config[key]; }
  void ShowGKMistakeNotice(const std::string& info) override { notices.push_back(info); }
  void OnKicksTooEarly() override { mistakes.push_back("early"); }
  void OnKicksTooLate() override { mistakes.push_back("late"); }
  void OnKicksTooHigh() override { mistakes.push_back("high"); }
  void OnKicksTooLow() override { mistakes.push_back("low"); }
  void OnKicksWrongDirection() override { mistakes.push_back("direction"); }
  void SendGoalkeeperOutcome(bool ballSaved, engine::Vector3 target, float time, int32_t animationId,
                             int32_t hitboxId, engine::Vector2 deltaMovement, float speed, bool mirrored, bool,
                             const Rerora::GameplayManagerStateData* stateData) override {
    dives.push_back({ballSaved, target, time, animationId, stateData != nullptr,
                     DiveMessage(ballSaved, target, time, animationId, hitboxId, deltaMovement, speed, mirrored,
                                 stateData)});
  }
};

class KeeperTurnTest : public GameplayTest<KeeperServices> {
 protected:
  static constexpr int32_t kSeed = 424242;

  void SetUp() override {
    GameplayTest::SetUp();
    LoadMatchScene();
    cam = data().cameraManager->GetComponent<engine::Camera>();
  }

  Rerora::Goalkeeper::GoalkeeperBehaviour& keeper() { return *data().goalkeeper; }
  Rerora::Ball::BallPhysics& ball() { return *data().otherBallPhysics; }

  // The local player keeps goal against a human (or `flags`).
  void StartKeeperTurn(int32_t flags = Rerora::MultiPlayer | Rerora::StartAsGoalkeeper) {
    data().randomSeed = kSeed;
    data().universalRandom = Rerora::MatchRandom(kSeed);
    gm->StartGame(Rerora::GameType::PenaltyKicks, flags, Tier());
    ASSERT_EQ(gm->GetPlayerState(), Rerora::State::GoalkeeperPrepare);
    PlaceCamera();
  }

  // The other device's shot arrives and leaves the foot.
  void Shoot(engine::Vector3 finalTarget, float strength = 0.5f, float flyingTime = 0.9f) {
    shot = ShotFromOpponentSpot(data(), finalTarget, flyingTime, strength);
    gm->OnOpponentShot(ShotTakenMessage(shot, gm->GetMatchTime(), 0, 1, 0));
    ASSERT_EQ(gm->GetOtherPlayerState(), Rerora::OtherState::Shoot);
    for (int32_t i = 0; i < 120 && !ball().physicsEnabled; ++i) Step();
    ASSERT_TRUE(ball().physicsEnabled);
    for (int32_t i = 0; i < 120 && engine::Time::time() < ball().startShotTime; ++i) Step();
  }

  // Behind the keeper, looking out at the striker.
  void PlaceCamera() {
    const engine::Vector3 k = keeper().GKGraphics->transform()->position();
    const engine::Vector3 eye = k + engine::Vector3{0, 1.3f, -4};
    cam->transform()->SetPositionAndRotation(
        eye, engine::Quaternion::LookRotation(k + engine::Vector3{0, 1.2f, 0} - eye));
  }

  // A flick on the screen in direction `dir` (pixels) from the keeper's
  // chest. With `lead`, the ball is made due exactly that many seconds after
  // the swipe ends.
  void SwipeKeeper(engine::Vector2 dir, std::optional<float> lead = std::nullopt) {
    PlaceCamera();
    const engine::Vector3 chest = keeper().GKGraphics->transform()->position() + engine::Vector3{0, 1.2f, 0};
    const engine::Vector3 s = cam->WorldToScreenPoint(chest);
    const engine::Vector2 from{s.x, s.y};
    engine::EventToken token{};
    auto& inputs = *data().goalkeeperInputs;
    if (lead) {
      const float L = *lead;
      token = inputs.SubscribeTouchEvent([this, L](Rerora::Player::TouchState state, bool) {
        if (state != Rerora::Player::TouchState::End) return;
        auto& k = keeper();
        const float now = Rerora::GameplayManager::Services().GameClockTime();
        k.ballETA = now + L;
        // Whatever the sum rounds to, the keeper reads exactly L.
        k.extraTime = (k.ballETA - now) - L;
      });
    }
    engine::Input::InjectTouchBegin(0, from);
    Step();
    for (int32_t i = 1; i <= 3; ++i) {
      engine::Input::InjectTouchMove(0, from + dir * (static_cast<float>(i) / 4));
      Step();
    }
    engine::Input::InjectTouchEnd(0, from + dir);
    Step();
    if (lead) inputs.UnsubscribeTouchEvent(token);
  }

  engine::Camera* cam = nullptr;
  Rerora::Player::PlayerShots::ShotData shot;
};

}  // namespace match_test
