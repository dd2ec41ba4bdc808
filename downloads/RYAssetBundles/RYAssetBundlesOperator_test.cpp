/*
 * Drives the bundle operator through managers, workers and direct calls, and checks what ends up
 * in the cache, in RAM and in the log. Most tests publish a category, make a manager for it,
 * declare bundles and let the work settle before they disturb something: a full download queue, a
 * pause, a changed manifest, a lost server or an abort. The managers' hooks write to one shared
 * log, which a test clears before the part it wants to count. Tests that need a real server answer
 * run a local HTTP host over the published folder and use Restart to begin again on the files
 * already stored.
 */
#include "downloads/RYAssetBundles/RYAssetBundlesOperator.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "testing/AssetBundlesTestSupport.h"
#include "downloads/RYAssetBundles/RYAssetBundlesConfigurationData.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "downloads/RYAssetBundles/RYAssetBundlesDiskUtils.h"
#include "engine/AssetBundle.h"
#include "engine/Time.h"
#include "testing/HttpTestHost.h"

namespace bundletest {
namespace {

using Internal::FileData;
using Internal::LowLevelBundleOperation;
using Internal::LowLevelOperationType;
using Internal::PathType;
using Internal::RYAssetBundlesOperator;
using Source = RYAssetBundlesOperator::DownloadOperation;
using Quillon::RYDownloader::ErrorReason;

// With both switches on, a declared bundle reaches RAM without further requests, which the refresh
// tests need for their bundles in use.
DefaultBehaviours Automatic() {
  DefaultBehaviours behaviours;
  behaviours.autoDownload = true;
  behaviours.autoLoad = true;
  return behaviours;
}

// Bundles reach the disk but are not asked into RAM, so a test can look at the cache alone or
// start a load itself.
DefaultBehaviours DownloadOnly() {
  DefaultBehaviours behaviours;
  behaviours.autoDownload = true;
  return behaviours;
}

class RYAssetBundlesOperatorTest : public AssetBundlesFixture {
 protected:
  // Dereferences the instance unchecked, so it may be called only while an operator exists.
  RYAssetBundlesOperator& Op() { return *RYAssetBundlesOperator::Instance(); }
  // Takes the path as given, so a test can point a manager at its HTTP host. The log is attached
  // before Setup so that hooks called from there on are recorded. With a single attempt allowed, a
  // failed manifest is reported at once instead of being asked for again.
  RecordingManager* MakeManagerAt(const std::string& identifier, const std::string& path, DefaultBehaviours b = {}) {
    auto* m = CreateWith<RecordingManager>(identifier);
    m->identifierName = identifier;
    m->log = &log_;
    m->Setup(path, b, SetupWebOperationCriteria(1, 5.0f));
    return m;
  }
};

// Walks a table of hash combinations through CompareHashes, which decides from them alone whether
// a bundle must be fetched and from where.
TEST_F(RYAssetBundlesOperatorTest, TheSourceOfABundleFollowsItsThreeHashes) {
  const std::optional<std::string> none;
  const std::string h = "aa", p = "pp", s = "ss", other = "oo";
  struct Case {
    std::optional<std::string> packaged, server, local;
    Source source;
  };
  // The columns are packaged, server and local. With p, p and another local hash the package
  // already holds what the server offers, so it is the source; with p, s and no local copy only
  // the server has the wanted content.
  const Case cases[] = {
      {none, none, none, Source::None},
      {none, none, h, Source::None},
      {std::string(), std::string(), h, Source::None},  // empty counts as absent
      {none, s, s, Source::None},
      {none, s, none, Source::FromRemote},
      {none, s, other, Source::FromRemote},
      {p, none, p, Source::None},
      {p, p, p, Source::None},
      {p, none, none, Source::FromStreamingAssets},
      {p, p, other, Source::FromStreamingAssets},
      {p, s, none, Source::FromRemote},
      {p, s, p, Source::FromRemote},
      {p, s, s, Source::None},
      {p, s, other, Source::None},
  };
  for (const Case& c : cases) {
    // A missing hash shows as "-" and an empty one as nothing, which keeps the two apart in a
    // failure message.
    SCOPED_TRACE(c.packaged.value_or("-") + " " + c.server.value_or("-") + " " + c.local.value_or("-"));
    // The arguments run local, server, packaged, the reverse of the table's columns.
    EXPECT_EQ(RYAssetBundlesOperator::CompareHashes(c.local, c.server, c.packaged), c.source);
  }
}

TEST_F(RYAssetBundlesOperatorTest, PathsAndTheirKinds) {
  // The temporary stream closes at the end of the statement, so the file exists before the checks.
  // The kind of a file path depends on that: the missing neighbour in the same folder is Invalid.
  std::ofstream(std::filesystem::path(persistentPath()) / "here.bin") << "x";
  EXPECT_EQ(RYAssetBundlesOperator::GetPathType(""), PathType::Invalid);
  EXPECT_EQ(RYAssetBundlesOperator::GetPathType("file://" + persistentPath() + "/missing.bin"), PathType::Invalid);
  EXPECT_EQ(RYAssetBundlesOperator::GetPathType("file://" + persistentPath() + "/here.bin"), PathType::SystemPath);
  EXPECT_EQ(RYAssetBundlesOperator::GetPathType("https://cdn.example/a"), PathType::UrlPath);
  EXPECT_EQ(RYAssetBundlesOperator::GetLocalBundlePath("shop", "skins/ball"), persistentPath() + "/AssetBundles/shop/skins/ball");
  CategoryDefinitionData data("https://cdn.example/shop");
  EXPECT_EQ(RYAssetBundlesOperator::GetRemoteBundlePath(data, "ball"), "https://cdn.example/shop/ball");
}

// Fills the five download places by hand, so that a sixth request has to queue, and follows it
// until the queue gives it up.
TEST_F(RYAssetBundlesOperatorTest, ASixthDownloadWaitsInTheQueueAndTimesOutAt25Seconds) {
  Publish("shop", {Simple("ball")});
  auto* m = MakeManager("Shop", "shop");
  m->DeclareBundle("ball", true);
  ASSERT_TRUE(Settle(m));
  // Five downloads of elsewhere hold every place.
  for (int i = 0; i < 5; ++i) {
    // These operations are registered directly and belong to another category. They keep their
    // places for the whole test, so the queued bundle cannot get one.
    Op().AddLowLevelOperation(LowLevelOperationType::BundleDownload,
                              std::make_shared<LowLevelBundleOperation>(FileData{"other", "b" + std::to_string(i)},
                                                                        LowLevelOperationType::BundleDownload, false));
  }
  ASSERT_TRUE(Op().SimultaneousDownloadLimitHasBeenReached());
  m->SetBundleAsDownloadable("ball", true);
  Step();
  ASSERT_EQ(Op().PendingDownloads().size(), 1u);
  EXPECT_FALSE(Op().IsDownloadingBundle("shop", "ball"));  // not registered while queued
  // Taken after the step that queued the download, so the measured wait starts with the queue
  // entry.
  const float queuedAt = engine::Time::time();
  // The worker's own state object is watched, since the time-out shows there as one small error of
  // 1 point.
  const auto ball = m->Worker().GetState("ball");
  while (ball->storingErrors.GetErrors() == 0 && engine::Time::time() - queuedAt < 30.0f) Step(0.25);
  // A time-out is a small error; the retry queues again behind the same five.
  EXPECT_EQ(ball->storingErrors.GetErrors(), 1);
  // The loop looks every 0.25 seconds, so the time-out is seen somewhat after it happens; the
  // upper bound of 25.6 leaves room for two such steps.
  EXPECT_GE(engine::Time::time() - queuedAt, 25.0f);
  EXPECT_LE(engine::Time::time() - queuedAt, 25.6f);
  // The retry may or may not be back in the queue at this moment, so both 0 and 1 are accepted.
  EXPECT_LE(Op().PendingDownloads().size(), 1u);
  EXPECT_EQ(Op().GetCurrentDownloads(), 5);
}

// A download waits in the queue unpaused and unregistered; what counts is the pause in force when it
// leaves: one made during a pause that ended meanwhile goes, one queued before a pause is held.
TEST_F(RYAssetBundlesOperatorTest, AQueuedDownloadTakesThePauseInForceWhenItLeavesTheQueue) {
  Publish("shop", {Simple("ball"), Simple("kit")});
  auto* m = MakeManager("Shop", "shop");
  m->DeclareBundles({"ball", "kit"}, true);
  ASSERT_TRUE(Settle(m));
  // Keeps the very objects that were added, because the same ones are handed back to free the
  // places.
  std::vector<std::shared_ptr<LowLevelBundleOperation>> places;
  const auto holdEveryPlace = [&] {
    for (int i = 0; i < 5; ++i) {
      places.push_back(std::make_shared<LowLevelBundleOperation>(FileData{"other", "b" + std::to_string(i)},
                                                                 LowLevelOperationType::BundleDownload, false));
      Op().AddLowLevelOperation(LowLevelOperationType::BundleDownload, places.back());
    }
  };
  const auto freeEveryPlace = [&] {
    for (const auto& place : places) Op().RemoveLowLevelOperation(LowLevelOperationType::BundleDownload, place);
    places.clear();
  };

  // Made during a pause, let go while queued: it downloads once a place frees.
  holdEveryPlace();
  Op().Pause();
  m->SetBundleAsDownloadable("ball", true);
  Step();
  ASSERT_EQ(Op().PendingDownloads().size(), 1u);
  // The pause ends while the download still waits, so no pause is in force when the places are
  // freed.
  Op().Unpause();
  freeEveryPlace();
  EXPECT_TRUE(StepUntil([m] { return m->IsBundleInCache("ball"); }));
  // The first download must be finished before the places are filled again for the second half.
  ASSERT_TRUE(Settle(m));

  // Queued before a pause that is still on when it leaves: held until the pause ends.
  holdEveryPlace();
  m->SetBundleAsDownloadable("kit", true);
  Step();
  ASSERT_EQ(Op().PendingDownloads().size(), 1u);
  // The order is turned round here: the download is queued first, the pause comes second and is
  // still on when the places are freed.
  Op().Pause();
  freeEveryPlace();
  EXPECT_FALSE(StepUntil([m] { return m->IsBundleInCache("kit"); }, 120));
  // Being registered shows that the download has left the queue, so it is the pause that holds it
  // and not a missing place.
  EXPECT_TRUE(Op().IsDownloadingBundle("shop", "kit"));
  Op().Unpause();
  EXPECT_TRUE(StepUntil([m] { return m->IsBundleInCache("kit"); }));
}

// Queues one entry for each of three managers and asks which goes next. Entries are added straight
// to the queue, so no download has to run.
TEST_F(RYAssetBundlesOperatorTest, TheQueueServesTheMostImportantThenTheLatest) {
  Publish("shop", {});
  auto* a = MakeManager("A", "shop");
  auto* b = MakeManager("B", "shop");
  auto* c = MakeManager("C", "shop");
  struct Case {
    std::vector<int32_t> importance;  // of A, B, C in arrival order
    const char* next;
  };
  // In the first case B and C tie at 5 and C came later, so "c" is next. In the last, -1 is the
  // highest of three negative levels, so "b" wins although it is neither first nor last.
  const Case cases[] = {{{2, 5, 5}, "c"}, {{5, 2, 2}, "a"}, {{1, 1, 1}, "c"}, {{-5, -1, -3}, "b"}};
  for (const Case& c2 : cases) {
    SCOPED_TRACE(c2.next);
    std::vector<RecordingManager*> managers{a, b, c};
    for (size_t i = 0; i < 3; ++i) {
      managers[i]->SetImportanceLevel(c2.importance[i]);
      Op().AddPendingDownload(FileData{"shop", std::string(1, static_cast<char>('a' + i))}, &managers[i]->Worker(),
                              LowLevelOperationType::BundleDownload);
    }
    const Internal::PendingOperation* next = nullptr;
    EXPECT_TRUE(Op().PendingOperationIsTheNextOne(FileData{"shop", c2.next}, LowLevelOperationType::BundleDownload, &next));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Data.bundleName, c2.next);
    // The queue is emptied between cases, or older entries would take part in the next choice.
    for (const char* name : {"a", "b", "c"}) Op().RemovePendingDownload(FileData{"shop", name}, LowLevelOperationType::BundleDownload);
  }
  // A manager that goes leaves its entry without a worker, counted as -1.
  a->SetImportanceLevel(-3);
  Op().AddPendingDownload(FileData{"shop", "a"}, &a->Worker(), LowLevelOperationType::BundleDownload);
  Op().AddPendingDownload(FileData{"shop", "b"}, &b->Worker(), LowLevelOperationType::BundleDownload);
  b->SetImportanceLevel(-2);
  // The entry of B now counts as -1, which is above the -3 of A, so it is served first although
  // its worker is gone.
  engine::Object::DestroyImmediate(b->gameObject());
  const Internal::PendingOperation* next = nullptr;
  EXPECT_TRUE(Op().PendingOperationIsTheNextOne(FileData{"shop", "b"}, LowLevelOperationType::BundleDownload, &next));
  EXPECT_EQ(next->Worker, nullptr);
}

// Bundle b depends on a, and c stands alone. Only the content of a changes, yet b has to leave RAM
// too, because it was loaded against the old a.
TEST_F(RYAssetBundlesOperatorTest, ACleanRefreshUnloadsChangedBundlesInUseAndTheirDependants) {
  Publish("shop", {Simple("a", {}, "a1"), Simple("b", {"a"}, "b1"), Simple("c", {}, "c1")});
  auto* m = MakeManager("Shop", "shop", Automatic());
  m->DeclareBundles({"a", "b", "c"}, true);
  ASSERT_TRUE(Settle(m));
  // Kept to compare identity later: another object means the bundle was loaded again, the same
  // object means it stayed in RAM.
  const auto oldB = m->GetManagedBundleContentLoadedData("b")->front();
  const auto oldC = m->GetManagedBundleContentLoadedData("c")->front();

  Publish("shop", {Simple("a", {}, "a2"), Simple("b", {"a"}, "b1"), Simple("c", {}, "c1")});
  RYAssetBundlesControl::SynchRemoteAssetBundles(true, false);
  // A value of -1 means not seen leaving yet. The first moment each bundle is missing from RAM is
  // recorded, and the two must lie at least 0.25 seconds apart, less a small allowance for float
  // rounding.
  float aLeft = -1.0f, bLeft = -1.0f;
  ASSERT_TRUE(StepUntil([&] {
    if (aLeft < 0 && !Op().IsInRam("shop", "a")) aLeft = engine::Time::time();
    if (bLeft < 0 && !Op().IsInRam("shop", "b")) bLeft = engine::Time::time();
    return aLeft >= 0 && bLeft >= 0;
  }));
  EXPECT_TRUE(Op().IsInRam("shop", "c"));
  // Unloads are spaced.
  EXPECT_GE(std::abs(bLeft - aLeft), 0.25f - 1e-4f);
  ASSERT_TRUE(Settle(m));
  EXPECT_EQ(m->GetManagedBundleContentLoadedData("a")->front()->text(), "a2");
  EXPECT_NE(m->GetManagedBundleContentLoadedData("b")->front(), oldB);  // loaded again
  EXPECT_EQ(m->GetManagedBundleContentLoadedData("c")->front(), oldC);  // never left
}

// Repeats the refresh of a changed bundle and its dependant with no spacing between unloads.
TEST_F(RYAssetBundlesOperatorTest, AnUnloadThresholdOfZeroLetsChangedBundlesLeaveInTheSameFrame) {
  // Set before any bundle is loaded, so that it is in force when the refresh unloads them.
  RYAssetBundlesConfigurationData::SetUnloadThreshold(0.0f);
  Publish("shop", {Simple("a", {}, "a1"), Simple("b", {"a"}, "b1")});
  auto* m = MakeManager("Shop", "shop", Automatic());
  m->DeclareBundles({"a", "b"}, true);
  ASSERT_TRUE(Settle(m));

  Publish("shop", {Simple("a", {}, "a2"), Simple("b", {"a"}, "b1")});
  RYAssetBundlesControl::SynchRemoteAssetBundles(true, false);
  // Frame numbers are compared instead of times, since the claim is that both bundles leave within
  // one frame.
  int aLeft = -1, bLeft = -1;
  ASSERT_TRUE(StepUntil([&] {
    const int frame = engine::Time::frameCount();
    if (aLeft < 0 && !Op().IsInRam("shop", "a")) aLeft = frame;
    if (bLeft < 0 && !Op().IsInRam("shop", "b")) bLeft = frame;
    return aLeft >= 0 && bLeft >= 0;
  }));
  EXPECT_EQ(aLeft, bLeft);
  ASSERT_TRUE(Settle(m));
  EXPECT_EQ(m->GetManagedBundleContentLoadedData("a")->front()->text(), "a2");
}

TEST_F(RYAssetBundlesOperatorTest, RefreshesAskedForDuringASetUpRunOnceAfterIt) {
  Publish("shop", {});
  auto* m = MakeManager("Shop", "shop");
  ASSERT_TRUE(Settle(m));
  // Drops the entries of the first set-up, so the counts at the end cover only the calls below.
  log_.clear();
  auto data = Op().GetCategoryData("shop");
  Op().SetupManifest(data, false);
  ASSERT_TRUE(Op().IsOperationInProgress("shop", "shop", LowLevelOperationType::ManifestInitialization));
  // Three requests during the running set-up become one waiting entry. Its clean flag, once set by
  // the second request, survives the third, which asks without it.
  Op().SetupManifest(data, false);
  Op().SetupManifest(data, true);
  Op().SetupManifest(data, false);
  ASSERT_EQ(RYAssetBundlesOperator::PendingReinitializeCategories().size(), 1u);
  EXPECT_TRUE(RYAssetBundlesOperator::PendingReinitializeCategories().front().cleanInUseBundleRequested);
  ASSERT_TRUE(Settle(m));
  EXPECT_TRUE(RYAssetBundlesOperator::PendingReinitializeCategories().empty());
  // Although SetupManifest was called four times, the managers hear of one start and one
  // completion.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "hook manifest started"), 1);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "hook manifest completed"), 1);
}

TEST_F(RYAssetBundlesOperatorTest, AnUnreachableServerLeavesTheStoredManifestForOfflineWork) {
  Publish("shop", {Simple("ball"), Simple("kit")});
  // Held in an optional so that the server can be destroyed in the middle of the test; the address
  // is copied out beforehand because it is needed afterwards.
  std::optional<freekick::testing::HttpTestHost> host(std::in_place, ServerRoot());
  waitForPeers_ = true;
  const std::string address = host->BaseUrl() + "/shop";
  auto* m = MakeManagerAt("Shop", address, DownloadOnly());
  m->DeclareBundle("ball", true);
  ASSERT_TRUE(Settle(m));
  ASSERT_TRUE(m->IsBundleInCache("ball"));
  // The manifest is stored in the category's folder under the category's own name, here shop/shop.
  const auto stored = CacheFolder("shop") / "shop";
  const auto storedSize = std::filesystem::file_size(stored);

  // The server goes: the fetch fails on the network and leaves the stored copy whole.
  host->Stop();
  host.reset();
  Restart();
  log_.clear();
  m = MakeManagerAt("Shop", address, DownloadOnly());
  // Kit is declared only now, so it was not stored while the server ran and would have to be
  // downloaded.
  m->DeclareBundles({"ball", "kit"}, true);
  ASSERT_TRUE(Settle(m));
  EXPECT_TRUE(m->IsReady());
  EXPECT_EQ(std::filesystem::file_size(stored), storedSize);
  EXPECT_TRUE(Op().LocalBundlesHaveBeenLoadedForOfflineMode());
  EXPECT_TRUE(m->IsBundleInCache("ball"));
  // Nothing new comes while offline: each try fails at once as offline (a medium error).
  EXPECT_TRUE(m->Worker().GetState("kit")->storingErrors.IsCompromised());
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "/shop/kit"), 0u);
  EXPECT_FALSE(std::filesystem::exists(CacheFolder("shop") / "kit"));
}

// Contrast to the unreachable server: here the host answers, with an error status, and the stored
// copy is not used in its place.
TEST_F(RYAssetBundlesOperatorTest, AManifestTheServerRefusesIsAFailureEvenWithAStoredCopy) {
  Publish("shop", {Simple("ball")});
  freekick::testing::HttpTestHost host(ServerRoot());
  waitForPeers_ = true;
  auto* m = MakeManagerAt("Shop", host.BaseUrl() + "/shop");
  ASSERT_TRUE(Settle(m));
  ASSERT_TRUE(m->IsReady());
  Restart();
  log_.clear();
  // The refusals begin only after the restart, since the first run has to store a manifest.
  host.SetFailureStatus(404);
  m = MakeManagerAt("Shop", host.BaseUrl() + "/shop");
  ASSERT_TRUE(StepUntil([&] { return !log_.empty() && log_.back() == "hook manifest failed"; }));
  EXPECT_FALSE(m->IsReady());
  EXPECT_FALSE(Op().LocalBundlesHaveBeenLoadedForOfflineMode());
}

// A server (or a network's sign-in portal) that answers the manifest with a page of its own: the
// answer never reaches the stored copy, which keeps the category working offline.
TEST_F(RYAssetBundlesOperatorTest, AnAnswerThatIsNoManifestLeavesTheStoredOneForOfflineWork) {
  // Reads in binary mode, so that two files compare byte for byte.
  const auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  Publish("shop", {Simple("ball")});
  freekick::testing::HttpTestHost host(ServerRoot());
  waitForPeers_ = true;
  const std::string address = host.BaseUrl() + "/shop";
  auto* m = MakeManagerAt("Shop", address, DownloadOnly());
  m->DeclareBundle("ball", true);
  ASSERT_TRUE(Settle(m));
  ASSERT_TRUE(m->IsBundleInCache("ball"));
  const auto stored = CacheFolder("shop") / "shop";
  const std::string storedBytes = read(stored);
  // Replaces the manifest on the server, not the stored one. The temporary stream closes with the
  // statement, so the page is complete before the next fetch.
  std::ofstream(ServerRoot() / "shop" / "shop", std::ios::binary | std::ios::trunc)
      << "<html><body>Sign in to use this network</body></html>";

  Restart();
  log_.clear();
  m = MakeManagerAt("Shop", address, DownloadOnly());
  m->DeclareBundle("ball", true);
  ASSERT_TRUE(Settle(m));
  EXPECT_TRUE(m->IsReady());
  EXPECT_TRUE(Op().LocalBundlesHaveBeenLoadedForOfflineMode());
  EXPECT_TRUE(m->IsBundleInCache("ball"));
  EXPECT_EQ(read(stored), storedBytes);
  // The fetched answer goes to a file with this suffix first, and a rejected one must not be left
  // behind.
  EXPECT_FALSE(std::filesystem::exists(stored.string() + RYAssetBundlesOperator::kFetchedManifestSuffix));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "is no manifest; the stored one is kept"));

  // Without offline work the answer is a failure, and still costs the stored copy nothing.
  Restart();
  log_.clear();
  RYAssetBundlesControl::DisableOfflineMode();
  m = MakeManagerAt("Shop", address);
  ASSERT_TRUE(StepUntil([&] { return !log_.empty() && log_.back() == "hook manifest failed"; }));
  EXPECT_FALSE(m->IsReady());
  EXPECT_EQ(read(stored), storedBytes);

  // A manifest served again replaces the stored copy and ends the offline work.
  Publish("shop", {Simple("ball"), Simple("kit")});
  Restart();
  log_.clear();
  m = MakeManagerAt("Shop", address);
  ASSERT_TRUE(Settle(m));
  EXPECT_TRUE(m->IsReady());
  EXPECT_FALSE(Op().LocalBundlesHaveBeenLoadedForOfflineMode());
  EXPECT_EQ(read(stored), read(ServerRoot() / "shop" / "shop"));
  EXPECT_NE(read(stored), storedBytes);
}

TEST_F(RYAssetBundlesOperatorTest, LittleFreeSpaceAsksForTheSizesFirst) {
  Publish("shop", {Simple("ball"), Simple("kit")});
  // Without this file the server cannot tell kit's full size, while ball's can still be had.
  std::filesystem::remove(ServerRoot() / "shop" / "kit.manifest");
  freekick::testing::HttpTestHost host(ServerRoot());
  waitForPeers_ = true;
  // Reports 200000 free bytes whatever the disk really has, which is little enough to make the
  // operator ask for sizes before it downloads.
  Internal::RYAssetBundlesDiskUtils::SetAvailableBytesSource([] { return int64_t{200000}; });
  auto* m = MakeManagerAt("Shop", host.BaseUrl() + "/shop", DownloadOnly());
  m->DeclareBundles({"ball", "kit"}, true);
  ASSERT_TRUE(StepUntil([m] { return m->IsBundleInCache("ball") && m->Worker().GetState("kit")->storingErrors.HasErrors(); }));
  std::vector<std::string> heads;
  for (const auto& request : host.Requests()) {
    if (request.method == "HEAD") heads.push_back(request.target);
  }
  ASSERT_GE(heads.size(), 4u);
  // Retries of kit send more HEAD requests, so only the first four are compared: the bundle and
  // then its manifest, for ball and then for kit.
  heads.resize(4);
  EXPECT_EQ(heads, (std::vector<std::string>{"/shop/ball", "/shop/ball.manifest", "/shop/kit", "/shop/kit.manifest"}));
  // A size that cannot be had is a network failure: a small error, tried again later.
  EXPECT_FALSE(m->IsBundleInCache("kit"));
  EXPECT_GE(m->Worker().GetState("kit")->storingErrors.GetErrors(), 1);
  EXPECT_FALSE(m->Worker().GetState("kit")->storingErrors.IsCompromised());
}

TEST_F(RYAssetBundlesOperatorTest, PauseAndQueriesWithoutOperations) {
  Publish("shop", {Simple("ball")});
  auto* m = MakeManager("Shop", "shop");
  // Asked before the work settles, while there is no manifest. An unknown dependency list is
  // nullopt; once the manifest is there, an unlisted bundle gives an empty list instead.
  EXPECT_FALSE(Op().IsInCache("shop", "ball", true));  // no manifest yet
  EXPECT_EQ(Op().GetDirectDependencies("shop", "ball"), std::nullopt);
  ASSERT_TRUE(Settle(m));
  EXPECT_EQ(Op().GetDirectDependencies("shop", "unlisted"), std::vector<std::string>{});
  Op().PauseCategoryOperations("shop");
  EXPECT_FALSE(Op().IsInPause());  // nothing registered at all: nothing changes
  // Pausing one named operation switches the pause on even though no such load is running.
  Op().PauseOperation("shop", "ball", LowLevelOperationType::BundleLoad);
  EXPECT_TRUE(Op().IsInPause());
  Op().Unpause();
  EXPECT_FALSE(Op().IsInPause());
  Op().RefreshAllManifests(false, true);  // not offline: nothing
  EXPECT_FALSE(Op().IsOperationInProgress("shop", "shop", LowLevelOperationType::ManifestInitialization));
  // Removal without callbacks tells nobody.
  log_.clear();
  Op().RemoveBundle("shop", "ball", false);
  EXPECT_TRUE(log_.empty());
}

}  // namespace
}  // namespace bundletest

namespace bundletest {
namespace {

// A bundle declared unmanaged is open in RAM without its content being loaded. The test then
// starts a content load on it and gives that up.
TEST_F(RYAssetBundlesOperatorTest, AnAbortedContentLoadOfABundleHeldUnmanagedTakesItOffTheList) {
  Publish("shop", {Simple("raw")});
  auto* m = MakeManager("Shop", "shop", Automatic());
  m->DeclareBundle("raw", false);
  ASSERT_TRUE(Settle(m));
  ASSERT_TRUE(Op().IsInRam("shop", "raw"));
  // Held so that the closing can be checked on the engine's bundle itself after the operator has
  // let it go.
  const auto engineBundle = Op().GetLoadedBundle("shop", "raw")->bundle;

  // Its content is asked for, and the load is given up while paused over the loaded assets.
  Op().Pause();
  Op().LoadBundle("shop", "raw", true, 0.0f);
  Step();
  ASSERT_TRUE(Op().IsLoadingBundle("shop", "raw"));
  // The abort is only requested here; the load ends in the steps after the pause is lifted.
  Op().AbortOnGoingLoad("shop", "raw");
  Op().Unpause();
  ASSERT_TRUE(StepUntil([&] { return !Op().IsLoadingBundle("shop", "raw"); }));

  EXPECT_FALSE(engineBundle->isLoaded());
  // Never listed as in RAM with its bundle closed.
  const auto listed = Op().GetLoadedBundle("shop", "raw");
  EXPECT_TRUE(listed == nullptr || (listed->bundle && listed->bundle->isLoaded()));
  EXPECT_FALSE(Op().IsInRam("shop", "raw"));
}

// The engine refuses a second bundle of a name while one is open: a load given up after its file
// opened closes it again, also when its category's last manager went meanwhile.
TEST_F(RYAssetBundlesOperatorTest, ALoadGivenUpAfterItsManagerWentClosesTheBundleItOpened) {
  Publish("shop", {Simple("kit")});
  auto* m = MakeManager("Shop", "shop", DownloadOnly());
  m->DeclareBundle("kit", true);
  ASSERT_TRUE(Settle(m));
  ASSERT_TRUE(m->IsBundleInCache("kit"));
  // Asks the engine's own list instead of the operator's, because a bundle left open could be
  // missing from the latter.
  const auto kitIsOpen = [] {
    for (const auto& bundle : engine::AssetBundle::GetAllLoadedAssetBundles()) {
      if (bundle->isLoaded() && bundle->name() == "kit") return true;
    }
    return false;
  };
  ASSERT_FALSE(kitIsOpen());

  Op().LoadBundle("shop", "kit", true, 0.0f);
  ASSERT_TRUE(Op().IsLoadingBundle("shop", "kit"));
  // The abort comes before the manager is destroyed, so the load ends when the category has no
  // worker left to be told.
  Op().AbortOnGoingLoad("shop", "kit");
  engine::Object::DestroyImmediate(m->gameObject());
  ASSERT_TRUE(Op().GetWorkers("shop").empty());
  ASSERT_TRUE(StepUntil([&] { return !Op().IsLoadingBundle("shop", "kit"); }));
  EXPECT_FALSE(kitIsOpen());
  EXPECT_FALSE(Op().IsInRam("shop", "kit"));
}

TEST_F(RYAssetBundlesOperatorTest, LastUseTimesReachTheDiskAtQuitToo) {
  Publish("shop", {Simple("ball")});
  auto* m = MakeManager("Shop", "shop", DownloadOnly());
  m->DeclareBundle("ball", true);
  ASSERT_TRUE(Settle(m));
  // The file holds the hash on its first line and the time of last use on its second.
  const auto cacheFile = CacheFolder("shop") / "ball.cache";
  std::string text;
  {
    std::ifstream in(cacheFile);
    std::getline(in, text);
  }
  // Writes back the same hash with the old time 1000, so that any later use gives a larger number.
  std::ofstream(cacheFile, std::ios::trunc) << text << "\n1000";
  Restart();
  m = MakeManager("Shop", "shop");
  m->DeclareBundle("ball", true);
  RecordingRequestor requestor("R", log_);
  m->RequestLoadBundle("ball", &requestor);
  ASSERT_TRUE(Settle(m));  // a load is a use
  // Quitting must write out the times still held in memory; the file is read only after it.
  engine().ApplicationQuit();
  std::ifstream in(cacheFile);
  std::string hash, time;
  std::getline(in, hash);
  std::getline(in, time);
  EXPECT_EQ(hash, text);
  EXPECT_GT(std::stoull(time), 1000u);
}

}  // namespace
}  // namespace bundletest
