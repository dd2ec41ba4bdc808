// The library's holders: seasons by id and art by package.

#include <algorithm>

#include "seasonpass/SeasonBundleDataHolder.h"
#include "seasonpass/SeasonConfigurationHolder.h"

namespace RYSeasonPass {

// Null covers three cases alike: seasons not read yet, an unknown id, and an id stored with no
// record.
std::shared_ptr<SeasonConfigData> SeasonConfigurationHolder::GetSeasonData(const std::string& id) const {
  if (!seasonConfigurationData) return nullptr;
  const auto* found = seasonConfigurationData->Find(id);
  return found != nullptr ? *found : nullptr;
}

std::shared_ptr<SeasonConfigData> SeasonConfigurationHolder::GetSeasonDataByPackageId(const std::string& packageId) const {
  if (!seasonConfigurationData) return nullptr;
  // Walks the seasons in their stored order, so if two share a package the earlier one is
  // returned.
  for (const auto& [id, season] : *seasonConfigurationData)
    if (season && season->Package == packageId) return season;
  return nullptr;
}

// Matches the level exactly: a season with LevelLock 3 answers true for 3 and false for 4.
bool SeasonConfigurationHolder::ExistsSeasonWithUnlockLevel(int32_t level) const {
  if (!seasonConfigurationData) return false;
  for (const auto& [id, season] : *seasonConfigurationData)
    if (season && season->LevelLock == level) return true;
  return false;
}

void SeasonBundleDataHolder::AddListener(const std::string& packageName, ISeasonPassStateListener* listener) {
  if (!listenersByPackageName) listenersByPackageName.emplace();
  // Asking again while the art is still coming must not tell the same listener twice.
  auto& list = (*listenersByPackageName)[packageName];
  if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

// Takes out one entry, which is enough because AddListener keeps a listener from appearing twice.
// The listener pointers are raw and not owned, so a listener has to be removed before it is
// destroyed.
void SeasonBundleDataHolder::RemoveListener(const std::string& packageName, ISeasonPassStateListener* listener) {
  if (!listenersByPackageName) return;
  auto it = listenersByPackageName->find(packageName);
  if (it == listenersByPackageName->end()) return;
  auto& list = it->second;
  auto first = std::find(list.begin(), list.end(), listener);
  if (first != list.end()) list.erase(first);
}

void SeasonBundleDataHolder::OnBundleLoaded(const std::string& packageName, const std::string& seasonId,
                                            std::shared_ptr<SeasonBundleData> bundleData) {
  // The data is stored before anyone is told, so a listener that calls GetSeasonData from its
  // callback gets it at once.
  if (!seasonBundleDataByPackageName) seasonBundleDataByPackageName.emplace();
  (*seasonBundleDataByPackageName)[packageName] = bundleData;
  if (!listenersByPackageName) return;
  auto it = listenersByPackageName->find(packageName);
  if (it == listenersByPackageName->end()) return;
  // Last added first; a listener may leave during its call, so walk a copy
  // and skip those that are gone by then.
  const std::vector<ISeasonPassStateListener*> snapshot = it->second;
  // With A, B, C registered the order is C, B, A; if C removes A during its call, B is still told
  // and A is skipped. One added meanwhile is not in the copy and hears nothing this round. Being
  // told does not unregister a listener.
  for (auto l = snapshot.rbegin(); l != snapshot.rend(); ++l) {
    const auto& now = (*listenersByPackageName)[packageName];
    if (std::find(now.begin(), now.end(), *l) == now.end()) continue;
    (*l)->OnSeasonRamDataLoaded(seasonId, bundleData);
  }
}

std::shared_ptr<SeasonBundleData> SeasonBundleDataHolder::GetSeasonData(const std::string& packageName,
                                                                        ISeasonPassStateListener* listener) {
  if (seasonBundleDataByPackageName) {
    auto it = seasonBundleDataByPackageName->find(packageName);
    // An entry holding null counts as not loaded, so the package is asked for again.
    if (it != seasonBundleDataByPackageName->end() && it->second) return it->second;
  }
  // Registered before the load starts, so a load that finishes inside LoadBundle still finds the
  // listener. The answer is null even then, and the data has come through the callback.
  if (listener != nullptr) AddListener(packageName, listener);
  LoadBundle(packageName);
  return nullptr;
}

}  // namespace RYSeasonPass
