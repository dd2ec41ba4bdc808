/*
 * Serves a packed bundle from a local HTTP host and drives the download manager, the catalogue,
 * the ball cosmetics, the body handler and the equipment applier through its loading and indexing.
 * The fixture packs the bundle and points the build configuration at the host before it creates
 * the components. The tests then advance the engine in small steps until a condition holds,
 * because a download takes real time, and read the results from the catalogue and the cosmetics.
 */
#include "customization/catalogue/CustomizationDownloadsManager.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "config/BuildConfigurationHandling.h"
#include "downloads/DownloadsBaseManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/catalogue/CatalogueTestSupport.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "customization/equipment/BundleIdsServerSyncher.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "presentation/effects/GoalEffectSO.h"
#include "testing/BundlePacker.h"
#include "testing/EngineFixture.h"
#include "testing/HttpTestHost.h"

namespace {

namespace fs = std::filesystem;
using freekick::testing::BundlePacker;
using freekick::testing::BundleSpec;

// The fields are pasted in as they are, so they must already be a JSON object: type "T" with
// {"name": "Cap"} gives {"type": "T", "fields": {"name": "Cap"}}.
std::string Asset(const std::string& type, const std::string& fields) {
  return R"({"type": ")" + type + R"(", "fields": )" + fields + "}";
}

class CustomizationDownloadsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    const fs::path root = fs::path(persistentPath()) / "host";
    // The folder gfx-4/Linux under the host's root has to match the category address expected in
    // the first test. Only items_a is packed; items_b is declared later but has no content on the
    // host. The text file checks that an entry which is no asset does not spoil the rest of the
    // bundle.
    BundlePacker::PackCategory(
        root / "gfx-4", "Linux",
        {BundleSpec{"items_a",
                    {{"cap.json", Asset("CharacterCustomizationModelSO", R"({"name": "Cap"})")},
                     {"cap_extra.json", Asset("CharacterCustomizationModelExtra1SO", R"({"name": "cap"})")},
                     {"comet.json", Asset("BallCustomizationModelSO", R"({"name": "Comet"})")},
                     {"meshes.json", Asset("AttachableMeshesListSO",
                                           R"({"name": "hair", "AttachableMeshesList": [{"gameObjectName": "ponytail", "mesh": {"meshName": "pt"}}]})")},
                     {"trail.json", Asset("BallCustomizationItemModelSO", R"({"name": "sparks"})")},
                     {"goal.json", Asset("GoalEffectSO", R"({"name": "Fizz", "finalShotTotalDuration": 1.5,
                                         "goalParticleEffects": [{"effectObject": "effects/goal/GoalConfetti"}]})")},
                     {"notes.txt", "not an asset of the catalogue"}},
                    {},
                    {}}});
    host = std::make_unique<freekick::testing::HttpTestHost>(root);
    BuildConfigurationHandling::Reset();
    BuildConfigurationHandling::contentHostBaseAddress = host->BaseUrl();
    BuildConfigurationHandling::SetupConfigs({});
    // Given as a function, so the address is worked out when it is asked for, not when the fixture
    // is set up.
    DownloadsBaseManager::bundleHostAddress = [] { return BuildConfigurationHandling::AssetBundleAddress(); };

    catalogue = CreateWith<CharacterCustomizationManager>("catalogue");
    cosmetics = CreateWith<BallsCustomizationDataManager>("cosmetics");
    using Type = BallsCustomizationDataManager::BallCustomizationItemType;
    // Fills in only the id, tag and type, so a model found on the record later must have come from
    // the bundle.
    auto cosmetic = [](int32_t id, const char* tag, Type type) {
      BallsCustomizationDataManager::BallCustomizationData data;
      data.id = id;
      data.tag = tag;
      data.type = type;
      return data;
    };
    // Tags are lower case; an asset's name matches whatever its case.
    cosmetics->ballCustomizationItemsById = {cosmetic(30001, "embers", Type::Trail), cosmetic(30007, "sparks", Type::Trail),
                                             cosmetic(30040, "fizz", Type::GoalEffect)};
    applier = CreateWith<rerora::PlayerCustomizationDataManager>("applier");
    handler = CreateWith<CharacterCustomizationHandler>("body");
    downloads = CreateWith<CustomizationDownloadsManager>("downloads");
    downloads->identifierName = "Customization";
  }
  // The scene goes first, so no component outlives the host it downloads from. The base address is
  // static and would otherwise still name the stopped host in the next test.
  void TearDown() override {
    EngineFixture::TearDown();
    host.reset();
    BuildConfigurationHandling::contentHostBaseAddress = BuildConfigurationHandling::kDefaultContentHost;
  }
  // Gives up after 2000 steps of at least 2 ms, about four seconds or more. The condition is
  // evaluated once more for the result, so it must give the same answer when asked again after
  // success.
  bool StepUntil(const std::function<bool()>& done) {
    for (int32_t i = 0; i < 2000 && !done(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  std::unique_ptr<freekick::testing::HttpTestHost> host;
  // The fixture never deletes these components; a pointer must not be followed once its game
  // object is destroyed.
  CharacterCustomizationManager* catalogue = nullptr;
  BallsCustomizationDataManager* cosmetics = nullptr;
  rerora::PlayerCustomizationDataManager* applier = nullptr;
  CharacterCustomizationHandler* handler = nullptr;
  CustomizationDownloadsManager* downloads = nullptr;
};

TEST_F(CustomizationDownloadsTest, ABundlesAssetsReachTheCatalogueBeforeItIndexesThem) {
  EXPECT_EQ(CustomizationDownloadsManager::Get(), downloads);
  EXPECT_EQ(BundleIdsServerSyncher::Subscribers().size(), 1u);
  catalogue_test::Rows rows;
  rows.Item(1, "Cap").package = "items_a";
  // Item 2 is the counterexample: its package is declared but never requested, so it must still be
  // marked as not cached at the end.
  rows.Item(2, "Scarf").package = "items_b";
  rows.HandTo(*catalogue);
  // Subscribed before the load, so the handler is already listening when the model arrives; the
  // in-game model checked below depends on it.
  catalogue->Subscribe(handler);
  ASSERT_TRUE(StepUntil([&] { return downloads->IsReady(); }));
  EXPECT_EQ(downloads->CategoryAddress(), host->BaseUrl() + "/gfx-4/Linux");
  downloads->EnableOperations();
  downloads->DeclareBundles({"items_a", "items_b"}, true);

  // The request names the item, and its package items_a is what gets loaded.
  catalogue->RequestLoadPackage(1);
  ASSERT_TRUE(StepUntil([&] { return catalogue->IsExternalCustomizationItemReady(1); }));
  const CustomizationItemData* cap = catalogue->GetCustomizationItem(1);
  EXPECT_TRUE(cap->modelInCache);
  // The item is tagged "Cap" and this asset is named "cap", so the pairing also shows that case is
  // ignored.
  ASSERT_NE(cap->extra1, nullptr);
  EXPECT_NE(handler->GetInGameModel(cap->model.get()), nullptr);
  EXPECT_NE(catalogue->getBallCustomizationModel("comet"), nullptr);
  ASSERT_TRUE(catalogue->AttachableMeshes().has_value());
  EXPECT_EQ(catalogue->AttachableMeshes()->at("ponytail").meshName, "pt");
  using Cosmetic = BallsCustomizationDataManager::BallCustomizationData;
  const Cosmetic trail = cosmetics->GetBallCustomizationItemById(30007);
  ASSERT_NE(trail.ballCustomizationItemModelSO, nullptr);
  EXPECT_EQ(trail.ballCustomizationItemModelSO->name, "sparks");
  const Cosmetic goal = cosmetics->GetBallCustomizationItemById(30040);
  // The record holds the model through a base pointer, so only the cast can tell that the goal
  // effect's own fields were read. Its tag "fizz" meets the asset name "Fizz".
  const auto* effect = dynamic_cast<const GoalEffectSO*>(goal.ballCustomizationItemModelSO.get());
  ASSERT_NE(effect, nullptr) << "a goal effect is read as its own kind";
  EXPECT_EQ(effect->finalShotTotalDuration, 1.5f);
  ASSERT_EQ(effect->goalParticleEffects.size(), 1u);
  // No asset in the bundle is named "embers", so this cosmetic keeps no model while its neighbours
  // get theirs.
  EXPECT_EQ(cosmetics->GetBallCustomizationItemById(30001).ballCustomizationItemModelSO, nullptr);
  EXPECT_TRUE(cosmetics->listenerRegistered);
  EXPECT_GE(BundleIdsServerSyncher::SignalCount(), 1);
  EXPECT_FALSE(catalogue->GetCustomizationItem(2)->modelInCache);

  // The cache reported twice: packages marked each time, the applier asked once.
  EXPECT_FALSE(downloads->BundleCacheReady());
  rows.HandTo(*catalogue);
  // Handing over the rows rebuilds the records, so the item is looked up again instead of through
  // the old cap pointer. The mark is cleared by hand so that only the evaluation below can set it.
  catalogue->GetCustomizationItem(1)->modelInCache = false;
  downloads->EvaluateCachedBundles();
  downloads->EvaluateCachedBundles();
  EXPECT_TRUE(catalogue->GetCustomizationItem(1)->modelInCache);
  EXPECT_TRUE(downloads->BundleCacheReady());
  EXPECT_EQ(applier->applyDataCount, 1);
  EXPECT_FALSE(applier->lastApplyForced);
}

TEST_F(CustomizationDownloadsTest, GetFindsTheScenesManagerAndLosesItWithItsDestruction) {
  EXPECT_EQ(CustomizationDownloadsManager::Get(), downloads);
  // Destroyed at once, not at the end of a step, so the very next lookup must already return null
  // instead of the old address.
  engine::Object::DestroyImmediate(downloads->gameObject());
  EXPECT_EQ(CustomizationDownloadsManager::Get(), nullptr);
}

}  // namespace
