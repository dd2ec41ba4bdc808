#pragma once
// Reports the ids of the bundles this device holds to the game server: once
// per session, and again after downloads, at most every few seconds.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Manager.h"

namespace Quillon::RYAssetBundles {
class RYAssetBundlesManager;
}

class BundleIdsServerSyncher : public Manager<BundleIdsServerSyncher> {
 public:
  float TimeBetweenConsecutiveSynchs = 6.0f;

  // Bundle managers subscribe when created, which may be before this component
  // exists: the list and the download flag are kept for the whole run.
  static void Subscribe(Quillon::RYAssetBundles::RYAssetBundlesManager* manager);
  // A manager that goes away leaves the list: a report would read a freed one.
  static void Unsubscribe(Quillon::RYAssetBundles::RYAssetBundlesManager* manager);
  static void SignalNewBundlesDownloaded();
  static const std::vector<Quillon::RYAssetBundles::RYAssetBundlesManager*>& Subscribers();
  static int32_t SignalCount();
  static bool NewBundlesDownloaded();

  void SyncBundleIdsWithServer(bool force);
  static int32_t ExtractPackageNumericId(const std::string& name);
  float LastSyncWithServerTime() const { return lastSyncWithServerTime; }

  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  float lastSyncWithServerTime = 0.0f;
};
