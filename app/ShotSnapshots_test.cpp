#include "app/ShotSnapshots.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Mask.h"
#include "match/ball/BallPhysics.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIFader.h"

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

// The brightness of a picture's corner pixel (0-255), away from the flight's line.
int CornerBrightness(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  int32_t width = 0, height = 0;
  std::vector<engine::Color32> pixels;
  if (engine::Texture2D::DecodePNG(bytes.data(), bytes.size(), width, height, pixels)) return -1;
  const engine::Color32 corner = pixels[static_cast<size_t>(width + 1)];
  return (corner.r + corner.g + corner.b) / 3;
}

TEST_F(ShotSnapshotsTest, AFadeOverTheFlightEndsTheShotAndIsLeftOutOfItsPicture) {
  auto* camera = CreateObject("Camera")->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(engine::Color{1, 1, 1, 1});
  ASSERT_NE(engine::Instantiate(engine::Template::Load("UIFader")), nullptr);
  Step();

  // A replay's fade comes while the ball is still in the net, before it rests.
  Fly(30);
  UIFader::FadeToBlack(0.0f, 0.0f);
  Step();
  ASSERT_TRUE(Has("Shot-1.png"));
  EXPECT_GT(CornerBrightness(folder / "Shot-1.png"), 200) << "the fade is not in the picture";
  EXPECT_FLOAT_EQ(UIFader::Alpha(), 1.0f) << "the screen stays faded";

  // The replay flies the same shot again under and after the fade: no new picture.
  ball->transform()->SetPosition({0, 0.11f, 18});
  Fly(30);
  UIFader::FadeToTransparent(0.0f, 0.0f);
  Step();
  StepSeconds(1.0);
  EXPECT_FALSE(Has("Shot-2.png"));

  // The next shot, with no fade, is pictured as before.
  ball->transform()->SetPosition({0, 0.11f, 18});
  Step();
  Fly(30);
  StepSeconds(1.0);
  EXPECT_TRUE(Has("Shot-2.png"));
}

}  // namespace
}  // namespace freekick::app
