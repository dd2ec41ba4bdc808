#include "core/behaviourtree/SequenceNode.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Quillon::BehaviourTree::SequenceNode, Quillon::BehaviourTree::FlowControlNode);

namespace Quillon::BehaviourTree {

// A selector with Fail and Success swapped.
Node* SequenceNode::OnExecute() {
  for (const auto& ref : children) {
    Node* child = ref.get();
    if (child == nullptr) continue;
    if (child->Status() == NodeStatus::Fail) {
      status = NodeStatus::Fail;
      return nullptr;
    }
    if (child->Status() == NodeStatus::Unstarted) {
      status = NodeStatus::Running;
      return child;
    }
  }
  status = NodeStatus::Success;
  return nullptr;
}

}  // namespace Quillon::BehaviourTree
