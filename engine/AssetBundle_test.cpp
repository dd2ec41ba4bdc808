/*
 * Packs small bundles into the test's own folder and checks what AssetBundle makes of them: lookup
 * by name, the loaded list, async requests, category manifests, the size bound and refused files.
 * SetUp writes three source files and packs them as the bundle "balls", which several tests then
 * open with LoadFromFile; others build a manifest or a zip by hand. The list of loaded bundles and
 * maxBundleBytes are static, so what one step leaves there decides how the next load ends.
 * Failures come back as null plus a logged error, so the tests check both.
 */
#include "engine/AssetBundle.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <zip.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "testing/BundlePacker.h"
#include "testing/EngineFixture.h"

namespace {

using engine::AssetBundle;
using freekick::testing::BundlePacker;
using freekick::testing::PackedBundle;

class AssetBundleTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    base = std::filesystem::path(persistentPath());
    const auto folder = base / "src" / "balls";
    std::filesystem::create_directories(folder / "art");
    // Just the eight bytes of the PNG signature. The tests here read the asset back as raw bytes
    // and never decode it, so no real image is needed.
    std::ofstream(folder / "art" / "Ball.png", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8);
    std::ofstream(folder / "kit.json") << R"({"name": "Kit", "children": [{"name": "Shirt"}]})";
    std::ofstream(folder / "notes.txt") << "hello";
    // The dependency "shared" is only recorded in the manifest. No such bundle exists yet, and
    // "balls" still loads on its own.
    packed = BundlePacker::Pack(folder, base / "out" / "balls", "balls", {"shared"});
  }
  std::filesystem::path base;
  PackedBundle packed;
};

TEST_F(AssetBundleTest, LoadsAPackedBundleAndItsAssets) {
  auto bundle = AssetBundle::LoadFromFile((base / "out" / "balls").string());
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "balls");
  EXPECT_TRUE(bundle->hash().isValid());
  EXPECT_EQ(bundle->hash(), packed.hash);
  EXPECT_EQ(bundle->dependencies(), std::vector<std::string>{"shared"});
  EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"art/Ball.png", "kit.json", "notes.txt"}));
  EXPECT_FALSE(bundle->isStreamedSceneAssetBundle());
  // One name for each way of asking: the full path, the file name in another case, the bare name
  // in capitals, and the bare name as written.
  for (const char* name : {"art/Ball.png", "ball.png", "BALL", "notes"}) EXPECT_TRUE(bundle->Contains(name)) << name;
  EXPECT_FALSE(bundle->Contains("missing"));
  EXPECT_EQ(bundle->LoadAsset("notes")->text(), "hello");
  // Byte 0 is 0x89, so the three letters start at index 1.
  EXPECT_EQ(bundle->LoadAsset("Ball")->bytes().substr(1, 3), "PNG");
  EXPECT_EQ(bundle->LoadAsset("missing"), nullptr);

  auto kit = bundle->LoadAsset("kit")->AsTemplate();
  ASSERT_TRUE(kit);
  engine::GameObject* made = engine::Instantiate(kit);
  ASSERT_NE(made, nullptr);
  // The one child is "Shirt" from kit.json, which shows that the tree was built and not just its
  // root.
  EXPECT_EQ(made->transform()->childCount(), 1);
  // "hello" is not JSON, so the conversion gives null and logs the error checked next.
  EXPECT_EQ(bundle->LoadAsset("notes")->AsTemplate(), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "not an object template"));

  // The text manifest beside the bundle carries the same hash.
  std::ifstream text(base / "out" / "balls.manifest");
  std::stringstream content;
  content << text.rdbuf();
  EXPECT_NE(content.str().find("    Hash: " + packed.hash.ToString()), std::string::npos);
}

TEST_F(AssetBundleTest, ABundleLoadsOnceUntilUnloaded) {
  const std::string path = (base / "out" / "balls").string();
  auto first = AssetBundle::LoadFromFile(path);
  ASSERT_TRUE(first);
  // The refusal goes by bundle name, and the first bundle still holds "balls".
  EXPECT_EQ(AssetBundle::LoadFromFile(path), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "already loaded"));
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);

  auto kept = first->LoadAsset("notes");
  // With false, an asset already handed out keeps its bytes, while the bundle object itself stops
  // serving assets even though the test still holds it.
  first->Unload(false);
  EXPECT_EQ(kept->text(), "hello");
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  EXPECT_EQ(first->LoadAsset("notes"), nullptr);

  auto second = AssetBundle::LoadFromFile(path);
  ASSERT_TRUE(second);
  auto dropped = second->LoadAsset("notes");
  // With true, the asset the test still holds is emptied in place. The pointer stays valid, but
  // its text is now "".
  second->Unload(true);
  EXPECT_TRUE(dropped->isUnloaded());
  EXPECT_EQ(dropped->text(), "");
}

TEST_F(AssetBundleTest, AsyncLoadCompletesOnTheNextFrame) {
  auto request = AssetBundle::LoadFromFileAsync((base / "out" / "balls").string());
  EXPECT_FALSE(request->isDone());
  Step();
  ASSERT_TRUE(request->isDone());
  ASSERT_TRUE(request->assetBundle);
  auto assets = request->assetBundle->LoadAllAssetsAsync();
  // No Step in between: for a bundle that is already loaded, the asset request is done on return,
  // unlike the request that opens the file.
  EXPECT_TRUE(assets->isDone());
  EXPECT_EQ(assets->allAssets.size(), 3u);
}

TEST_F(AssetBundleTest, CategoryManifestListsHashesAndDependencies) {
  // An empty folder is enough here, as these bundles matter only for their names, hashes and
  // dependencies.
  const auto empty = base / "src" / "empty";
  std::filesystem::create_directories(empty);
  const PackedBundle shared = BundlePacker::Pack(empty, base / "out" / "shared", "shared", {"core"});
  const PackedBundle core = BundlePacker::Pack(empty, base / "out" / "core", "core");
  BundlePacker::PackCategoryManifest(base / "out" / "out", "out", {packed, shared, core});

  auto container = AssetBundle::LoadFromFile((base / "out" / "out").string());
  ASSERT_TRUE(container);
  const engine::AssetBundleManifest* manifest = container->manifest();
  ASSERT_NE(manifest, nullptr);
  // The names come back sorted, although the bundles were passed as balls, shared, core.
  EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"balls", "core", "shared"}));
  EXPECT_EQ(manifest->GetAssetBundleHash("balls").ToString(), packed.hash.ToString());
  EXPECT_FALSE(manifest->GetAssetBundleHash("unknown").isValid());
  EXPECT_EQ(manifest->GetDirectDependencies("balls"), std::vector<std::string>{"shared"});
  // "core" is not a direct dependency of "balls"; it is reached through "shared".
  EXPECT_EQ(manifest->GetAllDependencies("balls"), (std::vector<std::string>{"shared", "core"}));
  // An ordinary bundle carries no "bundles" list, so its manifest() is null.
  EXPECT_EQ(AssetBundle::LoadFromFile((base / "out" / "balls").string())->manifest(), nullptr);
}

TEST_F(AssetBundleTest, ADependencyChainAsLongAsTheManifestIsWalkedInOrder) {
  // Once a recursion per link, and a search of the whole list per bundle: a
  // category manifest of a hundred thousand chained bundles ran out of stack.
  std::vector<engine::AssetBundleManifest::Entry> entries;
  const size_t count = 100000;
  // Each b(i) depends on b(i+1). The last entry would point at b100000, which does not exist, so
  // its list is replaced below.
  for (size_t i = 0; i < count; ++i) entries.push_back({"b" + std::to_string(i), {}, {"b" + std::to_string(i + 1)}});
  entries.back().dependencies = {"b0", "b1"};  // back to the start: the cycle stops there
  const engine::AssetBundleManifest chain(std::move(entries));
  const std::vector<std::string> all = chain.GetAllDependencies("b0");
  // The chain gives b1 to b99999, which is 99999 names. The bundle asked about is left out, even
  // though the cycle leads back to it.
  ASSERT_EQ(all.size(), count - 1);
  EXPECT_EQ(all.front(), "b1");
  EXPECT_EQ(all.back(), "b99999");

  // Depth first, in listed order, each once; unknown names are listed but lead nowhere.
  const engine::AssetBundleManifest diamond({{"top", {}, {"left", "right", "gone"}},
                                             {"left", {}, {"base", "top"}},
                                             {"right", {}, {"base", "extra"}},
                                             {"base", {}, {}},
                                             {"extra", {}, {"left"}}});
  // Traced: left brings base, and its link to top is skipped as the start. Then right finds base
  // already listed and adds extra, whose link to left adds nothing. Last comes gone, which has no
  // entry of its own.
  EXPECT_EQ(diamond.GetAllDependencies("top"), (std::vector<std::string>{"left", "base", "right", "extra", "gone"}));
  EXPECT_TRUE(diamond.GetAllDependencies("gone").empty());
}

TEST_F(AssetBundleTest, AssetsTogetherStayWithinTheBundleBound) {
  // The manifest may name one asset any number of times; each copy counts.
  const std::filesystem::path file = base / "repeats";
  const std::string manifest = R"({"name": "repeats", "assets": ["big.bin", "big.bin", "big.bin"]})";
  const std::string big(1000, 'x');
  int code = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, bytes] : {std::pair{"manifest.json", &manifest}, std::pair{"big.bin", &big}}) {
    // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
    // zip_close. Both strings must therefore outlive that call, which is why the loop takes
    // pointers to locals and not temporaries.
    zip_source_t* source = zip_source_buffer(archive, bytes->data(), bytes->size(), 0);
    ASSERT_GE(zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8), 0);
  }
  ASSERT_EQ(zip_close(archive), 0);

  const uint64_t previous = AssetBundle::maxBundleBytes;
  // Three copies of 1000 bytes make 3000, so 2999 refuses the bundle and 3000 just admits it: the
  // bound is inclusive, and the manifest's own bytes do not count towards it.
  AssetBundle::maxBundleBytes = 2999;
  EXPECT_EQ(AssetBundle::LoadFromFile(file.string()), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "larger than"));
  AssetBundle::maxBundleBytes = 3000;
  auto loaded = AssetBundle::LoadFromFile(file.string());
  // Restored before the ASSERT, which leaves the test on failure and would otherwise carry the
  // small bound into later tests.
  AssetBundle::maxBundleBytes = previous;
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->LoadAllAssets().size(), 3u);
}

TEST_F(AssetBundleTest, BadFilesAreRefused) {
  std::ofstream(base / "junk") << "not a zip";
  for (const auto& path : {base / "missing", base / "junk"}) {
    EXPECT_EQ(AssetBundle::LoadFromFile(path.string()), nullptr);
  }
  // One error for each path: a missing file and a file that is no zip are reported with the same
  // message.
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "Unable to open asset bundle"), 2u);
}

TEST_F(AssetBundleTest, HashText) {
  const auto hash = engine::Hash128::Parse("0F1E2D3C4B5A69788796A5B4C3D2E1F0");
  EXPECT_EQ(hash.ToString(), "0f1e2d3c4b5a69788796a5b4c3d2e1f0");
  EXPECT_FALSE(engine::Hash128::Parse("xyz").isValid());
  // This text has the right length of 32 and fails only on its last character, while "xyz" is too
  // short as well.
  EXPECT_FALSE(engine::Hash128::Parse("0f1e2d3c4b5a69788796a5b4c3d2e1fg").isValid());
}

TEST_F(AssetBundleTest, EngineTeardownUnloadsEverything) {
  ASSERT_TRUE(AssetBundle::LoadFromFile((base / "out" / "balls").string()));
  Restart();
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  // The same name loads again, so teardown released it and did not just empty the list.
  EXPECT_TRUE(AssetBundle::LoadFromFile((base / "out" / "balls").string()));
}

}  // namespace
