#include "services/RuleDefinitionsManager.h"

#include <algorithm>
#include <cctype>

#include "engine/Debug.h"
#include "engine/TypeRegistry.h"

namespace Vel_RuledActions::Utils {

namespace {

using Quillon::Core::Json;

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

template <class T>
NotAbstractTypesFactory<T>::NotAbstractTypesFactory(RepeatedClassNameLogic& logic) {
  const engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  for (const std::string& name : registry.template NamesOf<T>()) {
    const engine::TypeRegistry::TypeInfo* info = registry.FindType(name);
    if (info == nullptr || info->create == nullptr) continue;  // abstract
    if (types.count(name)) {
      logic.OnRepeatedClassName(name);
      continue;
    }
    types[name] = [name] { return engine::TypeRegistry::Instance().Create<T>(name); };
  }
}

template <class T>
std::unique_ptr<T> NotAbstractTypesFactory<T>::Instantiate(const std::string& className) const {
  auto found = types.find(className);
  if (found == types.end()) throw RuleError("Class " + className + " not found");
  return found->second();
}

template class NotAbstractTypesFactory<Core::Rule>;
template class NotAbstractTypesFactory<RuleAction>;

std::unique_ptr<Core::Rule> RuleJsonDeserializer::ConcreteRuleInstantiator::Instantiate(const std::string& ruleName,
                                                                                          const Parameters* values) {
  std::unique_ptr<Core::Rule> rule = typesFactory.Instantiate(ruleName);
  rule->Initialize(*this, values);
  return rule;
}

std::unique_ptr<Core::Rule> RuleJsonDeserializer::Deserialize(const std::string& json) {
  const Json::Value read = Json::Deserialize(json);
  if (read.IsNull()) throw RuleError("The rule is not readable JSON");
  const Parameters* object = read.TryAs<Parameters>();
  if (object == nullptr) throw RuleTypeError("Type error: a rule is an object");
  Asserter::Assert(object->size() == 1, "Expected one value. No less, no more");
  return ruleInstantiator.InstantiateMember(object->keys().front(), object->values().front());
}

std::unique_ptr<RuleAction> RuleActionsDeserializer::Make(const std::string& name, const Parameters* parameters) const {
  std::unique_ptr<RuleAction> action = typesFactory.Instantiate(name);
  action->Initialize(parameters);
  return action;
}

RuleActionsDeserializer::Read RuleActionsDeserializer::DeSerialize(const std::string& input) const {
  Read out;
  const auto addObject = [&](const Json::Value& element) {
    const Parameters* object = element.TryAs<Parameters>();
    if (object == nullptr) throw RuleTypeError("Type error: an action is an object");
    Asserter::Assert(object->size() == 1, "Expected one value. No less, no more");
    const std::string& name = object->keys().front();
    out.actions.push_back(Make(name, ParametersOf(object->values().front(), "an action")));
    out.names.push_back(name);
  };
  const Json::Value read = Json::Deserialize(input);
  if (const auto* list = read.TryAs<Json::List>()) {
    for (const Json::Value& element : *list) addObject(element);
  } else if (read.Is<Parameters>()) {
    addObject(read);
  } else if (!read.IsNull()) {
    throw RuleError("Parsing error");
  } else {
    // Not JSON: a comma-separated list of action class names.
    std::string names;
    for (char c : input)
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') names += c;
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
      const size_t comma = names.find(',', start);
      parts.push_back(names.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    Asserter::Assert(!parts.empty(), "Expected at least one RuleAction");
    const Parameters empty;
    for (const std::string& name : parts) {
      out.actions.push_back(Make(name, &empty));
      out.names.push_back(name);
    }
  }
  return out;
}

std::shared_ptr<RuleDefinition> RuleDefinitionFactory::Instantiate(const RuleConfiguration& configuration) {
  Asserter::Assert(!IsBlank(configuration.EventName), "EventName required");
  auto definition = std::make_shared<RuleDefinition>();
  definition->rule = ruleJsonDeserializer.Deserialize(configuration.RuleJson);
  RuleActionsDeserializer::Read actions = ruleActionsDeserializer.DeSerialize(configuration.RuleAction);
  definition->ruleActions = std::move(actions.actions);
  definition->actionNames = std::move(actions.names);
  definition->isEnabled = configuration.IsEnabled;
  definition->eventName = configuration.EventName;
  if (!IsBlank(configuration.SuppressionRuleJson))
    definition->suppressionRule = ruleJsonDeserializer.Deserialize(configuration.SuppressionRuleJson);
  return definition;
}

RuleDefinitionsManager::RuleDefinitionsManager() : rules(logic), actions(logic), ruleDefinitionFactory(rules, actions) {}

RuleDefinitionsManager& RuleDefinitionsManager::Instance() {
  // The registries are filled once per process; the classes register at load.
  static RuleDefinitionsManager instance;
  return instance;
}

std::vector<std::shared_ptr<RuleDefinition>> RuleDefinitionsManager::Instantiate(
    const std::vector<RuleConfiguration>& ruleConfigurations) {
  std::vector<std::shared_ptr<RuleDefinition>> definitions;
  for (const RuleConfiguration& configuration : ruleConfigurations) {
    try {
      definitions.push_back(ruleDefinitionFactory.Instantiate(configuration));
    } catch (const std::exception& e) {
      // A faulty row must not silence the others, but it must not be silent either.
      engine::Debug::LogWarning("[RuledActions] the rule row of event '" + configuration.EventName +
                                "' is dropped: " + e.what());
    }
  }
  return definitions;
}

}  // namespace Vel_RuledActions::Utils
