#include "engine/animation/AnimationWarmUp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An engine over a packaged folder of its own, holding two controllers (one
// broken) and a clip.
class AnimationWarmUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("freekick-animation-warmup-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::remove_all(root_);
    Write("animators/Popup.json", R"({"name": "Popup", "clips": [{"name": "Open", "length": 0.5, "loop": false}],
      "layers": [{"name": "Base Layer", "defaultState": "Open", "states": [{"name": "Open", "clip": "Open"}]}]})");
    Write("animators/Broken.json", "{not json");
    Write("animators/clips/Spin.json", R"({"name": "Spin", "length": 1.0, "loop": true})");
    EngineConfig config;
    config.dataPath = (root_ / "data").string();
    config.persistentDataPath = (root_ / "persistent").string();
    engine_ = std::make_unique<Engine>(config);
  }
  void TearDown() override {
    engine_.reset();
    fs::remove_all(root_);
  }
  void Write(const std::string& relative, const std::string& text) {
    const fs::path path = root_ / "data" / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  fs::path root_;
  ::LogCapture log_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(AnimationWarmUpTest, ReadsEachFileAheadAtItsPaceAndLeavesABrokenOneToItsLoad) {
  AnimationWarmUp warmUp;
  // A budget of one byte reads one file a step.
  int steps = 1;
  while (!warmUp.Step(1)) ++steps;
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(log_.ErrorCount(), 0u) << "a file that does not load is passed over quietly";

  // What was read ahead no longer needs its file.
  fs::remove(root_ / "data/animators/Popup.json");
  fs::remove(root_ / "data/animators/clips/Spin.json");
  const auto popup = AnimatorController::Load("Popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->name(), "Popup");
  const auto spin = AnimationClip::Load("Spin");
  ASSERT_NE(spin, nullptr);
  EXPECT_TRUE(spin->isLooping());

  // The broken one is reported by its own load, once.
  EXPECT_EQ(AnimatorController::Load("Broken"), nullptr);
  EXPECT_EQ(AnimatorController::Load("Broken"), nullptr);
  EXPECT_EQ(log_.Count(LogLevel::Error, "animator controller 'Broken'"), 1u);

  // A second warm-up finds everything it can load read already.
  AnimationWarmUp again;
  EXPECT_TRUE(again.Step(1 << 20));
}

}  // namespace
}  // namespace engine
