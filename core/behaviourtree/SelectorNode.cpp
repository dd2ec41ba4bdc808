#include "core/behaviourtree/SelectorNode.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Quillon::BehaviourTree::SelectorNode, Quillon::BehaviourTree::FlowControlNode);

namespace Quillon::BehaviourTree {

// The first child that succeeds ends the scan with success; the first one not
// yet run is next; children that run or failed are passed over.
Node* SelectorNode::OnExecute() {
  Node* next = nullptr;
  if (ScanChildren(NodeStatus::Success, next)) return next;
  status = NodeStatus::Fail;
  return nullptr;
}

}  // namespace Quillon::BehaviourTree
