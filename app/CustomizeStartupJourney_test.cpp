// The start-up of a player on a fresh device whose worn shirt's bundle the
// content host never delivers: the worn items' bundles are ranked high, the
// connection's wait panel waits for them a bounded time only, and the player
// reaches the main page with the striker presented for turning.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/JourneyLog.h"
#include "core/state/AppStateManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/character/ObjPresenterManager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesCaching.h"
#include "downloads/RYAssetBundles/RYAssetBundlesManifestUtils.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "protocol/req.pb.h"
#include "testing/BundlePacker.h"
#include "testing/ClientFixture.h"
#include "testing/SessionStateSample.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/shell/UIManager.h"

namespace {

namespace fs = std::filesystem;
using freekick::testing::BundlePacker;
using freekick::testing::BundleSpec;
using freekick::testing::ClientFixture;
using Quillon::RYAssetBundles::PriorityLayer;
using Quillon::RYAssetBundles::Internal::RYAssetBundlesCaching;
using Quillon::RYAssetBundles::Internal::RYAssetBundlesManifestUtils;

constexpr const char* kLostBundle = "items_shirts_vip";

// The packaged item bundles, plus the gold shirt's, which never arrives.
std::vector<BundleSpec> StartupBundles() {
  const fs::path root = BundlePacker::PackagedCategoryRoot("Linux");
  std::vector<BundleSpec> bundles = BundlePacker::SpecsOfFolders(root);
  std::ifstream red(root / "items_shirts" / "shirt_red.json");
  std::string gold(std::istreambuf_iterator<char>(red), {});
  for (size_t at = gold.find("\"shirt_red\""); at != std::string::npos; at = gold.find("\"shirt_red\"", at + 1))
    gold.replace(at, 11, "\"shirt_gold\"");
  bundles.push_back(BundleSpec{kLostBundle, {{"shirt_gold.json", gold}}, {}, {}});
  return bundles;
}

class StateRecorder : public StateManagement::AppStateManager::IStateListener {
 public:
  void OnMajorStateChanged(StateManagement::State, StateManagement::State) override {}
  void OnMinorStateChanged(const StateManagement::MinorState&, const StateManagement::MinorState& minor) override {
    if (minor) minors.push_back(*minor);
  }
  std::vector<std::string> minors;
};

class CustomizeStartupJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    engine::Application::SetTotalAllocatedMemory(int64_t{60} * 1024 * 1024);
    ReturningGuest("u-fresh-device", "fresh-device-token", 5, [](protocol::session_state& data) {
      freekick::testing::AddSampleEquipment(data);
      data.mutable_equipped_items(0)->set_equipped_items("102,200");
    });
    BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux", StartupBundles());
    // The bundle and its manifest are never answered while the test runs; the host's stop ends the wait.
    contentHost_->SetDelay(std::chrono::hours(1), std::string("/gfx-4/Linux/") + kLostBundle);
  }
  void TearDown() override {
    if (auto* states = StateManagement::AppStateManager::Get()) states->Unsubscribe(&recorder_);
    ClientFixture::TearDown();
  }
  StateRecorder recorder_;
};

TEST_F(CustomizeStartupJourneyTest, ABundleThatNeverArrivesHoldsTheStartUpForTheTimeOutOnlyAndTheMainPageShowsTheStriker) {
  ASSERT_TRUE(StartClient());
  StateManagement::AppStateManager* states = StateManagement::AppStateManager::GetOrCreate(true);
  ASSERT_NE(states, nullptr);
  states->Subscribe(&recorder_);
  const auto waitingForBundles = [this] {
    return std::find(recorder_.minors.begin(), recorder_.minors.end(), "DownloadingBundles") != recorder_.minors.end();
  };
  ASSERT_TRUE(RunUntil(waitingForBundles, 20000)) << ::testing::PrintToString(Journey()->Steps());

  // The worn shirt's bundle is one the start-up waits for.
  CustomizationDownloadsManager* bundles = CustomizationDownloadsManager::Get();
  ASSERT_NE(bundles, nullptr);
  const std::vector<std::string> high = bundles->GetBundlesByPriority(PriorityLayer::High);
  EXPECT_NE(std::find(high.begin(), high.end(), kLostBundle), high.end()) << ::testing::PrintToString(high);
  EXPECT_TRUE(UIRoot::WaitConnectionPanelIsEnabled());
  EXPECT_FALSE(Reached("page MainPage"));

  RunSeconds(UIWaitConnectionPanel::kMandatoryBundlesTimeout - 2.0);
  EXPECT_FALSE(Reached("page MainPage")) << "the start-up waits for the bundle first";
  EXPECT_TRUE(UIRoot::WaitConnectionPanelIsEnabled());
  RunSeconds(3.0);
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }, 600))
      << ::testing::PrintToString(Journey()->Steps());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "mandatory bundles did not arrive"));
  EXPECT_LT(bundles->GetDownloadProgress(kLostBundle), 1.0f);

  // Each bundle that arrived is kept on disk with its two-line cache file: the host's hash for it
  // and its last use; the text manifest that came with it is gone, and this run's downloads are
  // marked so that no eviction in the run takes them.
  const uint64_t now = RYAssetBundlesCaching::GetCurrentUnixTimestamp();
  const fs::path cacheRoot = RYAssetBundlesCaching::GetRootFolderPath();
  std::vector<std::string> cached;
  for (const auto& entry : fs::recursive_directory_iterator(cacheRoot)) {
    const fs::path path = entry.path();
    EXPECT_NE(path.extension(), ".manifest") << path;
    if (path.extension() != ".cache") continue;
    const std::string bundleName = path.stem().string();
    cached.push_back(bundleName);
    std::ifstream in(path, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const size_t newline = text.find('\n');
    ASSERT_NE(newline, std::string::npos) << text;
    EXPECT_EQ(text.find('\n', newline + 1), std::string::npos) << "two lines, no newline at the end: " << text;
    const auto served = RYAssetBundlesManifestUtils::GetBundleHashFromManifestPath(
        (ContentRoot() / "gfx-4" / "Linux" / (bundleName + ".manifest")).string());
    ASSERT_TRUE(served.has_value()) << path;
    EXPECT_EQ(text.substr(0, newline), *served) << path;
    const uint64_t lastUse = std::stoull(text.substr(newline + 1));
    EXPECT_LE(lastUse, now);
    EXPECT_GT(lastUse + 3600, now);
    EXPECT_TRUE(fs::is_regular_file(fs::path(path).replace_extension())) << path;
    const auto record = RYAssetBundlesCaching::GetCacheData(path.string());
    ASSERT_TRUE(record.has_value()) << path;
    EXPECT_TRUE(record->downloadedInCurrentSession) << path;
  }
  EXPECT_NE(std::find(cached.begin(), cached.end(), "items_shirts"), cached.end()) << ::testing::PrintToString(cached);
  EXPECT_EQ(std::find(cached.begin(), cached.end(), kLostBundle), cached.end());

  // The main page hands the menu's striker to the presenter.
  Rerora::ObjPresenterManager* presenter = Rerora::ObjPresenterManager::Instance();
  ASSERT_NE(presenter, nullptr);
  engine::GameObject* scene = engine::GameObject::Find("/UI3DManager");
  ASSERT_NE(scene, nullptr);
  engine::Transform* striker = scene->transform()->Find("Characters/Striker");
  ASSERT_NE(striker, nullptr);
  EXPECT_EQ(presenter->Presented(), striker);
  EXPECT_TRUE(presenter->gameObject()->activeSelf());

  // Leaving the main page takes the presenter's swipe area away again.
  UIManager::GoToPage("HubPage");
  RunSeconds(0.1);
  EXPECT_FALSE(presenter->gameObject()->activeSelf());
  EXPECT_EQ(presenter->Presented(), nullptr);
}

}  // namespace
