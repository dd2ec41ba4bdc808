#pragma once
// The game's ruled-actions component. So far it keeps the rule definitions
// the configuration hands over; running them on game events comes with the
// consents, notifications and rules area.

#include <memory>
#include <vector>

#include "core/Manager.h"
#include "services/RuleDefinitionsManager.h"

class ReroraRuledActions : public Manager<ReroraRuledActions> {
 public:
  using Definitions = std::vector<std::shared_ptr<Vel_RuledActions::Utils::RuleDefinition>>;
  void OnConfigRulesParsed(Definitions definitions) { definitions_ = std::move(definitions); }
  const Definitions& RuleDefinitions() const { return definitions_; }

 private:
  Definitions definitions_;
};
