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

}  // namespace Quillon::BehaviourTree
