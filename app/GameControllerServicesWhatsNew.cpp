// The game controller's What's New check reads the configuration's chosen rule; an event's stadium
// scene is drawn from the configuration's weights.
#include "app/GameControllerServices.h"

#include "config/ConfigurationManager.h"

namespace freekick::app {

std::optional<WhatsNewRules> GameControllerServices::GetWhatsNewRules() {
  ConfigurationManager* config = ConfigurationManager::Instance();
  // Until the configuration's data is ready the answer is the same as when no rule was chosen, so
  // an early empty result is not final and may differ on a later call.
  if (config == nullptr || !config->dataReady) return std::nullopt;
  const auto& chosen = config->GetWhatsNewRules();
  if (!chosen) return std::nullopt;
  WhatsNewRules rules;
  rules.showABTest = chosen->showABTest;
  rules.playerMinLevel = chosen->playerMinLevel;
  rules.playerMaxLevel = chosen->playerMaxLevel;
  rules.startDate = chosen->startDate;
  rules.endDate = chosen->endDate;
  rules.clientMinVersion = chosen->clientMinVersion;
  rules.clientMaxVersion = chosen->clientMaxVersion;
  rules.configMinVersion = chosen->configMinVersion;
  rules.configMaxVersion = chosen->configMaxVersion;
  rules.abTestParam = chosen->abTestParam;
  // The whole rule travels along with the fields copied from it above, so both describe the same
  // choice.
  rules.rule = *chosen;
  return rules;
}

std::string GameControllerServices::WeightedRandomSceneForStadium(int32_t eventId, const std::string& stageName) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // Without a configuration the stage's own name comes back, so "Stage_02" yields "Stage_02" and
  // the caller still has a scene to load.
  return config != nullptr ? config->GetWeightedRandomSceneForStadium(eventId, stageName) : stageName;
}

}  // namespace freekick::app
