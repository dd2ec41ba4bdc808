#pragma once
// Reports the ids of cached bundles to the game server. Least form: it keeps
// the managers that subscribed and counts the signals; the report itself
// comes with the equipment exchange.

#include <cstdint>
#include <vector>

namespace Quillon::RYAssetBundles {
class RYAssetBundlesManager;
}

class BundleIdsServerSyncher {
 public:
  static void Subscribe(Quillon::RYAssetBundles::RYAssetBundlesManager* manager);
  static void SignalNewBundlesDownloaded();

  static const std::vector<Quillon::RYAssetBundles::RYAssetBundlesManager*>& Subscribers();
  static int32_t SignalCount();
};
