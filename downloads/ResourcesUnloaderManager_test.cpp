#include "downloads/ResourcesUnloaderManager.h"

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace {

// An unload that ends when the test says so.
class PendingUnload : public engine::AsyncOperation {
 public:
  void Finish() { Complete(); }
};

class ResourcesUnloaderManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ResourcesUnloaderManager::subscribeToPageChanges = [this](std::function<void(const std::string&)> handler) {
      pageHandler_ = std::move(handler);
      return std::function<void()>([this] { pageHandler_ = nullptr; });
    };
    ResourcesUnloaderManager::unloadUnusedAssets = [this] {
      ++unloads_;
      current_ = std::make_shared<PendingUnload>();
      if (finishAtOnce_) current_->Finish();
      return current_;
    };
    ResourcesUnloaderManager::fullGarbageCollection = [this] { ++collections_; };
    unloader_ = CreateWith<ResourcesUnloaderManager>("Unloader");
    unloader_->dontUnloadOnPages = {"IngamePage"};
    StepFrames(2);  // subscribed
  }
  void PageChange(const std::string& page) {
    ASSERT_TRUE(pageHandler_);
    pageHandler_(page);
  }

  ResourcesUnloaderManager* unloader_ = nullptr;
  std::function<void(const std::string&)> pageHandler_;
  std::shared_ptr<PendingUnload> current_;
  bool finishAtOnce_ = true;
  int32_t unloads_ = 0;
  int32_t collections_ = 0;
};

TEST_F(ResourcesUnloaderManagerTest, OrdinaryRequestsWaitForAPageChangeAndAreCoalesced) {
  for (int i = 0; i < 3; ++i) unloader_->RequestUnloadUnusedAssets(false, 0.0f);
  StepFrames(10);
  EXPECT_EQ(unloads_, 0);
  PageChange("IngamePage");  // listed: no unload
  StepFrames(5);
  EXPECT_EQ(unloads_, 0);
  PageChange("MainPage");
  StepFrames(3);
  EXPECT_EQ(unloads_, 1);
  EXPECT_EQ(unloader_->UnloadRequests(), 0);
  EXPECT_FALSE(unloader_->PageChangedThisFrame());
  // A page change without requests does nothing.
  PageChange("ShopPage");
  StepFrames(3);
  EXPECT_EQ(unloads_, 1);
}

TEST_F(ResourcesUnloaderManagerTest, ADelayIsWaitedBeforeThePageChangeCounts) {
  unloader_->RequestUnloadUnusedAssets(false, 0.85f);
  PageChange("MainPage");
  StepSeconds(0.8);
  EXPECT_EQ(unloads_, 0);
  StepSeconds(0.2);
  EXPECT_EQ(unloads_, 1);
}

TEST_F(ResourcesUnloaderManagerTest, ACollectionAskedForDuringAnUnloadWaitsForTheNextOne) {
  finishAtOnce_ = false;
  unloader_->RequestUnloadUnusedAssets(true, 0.0f);
  PageChange("MainPage");
  StepFrames(2);
  ASSERT_EQ(unloads_, 1);
  unloader_->RequestUnloadUnusedAssets(false, 0.0f);
  current_->Finish();
  StepFrames(2);
  EXPECT_EQ(collections_, 0);
  EXPECT_TRUE(unloader_->GcCollectRequested());
  finishAtOnce_ = true;
  PageChange("MainPage");
  StepFrames(3);
  EXPECT_EQ(unloads_, 2);
  EXPECT_EQ(collections_, 1);
}

TEST_F(ResourcesUnloaderManagerTest, AnImmediateRequestUnloadsAndCollectsAtOnce) {
  unloader_->RequestUnloadUnusedAssetsNow(true);
  EXPECT_EQ(unloads_, 1);
  EXPECT_EQ(collections_, 1);
  EXPECT_FALSE(unloader_->PageChangedThisFrame());
  // It also serves the ordinary requests waiting so far.
  unloader_->RequestUnloadUnusedAssets(false, 0.0f);
  unloader_->RequestUnloadUnusedAssetsNow(false);
  PageChange("MainPage");
  StepFrames(3);
  EXPECT_EQ(unloads_, 2);
}

TEST_F(ResourcesUnloaderManagerTest, WithoutAnInterfaceOnlyImmediateRequestsAreServed) {
  Restart();
  ResourcesUnloaderManager::fullGarbageCollection = [this] { ++collections_; };
  auto* unloader = CreateWith<ResourcesUnloaderManager>("Unloader");
  unloader->RequestUnloadUnusedAssets(true, 0.0f);
  StepFrames(10);
  unloader->RequestUnloadUnusedAssetsNow(false);
  StepFrames(2);
  EXPECT_EQ(collections_, 1);  // the engine's own unload ran, and the collection asked for earlier
}

}  // namespace
