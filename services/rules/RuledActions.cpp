#include "services/rules/RuledActions.h"

#include "engine/Debug.h"

namespace Vel_RuledActions {

void RuledActions::TryExecuteRulesForEvent(const std::string& eventName) {
  ruleActionWasExecutedDuringLastEvent = false;
  auto entry = rulesByEvent.find(eventName);
  if (entry == rulesByEvent.end()) return;
  // A copy: an action may hand in new definitions while the walk runs.
  const Definitions definitions = entry->second;
  for (const std::shared_ptr<RuleDefinition>& definition : definitions) {
    if (!definition->isEnabled) continue;
    // Events come from server-message and purchase handlers: one faulty rule
    // or action must not end those, nor keep the later definitions from running.
    try {
      const bool suppressed = definition->IsSuppressed();
      const bool met = definition->ConditionIsMet();
      if (!met || suppressed) continue;
      // Each action that ran counts, even when a later one of the same definition throws.
      for (const auto& action : definition->ruleActions) {
        action->Execute();
        ruleActionWasExecutedDuringLastEvent = true;
      }
      // A definition without actions fired all the same.
      ruleActionWasExecutedDuringLastEvent = true;
      if (onRuleFired) onRuleFired(eventName, *definition);
    } catch (const std::exception& e) {
      engine::Debug::LogError("[RuledActions] a rule of event '" + eventName + "' failed: " + e.what());
    }
  }
  ruleActionWasExecutedDuringLastEvent = false;
}

}  // namespace Vel_RuledActions
