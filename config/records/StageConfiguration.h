#pragma once
// One stage of the configuration ("stageConfig"): its scene, packages, shadow
// and the stages that replace it on a trigger.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct StageConfiguration {
  std::string StageName;
  std::string SceneBundleName;
  std::string PackageName;
  std::string EffectsPackageName;
  std::string UIPackageName;
  float ShadowYOffset = 0.01f;
  bool HasPenaltyPoint = true;
  int32_t CustomizationStadiumId = -1;
  std::string PossibleOverridesJson;
  // Trigger name -> the stage that replaces this one; null when none.
  std::optional<std::map<std::string, std::shared_ptr<StageConfiguration>>> PossibleOverrides;
  // Weather values (the weather manager's type); none or empty: every weather.
  std::optional<std::vector<int32_t>> AvailableWeathers;

  bool IsWeatherAvailable(int32_t weather) const;
  void InterpretPossibleOverrides(const std::map<std::string, std::shared_ptr<StageConfiguration>>& all);
  std::string ToString() const;
};

using StageConfigurationMap = std::map<std::string, std::shared_ptr<StageConfiguration>>;
