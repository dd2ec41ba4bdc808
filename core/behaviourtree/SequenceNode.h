/*
 * Runs its children in turn until one fails; succeeds when none is left to run.
 */
#pragma once

#include "core/behaviourtree/FlowControlNode.h"

namespace Quillon::BehaviourTree {

class SequenceNode : public FlowControlNode {
 public:
  Node* OnExecute() override;
};

}  // namespace Quillon::BehaviourTree
