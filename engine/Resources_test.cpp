#include "engine/Resources.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Template.h"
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

// Templates are packaged and never change while the game runs: an unload
// that dropped them made the next page parse the same files again.
TEST_F(ResourcesTest, UnloadingUnusedAssetsKeepsTheParsedTemplates) {
  std::filesystem::create_directories(root_ / "templates");
  std::ofstream(root_ / "templates" / "Panel.json") << R"({"name": "Panel"})";
  const Template* first = Template::Load("Panel").get();
  ASSERT_NE(first, nullptr);

  auto operation = Resources::UnloadUnusedAssets();
  Step();
  ASSERT_TRUE(operation->isDone());
  // Nobody held it, and the file changed on disk: still the one read before.
  std::ofstream(root_ / "templates" / "Panel.json") << R"({"name": "Changed"})";
  auto again = Template::Load("Panel");
  EXPECT_EQ(again.get(), first);
  EXPECT_EQ(again->data().at("name"), "Panel");

  // A new data folder is other files: those are read.
  Resources::SetDataRoot(root_.string());
  EXPECT_EQ(Template::Load("Panel")->data().at("name"), "Changed");
}

}  // namespace
}  // namespace engine
