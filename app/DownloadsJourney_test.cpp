// Asset housekeeping in the shipped client: an unload asked for while the
// player is on a page waits for the next page change, and the start-up's
// immediate unload reaches the unloader of the preloader scene.

#include <gtest/gtest.h>

#include "core/UIPreloader.h"
#include "downloads/ResourcesUnloaderManager.h"
#include "testing/ClientFixture.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;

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

}  // namespace
