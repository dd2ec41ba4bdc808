// Registers the tests' own rules and actions (see RuleTestClasses.h).
#include "engine/TypeRegistry.h"
#include "services/rules/RuleTestClasses.h"

// Rows find classes by their registered name, so a test class without a line here would only get
// its rows dropped. Conditions register under Core::Rule, actions under RuleAction.
ENGINE_REGISTER_TYPE(rules_test::TestValue, Vel_RuledActions::Core::Rule);
ENGINE_REGISTER_TYPE(rules_test::TestReal, Vel_RuledActions::Core::Rule);
ENGINE_REGISTER_TYPE(rules_test::AskedRule, Vel_RuledActions::Core::Rule);
ENGINE_REGISTER_TYPE(rules_test::RecordAction, Vel_RuledActions::RuleAction);
ENGINE_REGISTER_TYPE(rules_test::MarkA, Vel_RuledActions::RuleAction);
ENGINE_REGISTER_TYPE(rules_test::MarkB, Vel_RuledActions::RuleAction);
ENGINE_REGISTER_TYPE(rules_test::ThrowingAction, Vel_RuledActions::RuleAction);
