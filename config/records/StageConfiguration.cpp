/*
 * Answers which weathers a stage allows and links the stage to its replacements.
 * InterpretPossibleOverrides needs the map of all stages already filled, since a target name that
 * is not in it is dropped.
 */
#include "config/records/StageConfiguration.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"

bool StageConfiguration::IsWeatherAvailable(int32_t weather) const {
  if (!AvailableWeathers || AvailableWeathers->empty()) return true;
  return std::find(AvailableWeathers->begin(), AvailableWeathers->end(), weather) != AvailableWeathers->end();
}

void StageConfiguration::InterpretPossibleOverrides(const StageConfigurationMap& all) {
  PossibleOverrides.reset();
  if (PossibleOverridesJson.empty()) return;
  // Set before parsing, so text that is present but malformed leaves an empty map, while empty
  // text leaves null.
  PossibleOverrides.emplace();
  // The pairs in written order, duplicates included: the first of a key wins.
  std::vector<std::pair<std::string, nlohmann::json>> pairs;
  std::string key;
  const nlohmann::json parsed = nlohmann::json::parse(
      PossibleOverridesJson,
      [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& value) {
        // Depth 1 is the outer object's own members. Scalars inside nested objects or arrays lie
        // deeper and are passed over.
        if (depth == 1 && event == nlohmann::json::parse_event_t::key) key = value.get<std::string>();
        if (depth == 1 && event == nlohmann::json::parse_event_t::value) pairs.emplace_back(key, value);
        return true;
      },
      false);
  if (!parsed.is_object()) {
    engine::Debug::LogError("Stage " + StageName + ": possibleOverrides is not a JSON object");
    return;
  }
  for (const auto& [trigger, target] : pairs) {
    // Only an accepted pair claims its trigger: if a trigger is written twice and the first target
    // is unknown, the second is used.
    if (PossibleOverrides->count(trigger) != 0 || !target.is_string()) continue;
    auto found = all.find(target.get<std::string>());
    if (found != all.end() && found->second) PossibleOverrides->emplace(trigger, found->second);
  }
}

std::string StageConfiguration::ToString() const {
  return "StageName: " + StageName + ", PackageName: " + PackageName + ", EffectsPackageName: " + EffectsPackageName +
         ", UIPackageName: " + UIPackageName;
}
