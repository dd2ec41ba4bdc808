#include "customization/equipment/BundleIdsServerSyncher.h"

#include <algorithm>
#include <mutex>

#include "engine/Engine.h"

namespace {

struct State {
  std::vector<Quillon::RYAssetBundles::RYAssetBundlesManager*> subscribers;
  int32_t signals = 0;
};

State& Current() {
  static State state;
  static std::once_flag once;
  std::call_once(once, [] { engine::OnEngineReset([] { state = State{}; }); });
  return state;
}

}  // namespace

void BundleIdsServerSyncher::Subscribe(Quillon::RYAssetBundles::RYAssetBundlesManager* manager) {
  auto& list = Current().subscribers;
  if (manager != nullptr && std::find(list.begin(), list.end(), manager) == list.end()) list.push_back(manager);
}

void BundleIdsServerSyncher::SignalNewBundlesDownloaded() { ++Current().signals; }

const std::vector<Quillon::RYAssetBundles::RYAssetBundlesManager*>& BundleIdsServerSyncher::Subscribers() {
  return Current().subscribers;
}

int32_t BundleIdsServerSyncher::SignalCount() { return Current().signals; }
