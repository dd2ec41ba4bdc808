/*
 * Keeps the child list and the scan that derived nodes build their choice on. Entering replaces
 * the list and resets every child, so statuses from an earlier run cannot decide the new one.
 */
#include "core/behaviourtree/FlowControlNode.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Quillon::BehaviourTree::FlowControlNode, Quillon::BehaviourTree::Node);

namespace Quillon::BehaviourTree {

void FlowControlNode::OnEnter(std::vector<engine::Ref<Node>> newChildren) {
  children = std::move(newChildren);
  ResetChildren();
}

void FlowControlNode::ResetChildren() {
  for (const auto& child : children) {
    if (Node* node = child.get()) node->status = NodeStatus::Unstarted;
  }
}

// With Fail as decisive, {Success, Running, Unstarted} passes over the first two and picks the
// third. When the result is false, this node's status is left as it was.
bool FlowControlNode::ScanChildren(NodeStatus decisive, Node*& next) {
  next = nullptr;
  for (const auto& ref : children) {
    Node* child = ref.get();
    if (child == nullptr) continue;
    if (child->Status() == decisive) {
      status = decisive;
      return true;
    }
    if (child->Status() == NodeStatus::Unstarted) {
      status = NodeStatus::Running;
      next = child;
      return true;
    }
  }
  return false;
}

}  // namespace Quillon::BehaviourTree
