/*
 * Drives a bundle manager and its worker through whole scenarios against a server folder filled by
 * Publish, and checks the order and number of announcements as well as the final states. A test
 * publishes bundles, makes a manager, declares and requests bundles, then lets Settle run the work
 * before it looks. The hooks, listeners and requestors share log_, so one list of lines shows how
 * their calls interleave; log() is the engine's own log and is checked apart. Where the order of
 * requests matters, the manager is paused while they are made, so that the worker chooses among
 * all of them at once.
 */
#include "downloads/RYAssetBundles/RYAssetBundlesWorker.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "testing/AssetBundlesTestSupport.h"
#include "engine/Application.h"

namespace bundletest {
namespace {

using Internal::LoadingState;
using Internal::StoringState;
using Criteria = RAMHandlingCriteria::UnloadingCriteria;

// Leaves the RAM criteria as they are by default. With automatic download on, the tests using it
// need no SetBundleAsDownloadable call for a bundle to reach the cache.
DefaultBehaviours DownloadOnly() {
  DefaultBehaviours behaviours;
  behaviours.autoDownload = true;
  return behaviours;
}

// The budget is in megabytes: the table of RAM cases sets 200 here and compares it with 200 and
// 201 times 1024 * 1024 allocated bytes.
DefaultBehaviours WithCriteria(Criteria criteria, int32_t budget) {
  DefaultBehaviours behaviours;
  behaviours.autoDownload = true;
  behaviours.ramHandlingCriteria = std::make_shared<RAMHandlingCriteria>(criteria, budget);
  return behaviours;
}

// Notes the priority of the operation at each download it hears of.
class PriorityNotingManager : public RecordingManager {
 public:
  void OnNewBundleDownloadSucceeded(const std::string& n) override {
    // Reads the worker's record from inside the hook, while it still describes the bundle just
    // downloaded. The line starts with "downloaded", not "hook", so that Only("downloaded") finds
    // these lines alone.
    Add("downloaded " + n + " at layer " + std::to_string(static_cast<int32_t>(Worker().OngoingOperation().priority.layer)));
  }
};

class RYAssetBundlesWorkerTest : public AssetBundlesFixture {
 protected:
  // Keeps the lines that begin with the prefix, in log order. rfind with position 0 can match only
  // at the start, so "R " finds the requestor R and not an R further on. A short prefix gathers
  // several kinds: "hook load" takes both "hook loaded" and "hook load failed".
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const auto& line : log_) {
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(RYAssetBundlesWorkerTest, ACategoryWithoutBundlesIsDoneOnce) {
  Publish("empty", {});
  auto* m = MakeManager("Empty", "empty");
  ASSERT_TRUE(Settle(m));
  // Five more frames give a second "work done" the chance to appear; the exact comparison below
  // would then fail.
  StepFrames(5);
  EXPECT_EQ(log_, (Log{"hook manifest started", "hook manifest completed", "hook work done"}));
}

TEST_F(RYAssetBundlesWorkerTest, EqualPrioritiesAreServedEarliestRequestFirst) {
  Publish("shop", {Simple("a"), Simple("b"), Simple("c")});
  auto* m = MakeManager("Shop", "shop", DownloadOnly());
  m->DeclareBundles({"a", "b", "c"}, true);
  ASSERT_TRUE(Settle(m));
  RecordingRequestor requestor("R", log_);

  // Asked for in three frames, the latest declared first.
  m->SetPause(true);
  // The Step after each request puts it in a frame of its own, so c is the earliest although it
  // was declared last. Without the pause, c could be loaded before the others were asked for and
  // the order would prove nothing.
  for (const char* name : {"c", "a", "b"}) {
    m->RequestLoadBundle(name, &requestor);
    Step();
  }
  m->SetPause(false);
  ASSERT_TRUE(Settle(m));
  EXPECT_EQ(Only("hook loaded"), (Log{"hook loaded c", "hook loaded a", "hook loaded b"}));

  // Asked for in the same frame: declaration order decides.
  for (const char* name : {"c", "a", "b"}) m->RequestForcedUnloadBundle(name);
  ASSERT_TRUE(Settle(m));
  log_.clear();
  m->SetPause(true);
  // No Step between the requests this time, so their times are equal and the result turns from c,
  // a, b into a, b, c.
  for (const char* name : {"c", "a", "b"}) m->RequestLoadBundle(name, &requestor);
  m->SetPause(false);
  ASSERT_TRUE(Settle(m));
  EXPECT_EQ(Only("hook loaded"), (Log{"hook loaded a", "hook loaded b", "hook loaded c"}));
}

// Only "top" is declared, given a priority and requested. The chain top -> middle -> deep must
// still be fetched and opened from its far end, with the dependencies taking over the High layer
// of the bundle that needs them.
TEST_F(RYAssetBundlesWorkerTest, DependenciesComeFirstDeepestFirstWithTheHigherPriority) {
  Publish("shop", {Simple("deep"), Simple("middle", {"deep"}), Simple("top", {"middle"})});
  auto* m = CreateWith<PriorityNotingManager>("Shop");
  m->identifierName = "Shop";
  m->log = &log_;
  // Set up by hand, since the manager has to be the subclass that notes priorities. The criteria
  // allow 3 manifest attempts within 5 seconds.
  m->Setup(Address("shop"), DefaultBehaviours{}, SetupWebOperationCriteria(3, 5.0f));
  m->DeclareBundle("top", true);
  m->SetBundlePriority("top", PriorityLayer::High);
  m->SetBundleAsDownloadable("top", true);
  RecordingRequestor requestor("R", log_);
  m->RequestLoadBundle("top", &requestor);
  ASSERT_TRUE(Settle(m));
  const std::string high = std::to_string(static_cast<int32_t>(PriorityLayer::High));
  EXPECT_EQ(Only("downloaded"), (Log{"downloaded deep at layer " + high, "downloaded middle at layer " + high,
                                     "downloaded top at layer " + high}));
  EXPECT_EQ(Only("hook loaded"), (Log{"hook loaded deep", "hook loaded middle", "hook loaded top"}));
  // The dependencies have joined the declared bundles, behind the one that brought them in.
  EXPECT_EQ(m->GetDeclaredBundles(), (std::vector<std::string>{"top", "middle", "deep"}));
  EXPECT_TRUE(m->IsBundleInRam("top"));
  // Dependencies are opened as bare bundles; only the declared one hands out its content.
  EXPECT_TRUE(m->GetUnmanagedBundleReference("deep"));
  EXPECT_TRUE(m->GetManagedBundleContentLoadedData("top"));

  // Released, the chain leaves RAM from the top down.
  m->RequestUnloadBundle("top", &requestor);
  ASSERT_TRUE(Settle(m));
  EXPECT_TRUE(m->GetInRamBundles().empty());
  EXPECT_EQ(Only("hook unloaded"), (Log{"hook unloaded top", "hook unloaded middle", "hook unloaded deep"}));
}

TEST_F(RYAssetBundlesWorkerTest, ADependencyGivenUpAnnouncesBothAndBlocksItsOtherDependants) {
  Publish("shop", {Simple("shared"), Simple("kit", {"shared"}), Simple("ball", {"shared"})});
  // The server lists the dependency but has no file for it: each download of it fails.
  std::filesystem::remove(ServerRoot() / "shop" / "shared");
  auto* m = MakeManager("Shop", "shop");
  RecordingListener listener("A", log_);
  m->AddListener(&listener);
  m->DeclareBundles({"kit", "ball"}, true);
  // Only "kit" may be downloaded at first. "ball" stays out of the work until its own turn below,
  // so the first failures belong to "shared" and "kit" alone.
  m->SetBundleAsDownloadable("kit", true);
  RecordingRequestor requestor("R", log_);
  m->RequestLoadBundle("kit", &requestor);
  ASSERT_TRUE(Settle(m));
  EXPECT_EQ(Only("hook download failed"), (Log{"hook download failed shared", "hook download failed kit"}));
  EXPECT_EQ(Only("A download failed"), (Log{"A download failed shared", "A download failed kit"}));
  // Only the bundle wanted in RAM hears of its load.
  EXPECT_EQ(Only("hook load failed"), Log{"hook load failed kit"});
  EXPECT_EQ(Only("R "), Log{"R lost kit"});

  // Another dependant of the given-up bundle is given up too, at its next evaluation, silently.
  log_.clear();
  m->SetBundleAsDownloadable("ball", true);
  m->Worker().GetState("shared")->storingErrors.Compromise();  // asking for "ball" cleared its points
  ASSERT_TRUE(Settle(m));
  // "ball" has a good file on the server; it is given up purely because its dependency is.
  EXPECT_TRUE(m->Worker().GetState("ball")->storingErrors.IsCompromised());
  EXPECT_EQ(Only("hook download failed"), Log{"hook download failed ball"});
}

// Both dependants are asked for before the shared dependency is given up: only one of them is
// the bundle whose download failed, yet each requestor must hear, or it waits for ever.
TEST_F(RYAssetBundlesWorkerTest, EveryBundleGivenUpThroughItsDependencyTellsItsRequestors) {
  Publish("shop", {Simple("shared"), Simple("kit", {"shared"}), Simple("ball", {"shared"})});
  std::filesystem::remove(ServerRoot() / "shop" / "shared");
  auto* m = MakeManager("Shop", "shop", DownloadOnly());
  RecordingListener listener("A", log_);
  m->AddListener(&listener);
  // Holds the worker until both requests are in, so that each requestor is already waiting when
  // "shared" fails.
  m->SetPause(true);
  m->DeclareBundles({"kit", "ball"}, true);
  RecordingRequestor kitRequestor("K", log_);
  RecordingRequestor ballRequestor("B", log_);
  m->RequestLoadBundle("kit", &kitRequestor);
  m->RequestLoadBundle("ball", &ballRequestor);
  m->SetPause(false);
  ASSERT_TRUE(Settle(m));
  EXPECT_EQ(Only("K "), Log{"K lost kit"});
  EXPECT_EQ(Only("B "), Log{"B lost ball"});
  // The failing dependency is announced first, then its dependants, each exactly once.
  EXPECT_EQ(Only("hook download failed"),
            (Log{"hook download failed shared", "hook download failed kit", "hook download failed ball"}));
  EXPECT_EQ(Only("A loading error"), (Log{"A loading error kit", "A loading error ball"}));
  EXPECT_TRUE(m->HasCompromisedLoads());

  // Told once: later passes over the same chain stay quiet.
  log_.clear();
  // Asks for another pass without a new request, since a request would clear the error points and
  // start the attempts afresh.
  m->ForceToWork();
  ASSERT_TRUE(Settle(m));
  EXPECT_TRUE(Only("B ").empty());
  EXPECT_TRUE(Only("hook download failed").empty());
}

// The loading side of the same rule. Everything is downloaded beforehand, so that the only
// obstacle left is the dependency's loading errors and no download failure can stand in for it.
TEST_F(RYAssetBundlesWorkerTest, EveryBundleWhoseDependencyCannotLoadTellsItsRequestors) {
  Publish("shop", {Simple("shared"), Simple("kit", {"shared"}), Simple("ball", {"shared"})});
  auto* m = MakeManager("Shop", "shop", DownloadOnly());
  m->DeclareBundles({"kit", "ball"}, true);
  ASSERT_TRUE(Settle(m));
  ASSERT_TRUE(m->IsBundleInCache("kit") && m->IsBundleInCache("ball"));

  log_.clear();
  m->SetPause(true);
  RecordingRequestor kitRequestor("K", log_);
  RecordingRequestor ballRequestor("B", log_);
  m->RequestLoadBundle("kit", &kitRequestor);
  m->RequestLoadBundle("ball", &ballRequestor);
  // Given up for loading after the requests (which clear the points of their dependencies).
  m->Worker().GetState("shared")->loadingErrors.Compromise();
  m->SetPause(false);
  ASSERT_TRUE(Settle(m));
  EXPECT_EQ(Only("K "), Log{"K lost kit"});
  EXPECT_EQ(Only("B "), Log{"B lost ball"});
  // "shared" has no line of its own here: it was given up before any load of it began, and nobody
  // asked for it in RAM.
  EXPECT_EQ(Only("hook load failed"), (Log{"hook load failed kit", "hook load failed ball"}));
}

// The dependency graph is the server's: clearing with the dependants first must end on a cycle.
TEST_F(RYAssetBundlesWorkerTest, ClearingWithDependantsEndsOnADependencyCycle) {
  // "kit" and "ball" need each other and "boots" needs "kit". Walking the dependants from "kit"
  // reaches "ball", whose dependant is "kit" again, so a walk that did not notice visited bundles
  // would never return.
  Publish("shop", {Simple("kit", {"ball"}), Simple("ball", {"kit"}), Simple("boots", {"kit"})});
  auto* m = MakeManager("Shop", "shop", DownloadOnly());
  m->DeclareBundles({"kit", "ball", "boots"}, true);
  ASSERT_TRUE(Settle(m));
  ASSERT_TRUE(m->IsBundleInCache("kit") && m->IsBundleInCache("boots"));

  m->RequestClearBundle("kit", true);
  for (const char* name : {"kit", "ball", "boots"}) {
    // Checked before any frame runs: the request itself marks the entire group for removal, and
    // the deletions follow later.
    EXPECT_EQ(m->Worker().GetUsage(name)->GetCacheCriteria(), Internal::PackageUsage::CacheCriteria::Remove) << name;
  }
  ASSERT_TRUE(Settle(m));
  EXPECT_FALSE(m->IsBundleInCache("boots"));
}

TEST_F(RYAssetBundlesWorkerTest, ACorruptCachedFileIsReplacedAfterThreeFailedLoads) {
  Publish("shop", {Simple("ball", {}, "fresh")});
  auto* m = MakeManager("Shop", "shop", DownloadOnly());
  m->DeclareBundle("ball", true);
  ASSERT_TRUE(Settle(m));
  ASSERT_TRUE(m->IsBundleInCache("ball"));
  // The copy on disk is damaged after its cache file was written.
  std::ofstream(CacheFolder("shop") / "ball", std::ios::binary | std::ios::trunc) << "not a bundle";

  log_.clear();
  RecordingRequestor requestor("R", log_);
  m->RequestLoadBundle("ball", &requestor);
  ASSERT_TRUE(Settle(m, 2000));
  // Three failed opens, then one download and one good load. The failures show up only in the
  // engine's log; the requestor hears nothing but the final success.
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "Unable to open asset bundle"), 3u);
  EXPECT_EQ(Only("hook downloaded"), Log{"hook downloaded ball"});
  // The prefix would also catch "hook load failed", so this single line proves that the failed
  // attempts were not announced.
  EXPECT_EQ(Only("hook load"), Log{"hook loaded ball"});
  EXPECT_EQ(Only("R "), Log{"R got ball ContentBundleLoadedData"});
  EXPECT_EQ(m->GetManagedBundleContentLoadedData("ball")->front()->text(), "fresh");
  const auto state = m->Worker().GetState("ball");
  // The counters are back at zero and the request for a new download is withdrawn, so the repaired
  // bundle carries nothing over from the damaged copy.
  EXPECT_EQ(state->loadingErrors.GetErrors(), 0);
  EXPECT_EQ(state->cacheRefreshErrors.GetErrors(), 0);
  EXPECT_FALSE(m->Worker().GetUsage("ball")->GetReDownloadRequired());
}

TEST_F(RYAssetBundlesWorkerTest, ACachedCopyOfAnotherVersionIsDownloadedAgain) {
  Publish("shop", {Simple("ball", {}, "old")});
  auto* m = MakeManager("Shop", "shop", DownloadOnly());
  m->DeclareBundle("ball", true);
  ASSERT_TRUE(Settle(m));

  Publish("shop", {Simple("ball", {}, "new")});
  // Ends the first run but keeps the cache folder, so the second manager finds the old copy on
  // disk. The earlier m must not be used after this.
  Restart();
  log_.clear();
  m = MakeManager("Shop", "shop", DownloadOnly());
  // Paused, the manager still becomes ready but downloads nothing, which leaves time to see that
  // the old copy counts as NotPresent.
  m->SetPause(true);
  m->DeclareBundle("ball", true);
  ASSERT_TRUE(StepUntil([m] { return m->IsReady(); }));
  EXPECT_EQ(m->Worker().GetState("ball")->storingState, StoringState::NotPresent);
  RecordingRequestor requestor("R", log_);
  m->RequestLoadBundle("ball", &requestor);
  m->SetPause(false);
  ASSERT_TRUE(Settle(m));
  EXPECT_EQ(Only("hook downloaded"), Log{"hook downloaded ball"});
  EXPECT_EQ(m->GetManagedBundleContentLoadedData("ball")->front()->text(), "new");
}

TEST_F(RYAssetBundlesWorkerTest, UnloadsFollowTheRamCriteria) {
  struct Case {
    const char* name;
    Criteria criteria;
    int64_t usedMegabytes;
    bool unloadsAtOnce;
  };
  // The budget of 200 must be exceeded, not just reached: 201 unloads at once, 200 leaves the
  // bundle waiting.
  const Case cases[] = {
      {"always", Criteria::Always, 0, true},
      {"over the budget", Criteria::IfExceedMemoryBudget, 201, true},
      {"at the budget", Criteria::IfExceedMemoryBudget, 200, false},
      {"on demand", Criteria::OnDemand, 0, false},
      {"never", Criteria::Never, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with a new manager and an empty cache folder, because some cases delete the
    // cached file or leave the bundle in RAM.
    Restart();
    std::filesystem::remove_all(CacheFolder("shop"));
    Publish("shop", {Simple("ball")});
    engine::Application::SetTotalAllocatedMemory(c.usedMegabytes * 1024 * 1024);
    auto* m = MakeManager("Shop", "shop", WithCriteria(c.criteria, 200));
    m->DeclareBundle("ball", true);
    RecordingRequestor requestor("R", log_);
    m->RequestLoadBundle("ball", &requestor);
    ASSERT_TRUE(Settle(m));
    ASSERT_TRUE(m->IsBundleInRam("ball"));

    m->RequestUnloadBundle("ball", &requestor);
    // The same for every criterion: the request only marks the bundle as waiting, and the
    // criterion is applied when the worker next runs.
    EXPECT_EQ(m->Worker().GetState("ball")->loadingState, LoadingState::WaitForUnloading);
    ASSERT_TRUE(Settle(m));
    const auto state = m->Worker().GetState("ball")->loadingState;
    EXPECT_EQ(state, c.unloadsAtOnce ? LoadingState::NotLoaded : LoadingState::WaitForUnloading);
    if (c.unloadsAtOnce) continue;

    if (c.criteria == Criteria::OnDemand) {
      m->EnableUnloadsOnDemandOnce();
      ASSERT_TRUE(Settle(m));
      EXPECT_EQ(m->Worker().GetState("ball")->loadingState, LoadingState::NotLoaded);
      EXPECT_FALSE(m->Worker().OnDemandUnloadEnabled());  // once only
      continue;
    }
    // Still in RAM: asked for again, it is taken as it is, without reading the file.
    std::filesystem::remove(CacheFolder("shop") / "ball");
    // Reached by the "at the budget" and "never" cases. With the cached file gone, the load can
    // succeed only from the copy still in RAM.
    m->RequestLoadBundle("ball", &requestor);
    ASSERT_TRUE(Settle(m));
    EXPECT_TRUE(m->IsBundleInRam("ball"));
    m->RequestUnloadBundle("ball", &requestor);
    ASSERT_TRUE(Settle(m));
    // Low memory unloads what waits, whatever the criterion.
    engine::Application::NotifyLowMemory();
    // No frame runs between the report and this check, so the unload must finish within the
    // notification.
    EXPECT_EQ(m->Worker().GetState("ball")->loadingState, LoadingState::NotLoaded);
  }
}

TEST_F(RYAssetBundlesWorkerTest, LowMemoryUnloadsWaitingBundlesAndThenTheirDependencies) {
  Publish("shop", {Simple("shared"), Simple("ball", {"shared"}), Simple("kit"), Simple("hat")});
  // With Never, no ordinary pass unloads anything, so each unload seen below comes from a low
  // memory report.
  auto* m = MakeManager("Shop", "shop", WithCriteria(Criteria::Never, 0));
  m->DeclareBundles({"ball", "kit", "hat"}, true);
  m->SetAllBundlesAsDownloadable(true);
  RecordingRequestor requestor("R", log_);
  m->RequestLoadBundle("ball", &requestor);
  m->RequestLoadBundle("hat", &requestor);
  ASSERT_TRUE(Settle(m));
  m->RequestUnloadBundle("ball", &requestor);
  ASSERT_TRUE(Settle(m));
  // "kit" is being loaded when the report comes: it is left alone.
  m->RequestLoadBundle("kit", &requestor);
  // One frame is enough to start the load but not to finish it; the assertion below guards that
  // premise.
  Step();
  ASSERT_EQ(m->Worker().GetState("kit")->loadingState, LoadingState::Loading);

  engine::Application::NotifyLowMemory();
  EXPECT_EQ(m->Worker().GetState("ball")->loadingState, LoadingState::NotLoaded);
  EXPECT_EQ(m->Worker().GetState("shared")->loadingState, LoadingState::NotLoaded);
  EXPECT_EQ(m->Worker().GetState("kit")->loadingState, LoadingState::Loading);

  // At most once for one game time: a second report in the same frame does nothing.
  m->RequestUnloadBundle("hat", &requestor);
  engine::Application::NotifyLowMemory();
  EXPECT_EQ(m->Worker().GetState("hat")->loadingState, LoadingState::WaitForUnloading);
  Step();
  engine::Application::NotifyLowMemory();
  EXPECT_EQ(m->Worker().GetState("hat")->loadingState, LoadingState::NotLoaded);
}

TEST_F(RYAssetBundlesWorkerTest, ACallbackForAnotherBundleIsLoggedAndIgnored) {
  Publish("shop", {Simple("ball")});
  auto* m = MakeManager("Shop", "shop", DownloadOnly());
  m->DeclareBundle("ball", true);
  ASSERT_TRUE(Settle(m));
  log_.clear();
  // Nothing is running after Settle, so neither call fits: the first names a bundle never
  // declared, the second a real one that is not being loaded. Neither may reach the hooks or add
  // an error point.
  m->Worker().OnOperatorDownloadCompleted("kit");
  m->Worker().OnOperatorLoadAssetBundleFailed("ball");
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Download completed for shop -> kit - no match"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Load failed for shop -> ball - no match"));
  EXPECT_EQ(m->Worker().GetState("ball")->loadingErrors.GetErrors(), 0);
}

TEST_F(RYAssetBundlesWorkerTest, ProgressCountsTheBundlesConsidered) {
  Publish("shop", {Simple("a"), Simple("b")});
  auto* m = MakeManager("Shop", "shop");
  m->DeclareBundles({"a", "b"}, true);
  ASSERT_TRUE(Settle(m));
  EXPECT_EQ(m->GetLoadProgress(), 0.0f);
  EXPECT_EQ(m->GetDownloadProgress(), 0.0f);
  // Deletion counts as complete for a bundle that is not in the cache.
  EXPECT_EQ(m->GetDeleteProgress("a"), 1.0f);
  m->SetBundleAsDownloadable("a", true);
  RecordingRequestor requestor("R", log_);
  m->RequestLoadBundle("a", &requestor);
  ASSERT_TRUE(Settle(m));
  EXPECT_EQ(m->GetDownloadProgress(), 0.5f);
  // An unknown name is left out of the count: one loaded of one considered gives 1, not 0.5. Asked
  // for alone, it leaves nothing to count and gives 0.
  EXPECT_EQ(m->GetLoadProgress(std::vector<std::string>{"a", "missing"}), 1.0f);
  EXPECT_EQ(m->GetLoadProgress("missing"), 0.0f);
  // "a" is in RAM and "b" is not, so one of two counts as unloaded.
  EXPECT_EQ(m->GetUnloadProgress(std::vector<std::string>{"a", "b"}), 0.5f);
}

}  // namespace
}  // namespace bundletest
