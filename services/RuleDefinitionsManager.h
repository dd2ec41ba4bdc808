#pragma once
// Turns the configuration's "ruledActions" rows into rule definitions: the
// registries of rule and action classes by bare name, the readers of the rule
// and action texts, and the factory of one definition.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/records/RuleConfiguration.h"
#include "services/rules/RuleContracts.h"

namespace Vel_RuledActions {

// One configured row, built: it owns its rules and actions.
class RuleDefinition {
 public:
  std::string eventName;
  bool isEnabled = true;
  std::unique_ptr<Core::Rule> rule;
  std::unique_ptr<Core::Rule> suppressionRule;
  std::vector<std::unique_ptr<RuleAction>> ruleActions;
  // Class names of the actions, in order, for the log.
  std::vector<std::string> actionNames;

  bool ConditionIsMet() const { return rule != nullptr && rule->ConditionIsMet(); }
  bool IsSuppressed() const { return suppressionRule != nullptr && suppressionRule->ConditionIsMet(); }
};

}  // namespace Vel_RuledActions

namespace Vel_RuledActions::Utils {

class RepeatedClassNameLogic {
 public:
  virtual ~RepeatedClassNameLogic() = default;
  virtual void OnRepeatedClassName(const std::string& name) = 0;
};

// The concrete classes of one contract (Rule or RuleAction), by bare class name.
template <class T>
class NotAbstractTypesFactory {
 public:
  explicit NotAbstractTypesFactory(RepeatedClassNameLogic& logic);
  std::unique_ptr<T> Instantiate(const std::string& className) const;
  bool Has(const std::string& className) const { return types.count(className) != 0; }

 private:
  std::map<std::string, std::function<std::unique_ptr<T>()>> types;
};

class RuleJsonDeserializer {
 public:
  class ConcreteRuleInstantiator : public Core::RuleInstantiator {
   public:
    explicit ConcreteRuleInstantiator(const NotAbstractTypesFactory<Core::Rule>& factory) : typesFactory(factory) {}
    std::unique_ptr<Core::Rule> Instantiate(const std::string& ruleName, const Parameters* values) override;

   private:
    const NotAbstractTypesFactory<Core::Rule>& typesFactory;
  };

  explicit RuleJsonDeserializer(const NotAbstractTypesFactory<Core::Rule>& factory) : ruleInstantiator(factory) {}
  std::unique_ptr<Core::Rule> Deserialize(const std::string& json);

 private:
  ConcreteRuleInstantiator ruleInstantiator;
};

class RuleActionsDeserializer {
 public:
  explicit RuleActionsDeserializer(const NotAbstractTypesFactory<RuleAction>& factory) : typesFactory(factory) {}
  struct Read {
    std::vector<std::unique_ptr<RuleAction>> actions;
    std::vector<std::string> names;
  };
  Read DeSerialize(const std::string& input) const;

 private:
  std::unique_ptr<RuleAction> Make(const std::string& name, const Parameters* parameters) const;
  const NotAbstractTypesFactory<RuleAction>& typesFactory;
};

class RuleDefinitionFactory {
 public:
  RuleDefinitionFactory(const NotAbstractTypesFactory<Core::Rule>& rules, const NotAbstractTypesFactory<RuleAction>& actions)
      : ruleJsonDeserializer(rules), ruleActionsDeserializer(actions) {}
  // Throws RuleError on a faulty configuration.
  std::shared_ptr<RuleDefinition> Instantiate(const RuleConfiguration& ruleConfiguration);

 private:
  RuleJsonDeserializer ruleJsonDeserializer;
  RuleActionsDeserializer ruleActionsDeserializer;
};

class RuleDefinitionsManager {
 public:
  // Keeps the class registered first under a name; the registry already refused the second.
  class KeepFirstFoundAndLog : public RepeatedClassNameLogic {
   public:
    void OnRepeatedClassName(const std::string&) override {}
  };

  static RuleDefinitionsManager& Instance();
  // One definition per row that builds; a faulty row is left out and logged once.
  std::vector<std::shared_ptr<RuleDefinition>> Instantiate(const std::vector<RuleConfiguration>& ruleConfigurations);

 private:
  RuleDefinitionsManager();
  KeepFirstFoundAndLog logic;
  NotAbstractTypesFactory<Core::Rule> rules;
  NotAbstractTypesFactory<RuleAction> actions;
  RuleDefinitionFactory ruleDefinitionFactory;
};

}  // namespace Vel_RuledActions::Utils
