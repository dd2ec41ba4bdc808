#include "downloads/RYAssetBundles/PackageUsage.h"

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace {

using namespace Quillon::RYAssetBundles::Internal;
using Quillon::RYAssetBundles::PriorityLayer;
using Criteria = PackageUsage::CacheCriteria;

struct NullRequestor : Quillon::RYAssetBundles::IBundleRequestor {
  void OnRequestedBundleLoaded(const std::string&,
                               const std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>&) override {}
  void OnRequestedBundleLoadingFailed(const std::string&) override {}
};

class PackageUsageTest : public EngineFixture {
 protected:
  AssetBundleStatePtr state = std::make_shared<AssetBundleState>("ball", true, false);
  PackageUsage usage{state};
};

TEST_F(PackageUsageTest, CacheCriterionChanges) {
  EXPECT_TRUE(usage.SetShouldBeDeleted(true));
  EXPECT_FALSE(usage.SetShouldBeDownloaded(false));
  EXPECT_EQ(usage.GetCacheCriteria(), Criteria::Remove);
  usage.ReSetup(true, false);
  EXPECT_EQ(usage.GetCacheCriteria(), Criteria::Remove);
  EXPECT_TRUE(usage.SetShouldBeDownloaded(true));
  EXPECT_EQ(usage.GetCacheCriteria(), Criteria::Add);
  EXPECT_TRUE(usage.SetShouldBeDownloaded(false));
  EXPECT_EQ(usage.GetCacheCriteria(), Criteria::Keep);
  usage.ReSetup(true, false);
  EXPECT_EQ(usage.GetCacheCriteria(), Criteria::Add);
}

TEST_F(PackageUsageTest, DiskDependantsAndReDownloads) {
  const auto dependant = std::make_shared<AssetBundleState>("kit", true, false);
  usage.SetShouldBeDeleted(true);
  usage.AddCacheDependentBundle(dependant);
  state->storingState = StoringState::InCache;
  EXPECT_FALSE(usage.ShouldBeDeleted());  // the dependant keeps it on disk
  usage.RemoveCacheDependentBundle(dependant);
  EXPECT_TRUE(usage.ShouldBeDeleted());

  PackageUsage refresh(std::make_shared<AssetBundleState>("x", true, false));
  refresh.RegisterReDownload();
  refresh.GetAssetBundleState()->storingState = StoringState::InCache;
  EXPECT_TRUE(refresh.ShouldBeDeleted());
  EXPECT_FALSE(refresh.ShouldBeDownloaded());
  refresh.GetAssetBundleState()->storingState = StoringState::NotPresent;
  EXPECT_TRUE(refresh.ShouldBeDownloaded());

  PackageUsage needed(std::make_shared<AssetBundleState>("y", true, true));
  needed.GetAssetBundleState()->storingState = StoringState::NotPresent;
  needed.AddCacheDependentBundle(dependant);
  EXPECT_TRUE(needed.ShouldBeDownloaded());
}

TEST_F(PackageUsageTest, RequestorsAndChangeTimes) {
  NullRequestor a, b;
  Step();  // game time above 0, so stamps count
  EXPECT_TRUE(usage.AddRequestor(&a));
  EXPECT_FALSE(usage.AddRequestor(&a));
  EXPECT_TRUE(usage.ShouldBeInRam());
  usage.AddRequestor(&b);
  usage.NotifyRamOperationStarted();
  usage.RemoveRequestor(&a);  // one of two left: no stamp
  EXPECT_FLOAT_EQ(usage.GetFirstRequestorChangeTime(), -1.0f);
  usage.RemoveRequestor(&b);  // the last one: stamped
  EXPECT_GT(usage.GetFirstRequestorChangeTime(), 0.0f);
  EXPECT_FALSE(usage.ShouldBeInRam());

  PackageUsage later(std::make_shared<AssetBundleState>("z", true, false));
  EXPECT_FALSE(usage.GetRequestorChangeHappenedFirst(later));  // the other has no stamp
  Step();
  later.AddRequestor(&a);
  EXPECT_TRUE(usage.GetRequestorChangeHappenedFirst(later));
  EXPECT_FALSE(later.GetRequestorChangeHappenedFirst(usage));
  EXPECT_FALSE(usage.GetCacheChangeWasRequestedFirst(later));
}

TEST_F(PackageUsageTest, DefaultInRamSetByTheCallerWins) {
  usage.SetShouldBeInRamByDefault(false);
  usage.ReSetup(false, true);
  EXPECT_FALSE(usage.GetShouldBeInRamByDefault());
  PackageUsage fresh(std::make_shared<AssetBundleState>("w", true, false));
  fresh.ReSetup(false, true);
  EXPECT_TRUE(fresh.GetShouldBeInRamByDefault());
}

TEST_F(PackageUsageTest, PriorityModifiersOnlyRaise) {
  state->priority = BundlePriority(PriorityLayer::Standard, 3);
  usage.AddPriorityModifier(BundlePriority(PriorityLayer::Standard, 2));
  EXPECT_FALSE(usage.GetPriorityModifier().has_value());
  usage.AddPriorityModifier(BundlePriority(PriorityLayer::High, 1));
  ASSERT_TRUE(usage.GetPriorityModifier().has_value());
  EXPECT_TRUE(usage.GetPriorityModifier()->Equals(BundlePriority(PriorityLayer::High, 1)));
  usage.AddPriorityModifier(BundlePriority(PriorityLayer::High, 4));
  EXPECT_TRUE(usage.GetPriorityModifier()->Equals(BundlePriority(PriorityLayer::High, 4)));
  usage.RemovePriorityModifier();
  EXPECT_FALSE(usage.GetPriorityModifier().has_value());
}

}  // namespace
