// A feature's bundles from end to end: a download manager finds its category on a loopback host,
// downloads a bundle after its dependency, copies another from the packaged folder, loads them
// and opens a bundled scene, unloads them under its RAM criteria, works offline in a later run
// from what it stored, and makes room by evicting an earlier run's oldest bundle.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "config/BuildConfigurationHandling.h"
#include "downloads/DownloadsBaseManager.h"
#include "testing/AssetBundlesTestSupport.h"
#include "downloads/RYAssetBundles/RYAssetBundlesDiskUtils.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/SceneManager.h"
#include "presentation/stage/StagesDownloadManager.h"
#include "testing/HttpTestHost.h"

namespace bundletest {
namespace {

namespace fs = std::filesystem;
using Criteria = RAMHandlingCriteria::UnloadingCriteria;
using Internal::LoadingState;

const char* kCategory = "Linux_Stages";

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int64_t Used(const fs::path& root) {
  int64_t used = 0;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
    if (entry.is_regular_file()) used += static_cast<int64_t>(entry.file_size());
  }
  return used;
}

std::string Noise(size_t bytes) {
  std::mt19937 random(7);
  std::string text(bytes, '\0');
  for (char& c : text) c = static_cast<char>(random() & 0xff);
  return text;
}

class AssetBundlesMilestoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("freekick_bundles_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    const fs::path category = root_ / "server" / "gfx-4";
    packed_ = BundlePacker::PackCategory(
        category, kCategory,
        {BundleSpec{"stadium_common", {{"textures/grass.txt", "grass"}}, {}, {}},
         BundleSpec{"arena", {{"scenes/Arena.json", R"({"roots": [{"name": "Stands"}, {"name": "Pitch"}]})"}},
                    {"stadium_common"}, {"scenes/Arena.json"}},
         BundleSpec{"kit", {{"kit.txt", "home kit"}, {"padding.bin", Noise(1536 * 1024)}}, {}, {}},
         BundleSpec{"extra", {{"extra.txt", std::string(4000, 'e')}}, {}, {}}});
    // The kit ships with the application too, in the same version as on the server.
    const fs::path packaged = root_ / "streaming" / "AssetBundles" / kCategory;
    fs::create_directories(packaged);
    for (const char* file : {"kit", "kit.manifest"}) fs::copy_file(category / kCategory / file, packaged / file);
    host_ = std::make_unique<freekick::testing::HttpTestHost>(root_ / "server");
  }
  void TearDown() override {
    engine_.reset();
    host_.reset();
    BuildConfigurationHandling::contentHostBaseAddress = BuildConfigurationHandling::kDefaultContentHost;
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // A run of the application on the same folders.
  void StartEngine() {
    engine_.reset();
    engine::EngineConfig config;
    config.persistentDataPath = (root_ / "persistent").string();
    config.dataPath = (root_ / "data").string();
    config.streamingAssetsPath = (root_ / "streaming").string();
    engine_ = std::make_unique<engine::Engine>(config);
    if (host_) address_ = host_->BaseUrl();
    BuildConfigurationHandling::contentHostBaseAddress = address_;
    BuildConfigurationHandling::SetupConfigs({});
    DownloadsBaseManager::bundleHostAddress = [] { return BuildConfigurationHandling::AssetBundleAddress(); };
  }
  StagesDownloadManager* MakeManager(Criteria criteria, int32_t budget = 0) {
    auto* m = engine::GameObject::Create("Stages")->AddComponent<StagesDownloadManager>();
    m->identifierName = "Stages";
    m->defaultBehaviours.ramHandlingCriteria = std::make_shared<RAMHandlingCriteria>(criteria, budget);
    Step();  // starts: sets itself up, paused
    m->EnableOperations();
    return m;
  }
  void Step(double dt = 1.0 / 60.0) { engine_->Step(dt); }
  bool StepUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  bool Settle(RYAssetBundlesManager* m) {
    const bool settled = StepUntil([m] { return !m->IsWorking(); });
    Step();
    return settled;
  }
  fs::path Cache() const { return root_ / "persistent" / "AssetBundles" / kCategory; }
  std::vector<std::string> Gets() const {
    std::vector<std::string> paths;
    for (const auto& request : host_->Requests()) {
      if (request.method == "GET") paths.push_back(request.target.substr(0, request.target.find('?')));
    }
    return paths;
  }
  static size_t IndexOf(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<size_t>(std::find(list.begin(), list.end(), item) - list.begin());
  }

  fs::path root_;
  std::string address_;  // the host's, kept for the runs after it stopped
  std::vector<freekick::testing::PackedBundle> packed_;
  std::unique_ptr<freekick::testing::HttpTestHost> host_;
  LogCapture log_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(AssetBundlesMilestoneTest, AFeatureCategoryFromServerToSceneAndBackOffline) {
  StartEngine();
  auto* m = MakeManager(Criteria::Always);
  ASSERT_TRUE(m->IsInitialized());
  EXPECT_EQ(m->Category()->AbsolutePath(), host_->BaseUrl() + "/gfx-4/Linux_Stages");
  Log log;
  RecordingRequestor requestor("R", log);
  m->DeclareBundles({"arena", "kit"}, true);
  m->SetBundlesAsDownloadable({"arena", "kit"}, true);
  m->RequestLoadBundles({"arena", "kit"}, &requestor);
  ASSERT_TRUE(Settle(m));
  ASSERT_TRUE(m->IsBundleInRam("arena"));
  ASSERT_TRUE(m->IsBundleInRam("kit"));

  // The manifest first, then the dependency before the bundle; the kit came from the package.
  const auto gets = Gets();
  const std::string base = "/gfx-4/Linux_Stages/";
  ASSERT_LT(IndexOf(gets, base + "Linux_Stages"), gets.size());
  EXPECT_EQ(IndexOf(gets, base + "Linux_Stages"), 0u);
  EXPECT_LT(IndexOf(gets, base + "stadium_common"), IndexOf(gets, base + "arena"));
  EXPECT_EQ(IndexOf(gets, base + "kit"), gets.size());
  EXPECT_EQ(IndexOf(gets, base + "kit.manifest"), gets.size());
  // On disk: each bundle with its cache file, nothing half written. The text manifest of each
  // bundle has become its cache file.
  for (const char* bundle : {"stadium_common", "arena", "kit"}) {
    SCOPED_TRACE(bundle);
    EXPECT_TRUE(fs::exists(Cache() / bundle));
    EXPECT_EQ(Read(Cache() / (std::string(bundle) + ".cache")).substr(0, 32),
              std::find_if(packed_.begin(), packed_.end(), [&](const auto& p) { return p.name == bundle; })->hash.ToString());
    EXPECT_FALSE(fs::exists(Cache() / (std::string(bundle) + ".manifest_tmp")));
    EXPECT_FALSE(fs::exists(Cache() / (std::string(bundle) + ".manifest")));
  }
  EXPECT_TRUE(fs::exists(Cache() / "Linux_Stages"));  // the category manifest, for offline runs

  // The assets and the scene.
  EXPECT_EQ(log, (Log{"R got arena SceneBundleLoadedData", "R got kit ContentBundleLoadedData"}));
  const auto kit = *m->GetManagedBundleContentLoadedData("kit");
  EXPECT_EQ(std::find_if(kit.begin(), kit.end(), [](const auto& a) { return a->name() == "kit.txt"; })->get()->text(),
            "home kit");
  ASSERT_TRUE(engine::SceneManager::LoadScene("Arena", engine::LoadSceneMode::Additive));
  const engine::Scene arena = engine::SceneManager::GetSceneByName("Arena");
  EXPECT_EQ(arena.path(), "scenes/Arena.json");
  EXPECT_EQ(arena.rootCount(), 2);

  // Always: a released bundle leaves RAM at once, and its dependency after it.
  m->RequestUnloadBundle("arena", &requestor);
  ASSERT_TRUE(Settle(m));
  EXPECT_EQ(m->Worker().GetState("arena")->loadingState, LoadingState::NotLoaded);
  EXPECT_EQ(m->Worker().GetState("stadium_common")->loadingState, LoadingState::NotLoaded);

  // Over the memory budget only: it waits while the figure is below it.
  DefaultBehaviours budget;
  budget.ramHandlingCriteria = std::make_shared<RAMHandlingCriteria>(Criteria::IfExceedMemoryBudget, 100);
  m->ConfigureDefaultBehaviours(&budget);
  engine::Application::SetTotalAllocatedMemory(50ll * 1024 * 1024);
  m->RequestUnloadBundle("kit", &requestor);
  ASSERT_TRUE(Settle(m));
  EXPECT_EQ(m->Worker().GetState("kit")->loadingState, LoadingState::WaitForUnloading);
  engine::Application::SetTotalAllocatedMemory(150ll * 1024 * 1024);
  m->ForceToWork();
  ASSERT_TRUE(Settle(m));
  EXPECT_EQ(m->Worker().GetState("kit")->loadingState, LoadingState::NotLoaded);

  // Low memory: waiting bundles go at once, whatever the figure.
  engine::Application::SetTotalAllocatedMemory(50ll * 1024 * 1024);
  m->RequestLoadBundle("arena", &requestor);
  ASSERT_TRUE(Settle(m));
  m->RequestUnloadBundle("arena", &requestor);
  ASSERT_EQ(m->Worker().GetState("arena")->loadingState, LoadingState::WaitForUnloading);
  engine::Application::NotifyLowMemory();
  EXPECT_EQ(m->Worker().GetState("arena")->loadingState, LoadingState::NotLoaded);
  engine_->ApplicationQuit();

  // A later run with the server gone: the stored manifest and cache carry it.
  host_->Stop();
  host_.reset();
  StartEngine();
  log.clear();
  m = MakeManager(Criteria::Always);
  m->DeclareBundles({"arena", "kit"}, true);
  m->RequestLoadBundles({"arena", "kit"}, &requestor);
  ASSERT_TRUE(Settle(m));
  EXPECT_TRUE(m->IsReady());
  EXPECT_TRUE(m->IsBundleInRam("arena"));
  EXPECT_EQ(log, (Log{"R got arena SceneBundleLoadedData", "R got kit ContentBundleLoadedData"}));
  EXPECT_TRUE(engine::SceneManager::LoadScene("Arena", engine::LoadSceneMode::Additive));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "works offline from its stored manifest"));
}

TEST_F(AssetBundlesMilestoneTest, LittleSpaceEvictsTheOldestBundleOfAnEarlierRun) {
  StartEngine();
  auto* m = MakeManager(Criteria::Always);
  m->DeclareBundles({"arena", "kit"}, true);
  m->SetBundlesAsDownloadable({"arena", "kit"}, true);
  ASSERT_TRUE(Settle(m));
  ASSERT_TRUE(m->IsBundleInCache("kit"));
  engine_->ApplicationQuit();
  engine_.reset();
  // Their last uses, as an earlier run left them: the kit is the oldest.
  const std::pair<const char*, const char*> uses[] = {{"kit", "1000"}, {"arena", "2000"}, {"stadium_common", "3000"}};
  for (const auto& [bundle, time] : uses) {
    const fs::path file = Cache() / (std::string(bundle) + ".cache");
    const std::string hash = Read(file).substr(0, 32);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << hash << "\n" << time;
  }

  StartEngine();
  const fs::path cacheRoot = root_ / "persistent" / "AssetBundles";
  // Room for less than the new bundle: only the kit's going makes enough.
  const int64_t extra = static_cast<int64_t>(fs::file_size(root_ / "server" / "gfx-4" / kCategory / "extra"));
  const int64_t capacity = Used(cacheRoot) + extra / 2;
  Internal::RYAssetBundlesDiskUtils::SetAvailableBytesSource([cacheRoot, capacity] { return capacity - Used(cacheRoot); });
  m = MakeManager(Criteria::Always);
  m->DeclareBundle("extra", true);
  m->SetBundleAsDownloadable("extra", true);
  ASSERT_TRUE(Settle(m));
  EXPECT_TRUE(m->IsBundleInCache("extra"));
  EXPECT_FALSE(fs::exists(Cache() / "kit"));
  EXPECT_FALSE(fs::exists(Cache() / "kit.cache"));
  EXPECT_TRUE(fs::exists(Cache() / "arena"));
  EXPECT_TRUE(fs::exists(Cache() / "stadium_common"));
}

}  // namespace
}  // namespace bundletest
