// Asset housekeeping in the shipped client: an unload asked for while the
// player is on a page waits for the next page change, and the start-up's
// immediate unload reaches the unloader of the preloader scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "core/UIPreloader.h"
#include "downloads/DownloadsBaseManager.h"
#include "downloads/ResourcesUnloaderManager.h"
#include "presentation/stage/StagesDownloadManager.h"
#include "testing/ClientFixture.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;

size_t OpenFileDescriptors() {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

class DownloadsJourneyTest : public ClientFixture {};

TEST_F(DownloadsJourneyTest, AnUnloadAskedForIsServedAtTheNextPageChange) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && ParsedConfiguration() != nullptr; }));
  ResourcesUnloaderManager* unloader = ResourcesUnloaderManager::Get();
  ASSERT_NE(unloader, nullptr);

  unloader->RequestUnloadUnusedAssets(false, 0.0f);
  RunSeconds(0.5);
  // No page change yet: the request waits.
  EXPECT_EQ(unloader->UnloadRequests(), 1);

  UIManager::GoToPage("HubPage");
  ASSERT_TRUE(RunUntil([&] { return unloader->UnloadRequests() == 0; }, 200));
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(DownloadsJourneyTest, ThePreloadersImmediateUnloadReachesTheUnloader) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return ResourcesUnloaderManager::Get() != nullptr; }));
  ResourcesUnloaderManager* unloader = ResourcesUnloaderManager::Get();
  unloader->RequestUnloadUnusedAssets(true, 0.0f);
  ASSERT_EQ(unloader->UnloadRequests(), 1);
  // The immediate unload serves whatever was asked before it.
  ASSERT_TRUE(UIPreloader::services().requestUnloadUnusedAssetsNow);
  UIPreloader::services().requestUnloadUnusedAssetsNow(false);
  EXPECT_EQ(unloader->UnloadRequests(), 0);
}

// The content host has no category for the stages' manager: its manifest fails on every fetch and
// is fetched again and again. That must cost no descriptors, and never more than one request a
// frame.
TEST_F(DownloadsJourneyTest, AManifestThatKeepsFailingHoldsNoDescriptorsOpen) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && ParsedConfiguration() != nullptr; }));
  const auto manifestFetches = [this] {
    size_t count = 0;
    for (const auto& request : contentHost_->Requests()) {
      if (request.target.find("/Linux_Stages/Linux_Stages?") != std::string::npos) ++count;
    }
    return count;
  };
  ASSERT_TRUE(RunUntil([&] { return manifestFetches() > 0; }, 600));
  RunSeconds(1.0);
  const size_t before = OpenFileDescriptors();
  const size_t fetchesBefore = manifestFetches();
  constexpr double kSeconds = 20.0;
  RunSeconds(kSeconds);
  const size_t fetches = manifestFetches() - fetchesBefore;
  EXPECT_GT(fetches, 0u);
  EXPECT_LE(fetches, static_cast<size_t>(kSeconds / kFrame) + 1);
  // Slack for connections still closing on a busy machine; a leak would hold one per fetch
  // (hundreds over these seconds).
  EXPECT_LE(OpenFileDescriptors(), before + std::clamp<size_t>(fetches / 4, 16, 100));
}

// A category the content host lacks is asked for less and less often, and is still asked for:
// once the host serves it, it loads within the longest pause.
class ManifestBackOffTest : public ClientFixture {
 protected:
  size_t StageManifestFetches() const {
    size_t count = 0;
    for (const auto& request : contentHost_->Requests()) {
      if (request.target.find("/Linux_Stages/Linux_Stages?") != std::string::npos) ++count;
    }
    return count;
  }
  // Long frames: minutes of the manual clock pass in seconds.
  static constexpr double kLongFrame = 0.25;
  void RunLongFrames(double seconds) {
    for (double t = 0; t < seconds; t += kLongFrame) {
      Step(kLongFrame);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }
};

TEST_F(ManifestBackOffTest, AMissingCategoryCostsFewFetchesAndLoadsOnceServed) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([this] { return StageManifestFetches() > 0; }, 6000));
  RunLongFrames(300.0);
  const size_t halfway = StageManifestFetches();
  RunLongFrames(300.0);
  const size_t fetches = StageManifestFetches();
  EXPECT_LT(fetches, 100u);
  EXPECT_GT(fetches, halfway);  // still asked for
  const auto stagesReady = [] {
    const StagesDownloadManager* stages = StagesDownloadManager::Get();
    return stages != nullptr && stages->IsReady();
  };
  ASSERT_NE(StagesDownloadManager::Get(), nullptr);
  EXPECT_FALSE(stagesReady());

  freekick::testing::BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_Stages", {});
  // Within the longest pause, and a little for the fetch itself.
  const int32_t frames = static_cast<int32_t>((DownloadsBaseManager::kMaxRefetchPauseSeconds + 5.0) / kLongFrame);
  ASSERT_TRUE(RunUntil(stagesReady, frames, kLongFrame));
}

}  // namespace
