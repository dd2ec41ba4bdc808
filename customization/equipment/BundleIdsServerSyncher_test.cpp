/*
 * Checks how ids are read from bundle names, how the gap holds back a report, and that destroyed
 * managers leave the subscriber list. The timing test moves the harness clock and watches the
 * download flag: it stays up while a report waits and drops when the report is made.
 */
#include "customization/equipment/BundleIdsServerSyncher.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "customization/EmotesDownloadManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "engine/GameObject.h"
#include "testing/EngineFixture.h"

namespace {

TEST(BundleIds, TheIdIsTheLastUnderscorePieceWhenItIsANumber) {
  // "items_-3" parses to -3 here; the report itself leaves out negative ids.
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"items_a_12", 12}, {"emotes_7", 7}, {"items_abc", -1}, {"items", -1},
      {"", -1},           {"items_-3", -3}, {"items_ 4", -1}, {"items_", -1},
  };
  for (const auto& [name, id] : cases) EXPECT_EQ(BundleIdsServerSyncher::ExtractPackageNumericId(name), id) << name;
}

class BundleIdsSyncTest : public EngineFixture {};

TEST_F(BundleIdsSyncTest, ADownloadSoonAfterAReportWaitsUntilMoreThanTheGapHasPassed) {
  auto* syncher = CreateObject("syncher")->AddComponent<BundleIdsServerSyncher>();
  // The clock must be above zero before the first report, because a last time of zero counts as
  // never reported and would switch off the gap.
  harness().StepSeconds(1.0);
  syncher->SyncBundleIdsWithServer(true);
  const float reported = syncher->LastSyncWithServerTime();
  EXPECT_GT(reported, 0.0f);

  harness().StepSeconds(2.0);
  BundleIdsServerSyncher::SignalNewBundlesDownloaded();
  // 2.0 + 3.5 = 5.5 s since the report, inside the gap of 6, so Update leaves the flag up.
  harness().StepSeconds(3.5);
  EXPECT_TRUE(BundleIdsServerSyncher::NewBundlesDownloaded()) << "5.5 s after the report: still waiting";
  // Now 6.5 s have passed, and Update reports on its own; the test makes no call for it.
  harness().StepSeconds(1.0);
  EXPECT_FALSE(BundleIdsServerSyncher::NewBundlesDownloaded());
  EXPECT_GT(syncher->LastSyncWithServerTime() - reported, 6.0f);

  // Without a download and without force, nothing happens.
  const float last = syncher->LastSyncWithServerTime();
  harness().StepSeconds(7.0);
  // The gap is long over, so the lowered flag alone stops this call before it stamps the time.
  syncher->SyncBundleIdsWithServer(false);
  EXPECT_EQ(syncher->LastSyncWithServerTime(), last);
}

// A bundle manager that goes away leaves the report's list, so the next
// report reads only managers that still exist.
TEST_F(BundleIdsSyncTest, AManagerThatIsDestroyedLeavesTheReport) {
  auto* syncher = CreateObject("syncher")->AddComponent<BundleIdsServerSyncher>();
  auto* emotes = CreateWith<EmotesDownloadManager>("emotes");
  auto* items = CreateWith<CustomizationDownloadsManager>("items");
  auto listed = [](Quillon::RYAssetBundles::RYAssetBundlesManager* manager) {
    const auto& list = BundleIdsServerSyncher::Subscribers();
    return std::count(list.begin(), list.end(), manager);
  };
  // Counting instead of finding also shows that a manager is listed no more than once.
  EXPECT_EQ(listed(emotes), 1);
  EXPECT_EQ(listed(items), 1);
  engine::Object::DestroyImmediate(emotes->gameObject());
  engine::Object::DestroyImmediate(items->gameObject());
  EXPECT_TRUE(BundleIdsServerSyncher::Subscribers().empty());
  syncher->SyncBundleIdsWithServer(true);  // reads no freed manager
}

}  // namespace
