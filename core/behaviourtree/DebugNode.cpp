/*
 * Builds one log line from the custom message and the text of the input, sends it at the chosen
 * level and reports success at once. OnEnter must supply the input first, and OnExit returns it
 * afterwards.
 */
#include "core/behaviourtree/DebugNode.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Quillon::BehaviourTree::BehaviourNode, Quillon::BehaviourTree::Node);
ENGINE_REGISTER_TYPE(Quillon::BehaviourTree::DebugNode, Quillon::BehaviourTree::BehaviourNode);

ENGINE_REGISTRATION {
  using LogType = Quillon::BehaviourTree::DebugNode::LogType;
  engine::TypeRegistry::Instance().RegisterEnum<LogType>(
      "DebugNode.LogType", {{"Info", LogType::Info}, {"Warning", LogType::Warning}, {"Error", LogType::Error}});
}

namespace Quillon::BehaviourTree {

NodeStatus DebugNode::OnExecute(float /*deltaTime*/) {
  // The replacement is stored in the member, so after an empty input OnExit hands on an empty
  // string instead of an empty value.
  if (IsEmpty(input)) input = std::string();
  const std::string message = customMessage + ToText(input);
  switch (logType) {
    case LogType::Info:
      engine::Debug::Log(message);
      break;
    case LogType::Warning:
      engine::Debug::LogWarning(message);
      break;
    case LogType::Error:
      engine::Debug::LogError(message);
      break;
  }
  return NodeStatus::Success;
}

void DebugNode::Fields(engine::FieldVisitor& visitor) {
  BehaviourNode::Fields(visitor);
  // The input is not visited, since each OnEnter overwrites it.
  visitor.Field("logType", logType);
  visitor.Field("customMessage", customMessage);
}

}  // namespace Quillon::BehaviourTree
