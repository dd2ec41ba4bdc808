#pragma once
// Shared by the match tests: a fresh engine whose match services are the
// test's own for the length of the test, a clock moved by hand, and the
// controller's record for the tests that have a controller.

#include <memory>

#include "config/records/TierData.h"
#include "engine/SceneManager.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/striker/InputUtils.h"
#include "match/striker/PlayerInputs.h"
#include "presentation/CameraManager.h"
#include "testing/EngineFixture.h"

namespace match_test {

// The match camera behind the local ball, looking at the goal.
inline engine::Camera& AimCameraBehindBall(Rerora::GameplayManagerStateData& data) {
  engine::Camera& cam = *data.cameraManager->GetComponent<engine::Camera>();
  const engine::Vector3 ball = data.ballPhysics->transform()->position();
  engine::Vector3 back = ball - data.goalCenter->position();
  back.y = 0;
  const engine::Vector3 eye = ball + back.normalized() * 3.5f + engine::Vector3{0, 1.5f, 0};
  cam.transform()->SetPositionAndRotation(
      eye, engine::Quaternion::LookRotation(data.goalCenter->position() + engine::Vector3{0, 1, 0} - eye));
  // The camera manager rests the camera here until the shot flies.
  data.cameraManager->prevPos = eye;
  return cam;
}

// A finished striker swipe of `delta` pixels from just below the ball, as
// the striker input leaves it.
inline void ScriptStrikerSwipe(Rerora::GameplayManagerStateData& data, engine::Vector2 delta, float duration) {
  const engine::Camera& cam = AimCameraBehindBall(data);
  const engine::Vector3 b = cam.WorldToScreenPoint(data.ballPhysics->transform()->position());
  Rerora::Player::PlayerInputs::TouchData t;
  t.startPostion = engine::Vector2{b.x, b.y - 40};
  t.endPosition = t.startPostion + delta;
  t.duration = duration;
  t.length = delta.magnitude() * Rerora::Player::InputUtils::screenToUnits();
  t.speed = t.length / duration;
  data.playerInputs->lastTouch = t;
}

// The game clock, moved by hand.
class ManualClock : public Rerora::MatchServices {
 public:
  float now = 0;
  float dt = 0;
  float GameClockTime() override { return now; }
  float GameClockDeltaTime() override { return dt; }
};

template <class Services>
class MatchServicesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    services = std::make_shared<Services>();
    Rerora::GameplayManager::SetServices(services);
  }
  // The services go first: nothing torn down with the engine reports to a
  // test that has ended.
  void TearDown() override {
    Rerora::GameplayManager::SetServices(nullptr);
    EngineFixture::TearDown();
  }

  std::shared_ptr<Services> services;
};

template <class Services>
class GameplayTest : public MatchServicesTest<Services> {
 protected:
  Rerora::GameplayManagerStateData& data() { return gm->GetStateData(); }

  // The match scene by name, one frame run; gm is its controller.
  void LoadMatchScene() {
    ASSERT_TRUE(engine::SceneManager::LoadScene("match"));
    this->Step();
    gm = Rerora::GameplayManager::Get();
    ASSERT_NE(gm, nullptr);
  }

  // A tier of one mini-game kind, named alike in both of its fields.
  static Rerora::TierData Tier(Rerora::MiniGameType miniGame = Rerora::MiniGameType::TargetShoting) {
    Rerora::TierData tier;
    tier.miniGameType = miniGame;
    tier.miniGameData.minigameType = miniGame;
    return tier;
  }

  Rerora::GameplayManager* gm = nullptr;
};

}  // namespace match_test
