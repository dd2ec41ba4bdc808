/*
 * Runs a node's routine inside a wrapper that clears the running flag when the work ends, provided
 * the node still exists.
 */
#include "core/behaviourtree/RoutineNode.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Quillon::BehaviourTree::RoutineNode, Quillon::BehaviourTree::BehaviourNode);

namespace Quillon::BehaviourTree {

void RoutineNode::OnEnter(const Value& input) {
  // Set before the start: if the routine ended inside StartRoutine, setting the flag afterwards
  // would leave the node running for good.
  isExecuting = true;
  StartRoutine(Wait(engine::Ref<RoutineNode>(this), ExecuteCO(input)));
}

engine::Routine RoutineNode::Wait(engine::Ref<RoutineNode> self, engine::Routine work) {
  co_await std::move(work);
  if (RoutineNode* node = self.get()) node->isExecuting = false;
}

}  // namespace Quillon::BehaviourTree
