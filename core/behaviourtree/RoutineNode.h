#pragma once
// A behaviour node whose work is a routine on its own component: it runs
// while the routine runs and then succeeds; it never fails and hands on
// nothing. Stopping or pausing the tree does not stop the routine.

#include "core/behaviourtree/BehaviourNode.h"
#include "engine/Routine.h"

namespace Quillon::BehaviourTree {

class RoutineNode : public BehaviourNode {
 public:
  bool isExecuting = false;

  virtual engine::Routine ExecuteCO(Value input) = 0;

  void OnEnter(const Value& input) override;
  NodeStatus OnExecute(float /*deltaTime*/) override {
    return isExecuting ? NodeStatus::Running : NodeStatus::Success;
  }
  Value OnExit() override { return {}; }

 private:
  static engine::Routine Wait(engine::Ref<RoutineNode> self, engine::Routine work);
};

}  // namespace Quillon::BehaviourTree
