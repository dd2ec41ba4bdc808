#include "core/behaviourtree/SelectorNode.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Quillon::BehaviourTree::SelectorNode, Quillon::BehaviourTree::FlowControlNode);

namespace Quillon::BehaviourTree {

// The first child that succeeds ends the scan with success; the first one not
// yet run is next; children that run or failed are passed over.
Node* SelectorNode::OnExecute() {
  for (const auto& ref : children) {
    Node* child = ref.get();
    if (child == nullptr) continue;
    if (child->Status() == NodeStatus::Success) {
      status = NodeStatus::Success;
      return nullptr;
    }
    if (child->Status() == NodeStatus::Unstarted) {
      status = NodeStatus::Running;
      return child;
    }
  }
  status = NodeStatus::Fail;
  return nullptr;
}

}  // namespace Quillon::BehaviourTree
