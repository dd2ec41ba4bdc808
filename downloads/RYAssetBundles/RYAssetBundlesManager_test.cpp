#include "downloads/RYAssetBundles/RYAssetBundlesManager.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "downloads/RYAssetBundles/RYAssetBundlesConfigurationData.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "downloads/RYAssetBundles/RYAssetBundlesWorker.h"
#include "engine/AssetBundle.h"
#include "engine/Transform.h"
#include "testing/EngineFixture.h"

namespace {

using namespace Quillon::RYAssetBundles;
using Quillon::RYDownloader::ErrorReason;
using Log = std::vector<std::string>;

// A manager whose hooks write to a shared log.
class RecordingManager : public RYAssetBundlesManager {
 public:
  void OnManifestInitializationStarted() override { Add("hook manifest started"); }
  void OnManifestInitializationCompleted() override { Add("hook manifest completed"); }
  void OnManifestInitializationFailed() override { Add("hook manifest failed"); }
  void OnNewBundleDownloadSucceeded(const std::string& n) override { Add("hook downloaded " + n); }
  void OnNewBundleDownloadFailed(const std::string& n) override { Add("hook download failed " + n); }
  void OnBundleLoadInRamSucceeded(const std::string& n) override { Add("hook loaded " + n); }
  void OnBundleLoadInRamFailed(const std::string& n) override { Add("hook load failed " + n); }
  void OnBundleUnloadFromRam(const std::string& n) override { Add("hook unloaded " + n); }
  void OnCurrentWorkDone() override { Add("hook work done"); }
  void Add(const std::string& line) {
    if (log) log->push_back(line);
  }
  Log* log = nullptr;
};

class RecordingListener : public IBundleCacheStateListener,
                          public ILoadBundleErrorListener,
                          public ILoadManagedContentBundleListener,
                          public ILoadSceneBundleListener,
                          public ILoadUnmanagedBundleListener,
                          public IUnloadBundleListener {
 public:
  RecordingListener(std::string n, Log& l) : name(std::move(n)), log(l) {}
  void OnBundleDownloaded(const std::string& b) override { Add("downloaded " + b); }
  void OnBundleDownloadFailed(const std::string& b) override { Add("download failed " + b); }
  void OnBundleCleared(const std::string& b) override { Add("cleared " + b); }
  void OnBundleClearFailed(const std::string& b) override { Add("clear failed " + b); }
  void OnBundleLoadingError(const std::string& b) override { Add("loading error " + b); }
  void OnManagedContentBundleLoaded(const std::string& b, const std::vector<std::shared_ptr<engine::BundleAsset>>& a) override {
    Add("content " + b + " x" + std::to_string(a.size()));
  }
  void OnSceneBundleLoaded(const std::string& b, const std::vector<std::string>& s) override {
    Add("scenes " + b + " x" + std::to_string(s.size()));
  }
  void OnUnmanagedBundleLoaded(const std::string& b, const std::shared_ptr<engine::AssetBundle>&) override {
    Add("unmanaged " + b);
  }
  void OnBundleUnloaded(const std::string& b) override { Add("unloaded " + b); }
  void Add(const std::string& line) { log.push_back(name + " " + line); }
  std::string name;
  Log& log;
};

// Hears only unloads.
class UnloadOnly : public IUnloadBundleListener {
 public:
  explicit UnloadOnly(Log& l) : log(l) {}
  void OnBundleUnloaded(const std::string& b) override { log.push_back("U unloaded " + b); }
  Log& log;
};

class RecordingRequestor : public IBundleRequestor {
 public:
  RecordingRequestor(std::string n, Log& l) : name(std::move(n)), log(l) {}
  void OnRequestedBundleLoaded(const std::string& b, const std::shared_ptr<AssetBundleLoadedData>& d) override {
    log.push_back(name + " got " + b + (d ? std::string(" ") + d->TypeName() : ""));
  }
  void OnRequestedBundleLoadingFailed(const std::string& b) override { log.push_back(name + " lost " + b); }
  std::string name;
  Log& log;
};

// Runs routines for a caller that is not the manager.
class RoutineHost : public engine::MonoBehaviour {};

class RYAssetBundlesManagerTest : public EngineFixture {
 protected:
  RecordingManager* MakeManager(const std::string& identifier, const std::string& path,
                                DefaultBehaviours behaviours = {}) {
    auto* m = CreateWith<RecordingManager>(identifier);
    m->identifierName = identifier;
    m->log = &log_;
    m->Setup(path, behaviours, SetupWebOperationCriteria(3, 5.0f));
    return m;
  }
  // Plays the operator: the category manifest arrives.
  void ManifestArrives(RYAssetBundlesManager* m) {
    m->Worker().OnManifestInitializationStarted();
    m->Worker().OnManifestInitCompleted();
  }
  Log log_;
};

TEST_F(RYAssetBundlesManagerTest, WithoutAUsableCategoryEverythingIsInert) {
  for (const char* path : {"", "https://cdn.example/..", "C:\\bundles\\.."}) {
    SCOPED_TRACE(path);
    auto* m = MakeManager("Shop", path);
    EXPECT_FALSE(m->IsInitialized());
    m->DeclareBundle("ball", true);
    EXPECT_FALSE(m->BundleExists("ball"));
    EXPECT_TRUE(m->GetDeclaredBundles().empty());
    EXPECT_EQ(m->GetFilteredBundles(BundleStateFilter::All, BundleDeclarationFilter::All), std::nullopt);
    EXPECT_FALSE(m->IsReady());
    EXPECT_FALSE(m->IsWorking());
    EXPECT_EQ(m->GetNumberOfElementsData(), 0);
  }
}

TEST_F(RYAssetBundlesManagerTest, CategoriesAreNamedByTheirFolderAndShared) {
  CategoryDefinitionData data("https://cdn.example/bundles/shop");
  EXPECT_EQ(data.Category(), "shop");
  CategoryDefinitionData preset("https://cdn.example/bundles/shop");
  preset.category = "balls";
  EXPECT_EQ(preset.Category(), "balls");

  auto* a = MakeManager("ShopA", "https://cdn.example/bundles/shop");
  auto* b = MakeManager("ShopB", "https://cdn.example/bundles/shop");
  ASSERT_TRUE(a->IsInitialized());
  EXPECT_EQ(a->category, b->category);
  EXPECT_EQ(a->transform()->parent(), a->category->transform());
  EXPECT_EQ(b->transform()->parent(), a->category->transform());
  EXPECT_EQ(a->category->gameObject()->name(), "ShopACategory");
  EXPECT_EQ(a->Category()->Category(), "shop");

  EXPECT_EQ(RYAssetBundlesControl::GetManager("ShopB"), b);
  EXPECT_EQ(RYAssetBundlesControl::GetManager("shopb"), nullptr);
  EXPECT_EQ(RYAssetBundlesControl::GetManagerByCategory("shop").size(), 2u);
}

TEST_F(RYAssetBundlesManagerTest, DeclaresBundlesWithTheDefaultBehaviours) {
  DefaultBehaviours behaviours;
  behaviours.autoDownload = true;
  behaviours.autoLoad = true;
  auto* m = MakeManager("Shop", "https://cdn.example/shop", behaviours);
  m->DeclareBundle("  ball\t", true);
  m->DeclareBundle("\t \r\nball \t", false);  // the same name, whatever white space surrounds it
  m->DeclareBundle(" \t ", true);
  m->DeclareBundles({" kit", "ball", ""}, false);
  m->DeclareBundle("../../evil", true);
  m->DeclareBundles({"/etc/passwd", "c:\\x"}, true);
  EXPECT_EQ(m->GetDeclaredBundles(), (std::vector<std::string>{"ball", " kit"}));
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "would leave the cache folder"), 3u);

  const auto elements = m->GetElementsData();
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_TRUE(elements[0].state->managed);
  EXPECT_FALSE(elements[1].state->managed);
  EXPECT_EQ(elements[0].usage->GetCacheCriteria(), Internal::PackageUsage::CacheCriteria::Add);
  EXPECT_TRUE(elements[0].usage->GetShouldBeInRamByDefault());

  // Before the manifest the states are not computed; then they are.
  EXPECT_EQ(elements[0].state->storingState, Internal::StoringState::Undefined);
  ManifestArrives(m);
  EXPECT_EQ(elements[0].state->storingState, Internal::StoringState::NotPresent);
  EXPECT_EQ(elements[0].state->loadingState, Internal::LoadingState::NotLoaded);
  EXPECT_TRUE(m->IsReady());
  EXPECT_EQ(m->GetFilteredBundles(BundleStateFilter::NotProcessed, BundleDeclarationFilter::All),
            (std::vector<std::string>{"ball", " kit"}));
  EXPECT_EQ(m->GetFilteredBundles(BundleStateFilter::InRam, BundleDeclarationFilter::All), std::nullopt);
  EXPECT_EQ(m->GetFilteredBundles(BundleStateFilter::All, BundleDeclarationFilter::UnmanagedDeclared),
            std::vector<std::string>{" kit"});
}

TEST_F(RYAssetBundlesManagerTest, PriorityOperations) {
  auto* m = MakeManager("Shop", "https://cdn.example/shop");
  m->DeclareBundles({"a", "b", "c", "d"}, true);
  m->SetBundlePriority("a", PriorityLayer::Standard, 4);
  m->SetBundlePriorityLists({"a", "b"}, {"b", "c"});
  const auto state = [&](const std::string& n) { return m->Worker().GetState(n); };
  EXPECT_EQ(state("a")->priority.layer, PriorityLayer::High);
  EXPECT_EQ(state("a")->priority.grade, 4);
  EXPECT_EQ(state("b")->priority.layer, PriorityLayer::High);
  EXPECT_EQ(state("c")->priority.layer, PriorityLayer::Standard);
  EXPECT_EQ(state("d")->priority.layer, PriorityLayer::Low);
  EXPECT_EQ(m->GetBundlesByPriority(PriorityLayer::High), (std::vector<std::string>{"a", "b"}));

  m->SetBundlesPriority({"c", "missing", "d"}, PriorityLayer::High, 1);
  EXPECT_EQ(state("c")->priority.layer, PriorityLayer::High);
  EXPECT_EQ(state("d")->priority.layer, PriorityLayer::Low);
  m->SetBundlePriority("silent", PriorityLayer::High, false, true);
  EXPECT_TRUE(m->BundleExists("silent"));
  EXPECT_TRUE(state("silent")->managed);
}

TEST_F(RYAssetBundlesManagerTest, DeliversEveryOutcomeInOrder) {
  auto* m = MakeManager("Shop", "https://cdn.example/shop");
  RecordingListener first("A", log_), second("B", log_);
  UnloadOnly unloadOnly(log_);
  m->AddListener(&first);
  m->AddListener(&second);
  m->AddListener(&first);  // filed once
  m->AddListener(&unloadOnly);
  m->DeclareBundle("ball", true);
  m->SetBundleAsDownloadable("ball", true);
  RecordingRequestor r1("R1", log_), r2("R2", log_);
  m->RequestLoadBundle("ball", &r1);
  m->RequestLoadBundle("ball", &r2);
  ManifestArrives(m);
  EXPECT_EQ(log_, (Log{"hook manifest started", "hook manifest completed", "hook work done"}));

  auto& worker = m->Worker();
  log_.clear();
  worker.OnOperatorDownloadCompleted("ball");
  EXPECT_EQ(log_, (Log{"hook downloaded ball", "A downloaded ball", "B downloaded ball"}));
  EXPECT_TRUE(m->IsBundleInCache("ball"));

  log_.clear();
  worker.OnOperatorLoadManagedAssetBundleCompleted("ball", {nullptr, nullptr});
  EXPECT_EQ(log_, (Log{"hook loaded ball", "R1 got ball ContentBundleLoadedData", "R2 got ball ContentBundleLoadedData",
                       "A content ball x2", "B content ball x2"}));
  EXPECT_TRUE(m->IsBundleInRam("ball"));
  EXPECT_EQ(m->GetManagedBundleContentLoadedData("ball")->size(), 2u);
  EXPECT_EQ(m->GetSceneBundleLoadedData("ball"), std::nullopt);

  // A requestor new to a bundle in RAM hears at once; a repeated request hears nothing.
  log_.clear();
  RecordingRequestor late("R3", log_);
  m->RequestLoadBundle("ball", &late);
  m->RequestLoadBundle("ball", &late);
  EXPECT_EQ(log_, Log{"R3 got ball ContentBundleLoadedData"});

  // The last hold going marks it for unloading; unload listeners hear last registered first.
  log_.clear();
  m->RequestUnloadBundle("ball", &r1);
  m->RequestUnloadBundle("ball", &r2);
  EXPECT_TRUE(log_.empty());
  m->RequestUnloadBundle("ball", &late);
  EXPECT_EQ(log_, (Log{"hook unloaded ball", "U unloaded ball", "B unloaded ball", "A unloaded ball"}));
  EXPECT_TRUE(m->GetInRamBundles().empty());

  log_.clear();
  m->RequestClearBundle("ball", false);
  worker.OnOperatorClearAssetBundleFailed("ball");
  worker.OnOperatorClearAssetBundleCompleted("ball");
  EXPECT_EQ(log_, (Log{"A clear failed ball", "B clear failed ball", "A cleared ball", "B cleared ball"}));

  m->RemoveListener(&second);
  log_.clear();
  worker.OnOperatorDownloadCompleted("ball");
  EXPECT_EQ(log_, (Log{"hook downloaded ball", "A downloaded ball"}));
}

TEST_F(RYAssetBundlesManagerTest, SceneAndUnmanagedLoadsReachTheirListeners) {
  auto* m = MakeManager("Stadiums", "https://cdn.example/stadiums");
  RecordingListener listener("A", log_);
  m->AddListener(&listener);
  m->DeclareBundles({"arena", "raw"}, true);
  ManifestArrives(m);
  log_.clear();
  m->Worker().OnOperatorLoadSceneAssetBundleCompleted("arena", {"Arena", "ArenaNight"});
  m->Worker().OnOperatorLoadUnmanagedAssetBundleCompleted("raw", nullptr);
  EXPECT_EQ(log_, (Log{"hook loaded arena", "A scenes arena x2", "hook loaded raw", "A unmanaged raw"}));
  EXPECT_EQ(m->GetSceneBundleLoadedData("arena"), (std::vector<std::string>{"Arena", "ArenaNight"}));
  EXPECT_EQ(m->GetUnmanagedBundleReference("arena"), nullptr);
}

TEST_F(RYAssetBundlesManagerTest, FailuresAreReportedOnceTheyReachTheMaximum) {
  auto* m = MakeManager("Shop", "https://cdn.example/shop");
  RecordingListener listener("A", log_);
  m->AddListener(&listener);
  m->DeclareBundle("ball", true);
  RecordingRequestor requestor("R", log_);
  m->RequestLoadBundle("ball", &requestor);
  ManifestArrives(m);
  log_.clear();
  auto& worker = m->Worker();
  for (int i = 0; i < 99; ++i) worker.OnOperatorDownloadFailed("ball", ErrorReason::NetworkError);
  worker.OnOperatorDownloadFailed("ball", ErrorReason::Aborted);
  EXPECT_TRUE(log_.empty());
  EXPECT_FALSE(m->HasCompromisedDownloads());
  worker.OnOperatorDownloadFailed("ball", ErrorReason::Timeout);
  // Wanted in RAM: its loading is abandoned with the download.
  EXPECT_EQ(log_, (Log{"hook download failed ball", "A download failed ball", "hook load failed ball", "R lost ball",
                       "A loading error ball"}));
  EXPECT_TRUE(m->HasCompromisedDownloads());
  EXPECT_TRUE(m->HasCompromisedLoads());

  // Asking again clears the points, also the load points lost with the download.
  m->SetBundleAsDownloadable("ball", true);
  EXPECT_FALSE(m->HasCompromisedDownloads());
  EXPECT_FALSE(m->HasCompromisedLoads());

  log_.clear();
  worker.OnOperatorDownloadFailed("ball", ErrorReason::InsufficientSpace);
  EXPECT_EQ(log_.front(), "hook download failed ball");

  // Loads: three failures replace the cached copy; compromised loads are reported.
  m->RequestLoadBundle("ball", &requestor);  // clears load points
  auto state = worker.GetState("ball");
  state->storingErrors.ClearErrorPoints();
  log_.clear();
  for (int i = 0; i < 3; ++i) worker.OnOperatorLoadAssetBundleFailed("ball");
  EXPECT_TRUE(worker.GetUsage("ball")->GetReDownloadRequired());
  EXPECT_EQ(state->cacheRefreshErrors.GetErrors(), 1);
  EXPECT_TRUE(log_.empty());
  for (int i = 0; i < 5; ++i) worker.OnOperatorLoadAssetBundleFailed("ball");
  EXPECT_EQ(state->loadingErrors.GetErrors(), 125);
  EXPECT_EQ(log_, (Log{"hook load failed ball", "R lost ball", "A loading error ball"}));
}

TEST_F(RYAssetBundlesManagerTest, WaitingForOneBundle) {
  auto* m = MakeManager("Shop", "https://cdn.example/shop");
  RecordingRequestor caller("C", log_);
  m->DeclareBundle("ball", true);
  ManifestArrives(m);

  // Undeclared: ends at once, requests nothing.
  auto undeclared = m->StartRoutine(m->RequestAndWaitForLoadBundle("missing", &caller, true));
  EXPECT_FALSE(engine().IsRoutineRunning(undeclared));

  auto waiting = m->StartRoutine(m->RequestAndWaitForLoadBundle("ball", &caller, false));
  StepFrames(5);
  EXPECT_TRUE(engine().IsRoutineRunning(waiting));
  EXPECT_EQ(m->Worker().GetUsage("ball")->GetCacheCriteria(), Internal::PackageUsage::CacheCriteria::Keep);
  EXPECT_EQ(m->Worker().GetUsage("ball")->GetNumberOfRequestors(), 2);

  m->Worker().OnOperatorLoadManagedAssetBundleCompleted("ball", {});
  Step();
  EXPECT_FALSE(engine().IsRoutineRunning(waiting));
  // The routine's own hold is gone; the caller's stays, so nothing unloads.
  EXPECT_EQ(m->Worker().GetUsage("ball")->GetNumberOfRequestors(), 1);
  EXPECT_TRUE(m->IsBundleInRam("ball"));

  // Already in RAM: ends in the same frame.
  auto inRam = m->StartRoutine(m->RequestAndWaitForLoadBundle("ball", &caller, true));
  EXPECT_FALSE(engine().IsRoutineRunning(inRam));
}

TEST_F(RYAssetBundlesManagerTest, WaitingForSeveralBundles) {
  auto* m = MakeManager("Shop", "https://cdn.example/shop");
  RecordingRequestor caller("C", log_);
  m->DeclareBundles({"a", "b"}, true);
  ManifestArrives(m);

  EXPECT_FALSE(engine().IsRoutineRunning(m->StartRoutine(m->RequestAndWaitForLoadBundles({}, &caller, true))));
  EXPECT_FALSE(engine().IsRoutineRunning(m->StartRoutine(m->RequestAndWaitForLoadBundles({"x", "y"}, &caller, true))));

  auto waiting = m->StartRoutine(m->RequestAndWaitForLoadBundles({"a", "a", "missing", "b"}, &caller, true));
  EXPECT_EQ(m->Worker().GetUsage("a")->GetCacheCriteria(), Internal::PackageUsage::CacheCriteria::Add);
  m->Worker().OnOperatorLoadManagedAssetBundleCompleted("a", {});
  Step();
  EXPECT_TRUE(engine().IsRoutineRunning(waiting));
  m->Worker().OnOperatorLoadAssetBundleFailed("b");
  m->Worker().GetState("b")->loadingErrors.Compromise();
  m->Worker().OnOperatorLoadAssetBundleFailed("b");  // now abandoned
  Step();
  EXPECT_FALSE(engine().IsRoutineRunning(waiting));
  EXPECT_FALSE(m->AreAllBundlesInRam({}));
  EXPECT_FALSE(m->AreAllBundlesInRam({"a", "b"}));
  EXPECT_TRUE(m->AreAllBundlesInRam({"a"}));
}

// The worker keeps a plain pointer to the routine's own requestor: however the routine ends, that
// hold must go with it, or the next load calls freed memory and the bundle stays held.
TEST_F(RYAssetBundlesManagerTest, AWaitThatEndsEarlyWithdrawsItsHold) {
  struct Case {
    const char* name;
    bool several;
    bool destroyHost;  // else the routine is stopped
  };
  for (const Case& c : {Case{"one bundle, stopped", false, false}, Case{"one bundle, host destroyed", false, true},
                        Case{"several bundles, stopped", true, false},
                        Case{"several bundles, host destroyed", true, true}}) {
    SCOPED_TRACE(c.name);
    Restart();
    log_.clear();
    auto* m = MakeManager("Shop", "https://cdn.example/shop");
    auto* host = CreateWith<RoutineHost>("caller");
    RecordingRequestor caller("C", log_);
    m->DeclareBundles({"ball", "kit"}, true);
    ManifestArrives(m);
    // Not downloadable: the wait would go on until something else makes the bundles available.
    auto waiting = host->StartRoutine(c.several ? m->RequestAndWaitForLoadBundles({"ball", "kit"}, &caller, false)
                                                : m->RequestAndWaitForLoadBundle("ball", &caller, false));
    StepFrames(3);
    ASSERT_TRUE(engine().IsRoutineRunning(waiting));
    EXPECT_EQ(m->Worker().GetUsage("ball")->GetNumberOfRequestors(), 2);

    if (c.destroyHost) {
      engine::Object::DestroyImmediate(host->gameObject());
    } else {
      host->StopRoutine(waiting);
    }
    EXPECT_FALSE(engine().IsRoutineRunning(waiting));
    for (const char* bundle : {"ball", "kit"}) {
      EXPECT_EQ(m->Worker().GetUsage(bundle)->GetNumberOfRequestors(), c.several || bundle == std::string("ball") ? 1 : 0);
    }

    // The load that comes later reaches the caller only; once the caller lets go, it unloads.
    log_.clear();
    m->Worker().OnOperatorLoadManagedAssetBundleCompleted("ball", {});
    EXPECT_EQ(log_, (Log{"hook loaded ball", "C got ball ContentBundleLoadedData"}));
    log_.clear();
    m->RequestUnloadBundle("ball", &caller);
    EXPECT_EQ(log_, Log{"hook unloaded ball"});
  }
}

TEST_F(RYAssetBundlesManagerTest, AWaitEndsWhenItsManagerGoes) {
  auto* m = MakeManager("Shop", "https://cdn.example/shop");
  auto* host = CreateWith<RoutineHost>("caller");
  RecordingRequestor caller("C", log_);
  m->DeclareBundles({"ball", "kit"}, true);
  ManifestArrives(m);
  auto one = host->StartRoutine(m->RequestAndWaitForLoadBundle("ball", &caller, false));
  auto several = host->StartRoutine(m->RequestAndWaitForLoadBundles({"ball", "kit"}, &caller, false));
  Step();
  log_.clear();
  engine::Object::Destroy(m->gameObject());
  StepFrames(2);
  EXPECT_FALSE(engine().IsRoutineRunning(one));
  EXPECT_FALSE(engine().IsRoutineRunning(several));
  EXPECT_TRUE(log_.empty());  // a manager on its way out announces nothing more
}

TEST_F(RYAssetBundlesManagerTest, ManifestIsRetriedWithinItsCriteria) {
  auto* m = MakeManager("Shop", "https://cdn.example/shop");
  auto& worker = m->Worker();
  log_.clear();
  worker.OnManifestInitFailed();
  worker.OnManifestInitFailed();
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(worker.SetupWebOperationAttempt(), 3);
  worker.OnManifestInitFailed();
  EXPECT_EQ(log_, Log{"hook manifest failed"});

  // The limit is real time since set-up, not attempts alone.
  auto* late = MakeManager("Late", "https://cdn.example/late");
  StepSeconds(6.0);
  log_.clear();
  late->Worker().OnManifestInitFailed();
  EXPECT_EQ(log_, Log{"hook manifest failed"});
}

TEST_F(RYAssetBundlesManagerTest, PauseRegistryAndSettings) {
  auto* m = MakeManager("Shop", "https://cdn.example/shop");
  m->DeclareBundle("ball", true);
  RYAssetBundlesControl::PauseAllAssetBundleManagers(true);
  EXPECT_TRUE(m->IsPaused());
  auto* later = MakeManager("Later", "https://cdn.example/later");
  EXPECT_TRUE(later->IsPaused());
  // A paused manager does not drive its worker.
  log_.clear();
  ManifestArrives(m);
  Step();
  EXPECT_EQ(log_, (Log{"hook manifest started", "hook manifest completed"}));
  RYAssetBundlesControl::PauseAllAssetBundleManagers(false);
  Step();
  EXPECT_EQ(log_.back(), "hook work done");

  RYAssetBundlesConfigurationData::SetSimultaneousDownloads(0);
  EXPECT_EQ(RYAssetBundlesConfigurationData::SimultaneousDownloads(), 1);
  RYAssetBundlesConfigurationData::SetDownloadAttempts(-3);
  EXPECT_EQ(RYAssetBundlesConfigurationData::DownloadAttempts(), 1);

  const auto cache = std::filesystem::path(persistentPath()) / "AssetBundles" / "shop";
  std::filesystem::create_directories(cache);
  std::ofstream(cache / "ball") << "x";
  EXPECT_TRUE(RYAssetBundlesControl::ClearCache());
  EXPECT_FALSE(std::filesystem::exists(cache));

  engine::Object::DestroyImmediate(later->gameObject());
  EXPECT_EQ(RYAssetBundlesControl::GetManager("Later"), nullptr);
}

TEST_F(RYAssetBundlesManagerTest, SettingsAndRegistryResetWithTheEngine) {
  MakeManager("Shop", "https://cdn.example/shop");
  RYAssetBundlesConfigurationData::SetSimultaneousDownloads(9);
  RYAssetBundlesControl::PauseAllAssetBundleManagers(true);
  Restart();
  EXPECT_TRUE(RYAssetBundlesControl::GetAllManagers().empty());
  EXPECT_FALSE(RYAssetBundlesControl::PauseState());
  EXPECT_EQ(RYAssetBundlesConfigurationData::SimultaneousDownloads(), 5);
}

}  // namespace
