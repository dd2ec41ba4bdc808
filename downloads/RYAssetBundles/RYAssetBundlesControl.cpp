/*
 * Keeps the list of live managers and passes package-wide commands on to them, to the shared
 * operator or to the settings. Managers add themselves in Awake and remove themselves in
 * OnDestroy; the list holds plain pointers and owns none of them. The pause state is stored beside
 * the list so that a manager registering during a pause starts out paused.
 */
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"

#include <algorithm>
#include <mutex>

#include "downloads/RYAssetBundles/RYAssetBundlesCaching.h"
#include "downloads/RYAssetBundles/RYAssetBundlesConfigurationData.h"
#include "downloads/RYAssetBundles/RYAssetBundlesManager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesOperator.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace Quillon::RYAssetBundles {

namespace {
struct Registry {
  bool pauseState = false;
  std::vector<RYAssetBundlesManager*> managers;
};
Registry& State() {
  static Registry registry;
  static std::once_flag once;
  std::call_once(once, [] { engine::OnEngineReset([] { registry = Registry{}; }); });
  return registry;
}
}  // namespace

void RYAssetBundlesControl::RegisterManager(RYAssetBundlesManager* manager) {
  auto& state = State();
  // Null and repeated registrations are dropped here, before SetPause, so registering twice does
  // not touch the manager's own pause flag.
  if (manager == nullptr || std::find(state.managers.begin(), state.managers.end(), manager) != state.managers.end()) return;
  state.managers.push_back(manager);
  manager->SetPause(state.pauseState);
}

// Must run before the manager is freed, because the lookups below dereference every listed
// pointer.
void RYAssetBundlesControl::UnregisterManager(RYAssetBundlesManager* manager) {
  auto& managers = State().managers;
  managers.erase(std::remove(managers.begin(), managers.end(), manager), managers.end());
}

RYAssetBundlesManager* RYAssetBundlesControl::GetManager(const std::string& identifier) {
  for (auto* manager : State().managers) {
    // Managers with an empty identifier cannot be found this way; when two share a name, the one
    // registered first is returned.
    if (!manager->identifierName.empty() && manager->identifierName == identifier) return manager;
  }
  return nullptr;
}

std::vector<RYAssetBundlesManager*> RYAssetBundlesControl::GetManagerByCategory(const std::string& categoryName) {
  std::vector<RYAssetBundlesManager*> found;
  for (auto* manager : State().managers) {
    if (auto* category = manager->Category(); category && category->Category() == categoryName) found.push_back(manager);
  }
  return found;
}

// This is the live list, not a copy: a registration or removal while a caller iterates over it can
// invalidate the iterators.
const std::vector<RYAssetBundlesManager*>& RYAssetBundlesControl::GetAllManagers() { return State().managers; }

bool RYAssetBundlesControl::PauseState() { return State().pauseState; }

void RYAssetBundlesControl::PauseAllAssetBundleManagers(bool pause) {
  auto& state = State();
  // Recorded even when there is no operator yet, since later registrations read it.
  state.pauseState = pause;
  if (auto* op = Internal::RYAssetBundlesOperator::Instance()) {
    if (pause) {
      op->Pause();
    } else {
      op->Unpause();
    }
  }
  // Overrides whatever each manager was last told through its own SetPause.
  for (auto* manager : state.managers) manager->SetPause(pause);
}

void RYAssetBundlesControl::SynchRemoteAssetBundles(bool cleanInUseBundles, bool onlyIfLocalBundlesAreLoadedForOfflineMode) {
  auto* op = Internal::RYAssetBundlesOperator::Instance();
  if (op == nullptr) return;
  op->RefreshAllManifests(cleanInUseBundles, onlyIfLocalBundlesAreLoadedForOfflineMode);
}

void RYAssetBundlesControl::SynchRemoteAssetBundlesForCategory(const std::string& category, bool cleanInUseBundles) {
  if (auto* op = Internal::RYAssetBundlesOperator::Instance()) op->RefreshManifestForCategory(category, cleanInUseBundles);
}

// Changes the setting alone; neither the managers nor the operator are called.
void RYAssetBundlesControl::EnableOfflineMode() { RYAssetBundlesConfigurationData::SetOfflineModeIsEnabled(true); }
void RYAssetBundlesControl::DisableOfflineMode() { RYAssetBundlesConfigurationData::SetOfflineModeIsEnabled(false); }

bool RYAssetBundlesControl::ClearCache() {
  const bool cleared = Internal::RYAssetBundlesCaching::ClearCache();
  if (!cleared) {
    engine::Debug::LogWarning("RYAssetBundle: can't clear cache because is in use, please retry at application startup!");
  }
  return cleared;
}

}  // namespace Quillon::RYAssetBundles
