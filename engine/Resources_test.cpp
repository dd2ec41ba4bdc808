#include "engine/Resources.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace engine {
namespace {

class ResourcesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    root_ = std::filesystem::path(persistentPath()) / "packaged";
    std::filesystem::create_directories(root_ / "resources");
    Resources::SetDataRoot(root_.string());
    for (const char* name : {"kept", "dropped"}) std::ofstream(root_ / "resources" / (std::string(name) + ".txt")) << name;
  }
  std::filesystem::path root_;
};

TEST_F(ResourcesTest, UnloadingUnusedAssetsDropsOnlyWhatNothingHolds) {
  std::shared_ptr<TextAsset> kept = Resources::LoadText("kept");
  ASSERT_TRUE(Resources::LoadText("dropped"));
  ASSERT_TRUE(kept);
  EXPECT_EQ(Resources::LoadText("kept"), kept);

  // A chain: the outer asset is the only holder of the inner one, so both go.
  auto inner = std::make_shared<int>(7);
  const int* innerRaw = inner.get();
  Resources::KeepAsset("inner", inner, "inner");
  Resources::KeepAsset("outer", std::make_shared<std::shared_ptr<int>>(std::move(inner)), "outer");
  auto held = std::make_shared<int>(9);
  Resources::KeepAsset("held", held, "held");

  auto operation = Resources::UnloadUnusedAssets();
  ASSERT_TRUE(operation);
  EXPECT_FALSE(operation->isDone());
  Step();
  EXPECT_TRUE(operation->isDone());

  EXPECT_EQ(Resources::LoadText("kept"), kept);
  EXPECT_EQ(Resources::FindAsset("held"), held);
  EXPECT_EQ(Resources::DescriptionOf(held.get()), "held");
  EXPECT_EQ(Resources::FindAsset("outer"), nullptr);
  EXPECT_EQ(Resources::FindAsset("inner"), nullptr);
  EXPECT_TRUE(Resources::DescriptionOf(innerRaw).is_null());
  // Loaded again, the dropped one is a new object with the same text.
  auto again = Resources::LoadText("dropped");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->text(), "dropped");
}

}  // namespace
}  // namespace engine
