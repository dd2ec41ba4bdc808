#pragma once
// The base of every feature's download manager: one asset-bundle category whose address comes
// from the build configuration, fetched with generous web limits, paused until the start-up
// releases it, and re-fetched once when its manifest fails.

#include <map>
#include <string>

#include "downloads/RYAssetBundles/RYAssetBundlesManager.h"

class DownloadsBaseManager : public Quillon::RYAssetBundles::RYAssetBundlesManager {
 public:
  static constexpr int32_t kManifestAttempts = 60;
  static constexpr float kManifestSeconds = 10.0f;

  void Start() override;
  void OnManifestInitializationFailed() override;
  // The last piece of the category address.
  virtual std::string BundleSuffix();

  // Lets the manager work; the start-up calls it for every feature manager.
  void EnableOperations() { SetPause(false); }

  // The category address this manager sets up with: base path, postfix and suffix.
  std::string CategoryAddress();

  // Category name -> engine time of its last re-fetch after a failure, shared by all managers.
  static std::map<std::string, float>& synchedCategoryTimeDictionary();
};
