#include "downloads/RYAssetBundles/CategoryDataHolder.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "downloads/RYAssetBundles/RYAssetBundlesManifestUtils.h"
#include "engine/AssetBundle.h"
#include "testing/BundlePacker.h"
#include "testing/EngineFixture.h"

namespace {

using namespace Quillon::RYAssetBundles::Internal;
using freekick::testing::BundlePacker;

class CategoryDataHolderTest : public EngineFixture {};

TEST_F(CategoryDataHolderTest, RemoteHashesComeFromTheCategoryManifest) {
  const auto base = std::filesystem::path(persistentPath());
  std::filesystem::create_directories(base / "src");
  std::ofstream(base / "src" / "ball.png") << "png";
  const auto ball = BundlePacker::Pack(base / "src", base / "shop" / "ball", "ball");
  BundlePacker::PackCategoryManifest(base / "shop" / "shop", "shop", {ball});

  CategoryDataHolder holder(std::make_shared<Quillon::RYAssetBundles::CategoryDefinitionData>("https://cdn/shop"),
                            {nullptr});
  EXPECT_TRUE(holder.workers.empty());
  std::string hash;
  EXPECT_FALSE(holder.TryGetRemoteBundleHash("ball", hash));

  auto container = engine::AssetBundle::LoadFromFile((base / "shop" / "shop").string());
  ASSERT_TRUE(container);
  holder.LoadBundle(container->manifest(), container);
  ASSERT_TRUE(holder.TryGetRemoteBundleHash("ball", hash));
  // The same text as the hash in the bundle's own text manifest, so the two compare as text.
  EXPECT_EQ(RYAssetBundlesManifestUtils::GetBundleHashFromManifestPath((base / "shop" / "ball.manifest").string()), hash);
  EXPECT_FALSE(holder.TryGetRemoteBundleHash("unknown", hash));

  holder.UnloadBundle();
  EXPECT_FALSE(holder.TryGetRemoteBundleHash("ball", hash));
  EXPECT_FALSE(holder.ManifestContainerBundle()->isLoaded());
}

}  // namespace
