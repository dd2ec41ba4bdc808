// Asset housekeeping in the shipped client: an unload asked for while the
// player is on a page waits for the next page change, and the start-up's
// immediate unload reaches the unloader of the preloader scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/UIPreloader.h"
#include "downloads/ResourcesUnloaderManager.h"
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
// is fetched again at once, over and over. That must cost no descriptors, and never more than one
// request a frame.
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

}  // namespace
