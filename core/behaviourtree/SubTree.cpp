/*
 * Runs another tree as one node. OnEnter starts the inner tree with the node's input, and
 * OnExecute only reads two flags. The inner tree's end event stores its final value and clears the
 * running flag, so the next OnExecute succeeds and OnExit hands that value on.
 */
#include "core/behaviourtree/SubTree.h"

#include "core/behaviourtree/BehaviourTree.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Quillon::BehaviourTree::SubTree, Quillon::BehaviourTree::BehaviourNode);

namespace Quillon::BehaviourTree {

void SubTree::Start() { Subscribe(); }

// Keeps a single subscription, moved along when behaviourTree changes. A repeat call for the same
// tree returns early, so Start and OnEnter can both call this without doubling the handler.
void SubTree::Subscribe() {
  BehaviourTree* tree = behaviourTree.get();
  if (tree == nullptr || subscribedTree_.get() == tree) return;
  if (BehaviourTree* old = subscribedTree_.get()) old->onExecutionEnded.Unsubscribe(token_);
  // The handler holds a Ref, not the bare pointer, so an event that outlives the node finds null
  // and does nothing.
  engine::Ref<SubTree> self(this);
  token_ = tree->onExecutionEnded.Subscribe([self](const Value& output) {
    if (SubTree* node = self.get()) node->OnExecutionEnded(output);
  });
  subscribedTree_ = tree;
}

void SubTree::OnDestroy() {
  if (BehaviourTree* tree = subscribedTree_.get()) tree->onExecutionEnded.Unsubscribe(token_);
  subscribedTree_.Reset();
  BehaviourNode::OnDestroy();
}

void SubTree::OnEnter(const Value& input) {
  output_ = {};
  failed_ = false;
  // Also when this node was added after the engine started it.
  Subscribe();
  BehaviourTree* tree = behaviourTree.get();
  // Without a tree the error is logged but failed_ stays false, so the node succeeds with an empty
  // value.
  if (tree == nullptr) {
    engine::Debug::LogError("SubTree " + NodeName() + " has no tree to run");
    executing_ = false;
    return;
  }
  tree->StartExecution(input, clearBlackboardOnStart);
  // A tree without a root refuses to start and would never report its end.
  if (!tree->Executing()) {
    engine::Debug::LogError("SubTree " + NodeName() + ": tree " + tree->name() + " did not start; the node fails");
    executing_ = false;
    failed_ = true;
    return;
  }
  executing_ = true;
}

NodeStatus SubTree::OnExecute(float /*deltaTime*/) {
  if (failed_) return NodeStatus::Fail;
  return executing_ ? NodeStatus::Running : NodeStatus::Success;
}

void SubTree::OnExecutionEnded(const Value& output) {
  output_ = output;
  executing_ = false;
}

void SubTree::Fields(engine::FieldVisitor& visitor) {
  BehaviourNode::Fields(visitor);
  visitor.Field("behaviourTree", behaviourTree);
  visitor.Field("clearBlackboardOnStart", clearBlackboardOnStart);
}

}  // namespace Quillon::BehaviourTree
