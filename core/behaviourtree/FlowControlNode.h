#pragma once
// A node that runs its children: the tree enters it with the targets of its
// outgoing connections, and each frame it picks the next child to run from
// the children's statuses, writing its own result into its status.

#include <vector>

#include "core/behaviourtree/Node.h"
#include "engine/Ref.h"

namespace Quillon::BehaviourTree {

class FlowControlNode : public Node {
 public:
  // The child to run next, or null (the node's status then holds its result).
  virtual Node* OnExecute() = 0;

  void OnEnter(std::vector<engine::Ref<Node>> newChildren);
  void ResetChildren();

  const std::vector<engine::Ref<Node>>& Children() const { return children; }

 protected:
  // The scan every flow node makes: the first child whose status is
  // `decisive` gives this node that status (next stays null); the first child
  // not yet run is next and this node runs. False when neither is found.
  bool ScanChildren(NodeStatus decisive, Node*& next);

  std::vector<engine::Ref<Node>> children;
};

}  // namespace Quillon::BehaviourTree
