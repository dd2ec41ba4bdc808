#include "core/behaviourtree/LoopNode.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Quillon::BehaviourTree::LoopNode, Quillon::BehaviourTree::FlowControlNode);

namespace Quillon::BehaviourTree {

// Repeats the children from the first until one fails, then fails; it never
// succeeds, and a loop without children fails.
Node* LoopNode::OnExecute() {
  Node* next = nullptr;
  if (ScanChildren(NodeStatus::Fail, next) || status == NodeStatus::Fail) return next;
  ResetChildren();
  if (ScanChildren(NodeStatus::Fail, next) && next != nullptr) return next;
  status = NodeStatus::Fail;
  return nullptr;
}

}  // namespace Quillon::BehaviourTree
