#pragma once
// A node that does work over frames: entered with the value handed along the
// graph, executed each frame until it succeeds or fails, and left with the
// value it hands on.

#include "core/behaviourtree/Node.h"

namespace Quillon::BehaviourTree {

class BehaviourNode : public Node {
 public:
  virtual void OnEnter(const Value& input) = 0;
  virtual NodeStatus OnExecute(float deltaTime) = 0;
  virtual Value OnExit() = 0;
};

}  // namespace Quillon::BehaviourTree
