#include "downloads/DownloadsBaseManager.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "config/BuildConfigurationHandling.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/EmotesDownloadManager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesOperator.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "presentation/stage/StagesDownloadManager.h"
#include "testing/BundlePacker.h"
#include "testing/EngineFixture.h"

namespace {

class DownloadsBaseManagerTest : public EngineFixture {
 protected:
  void TearDown() override {
    // The host is static state that this test changed, so the default is put back for whatever
    // runs next.
    BuildConfigurationHandling::contentHostBaseAddress = BuildConfigurationHandling::kDefaultContentHost;
    EngineFixture::TearDown();
  }
  // The build configuration with one base path and one postfix.
  void Configure(const std::string& base, const std::string& postfix) {
    BuildConfigurationHandling::Reset();
    BuildConfigurationHandling::contentHostBaseAddress = base;
    BuildConfigurationHandling::SetupConfigs({});
    // The lambda asks the configuration when it is called, not when it is bound, so the postfix
    // put in below still counts.
    DownloadsBaseManager::bundleHostAddress = [] { return BuildConfigurationHandling::AssetBundleAddress(); };
    // The data holds a single option, offered for LIVE, so the address can only get the case's
    // postfix.
    BuildConfigurationHandling::AssetBundlePostfixData.emplace(
        "test_postfix", std::vector<std::pair<std::string, PredefinableString>>{{"ONLY", {postfix, {BuildConfigurationPredefinedSet::LIVE}}}},
        BuildConfigurationPredefinedSet::LIVE);
  }
};

// Each case gives the parts and the one address they must form. A trailing or leading separator
// must not double the slash, a backslash counts as one, and an empty postfix leaves no empty
// segment. So "host\" and "\gfx-4" give "host/gfx-4/Linux_Emotes".
TEST_F(DownloadsBaseManagerTest, CategoryAddressJoinsBasePostfixAndSuffix) {
  const std::string host = "file://" + persistentPath() + "/host";
  struct Case {
    std::string base, postfix;
    engine::RuntimePlatform platform;
    bool customization;
    std::string address;
  };
  const Case cases[] = {
      {host, "gfx-4", engine::RuntimePlatform::LinuxPlayer, false, host + "/gfx-4/Linux_Emotes"},
      {host, "", engine::RuntimePlatform::LinuxPlayer, false, host + "/Linux_Emotes"},
      {host + "/", "gfx-4", engine::RuntimePlatform::LinuxPlayer, false, host + "/gfx-4/Linux_Emotes"},
      {host + "\\", "\\gfx-4", engine::RuntimePlatform::LinuxPlayer, false, host + "/gfx-4/Linux_Emotes"},
      {host, "gfx-4", engine::RuntimePlatform::Android, false, host + "/gfx-4/Android_Emotes"},
      {host, "gfx-4", engine::RuntimePlatform::Android, true, host + "/gfx-4/Android"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // The restart comes first because bundleHostAddress is reset with the engine; Configure then
    // binds it anew.
    Restart();
    engine::Application::SetPlatform(c.platform);
    Configure(c.base, c.postfix);
    // Both branches of the conditional need one type; with the first cast to the base, the second
    // converts by itself.
    DownloadsBaseManager* manager = c.customization
                                        ? static_cast<DownloadsBaseManager*>(CreateWith<CustomizationDownloadsManager>("M"))
                                        : CreateWith<EmotesDownloadManager>("M");
    // The customization manager gets this name too, yet its expected address ends at "Android":
    // the name does not enter it.
    manager->identifierName = "Emotes";
    EXPECT_EQ(manager->CategoryAddress(), c.address);
  }
}

TEST_F(DownloadsBaseManagerTest, StartsSetUpAndPausedUntilEnabled) {
  Configure("file://" + persistentPath() + "/host", "gfx-4");
  auto* stages = CreateWith<StagesDownloadManager>("Stages");
  stages->identifierName = "Stages";
  // Creation alone sets nothing up; that happens in the first step, which leaves room to assign
  // identifierName before it.
  EXPECT_FALSE(stages->IsInitialized());
  Step();
  ASSERT_TRUE(stages->IsInitialized());
  // The category is the platform and the name, without the host or the postfix.
  EXPECT_EQ(stages->Category()->Category(), "Linux_Stages");
  // Set up but still paused: only the call below releases it.
  EXPECT_TRUE(stages->IsPaused());
  stages->EnableOperations();
  EXPECT_FALSE(stages->IsPaused());
  EXPECT_EQ(StagesDownloadManager::Get(), stages);
}

}  // namespace

namespace {

// Unlike the fixture above, this one adds no postfix of its own; its tests pack under "gfx-4",
// where the plain configuration looks.
class DownloadsBaseManagerRefetchTest : public EngineFixture {
 protected:
  void TearDown() override {
    BuildConfigurationHandling::contentHostBaseAddress = BuildConfigurationHandling::kDefaultContentHost;
    EngineFixture::TearDown();
  }
};

// Counts the set-ups it hears of, and notes when it hears that the attempts are spent.
class CountingManager : public DownloadsBaseManager {
 public:
  void OnManifestInitializationStarted() override { ++started; }
  void OnManifestInitializationFailed() override {
    // Noted before the base handles the failure, because the base may start the next fetch within
    // that call.
    failedAt.push_back(engine::Time::realtimeSinceStartup());
    DownloadsBaseManager::OnManifestInitializationFailed();
  }
  void Update() override {
    ++updates;
    // Counting must not replace the work: the base call keeps waiting re-fetches going.
    DownloadsBaseManager::Update();
  }
  int32_t started = 0;
  int32_t updates = 0;
  std::vector<float> failedAt;
};

TEST_F(DownloadsBaseManagerRefetchTest, AFailedManifestIsFetchedAgainOncePerFrame) {
  BuildConfigurationHandling::Reset();
  const auto host = std::filesystem::path(persistentPath()) / "host";
  BuildConfigurationHandling::contentHostBaseAddress = "file://" + host.string();
  BuildConfigurationHandling::SetupConfigs({});
  DownloadsBaseManager::bundleHostAddress = [] { return BuildConfigurationHandling::AssetBundleAddress(); };
  // A category without bundles is enough here, as only its manifest has to arrive.
  freekick::testing::BundlePacker::PackCategory(host / "gfx-4", "Linux_Stages", {});
  auto* first = CreateWith<CountingManager>("First");
  auto* second = CreateWith<CountingManager>("Second");
  first->identifierName = second->identifierName = "Stages";
  Step();
  // Readiness takes several frames; the bound makes a manifest that never comes fail the test
  // instead of hanging it.
  for (int i = 0; i < 10 && !(first->IsReady() && second->IsReady()); ++i) Step();
  ASSERT_TRUE(first->IsReady() && second->IsReady());
  ASSERT_EQ(first->started, 1);

  // Both report in one frame: one fetch again, which both hear of.
  first->OnManifestInitializationFailed();
  second->OnManifestInitializationFailed();
  // The first report took the count from 1 to 2 at once; had the second fetched too, it would be
  // 3.
  EXPECT_EQ(first->started, 2);
  EXPECT_EQ(second->started, 2);
  // The re-fetch has already gone out, so no category may be left queued for another one.
  EXPECT_TRUE(Quillon::RYAssetBundles::Internal::RYAssetBundlesOperator::PendingReinitializeCategories().empty());
  // Waiting for the manifest also moves the clock to a later frame, and its arrival clears the
  // pause that the first failure had set up.
  for (int i = 0; i < 10 && !first->IsReady(); ++i) Step();
  ASSERT_TRUE(first->IsReady());
  // A report in a later frame fetches again.
  second->OnManifestInitializationFailed();
  // Counted without a step in between: after an arrival the next failure is answered at once, not
  // after 2 s.
  EXPECT_EQ(first->started, 3);
}

}  // namespace

namespace {

// Nothing is packed at the host at first, so each fetch fails and the gaps between the noted
// failures show the pauses.
TEST_F(DownloadsBaseManagerRefetchTest, AManifestThatKeepsFailingIsFetchedAfterDoublingPauses) {
  BuildConfigurationHandling::Reset();
  const auto host = std::filesystem::path(persistentPath()) / "host";
  BuildConfigurationHandling::contentHostBaseAddress = "file://" + host.string();
  BuildConfigurationHandling::SetupConfigs({});
  DownloadsBaseManager::bundleHostAddress = [] { return BuildConfigurationHandling::AssetBundleAddress(); };
  auto* first = CreateWith<CountingManager>("First");
  auto* second = CreateWith<CountingManager>("Second");
  first->identifierName = second->identifierName = "Stages";
  constexpr double kStep = 0.25;
  StepSeconds(1200.0, kStep);

  // After the set-up's own attempts (a second apart): once at once, then after 2 s, 4 s, ... and
  // 300 s at most; one re-fetch serves both managers.
  const std::vector<float>& failed = first->failedAt;
  // With a spacing of 1 s the gaps run 1, 2, 4 ... 256, 300, so the eleventh failure comes about
  // 811 s after the first, well within the 1200 s stepped.
  ASSERT_GE(failed.size(), 11u);
  std::vector<float> pauses{Quillon::RYAssetBundles::Internal::RYAssetBundlesOperator::kManifestRetrySpacingSeconds};
  // Adds one expected pause for each gap after the first. The uncapped value goes on doubling and
  // only the stored one is limited: 256 is kept, 512 becomes 300.
  for (float pause = DownloadsBaseManager::kFirstRefetchPauseSeconds; pauses.size() + 1 < failed.size(); pause *= 2.0f) {
    pauses.push_back(std::min(pause, DownloadsBaseManager::kMaxRefetchPauseSeconds));
  }
  for (size_t i = 0; i + 1 < failed.size(); ++i) {
    SCOPED_TRACE(i);
    // Failures are seen only on frames 0.25 s apart, so a gap may be off by a frame at either end:
    // 0.5 s in all.
    EXPECT_NEAR(failed[i + 1] - failed[i], pauses[i], 2 * kStep);
  }
  // Exact equality holds because both managers hear of each failure in the same frame.
  EXPECT_EQ(second->failedAt, failed);

  // Served at last: it arrives within the longest pause, and the series starts again.
  freekick::testing::BundlePacker::PackCategory(host / "gfx-4", "Linux_Stages", {});
  // By now the pause may be at its cap of 300 s, so 301 s covers it wherever it stands and leaves
  // a second for the fetch.
  StepSeconds(DownloadsBaseManager::kMaxRefetchPauseSeconds + 1.0, kStep);
  ASSERT_TRUE(first->IsReady() && second->IsReady());
  const int32_t started = first->started;
  first->OnManifestInitializationFailed();
  // The fetch starts inside the call, which shows that the long pause has been forgotten.
  EXPECT_EQ(first->started, started + 1);
}

}  // namespace

namespace {

// Walks one manager through each kind of work and counts its Update calls. The second manager is
// never enabled, so it shows what a paused one does.
TEST_F(DownloadsBaseManagerRefetchTest, AManagerWithNothingToDoUpdatesAgainOnceGivenWork) {
  BuildConfigurationHandling::Reset();
  const auto host = std::filesystem::path(persistentPath()) / "host";
  BuildConfigurationHandling::contentHostBaseAddress = "file://" + host.string();
  BuildConfigurationHandling::SetupConfigs({});
  DownloadsBaseManager::bundleHostAddress = [] { return BuildConfigurationHandling::AssetBundleAddress(); };
  freekick::testing::BundlePacker::PackCategory(host / "gfx-4", "Linux_Stages",
                                                {freekick::testing::BundleSpec{"pitch", {{"pitch.txt", "grass"}}, {}, {}}});
  auto* manager = CreateWith<CountingManager>("Stages");
  auto* other = CreateWith<CountingManager>("Other");
  manager->identifierName = other->identifierName = "Stages";
  for (int i = 0; i < 10 && !(manager->IsReady() && other->IsReady()); ++i) Step();
  ASSERT_TRUE(manager->IsReady() && other->IsReady());
  // How often a manager's Update ran in the next three frames.
  const auto updatesIn = [this](CountingManager* m) {
    const int32_t before = m->updates;
    StepFrames(3);
    return m->updates - before;
  };
  // Lets the frames that follow the set-up pass, so that the count below starts from rest.
  StepFrames(3);
  ASSERT_EQ(updatesIn(manager), 0) << "paused with nothing due: off the pass";

  manager->EnableOperations();
  // Enabling puts the manager back on the pass for one Update, which finds nothing to do and
  // leaves again.
  EXPECT_EQ(updatesIn(manager), 1) << "its work is done";

  // Work given through the manager's calls, and the work that follows from the worker's answers.
  manager->DeclareBundle("pitch", true);
  // The exact number depends on when the worker answers, so only some activity is required.
  EXPECT_GT(updatesIn(manager), 0);
  StepFrames(10);
  ASSERT_EQ(updatesIn(manager), 0);
  manager->SetBundleAsDownloadable("pitch", true);
  EXPECT_GT(updatesIn(manager), 0);
  for (int i = 0; i < 30 && !manager->IsBundleInCache("pitch"); ++i) Step();
  EXPECT_TRUE(manager->IsBundleInCache("pitch"));
  StepFrames(10);
  ASSERT_EQ(updatesIn(manager), 0);
  manager->ForceToWork();
  // Forcing work and switching the pause either way each cost a single Update when nothing is
  // waiting.
  EXPECT_EQ(updatesIn(manager), 1);
  manager->SetPause(true);
  EXPECT_EQ(updatesIn(manager), 1);
  manager->SetPause(false);
  EXPECT_EQ(updatesIn(manager), 1);

  // A re-fetch set to wait wakes every manager, paused or not, and they stay on the pass until it
  // has gone.
  ASSERT_EQ(updatesIn(other), 0);
  // Written by hand, since a first failure would otherwise be answered at once and leave no dueAt
  // to wait for.
  DownloadsBaseManager::manifestRefetches()["Linux_Stages"].nextPause = DownloadsBaseManager::kFirstRefetchPauseSeconds;
  manager->OnManifestInitializationFailed();
  ASSERT_TRUE(DownloadsBaseManager::manifestRefetches()["Linux_Stages"].dueAt.has_value());
  // Three updates in three frames: the manager stays on the pass while the re-fetch waits.
  EXPECT_EQ(updatesIn(manager), 3);
  EXPECT_EQ(updatesIn(other), 3);
  const int32_t started = other->started;
  // Half a second past the 2 s pause, enough for the re-fetch to start but not to depend on the
  // exact frame.
  StepSeconds(DownloadsBaseManager::kFirstRefetchPauseSeconds + 0.5);
  // Only the enabled manager reported the failure, yet the other hears of the one shared fetch.
  EXPECT_EQ(other->started, started + 1);
  StepFrames(10);
  ASSERT_TRUE(manager->IsReady() && other->IsReady());
  // With the manifest back and nothing due, both leave the pass again.
  EXPECT_EQ(updatesIn(manager), 0);
  EXPECT_EQ(updatesIn(other), 0);
}

}  // namespace
