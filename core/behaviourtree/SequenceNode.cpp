#include "core/behaviourtree/SequenceNode.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Quillon::BehaviourTree::SequenceNode, Quillon::BehaviourTree::FlowControlNode);

namespace Quillon::BehaviourTree {

// A selector with Fail and Success swapped.
Node* SequenceNode::OnExecute() {
  Node* next = nullptr;
  if (ScanChildren(NodeStatus::Fail, next)) return next;
  status = NodeStatus::Success;
  return nullptr;
}

}  // namespace Quillon::BehaviourTree
