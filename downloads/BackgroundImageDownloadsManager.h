#pragma once
// The dated main-page background bundles: declared from the configuration,
// and the sprites of each loaded bundle put into the sprite database.

#include <optional>
#include <string>
#include <vector>

#include "downloads/SingleDownloadsManager.h"

class BackgroundImageDownloadsManager : public SingleDownloadsManager<BackgroundImageDownloadsManager> {
 public:
  void OnEnable() override;
  // Rebuilds the bundle list from the configuration and declares it.
  void RefreshLoadRequest();
  const std::vector<std::string>& GetBackgroundImagesAssetBundlePacks();
  void LoadSpecific(const std::string& name);
  void LoadSpecific(const std::vector<std::string>& names);
  void DownloadSpecific(const std::vector<std::string>& names);
  void UnloadAll();
  void OnBundleLoadInRamSucceeded(const std::string& bundleName) override;

 private:
  void BuildPackages();
  std::optional<std::vector<std::string>> allPackages_;
};
