#pragma once
// The ruled-actions engine: the definitions of each event, walked in order
// when the game raises the event.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/RuleDefinitionsManager.h"

namespace Vel_RuledActions {

class RuledActions {
 public:
  using Definitions = std::vector<std::shared_ptr<RuleDefinition>>;

  void DefineRulesByEvent(const std::map<std::string, Definitions>& rules) { rulesByEvent = rules; }
  void TryExecuteRulesForEvent(const std::string& eventName);
  bool RuleActionWasExecutedDuringLastEvent() const { return ruleActionWasExecutedDuringLastEvent; }

  // Told after a definition ran its actions.
  std::function<void(const std::string& eventName, const RuleDefinition&)> onRuleFired;

 private:
  std::map<std::string, Definitions> rulesByEvent;
  bool ruleActionWasExecutedDuringLastEvent = false;
};

}  // namespace Vel_RuledActions
