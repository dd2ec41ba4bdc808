#pragma once
// Nodes for the behaviour-tree tests: a step that runs a set number of frames
// and then succeeds or fails, recording what the tree asked of it.

#include <string>
#include <vector>

#include "core/behaviourtree/BehaviourNode.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"

namespace bttest {

inline std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

class TreeTestStep : public Quillon::BehaviourTree::BehaviourNode {
 public:
  using Value = Quillon::BehaviourTree::Value;
  using NodeStatus = Quillon::BehaviourTree::NodeStatus;

  int32_t runFrames = 0;  // frames reported as Running before the result
  bool fail = false;
  int32_t output = -1;    // handed on; -1 hands on the input

  void OnEnter(const Value& value) override {
    input = value;
    frames = 0;
    Record("enter");
  }
  NodeStatus OnExecute(float /*deltaTime*/) override {
    Record("exec");
    if (frames++ < runFrames) return NodeStatus::Running;
    return fail ? NodeStatus::Fail : NodeStatus::Success;
  }
  Value OnExit() override {
    Record("exit");
    return output >= 0 ? Value(output) : input;
  }
  void Fields(engine::FieldVisitor& visitor) override {
    BehaviourNode::Fields(visitor);
    visitor.Field("runFrames", runFrames);
    visitor.Field("fail", fail);
    visitor.Field("output", output);
  }

  Value input;

 private:
  void Record(const char* what) {
    Trace().push_back("f" + std::to_string(engine::Time::frameCount()) + ":" + what + ":" + std::to_string(id));
  }
  int32_t frames = 0;
};

}  // namespace bttest
