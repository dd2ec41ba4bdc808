/*
 * Maps one boolean to an outcome: true gives 0, false gives 1 and every failure gives 2. The
 * registrations make the class and its outcome names known to the type registry.
 */
#include "core/behaviourtree/BoolCondition.h"

#include <exception>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Quillon::BehaviourTree::ConditionNode, Quillon::BehaviourTree::Node);
ENGINE_REGISTER_TYPE(Quillon::BehaviourTree::BoolCondition, Quillon::BehaviourTree::ConditionNode);

ENGINE_REGISTRATION {
  using Results = Quillon::BehaviourTree::BoolCondition::Results;
  engine::TypeRegistry::Instance().RegisterEnum<Results>(
      "BoolCondition.Results", {{"True", Results::True}, {"False", Results::False}, {"Error", Results::Error}});
}

namespace Quillon::BehaviourTree {

ConditionResult BoolCondition::OnEvaluate(const Value& input) {
  try {
    bool value = false;
    // The key alone picks the source: once it is set, the input is ignored even if it holds a
    // boolean.
    if (blackboardKey.empty()) {
      const bool* flag = std::get_if<bool>(&input);
      if (flag == nullptr) return Results::Error;
      value = *flag;
    } else {
      if (Blackboard() == nullptr) return Results::Error;
      // This is a full blackboard read, so the observer and read callbacks run on every
      // evaluation, and whatever standard exception they throw ends in the handler below.
      value = Blackboard()->Read<bool>(blackboardKey);
    }
    return value ? Results::True : Results::False;
  } catch (const std::exception&) {
    // A missing or non-boolean value, or a failing read callback.
    return Results::Error;
  }
}

void BoolCondition::Fields(engine::FieldVisitor& visitor) {
  ConditionNode::Fields(visitor);
  visitor.Field("blackboardKey", blackboardKey);
  visitor.Field("_commands", _commands);
}

}  // namespace Quillon::BehaviourTree
