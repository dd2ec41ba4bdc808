/*
 * Collects the numeric ids at the end of cached bundle names and sends them to the server. The
 * subscribers and the download flag sit in one process-wide State, so the static calls need no
 * component, while the time of the last report belongs to the component. A signal raises the flag,
 * Update polls it and waits out the gap, and SyncBundleIdsWithServer lowers it, stamps the time
 * and sends.
 */
#include "customization/equipment/BundleIdsServerSyncher.h"

#include <algorithm>
#include <charconv>
#include <mutex>

#include "downloads/RYAssetBundles/RYAssetBundlesManager.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"

namespace {

struct State {
  std::vector<Quillon::RYAssetBundles::RYAssetBundlesManager*> subscribers;
  int32_t signals = 0;
  bool newBundlesDownloaded = false;
};

// The reset hook is registered once, on first use, and swaps in a fresh State, so no subscriber or
// signal survives an engine reset.
State& Current() {
  static State state;
  static std::once_flag once;
  std::call_once(once, [] { engine::OnEngineReset([] { state = State{}; }); });
  return state;
}

}  // namespace

void BundleIdsServerSyncher::Subscribe(Quillon::RYAssetBundles::RYAssetBundlesManager* manager) {
  auto& list = Current().subscribers;
  // A manager listed twice would have its ids sent twice.
  if (manager != nullptr && std::find(list.begin(), list.end(), manager) == list.end()) list.push_back(manager);
}

void BundleIdsServerSyncher::Unsubscribe(Quillon::RYAssetBundles::RYAssetBundlesManager* manager) {
  auto& list = Current().subscribers;
  list.erase(std::remove(list.begin(), list.end(), manager), list.end());
}

void BundleIdsServerSyncher::SignalNewBundlesDownloaded() {
  ++Current().signals;
  Current().newBundlesDownloaded = true;
}

const std::vector<Quillon::RYAssetBundles::RYAssetBundlesManager*>& BundleIdsServerSyncher::Subscribers() {
  return Current().subscribers;
}

int32_t BundleIdsServerSyncher::SignalCount() { return Current().signals; }
bool BundleIdsServerSyncher::NewBundlesDownloaded() { return Current().newBundlesDownloaded; }

void BundleIdsServerSyncher::Update() {
  if (!Current().newBundlesDownloaded) return;
  // Zero stands for no report yet, so the first signal goes out without a wait. After a report at
  // 1.0 s with a gap of 6, the time must pass 7.0 s; exactly 7.0 still waits.
  if (lastSyncWithServerTime > 0.0f && engine::Time::time() - lastSyncWithServerTime <= TimeBetweenConsecutiveSynchs)
    return;
  SyncBundleIdsWithServer(false);
}

void BundleIdsServerSyncher::SyncBundleIdsWithServer(bool force) {
  // Force skips the flag test, and the gap is checked in Update, so a forced call goes ahead at
  // once.
  if (!Current().newBundlesDownloaded && !force) return;
  Current().newBundlesDownloaded = false;
  lastSyncWithServerTime = engine::Time::time();
  std::vector<int32_t> ids;
  for (const auto* manager : Current().subscribers) {
    for (const std::string& name : manager->GetCachedBundles()) {
      const int32_t id = ExtractPackageNumericId(name);
      // Names without a number give -1 and "items_-3" gives -3; both are dropped here.
      if (id >= 0) ids.push_back(id);
    }
  }
  if (ids.empty()) return;
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SendBundleStatus(ids);
}

int32_t BundleIdsServerSyncher::ExtractPackageNumericId(const std::string& name) {
  if (name.empty()) return -1;
  const size_t at = name.rfind('_');
  if (at == std::string::npos) return -1;
  const std::string last = name.substr(at + 1);
  int32_t value = 0;
  const char* end = last.data() + last.size();
  // from_chars takes no leading space and stops at the first character that doesn't fit, so the
  // whole piece must be used up: "items_a_12" gives 12, "items_12a" gives -1. A number too large
  // for int32_t sets ec.
  auto [ptr, ec] = std::from_chars(last.data(), end, value);
  if (last.empty() || ec != std::errc() || ptr != end) return -1;
  return value;
}

void BundleIdsServerSyncher::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("TimeBetweenConsecutiveSynchs", TimeBetweenConsecutiveSynchs);
}

ENGINE_REGISTER_TYPE(BundleIdsServerSyncher, engine::Behaviour);
