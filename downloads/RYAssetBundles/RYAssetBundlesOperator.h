#pragma once

#include <map>
#include <string>
#include <vector>

namespace Quillon::RYAssetBundles::Internal {

class RYAssetBundlesWorker;

// The single operator that carries out the low-level operations of every category. For now it
// keeps its subscribers and the readiness of each category's manifest; fetching, downloading,
// loading and unloading come with the operator's own work.
class RYAssetBundlesOperator {
 public:
  static RYAssetBundlesOperator* Instance();
  static bool Exists();

  // Registers the worker for its category; a ready manifest is reported to it at once.
  void Subscribe(RYAssetBundlesWorker* worker, const std::string& category);
  void Unsubscribe(RYAssetBundlesWorker* worker, const std::string& category);
  std::vector<RYAssetBundlesWorker*> Workers(const std::string& category) const;

  bool IsManifestReady(const std::string& category) const;
  void SetManifestReady(const std::string& category, bool ready);

  void PauseOperator(bool pause) { paused_ = pause; }
  bool IsPaused() const { return paused_; }
  // Asks for the manifests again; with no fetching yet, the workers hear nothing.
  void SynchRemoteAssetBundles(bool cleanInUseBundles, bool onlyIfLocalBundlesAreLoadedForOfflineMode);
  void SynchRemoteAssetBundlesForCategory(const std::string& category, bool cleanInUseBundles);
  bool IsUsingStoredManifests() const { return false; }

 private:
  std::map<std::string, std::vector<RYAssetBundlesWorker*>> workers_;
  std::map<std::string, bool> manifestReady_;
  bool paused_ = false;
};

}  // namespace Quillon::RYAssetBundles::Internal
