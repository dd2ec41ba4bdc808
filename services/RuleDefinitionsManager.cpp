#include "services/RuleDefinitionsManager.h"

namespace Vel_RuledActions::Utils {

RuleDefinitionsManager& RuleDefinitionsManager::Instance() {
  // Stateless: nothing to reset between engines.
  static RuleDefinitionsManager instance;
  return instance;
}

std::vector<std::shared_ptr<RuleDefinition>> RuleDefinitionsManager::Instantiate(
    const std::vector<RuleConfiguration>& ruleConfigurations) const {
  std::vector<std::shared_ptr<RuleDefinition>> definitions;
  for (const RuleConfiguration& configuration : ruleConfigurations)
    definitions.push_back(std::make_shared<RuleDefinition>(RuleDefinition{configuration}));
  return definitions;
}

}  // namespace Vel_RuledActions::Utils
