#pragma once

#include <string>
#include <vector>

namespace Quillon::RYAssetBundles {

class RYAssetBundlesManager;

// The registry of every asset-bundle manager and the package-wide switches. Engine teardown
// clears it.
class RYAssetBundlesControl {
 public:
  static void RegisterManager(RYAssetBundlesManager* manager);
  static void UnregisterManager(RYAssetBundlesManager* manager);
  // Exact, case-sensitive match of a set identifier; null when none.
  static RYAssetBundlesManager* GetManager(const std::string& identifier);
  static std::vector<RYAssetBundlesManager*> GetManagerByCategory(const std::string& categoryName);
  static const std::vector<RYAssetBundlesManager*>& GetAllManagers();
  static void PauseAllAssetBundleManagers(bool pause);
  static bool PauseState();
  static void SynchRemoteAssetBundles(bool cleanInUseBundles, bool onlyIfLocalBundlesAreLoadedForOfflineMode);
  static void SynchRemoteAssetBundlesForCategory(const std::string& category, bool cleanInUseBundles);
  static void EnableOfflineMode();
  static void DisableOfflineMode();
  static bool ClearCache();
  static bool SimulationModeIsActive() { return false; }
};

}  // namespace Quillon::RYAssetBundles
