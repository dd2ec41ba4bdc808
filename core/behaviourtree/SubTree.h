#pragma once
// A behaviour node that runs another tree and succeeds when that tree ends,
// handing on the inner tree's final value. The inner tree keeps its own
// blackboard unless a caller assigns one.

#include "core/behaviourtree/BehaviourNode.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace Quillon::BehaviourTree {

class BehaviourTree;

class SubTree : public BehaviourNode {
 public:
  engine::Ref<BehaviourTree> behaviourTree;
  bool clearBlackboardOnStart = false;

  bool executing() const { return executing_; }

  void OnEnter(const Value& input) override;
  NodeStatus OnExecute(float /*deltaTime*/) override;
  Value OnExit() override { return output_; }
  void OnExecutionEnded(const Value& output);
  // Succeeds at the next execute without stopping the inner tree.
  void Skip() { executing_ = false; }

  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void Subscribe();

  bool executing_ = false;
  // The inner tree could not start: nothing would ever end the wait.
  bool failed_ = false;
  Value output_;
  engine::Ref<BehaviourTree> subscribedTree_;
  engine::EventToken token_ = 0;
};

}  // namespace Quillon::BehaviourTree
