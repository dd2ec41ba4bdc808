#pragma once
// The base of every feature's download manager: one asset-bundle category whose address comes
// from the build configuration, fetched with generous web limits, paused until the start-up
// releases it, and fetched again, less and less often, while its manifest keeps failing.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "downloads/RYAssetBundles/RYAssetBundlesManager.h"

class DownloadsBaseManager : public Quillon::RYAssetBundles::RYAssetBundlesManager {
 public:
  static constexpr int32_t kManifestAttempts = 60;
  static constexpr float kManifestSeconds = 10.0f;
  // Pauses between re-fetches of a failing manifest once the set-up's own attempts are spent:
  // the first goes at once, then from this, doubling, up to the cap; an arriving manifest
  // starts the series again.
  static constexpr float kFirstRefetchPauseSeconds = 2.0f;
  static constexpr float kMaxRefetchPauseSeconds = 300.0f;

  // One category's re-fetches, shared by all its managers.
  struct ManifestRefetch {
    float nextPause = 0.0f;           // before the re-fetch after the next failure
    std::optional<float> dueAt;       // real time since start-up of the one that waits
  };

  void Start() override;
  void Update() override;
  // Subclasses that replace these call them.
  void OnManifestInitializationCompleted() override;
  void OnManifestInitializationFailed() override;
  // The last piece of the category address.
  virtual std::string BundleSuffix();

  // Lets the manager work; the start-up calls it for every feature manager.
  void EnableOperations() { SetPause(false); }

  // The category address this manager sets up with: base path, postfix and suffix.
  std::string CategoryAddress();

  // The asset-bundle host's base path and postfix, from the build configuration;
  // unbound: both empty. Reset with the engine.
  static inline std::function<std::pair<std::string, std::string>()> bundleHostAddress;

  // Category name -> its re-fetches after failures. Setting a dueAt must wake every manager
  // (they leave the Update pass while none waits).
  static std::map<std::string, ManifestRefetch>& manifestRefetches();

 private:
  void RefetchIfDue();
  static void Refetch(const std::string& category);
};
