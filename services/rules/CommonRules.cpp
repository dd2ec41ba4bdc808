/*
 * Builds logic rules from parameter objects and evaluates them. In such an object each key names a
 * rule and its value holds that rule's parameters, so composite rules create their children
 * through the instantiator, which may in turn create more. Initialize must run before
 * ConditionIsMet, since it fills the children that the check asks. A value of the wrong kind
 * throws RuleTypeError, while missing or surplus keys go through Asserter.
 */
#include "services/rules/CommonRules.h"

#include "engine/TypeRegistry.h"

namespace Vel_RuledActions {

namespace Utils {
// Null means "no parameters" and gives a null pointer; an object gives a pointer into the value,
// valid as long as the value is. Text, numbers and lists throw.
const Parameters* ParametersOf(const ParameterValue& value, const char* what) {
  if (value.IsNull()) return nullptr;
  if (const Parameters* p = value.TryAs<Parameters>()) return p;
  throw RuleTypeError(std::string("Type error: the parameters of ") + what + " are an object or null");
}
}  // namespace Utils

std::unique_ptr<Core::Rule> Core::RuleInstantiator::InstantiateMember(const std::string& ruleName,
                                                                      const ParameterValue& value) {
  return Instantiate(ruleName, Utils::ParametersOf(value, "a rule"));
}

void Core::CompositeRule::Initialize(RuleInstantiator& instantiator, const Parameters* values) {
  if (values == nullptr) throw RuleTypeError("Type error: a composite rule needs a parameter object");
  // Children keep the order of the keys. An empty object adds none, and then And is met while Or
  // is not.
  for (size_t i = 0; i < values->size(); ++i)
    AddRule(instantiator.InstantiateMember(values->keys()[i], values->values()[i]));
}

namespace CommonRules {

bool And::ConditionIsMet() {
  // Every child is asked: rules may read state as they go.
  bool met = true;
  // The child's call stands left of &&, so a false result so far cannot skip it.
  for (auto& child : childRules) met = child->ConditionIsMet() && met;
  return met;
}

bool Or::ConditionIsMet() {
  bool met = false;
  // As in And, the call comes first so that || cannot skip a child once one is met.
  for (auto& child : childRules) met = child->ConditionIsMet() || met;
  return met;
}

void Not::Initialize(Core::RuleInstantiator& instantiator, const Parameters* values) {
  if (values == nullptr) throw RuleTypeError("Type error: Not needs a parameter object");
  // The count is checked before front() is used, because an empty object has no first member.
  Utils::Asserter::Assert(values->size() == 1, "Expected only one value");
  ruleToNegate = instantiator.InstantiateMember(values->keys().front(), values->values().front());
}

void NoParametersRule::Initialize(Core::RuleInstantiator&, const Parameters* values) {
  // Null and an empty object are both accepted as "no parameters".
  Utils::Asserter::Assert(values == nullptr || values->empty(), "Passed parameters to a rule without parameters");
}

void NoParametersActionRule::Initialize(const Parameters* parameters) {
  Utils::Asserter::Assert(parameters == nullptr || parameters->empty(),
                          "Passed parameters to a RuleAction without parameters");
}

void AbstractAbTestedRule::Initialize(Core::RuleInstantiator& instantiator, const Parameters* values) {
  using Utils::Asserter;
  if (values == nullptr) throw RuleTypeError("Type error: an A/B-tested rule needs a parameter object");
  const ParameterValue* testName = values->Find("TestName");
  Asserter::Assert(testName != nullptr, "Expected 'TestName'");
  // A null TestName is accepted and becomes an empty name; a missing key is not.
  abTestName = Utils::BaseValueParser<std::optional<std::string>>::Parse(*testName).value_or("");
  const ParameterValue* groups = values->Find("Groups");
  Asserter::Assert(groups != nullptr, "Expected 'Groups'");
  const Parameters* table = groups->TryAs<Parameters>();
  if (table == nullptr) throw RuleTypeError("Type error: 'Groups' is an object");
  for (size_t i = 0; i < table->size(); ++i) {
    const Parameters* ruleObject = table->values()[i].TryAs<Parameters>();
    if (ruleObject == nullptr) throw RuleTypeError("Type error: a group's rule is an object");
    // Each group holds exactly one rule, keyed by the rule's name; several conditions need a
    // composite rule around them.
    Asserter::Assert(ruleObject->size() == 1, "Expected one value. No less, no more");
    rulesByAbTestGroup[table->keys()[i]] =
        instantiator.InstantiateMember(ruleObject->keys().front(), ruleObject->values().front());
  }
  // Both expected keys were found above, so a size of 2 leaves no room for another key.
  Asserter::Assert(values->size() == 2, "Expected only 'TestName' and 'Groups'");
}

bool AbstractAbTestedRule::ConditionIsMet() {
  // "default" stands in when the test gives no group, not when the group has no rule: with rules
  // for "A" and "default", a player in "B" fails and a player without a group gets the default
  // rule.
  const std::string group = GetAbTestGroup(abTestName).value_or("default");
  auto found = rulesByAbTestGroup.find(group);
  if (found == rulesByAbTestGroup.end()) return FailRule().ConditionIsMet();
  return found->second->ConditionIsMet();
}

}  // namespace CommonRules
}  // namespace Vel_RuledActions

ENGINE_REGISTER_TYPE(Vel_RuledActions::Core::Rule);
ENGINE_REGISTER_TYPE(Vel_RuledActions::RuleAction);
// The concrete rules name Core::Rule as their base directly; the composite and parameterless
// classes between are not registered. AbstractAbTestedRule has a pure virtual method and cannot be
// created itself.
ENGINE_REGISTER_TYPE(Vel_RuledActions::CommonRules::And, Vel_RuledActions::Core::Rule);
ENGINE_REGISTER_TYPE(Vel_RuledActions::CommonRules::Or, Vel_RuledActions::Core::Rule);
ENGINE_REGISTER_TYPE(Vel_RuledActions::CommonRules::Not, Vel_RuledActions::Core::Rule);
ENGINE_REGISTER_TYPE(Vel_RuledActions::CommonRules::PassRule, Vel_RuledActions::Core::Rule);
ENGINE_REGISTER_TYPE(Vel_RuledActions::CommonRules::FailRule, Vel_RuledActions::Core::Rule);
