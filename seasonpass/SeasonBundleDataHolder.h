#pragma once
// The seasons' art by package name, and who waits for a package still loading.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "seasonpass/SeasonConfigurationHolder.h"

namespace RYSeasonPass {

class SeasonBundleData;

class SeasonBundleDataHolder {
 public:
  class ISeasonPassStateListener {
   public:
    virtual ~ISeasonPassStateListener() = default;
    virtual void OnSeasonRamDataLoaded(const std::string& eventId, std::shared_ptr<SeasonBundleData> data) = 0;
  };

  virtual ~SeasonBundleDataHolder() = default;

  // Both created on first use.
  std::optional<std::map<std::string, std::shared_ptr<SeasonBundleData>>> seasonBundleDataByPackageName;
  std::optional<std::map<std::string, std::vector<ISeasonPassStateListener*>>> listenersByPackageName;

  virtual void UnloadBundle(const std::string& packageName) = 0;
  virtual void LoadBundle(const std::string& packageName) = 0;
  virtual void DeclareBundles(const std::optional<SeasonConfigurationHolder::SeasonMap>& data) = 0;
  virtual void AddListener(const std::string& packageName, ISeasonPassStateListener* listener);
  virtual void RemoveListener(const std::string& packageName, ISeasonPassStateListener* listener);
  virtual void OnBundleLoaded(const std::string& packageName, const std::string& seasonId,
                              std::shared_ptr<SeasonBundleData> bundleData);

  // The package's data when loaded; otherwise registers the listener (when
  // given), asks for the package and answers none.
  std::shared_ptr<SeasonBundleData> GetSeasonData(const std::string& packageName, ISeasonPassStateListener* listener);
  std::shared_ptr<SeasonBundleData> GetSeasonData(const std::string& packageName) {
    return GetSeasonData(packageName, nullptr);
  }
  void StopListeningForBundle(const std::string& packageName, ISeasonPassStateListener* listener) {
    RemoveListener(packageName, listener);
  }
};

}  // namespace RYSeasonPass
