/*
 * Drives real managers against bundles published to a local folder or HTTP host and checks what
 * they store, load and announce. Most cases publish a category, create a manager, declare names,
 * state wishes and then step the engine until a condition holds or the work settles. Hooks,
 * listeners and requestors all write to the shared log_, so one comparison of that list checks
 * both which callbacks ran and in what order. Tests clear it between phases, and a line missing or
 * added there fails the exact comparisons. Usage counters and states are read straight from the
 * worker where the public queries would not show them.
 */
#include "downloads/RYAssetBundles/RYAssetBundlesManager.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "testing/AssetBundlesTestSupport.h"
#include "downloads/RYAssetBundles/RYAssetBundlesConfigurationData.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "downloads/RYAssetBundles/RYAssetBundlesDiskUtils.h"
#include "engine/Transform.h"
#include "testing/HttpTestHost.h"

namespace bundletest {
namespace {

using Quillon::RYDownloader::ErrorReason;

// Hears only unloads.
class UnloadOnly : public IUnloadBundleListener {
 public:
  // Keeps a reference to the fixture's log, so its entries interleave with those of the other
  // recorders and their relative order can be compared.
  explicit UnloadOnly(Log& l) : log(l) {}
  void OnBundleUnloaded(const std::string& b) override { log.push_back("U unloaded " + b); }
  Log& log;
};

// Runs routines for a caller that is not the manager.
class RoutineHost : public engine::MonoBehaviour {};

// With these defaults declaring a bundle is enough to have it downloaded and loaded; no wish or
// requestor is needed.
DefaultBehaviours Automatic() {
  DefaultBehaviours behaviours;
  behaviours.autoDownload = true;
  behaviours.autoLoad = true;
  return behaviours;
}

// Adds a way to set up a manager on a raw address, for paths that are malformed or point to an
// HTTP host.
class RYAssetBundlesManagerTest : public AssetBundlesFixture {
 protected:
  RecordingManager* MakeManagerAt(const std::string& identifier, const std::string& path) {
    auto* m = CreateWith<RecordingManager>(identifier);
    m->identifierName = identifier;
    // Set before Setup, since the hooks raised from then on write through this pointer.
    m->log = &log_;
    m->Setup(path, DefaultBehaviours{}, SetupWebOperationCriteria(3, 5.0f));
    return m;
  }
};

TEST_F(RYAssetBundlesManagerTest, WithoutAUsableCategoryEverythingIsInert) {
  // None of these ends in a folder name that could serve as a category: one is empty, the others
  // end in "..", once after a slash and once after a backslash.
  for (const char* path : {"", "https://cdn.example/..", "C:\\bundles\\.."}) {
    SCOPED_TRACE(path);
    auto* m = MakeManagerAt("Shop", path);
    EXPECT_FALSE(m->IsInitialized());
    // The declaration is ignored, not kept for a later set-up, as the two checks after it show.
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
  // Without a preset the category is the last segment of the address, here "shop". A preset value
  // wins over the address, which is the same in both objects.
  CategoryDefinitionData data("https://cdn.example/bundles/shop");
  EXPECT_EQ(data.Category(), "shop");
  CategoryDefinitionData preset("https://cdn.example/bundles/shop");
  preset.category = "balls";
  EXPECT_EQ(preset.Category(), "balls");

  Publish("shop", {Simple("ball")});
  auto* a = MakeManager("ShopA", "shop");
  auto* b = MakeManager("ShopB", "shop");
  ASSERT_TRUE(a->IsInitialized());
  // Compares pointers: the second manager has to find the existing definition object, not create
  // an equal one.
  EXPECT_EQ(a->category, b->category);
  EXPECT_EQ(a->transform()->parent(), a->category->transform());
  EXPECT_EQ(b->transform()->parent(), a->category->transform());
  // The first manager to arrive names the shared object, so "ShopA" gives "ShopACategory" and
  // ShopB leaves it alone.
  EXPECT_EQ(a->category->gameObject()->name(), "ShopACategory");
  EXPECT_EQ(a->Category()->Category(), "shop");

  EXPECT_EQ(RYAssetBundlesControl::GetManager("ShopB"), b);
  // Lookup by identifier is case-sensitive.
  EXPECT_EQ(RYAssetBundlesControl::GetManager("shopb"), nullptr);
  EXPECT_EQ(RYAssetBundlesControl::GetManagerByCategory("shop").size(), 2u);
  // The second joined the first one's set-up: both hear the manifest once.
  ASSERT_TRUE(StepUntil([&] { return a->IsReady() && b->IsReady(); }));
  // Two entries in all, one from each manager's hook, because both write to the same log.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "hook manifest completed"), 2);
}

TEST_F(RYAssetBundlesManagerTest, DeclaresBundlesWithTheDefaultBehaviours) {
  Publish("shop", {Simple("ball")});
  auto* m = MakeManager("Shop", "shop", Automatic());
  m->SetPause(true);  // the states are looked at before any work starts
  m->DeclareBundle("  ball\t", true);
  m->DeclareBundle("\t \r\nball \t", false);  // the same name, whatever white space surrounds it
  // Trims down to nothing and so declares nothing.
  m->DeclareBundle(" \t ", true);
  // The list form does not trim, so " kit" keeps its leading space and is a name of its own.
  // "ball" is already known and stays managed despite the false here, and the empty name is
  // dropped.
  m->DeclareBundles({" kit", "ball", ""}, false);
  m->DeclareBundle("../../evil", true);
  // An absolute path and a drive path are refused like the climbing one above. That makes the
  // three errors counted below, and none of the names is declared.
  m->DeclareBundles({"/etc/passwd", "c:\\x"}, true);
  EXPECT_EQ(m->GetDeclaredBundles(), (std::vector<std::string>{"ball", " kit"}));
  // log() is the engine's own log; log_ holds the callbacks recorded by the tests.
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "would leave the cache folder"), 3u);

  const auto elements = m->GetElementsData();
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_TRUE(elements[0].state->managed);
  EXPECT_FALSE(elements[1].state->managed);
  // autoDownload shows up as the Add criterion, autoLoad as the wish to be in RAM by default.
  EXPECT_EQ(elements[0].usage->GetCacheCriteria(), Internal::PackageUsage::CacheCriteria::Add);
  EXPECT_TRUE(elements[0].usage->GetShouldBeInRamByDefault());

  // Before the manifest the states are not computed; then they are.
  EXPECT_EQ(elements[0].state->storingState, Internal::StoringState::Undefined);
  // The manager is still paused here: the manifest completes regardless. The elements fetched
  // earlier are read again afterwards, so their state pointers have to lead to the live states and
  // not to copies.
  ASSERT_TRUE(StepUntil([m] { return m->IsReady(); }));
  EXPECT_EQ(elements[0].state->storingState, Internal::StoringState::NotPresent);
  EXPECT_EQ(elements[0].state->loadingState, Internal::LoadingState::NotLoaded);
  EXPECT_EQ(m->GetFilteredBundles(BundleStateFilter::NotProcessed, BundleDeclarationFilter::All),
            (std::vector<std::string>{"ball", " kit"}));
  EXPECT_EQ(m->GetFilteredBundles(BundleStateFilter::InRam, BundleDeclarationFilter::All), std::nullopt);
  // Only " kit" was declared unmanaged; the attempt to redeclare "ball" that way changed nothing.
  EXPECT_EQ(m->GetFilteredBundles(BundleStateFilter::All, BundleDeclarationFilter::UnmanagedDeclared),
            std::vector<std::string>{" kit"});
}

TEST_F(RYAssetBundlesManagerTest, PriorityOperations) {
  // An empty category will do, since priorities belong to declared names and nothing is downloaded
  // here.
  Publish("shop", {});
  auto* m = MakeManager("Shop", "shop");
  m->DeclareBundles({"a", "b", "c", "d"}, true);
  m->SetBundlePriority("a", PriorityLayer::Standard, 4);
  // "b" stands in both lists and has to end up High. "a" moves from Standard to High but keeps the
  // grade 4 set just before, and "d" stands in neither list.
  m->SetBundlePriorityLists({"a", "b"}, {"b", "c"});
  const auto state = [&](const std::string& n) { return m->Worker().GetState(n); };
  EXPECT_EQ(state("a")->priority.layer, PriorityLayer::High);
  EXPECT_EQ(state("a")->priority.grade, 4);
  EXPECT_EQ(state("b")->priority.layer, PriorityLayer::High);
  EXPECT_EQ(state("c")->priority.layer, PriorityLayer::Standard);
  EXPECT_EQ(state("d")->priority.layer, PriorityLayer::Low);
  EXPECT_EQ(m->GetBundlesByPriority(PriorityLayer::High), (std::vector<std::string>{"a", "b"}));

  // "c" comes before the undeclared name and is raised; "d" comes after it and is never reached,
  // so it stays Low.
  m->SetBundlesPriority({"c", "missing", "d"}, PriorityLayer::High, 1);
  EXPECT_EQ(state("c")->priority.layer, PriorityLayer::High);
  EXPECT_EQ(state("d")->priority.layer, PriorityLayer::Low);
  // The flags are promoteOnly false and silentDeclare true: the unknown name is declared on the
  // way, as a managed bundle.
  m->SetBundlePriority("silent", PriorityLayer::High, false, true);
  EXPECT_TRUE(m->BundleExists("silent"));
  EXPECT_TRUE(state("silent")->managed);
}

// Follows one bundle through download, load, unload, clearing and a second download, comparing the
// whole log at each stage.
TEST_F(RYAssetBundlesManagerTest, DeliversEveryOutcomeInOrder) {
  Publish("shop", {Simple("ball")});
  auto* m = MakeManager("Shop", "shop");
  RecordingListener first("A", log_), second("B", log_);
  UnloadOnly unloadOnly(log_);
  m->AddListener(&first);
  m->AddListener(&second);
  m->AddListener(&first);  // filed once
  m->AddListener(&unloadOnly);
  m->DeclareBundle("ball", true);
  m->SetBundleAsDownloadable("ball", true);
  RecordingRequestor r1("R1", log_), r2("R2", log_);
  // Both requests precede the download, so one load has to serve both requestors, in the order
  // they asked.
  m->RequestLoadBundle("ball", &r1);
  m->RequestLoadBundle("ball", &r2);
  ASSERT_TRUE(Settle(m));
  // Each step tells the manager's hook first and the listeners afterwards; requestors come between
  // the two on a load. UnloadOnly appears nowhere, as nothing has been unloaded yet.
  EXPECT_EQ(log_, (Log{"hook manifest started", "hook manifest completed", "hook downloaded ball", "A downloaded ball",
                       "B downloaded ball", "hook loaded ball", "R1 got ball ContentBundleLoadedData",
                       "R2 got ball ContentBundleLoadedData", "A content ball x1", "B content ball x1",
                       "hook work done"}));
  EXPECT_TRUE(m->IsBundleInCache("ball"));
  EXPECT_TRUE(m->IsBundleInRam("ball"));
  ASSERT_EQ(m->GetManagedBundleContentLoadedData("ball")->size(), 1u);
  EXPECT_EQ(m->GetManagedBundleContentLoadedData("ball")->front()->text(), "x");
  EXPECT_EQ(m->GetSceneBundleLoadedData("ball"), std::nullopt);

  // A requestor new to a bundle in RAM hears at once; a repeated request hears nothing.
  log_.clear();
  RecordingRequestor late("R3", log_);
  m->RequestLoadBundle("ball", &late);
  m->RequestLoadBundle("ball", &late);
  // Checked without stepping a frame: the callback has to come from within the request itself.
  EXPECT_EQ(log_, Log{"R3 got ball ContentBundleLoadedData"});

  // The last hold going marks it for unloading; unload listeners hear last registered first.
  log_.clear();
  m->RequestUnloadBundle("ball", &r1);
  m->RequestUnloadBundle("ball", &r2);
  // Two of three holds are gone and the bundle is still wanted, so nothing may be announced.
  EXPECT_TRUE(log_.empty());
  m->RequestUnloadBundle("ball", &late);
  // Again no frame has passed. Registration was A, B, U, hence U, B, A here, the reverse of the
  // order used for downloads and loads.
  EXPECT_EQ(log_, (Log{"hook unloaded ball", "U unloaded ball", "B unloaded ball", "A unloaded ball"}));
  EXPECT_TRUE(m->GetInRamBundles().empty());
  ASSERT_TRUE(Settle(m));
  // Announced as unloaded above, the bundle reaches the NotLoaded state only after the engine has
  // been stepped.
  EXPECT_EQ(m->Worker().GetState("ball")->loadingState, Internal::LoadingState::NotLoaded);
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().size() == 1u);  // the category manifest only

  log_.clear();
  m->RequestClearBundle("ball", false);
  ASSERT_TRUE(Settle(m));
  // Clearing has no hook of its own, so the listeners come first; they are called in registration
  // order again.
  EXPECT_EQ(log_, (Log{"A cleared ball", "B cleared ball", "hook work done"}));
  EXPECT_FALSE(std::filesystem::exists(CacheFolder("shop") / "ball"));
  EXPECT_FALSE(std::filesystem::exists(CacheFolder("shop") / "ball.cache"));

  m->RemoveListener(&second);
  log_.clear();
  // Clearing removed the file, so the renewed wish downloads it again. There is no load entry,
  // because no requestor holds the bundle any more, and B is silent after its removal.
  m->SetBundleAsDownloadable("ball", true);
  ASSERT_TRUE(Settle(m));
  EXPECT_EQ(log_, (Log{"hook downloaded ball", "A downloaded ball", "hook work done"}));
}

TEST_F(RYAssetBundlesManagerTest, AManagedBundleWithoutAssetsFailsAndIsClosedAgain) {
  // The bundle exists and downloads normally but has no assets, so only the load can fail.
  Publish("shop", {BundleSpec{"empty", {}, {}, {}}});
  auto* m = MakeManager("Shop", "shop");
  m->DeclareBundle("empty", true);
  m->SetBundleAsDownloadable("empty", true);
  RecordingRequestor requestor("R", log_);
  m->RequestLoadBundle("empty", &requestor);
  ASSERT_TRUE(Settle(m));
  EXPECT_NE(std::find(log_.begin(), log_.end(), "hook load failed empty"), log_.end());
  EXPECT_FALSE(m->IsBundleInRam("empty"));
  // Left open, its name would refuse every later load of the bundle.
  EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 1u);  // the category manifest only

  log_.clear();
  // The requestor still holds the bundle after the failure, and a repeated request would count for
  // nothing. Withdrawing first makes the next request a new one, which tries the load again.
  m->RequestUnloadBundle("empty", &requestor);
  m->RequestLoadBundle("empty", &requestor);
  ASSERT_TRUE(Settle(m));
  EXPECT_NE(std::find(log_.begin(), log_.end(), "hook load failed empty"), log_.end());
  // This would be logged if the first failed load had left the bundle open.
  EXPECT_FALSE(this->log().Contains(engine::LogLevel::Error, "already loaded"));
}

TEST_F(RYAssetBundlesManagerTest, SceneAndUnmanagedLoadsReachTheirListeners) {
  Publish("stadiums", {BundleSpec{"arena", {{"scenes/Arena.json", R"({"roots": []})"}, {"scenes/Night.json", R"({"roots": []})"}},
                                  {}, {"scenes/Arena.json", "scenes/Night.json"}},
                       Simple("raw")});
  // Automatic defaults, so both bundles load with no requestor, and the listener is the one told
  // of the result.
  auto* m = MakeManager("Stadiums", "stadiums", Automatic());
  RecordingListener listener("A", log_);
  m->AddListener(&listener);
  m->DeclareBundle("arena", true);
  m->DeclareBundle("raw", false);
  ASSERT_TRUE(Settle(m));
  // The x2 is the number of scenes in the bundle.
  EXPECT_NE(std::find(log_.begin(), log_.end(), "A scenes arena x2"), log_.end());
  EXPECT_NE(std::find(log_.begin(), log_.end(), "A unmanaged raw"), log_.end());
  EXPECT_EQ(m->GetSceneBundleLoadedData("arena"), (std::vector<std::string>{"scenes/Arena.json", "scenes/Night.json"}));
  // "arena" is in RAM but managed, so its raw bundle is not handed out; "raw" is, and the test
  // takes an asset from it directly.
  EXPECT_EQ(m->GetUnmanagedBundleReference("arena"), nullptr);
  ASSERT_TRUE(m->GetUnmanagedBundleReference("raw"));
  EXPECT_EQ(m->GetUnmanagedBundleReference("raw")->LoadAsset("notes")->text(), "x");
}

TEST_F(RYAssetBundlesManagerTest, FailuresAreReportedOnceTheyReachTheMaximum) {
  Publish("shop", {Simple("ball"), Simple("kit")});
  freekick::testing::HttpTestHost host(ServerRoot());
  waitForPeers_ = true;
  // The bundle file answers with a redirect nobody follows: a network failure every time.
  host.SetRedirect("/shop/ball", "ftp://elsewhere/ball");
  auto* m = MakeManagerAt("Shop", host.BaseUrl() + "/shop");
  RecordingListener listener("A", log_);
  m->AddListener(&listener);
  m->DeclareBundles({"ball", "kit"}, true);
  // Only "ball" is wanted for now; "kit" stays untouched so that the second half can fail it in
  // another way.
  m->SetBundleAsDownloadable("ball", true);
  RecordingRequestor requestor("R", log_);
  m->RequestLoadBundle("ball", &requestor);
  ASSERT_TRUE(StepUntil([m] { return m->IsReady(); }));
  const auto ball = m->Worker().GetState("ball");
  // At least four failures must have happened, so the silence checked below is not just the lack
  // of any attempt.
  ASSERT_TRUE(StepUntil([&] { return ball->storingErrors.GetErrors() >= 4; }));
  // A small point each, spaced once consecutive: nothing is reported before the maximum.
  StepSeconds(3.0);
  // Three more seconds of stepping still leave the count below ten, which depends on the spacing
  // between consecutive failures.
  EXPECT_LT(ball->storingErrors.GetErrors(), 10);
  EXPECT_EQ(log_, (Log{"hook manifest started", "hook manifest completed"}));
  EXPECT_FALSE(m->HasCompromisedDownloads());

  // Lack of space is a big failure: reported at once, and the load is abandoned with it.
  Internal::RYAssetBundlesDiskUtils::SetAvailableBytesSource([] { return int64_t{10}; });
  // Withdrawn so that no further failure of "ball" gets into the log; what follows concerns "kit"
  // alone.
  m->SetBundleAsDownloadable("ball", false);
  m->SetBundleAsDownloadable("kit", true);
  m->RequestLoadBundle("kit", &requestor);
  log_.clear();
  ASSERT_TRUE(StepUntil([m] { return m->HasCompromisedDownloads(); }));
  // The abandoned download takes the load with it: hook and listener hear of the download first,
  // then hook, requestor and listener hear of the load.
  EXPECT_EQ(log_, (Log{"hook download failed kit", "A download failed kit", "hook load failed kit", "R lost kit",
                       "A loading error kit"}));
  EXPECT_TRUE(m->HasCompromisedLoads());
  log_.clear();
  // Counted before the idle frames, so that even a retry that is not announced would show up as an
  // extra request.
  const size_t requests = host.Requests().size();
  StepFrames(30);
  EXPECT_EQ(log_, Log{"hook work done"});  // given up: nothing is tried again
  EXPECT_EQ(host.Requests().size(), requests);

  // Asking again clears the points, also the load points lost with the download, and the bundle
  // is tried again although the wish itself did not change.
  Internal::RYAssetBundlesDiskUtils::SetAvailableBytesSource(nullptr);
  // The value was true already. Asking once more is what clears the failures, and the requestor's
  // earlier hold still stands, so the load follows without a new request.
  m->SetBundleAsDownloadable("kit", true);
  EXPECT_FALSE(m->HasCompromisedDownloads());
  EXPECT_FALSE(m->HasCompromisedLoads());
  ASSERT_TRUE(Settle(m));
  EXPECT_TRUE(m->IsBundleInRam("kit"));
  EXPECT_EQ(log_.back(), "hook work done");
}

TEST_F(RYAssetBundlesManagerTest, WaitingForOneBundle) {
  Publish("shop", {Simple("ball")});
  auto* m = MakeManager("Shop", "shop");
  RecordingRequestor caller("C", log_);
  m->DeclareBundle("ball", true);
  // Gets the manifest out of the way, so that the waits below depend on the bundle alone.
  ASSERT_TRUE(Settle(m));

  // Undeclared: ends at once, requests nothing.
  auto undeclared = m->StartRoutine(m->RequestAndWaitForLoadBundle("missing", &caller, true));
  // No frame has been stepped since the start: the routine has to finish in its first run.
  EXPECT_FALSE(engine().IsRoutineRunning(undeclared));

  // Not downloadable: the wait goes on, frame after frame.
  auto waiting = m->StartRoutine(m->RequestAndWaitForLoadBundle("ball", &caller, false));
  StepFrames(30);
  EXPECT_TRUE(engine().IsRoutineRunning(waiting));
  // Keep shows that the wait, told not to trigger a download, left the download wish as it was.
  EXPECT_EQ(m->Worker().GetUsage("ball")->GetCacheCriteria(), Internal::PackageUsage::CacheCriteria::Keep);
  // Two holds for one call: the caller's and the one the routine places for itself.
  EXPECT_EQ(m->Worker().GetUsage("ball")->GetNumberOfRequestors(), 2);

  m->SetBundleAsDownloadable("ball", true);
  ASSERT_TRUE(StepUntil([&] { return !engine().IsRoutineRunning(waiting); }));
  // The routine's own hold is gone; the caller's stays, so nothing unloads.
  EXPECT_EQ(m->Worker().GetUsage("ball")->GetNumberOfRequestors(), 1);
  ASSERT_TRUE(Settle(m));
  EXPECT_TRUE(m->IsBundleInRam("ball"));

  // Already in RAM: ends in the same frame.
  auto inRam = m->StartRoutine(m->RequestAndWaitForLoadBundle("ball", &caller, true));
  // Finishes in its first run, before any step.
  EXPECT_FALSE(engine().IsRoutineRunning(inRam));
}

TEST_F(RYAssetBundlesManagerTest, WaitingForSeveralBundles) {
  // "b" is declared but the category does not list it: its download is given up at once.
  Publish("shop", {Simple("a")});
  auto* m = MakeManager("Shop", "shop");
  RecordingRequestor caller("C", log_);
  m->DeclareBundles({"a", "b"}, true);
  ASSERT_TRUE(Settle(m));

  // Nothing to wait for, either because the list is empty or because no name in it is declared;
  // both have to end at once instead of waiting forever.
  EXPECT_FALSE(engine().IsRoutineRunning(m->StartRoutine(m->RequestAndWaitForLoadBundles({}, &caller, true))));
  EXPECT_FALSE(engine().IsRoutineRunning(m->StartRoutine(m->RequestAndWaitForLoadBundles({"x", "y"}, &caller, true))));

  // Mixes a duplicate, an undeclared name and a bundle that cannot be downloaded. The wait has to
  // skip "missing" and end once "a" is loaded and "b" abandoned.
  auto waiting = m->StartRoutine(m->RequestAndWaitForLoadBundles({"a", "a", "missing", "b"}, &caller, true));
  // Unlike in the single wait above, the last argument is true, so the routine itself asks for the
  // download.
  EXPECT_EQ(m->Worker().GetUsage("a")->GetCacheCriteria(), Internal::PackageUsage::CacheCriteria::Add);
  ASSERT_TRUE(StepUntil([&] { return !engine().IsRoutineRunning(waiting); }));
  // Named twice in the list, "a" is still reported to the caller once.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "C got a ContentBundleLoadedData"), 1);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "C lost b"), 1);
  // The empty list counts as not in RAM.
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
  // Covers both routines with both ways of ending them early, since each pair could leave the hold
  // behind on its own.
  for (const Case& c : {Case{"one bundle, stopped", false, false}, Case{"one bundle, host destroyed", false, true},
                        Case{"several bundles, stopped", true, false},
                        Case{"several bundles, host destroyed", true, true}}) {
    SCOPED_TRACE(c.name);
    // Every case starts on a fresh engine, and the cache folder is removed as well: a "ball" left
    // over from the case before would not be downloaded, and the log compared below expects that
    // entry.
    Restart();
    log_.clear();
    std::filesystem::remove_all(CacheFolder("shop"));
    Publish("shop", {Simple("ball"), Simple("kit")});
    auto* m = MakeManager("Shop", "shop");
    // The routine runs on this object and not on the manager, so destroying the host ends the
    // routine while the worker and its list of requestors live on.
    auto* host = CreateWith<RoutineHost>("caller");
    RecordingRequestor caller("C", log_);
    m->DeclareBundles({"ball", "kit"}, true);
    ASSERT_TRUE(Settle(m));
    // Not downloadable: the wait would go on until something else makes the bundles available.
    auto waiting = host->StartRoutine(c.several ? m->RequestAndWaitForLoadBundles({"ball", "kit"}, &caller, false)
                                                : m->RequestAndWaitForLoadBundle("ball", &caller, false));
    StepFrames(3);
    ASSERT_TRUE(engine().IsRoutineRunning(waiting));
    // The caller's hold and the routine's own; only the second may disappear when the routine
    // ends.
    EXPECT_EQ(m->Worker().GetUsage("ball")->GetNumberOfRequestors(), 2);

    if (c.destroyHost) {
      engine::Object::DestroyImmediate(host->gameObject());
    } else {
      host->StopRoutine(waiting);
    }
    EXPECT_FALSE(engine().IsRoutineRunning(waiting));
    for (const char* bundle : {"ball", "kit"}) {
      // "ball" keeps the caller's hold in all four cases. "kit" has one only where the list form
      // asked for it, else 0. Comparing with a std::string compares the text and not the two
      // pointers.
      EXPECT_EQ(m->Worker().GetUsage(bundle)->GetNumberOfRequestors(), c.several || bundle == std::string("ball") ? 1 : 0);
    }

    // The load that comes later reaches the caller only; once the caller lets go, it unloads.
    log_.clear();
    m->SetBundleAsDownloadable("ball", true);
    ASSERT_TRUE(Settle(m));
    // "C got ball" appears once, and the routine's own requestor adds nothing.
    EXPECT_EQ(log_, (Log{"hook downloaded ball", "hook loaded ball", "C got ball ContentBundleLoadedData", "hook work done"}));
    log_.clear();
    m->RequestUnloadBundle("ball", &caller);
    // The caller's was the last hold, so the unload is announced within the call. A forgotten hold
    // would keep this log empty.
    EXPECT_EQ(log_, Log{"hook unloaded ball"});
  }
}

TEST_F(RYAssetBundlesManagerTest, AWaitEndsWhenItsManagerGoes) {
  Publish("shop", {Simple("ball"), Simple("kit")});
  auto* m = MakeManager("Shop", "shop");
  // The routines run on a separate object, so they do not stop along with the manager; they have
  // to find out by themselves that it is gone.
  auto* host = CreateWith<RoutineHost>("caller");
  RecordingRequestor caller("C", log_);
  m->DeclareBundles({"ball", "kit"}, true);
  ASSERT_TRUE(Settle(m));
  auto one = host->StartRoutine(m->RequestAndWaitForLoadBundle("ball", &caller, false));
  auto several = host->StartRoutine(m->RequestAndWaitForLoadBundles({"ball", "kit"}, &caller, false));
  Step();
  // Drops what was recorded so far, so the final check covers the destruction alone.
  log_.clear();
  engine::Object::Destroy(m->gameObject());
  StepFrames(2);
  EXPECT_FALSE(engine().IsRoutineRunning(one));
  EXPECT_FALSE(engine().IsRoutineRunning(several));
  EXPECT_TRUE(log_.empty());  // a manager on its way out announces nothing more
}

// A new set-up starts the worker from scratch and drops every hold, the wait's own among them.
TEST_F(RYAssetBundlesManagerTest, AWaitEndsWhenItsManagerIsSetUpAgain) {
  Publish("shop", {Simple("ball"), Simple("kit")});
  auto* m = MakeManager("Shop", "shop");
  auto* host = CreateWith<RoutineHost>("caller");
  RecordingRequestor caller("C", log_);
  m->DeclareBundles({"ball", "kit"}, true);
  ASSERT_TRUE(Settle(m));
  auto one = host->StartRoutine(m->RequestAndWaitForLoadBundle("ball", &caller, false));
  auto several = host->StartRoutine(m->RequestAndWaitForLoadBundles({"ball", "kit"}, &caller, false));
  StepFrames(3);
  ASSERT_TRUE(engine().IsRoutineRunning(one));
  ASSERT_TRUE(engine().IsRoutineRunning(several));

  m->Setup(Address("shop"));
  // The same names are declared again, so the waits cannot end just because their bundles became
  // unknown; they have to notice the new set-up itself.
  m->DeclareBundles({"ball", "kit"}, true);
  StepFrames(2);
  EXPECT_FALSE(engine().IsRoutineRunning(one));
  EXPECT_FALSE(engine().IsRoutineRunning(several));
  // Zero, not one: the caller's own hold went with the old set-up too.
  EXPECT_EQ(m->Worker().GetUsage("ball")->GetNumberOfRequestors(), 0);
}

TEST_F(RYAssetBundlesManagerTest, ManifestIsRetriedWithinItsCriteria) {
  // Nothing published: every attempt fails, each in a frame of its own.
  auto* m = MakeManager("Shop", "nowhere");
  // The log is checked for being empty first, as back() on an empty vector is undefined.
  ASSERT_TRUE(StepUntil([&] { return !log_.empty() && log_.back() == "hook manifest failed"; }));
  EXPECT_EQ(m->Worker().SetupWebOperationAttempt(), 3);
  // Each attempt announces its start, but the failure is announced once, after the last one.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "hook manifest started"), 3);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "hook manifest failed"), 1);
  EXPECT_FALSE(m->IsReady());

  // The limit is real time since set-up, not attempts alone: long frames end it early.
  log_.clear();
  // Allows 60 attempts, far more than the time limit leaves room for, so that only the clock can
  // end it.
  auto* late = MakeManager("Late", "elsewhere", {}, 60);
  // Steps of one second each; the bound of 100 keeps the test from hanging if the failure never
  // comes.
  for (int32_t i = 0; i < 100 && (log_.empty() || log_.back() != "hook manifest failed"); ++i) Step(1.0);
  EXPECT_EQ(log_.back(), "hook manifest failed");
  // At most 7 of the 60 allowed attempts may have been used, so it was time that ran out.
  EXPECT_LE(late->Worker().SetupWebOperationAttempt(), 7);
}

TEST_F(RYAssetBundlesManagerTest, PauseRegistryAndSettings) {
  // Right at start-up the cache may be cleared; once in use it may not.
  const auto cache = CacheFolder("old");
  std::filesystem::create_directories(cache);
  std::ofstream(cache / "ball") << "x";
  // No manager has been created yet, so the cache counts as unused; the same call near the end is
  // refused.
  EXPECT_TRUE(RYAssetBundlesControl::ClearCache());
  EXPECT_FALSE(std::filesystem::exists(cache));

  Publish("shop", {Simple("ball")});
  auto* m = MakeManager("Shop", "shop");
  m->DeclareBundle("ball", true);
  RYAssetBundlesControl::PauseAllAssetBundleManagers(true);
  EXPECT_TRUE(m->IsPaused());
  // Created while the global pause is on, so it has to take over that state without being told.
  auto* later = MakeManager("Later", "shop");
  EXPECT_TRUE(later->IsPaused());
  // A paused manager does not drive its worker.
  ASSERT_TRUE(StepUntil([m] { return m->IsReady(); }));
  StepFrames(3);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "hook work done"), 0);
  RYAssetBundlesControl::PauseAllAssetBundleManagers(false);
  Step();
  // One step after the pause both managers report, one entry each.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "hook work done"), 2);

  EXPECT_FALSE(RYAssetBundlesControl::ClearCache());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "can't clear cache because is in use"));

  RYAssetBundlesConfigurationData::SetSimultaneousDownloads(0);
  // Values below one are raised to one, for zero here and for a negative number below.
  EXPECT_EQ(RYAssetBundlesConfigurationData::SimultaneousDownloads(), 1);
  RYAssetBundlesConfigurationData::SetDownloadAttempts(-3);
  EXPECT_EQ(RYAssetBundlesConfigurationData::DownloadAttempts(), 1);

  engine::Object::DestroyImmediate(later->gameObject());
  // The manager has to leave the registry as it is destroyed; a stale entry would hand out a
  // dangling pointer.
  EXPECT_EQ(RYAssetBundlesControl::GetManager("Later"), nullptr);
}

TEST_F(RYAssetBundlesManagerTest, SettingsAndRegistryResetWithTheEngine) {
  MakeManager("Shop", "shop");
  // A value other than the default, so that the 5 read after the restart proves a reset.
  RYAssetBundlesConfigurationData::SetSimultaneousDownloads(9);
  RYAssetBundlesControl::PauseAllAssetBundleManagers(true);
  Restart();
  EXPECT_TRUE(RYAssetBundlesControl::GetAllManagers().empty());
  EXPECT_FALSE(RYAssetBundlesControl::PauseState());
  EXPECT_EQ(RYAssetBundlesConfigurationData::SimultaneousDownloads(), 5);
}

}  // namespace
}  // namespace bundletest
