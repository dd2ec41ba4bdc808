#pragma once
// Writes its message followed by the value handed to it to the log, and hands
// that value on unchanged.

#include <string>

#include "core/behaviourtree/BehaviourNode.h"

namespace Quillon::BehaviourTree {

class DebugNode : public BehaviourNode {
 public:
  enum class LogType : int32_t { Info = 0, Warning = 1, Error = 2 };

  LogType logType = LogType::Info;
  std::string customMessage;
  Value input;

  void OnEnter(const Value& value) override { input = value; }
  NodeStatus OnExecute(float deltaTime) override;
  Value OnExit() override { return input; }

  void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace Quillon::BehaviourTree
