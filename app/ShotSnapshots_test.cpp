#include "app/ShotSnapshots.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "match/ball/BallPhysics.h"
#include "testing/EngineFixture.h"

namespace freekick::app {
namespace {

class ShotSnapshotsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::SetResolution(64, 36, true);
    folder = std::filesystem::path(persistentPath()) / "shots";
    std::filesystem::create_directories(folder);
    StartShotSnapshots(folder.string());
    ball = CreateObject("Ball");
    ball->AddComponent<Rerora::Ball::BallPhysics>();
    ball->transform()->SetPosition({0, 0.11f, 18});
  }

  // The ball flies 0.4 m a frame toward the goal.
  void Fly(int frames) {
    for (int i = 0; i < frames; ++i) {
      ball->transform()->SetPosition(ball->transform()->position() + engine::Vector3{0.05f, 0.02f, -0.4f});
      Step();
    }
  }
  bool Has(const char* name) const { return std::filesystem::exists(folder / name); }

  std::filesystem::path folder;
  engine::GameObject* ball = nullptr;
};

TEST_F(ShotSnapshotsTest, EachFlightIsPicturedOnceTheBallRestsOrIsPutBack) {
  StepSeconds(1.0);
  EXPECT_FALSE(Has("Shot-1.png")) << "a ball that never flew";

  Fly(30);
  StepSeconds(0.2);
  EXPECT_FALSE(Has("Shot-1.png")) << "resting, but not long enough";
  StepSeconds(0.4);
  EXPECT_TRUE(Has("Shot-1.png"));
  // The flight's line is only there for the picture.
  EXPECT_TRUE(engine::FindObjectsOfType<engine::LineRenderer>().empty());

  // Put back on its spot after resting: no second picture of the same shot.
  ball->transform()->SetPosition({0, 0.11f, 18});
  StepSeconds(1.0);
  EXPECT_FALSE(Has("Shot-2.png"));

  // Put back straight from the air: the flight ends there.
  Fly(20);
  ball->transform()->SetPosition({0, 0.11f, 18});
  Step();
  EXPECT_TRUE(Has("Shot-2.png"));
  StepSeconds(1.0);
  EXPECT_FALSE(Has("Shot-3.png"));
}

}  // namespace
}  // namespace freekick::app
