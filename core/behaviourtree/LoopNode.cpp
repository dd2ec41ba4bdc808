#include "core/behaviourtree/LoopNode.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Quillon::BehaviourTree::LoopNode, Quillon::BehaviourTree::FlowControlNode);

namespace Quillon::BehaviourTree {

namespace {

// A sequence's scan without its end rule.
Node* Scan(const std::vector<engine::Ref<Node>>& children, NodeStatus& status) {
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
  return nullptr;
}

}  // namespace

// Repeats the children from the first until one fails, then fails; it never
// succeeds, and a loop without children fails.
Node* LoopNode::OnExecute() {
  Node* next = Scan(children, status);
  if (next != nullptr || status == NodeStatus::Fail) return next;
  ResetChildren();
  next = Scan(children, status);
  if (next == nullptr || status == NodeStatus::Fail) {
    status = NodeStatus::Fail;
    return nullptr;
  }
  return next;
}

}  // namespace Quillon::BehaviourTree
