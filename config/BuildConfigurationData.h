#pragma once
// One build-configuration item: named candidate values, each marked with the
// kinds of build that select it, and an optional custom value that overrides
// them. The selection is written to the engine's key-value store.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// BuildConfigurationPredefinedSet: NONE 0, EDITOR 1, DEVELOPMENT 2,
// TEST_CONFIG 3, TEST_BUNDLES 4, LIVE 5, AUTOMATION 6.
#include "config/ServerData.h"

struct PredefinableString {
  std::string value;
  std::vector<BuildConfigurationPredefinedSet> useInPredefinedSets;

  bool IsPredefinedFor(BuildConfigurationPredefinedSet set) const;
};

class BuildConfigurationData {
 public:
  static constexpr const char* ppCurrentKey = "_key";
  static constexpr const char* ppUseCustomData = "_use_custom";
  static constexpr const char* ppCustomData = "_custom_data";

  // Candidates in insertion order. Throws std::invalid_argument for an empty
  // id or no candidates.
  BuildConfigurationData(std::string id, std::vector<std::pair<std::string, PredefinableString>> candidates,
                         BuildConfigurationPredefinedSet initialSet);

  void Initialize(BuildConfigurationPredefinedSet set);
  bool OverrideWithPredefinedSet(BuildConfigurationPredefinedSet set);
  void RefreshValue();
  void SavePrefs() const;
  bool SetKey(const std::string& key);
  void SetCustomData(const std::string& text);
  void PrepareCustomValue();
  const std::string& GetCustomValue() const { return customData_; }
  std::optional<std::string> GetDataValue(const std::string& key) const;
  std::vector<std::string> GetAllPossibileKeys() const;
  // Empty while a custom value is in use.
  std::optional<std::string> GetCurrentKey() const;
  const std::string& GetCurrentValue();
  bool IsUsingCustomData() const { return useCustomData_; }
  std::string LogValueState() const;
  const std::string& Id() const { return playerPrefsConfigDataId_; }

 private:
  const PredefinableString* Find(const std::string& key) const;

  std::string playerPrefsConfigDataId_;
  std::vector<std::pair<std::string, PredefinableString>> dataValues_;
  std::string currentKey_;
  std::string currentValue_;
  bool useCustomData_ = false;
  std::string customData_;
};
