#include "downloads/RYAssetBundles/RYAssetBundlesOperator.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "downloads/RYAssetBundles/RYAssetBundlesWorker.h"
#include "engine/Engine.h"

namespace Quillon::RYAssetBundles::Internal {

namespace {
std::unique_ptr<RYAssetBundlesOperator>& Holder() {
  static std::unique_ptr<RYAssetBundlesOperator> holder;
  static std::once_flag once;
  std::call_once(once, [] { engine::OnEngineReset([] { holder.reset(); }); });
  return holder;
}
}  // namespace

RYAssetBundlesOperator* RYAssetBundlesOperator::Instance() {
  auto& holder = Holder();
  if (!holder && engine::Engine::Current() != nullptr) holder = std::make_unique<RYAssetBundlesOperator>();
  return holder.get();
}

bool RYAssetBundlesOperator::Exists() { return Holder() != nullptr; }

void RYAssetBundlesOperator::Subscribe(RYAssetBundlesWorker* worker, const std::string& category) {
  if (worker == nullptr) return;
  auto& list = workers_[category];
  if (std::find(list.begin(), list.end(), worker) == list.end()) list.push_back(worker);
  if (IsManifestReady(category)) worker->OnManifestInitCompleted();
}

void RYAssetBundlesOperator::Unsubscribe(RYAssetBundlesWorker* worker, const std::string& category) {
  auto it = workers_.find(category);
  if (it == workers_.end()) return;
  it->second.erase(std::remove(it->second.begin(), it->second.end(), worker), it->second.end());
}

std::vector<RYAssetBundlesWorker*> RYAssetBundlesOperator::Workers(const std::string& category) const {
  auto it = workers_.find(category);
  return it == workers_.end() ? std::vector<RYAssetBundlesWorker*>{} : it->second;
}

bool RYAssetBundlesOperator::IsManifestReady(const std::string& category) const {
  auto it = manifestReady_.find(category);
  return it != manifestReady_.end() && it->second;
}

void RYAssetBundlesOperator::SetManifestReady(const std::string& category, bool ready) { manifestReady_[category] = ready; }

void RYAssetBundlesOperator::SynchRemoteAssetBundles(bool /*cleanInUseBundles*/,
                                                     bool /*onlyIfLocalBundlesAreLoadedForOfflineMode*/) {}

void RYAssetBundlesOperator::SynchRemoteAssetBundlesForCategory(const std::string& /*category*/,
                                                                bool /*cleanInUseBundles*/) {}

}  // namespace Quillon::RYAssetBundles::Internal
