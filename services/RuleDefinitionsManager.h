#pragma once
// Rules of the ruled-actions engine as the configuration gives them, and the
// factory that turns them into rule definitions. So far a definition keeps its
// configuration; reading the rule and action texts comes with the consents,
// notifications and rules area.

#include <memory>
#include <string>
#include <vector>

#include "config/records/RuleConfiguration.h"

namespace Vel_RuledActions::Utils {

struct RuleDefinition {
  RuleConfiguration configuration;
};

class RuleDefinitionsManager {
 public:
  static RuleDefinitionsManager& Instance();
  std::vector<std::shared_ptr<RuleDefinition>> Instantiate(const std::vector<RuleConfiguration>& ruleConfigurations) const;
};

}  // namespace Vel_RuledActions::Utils
