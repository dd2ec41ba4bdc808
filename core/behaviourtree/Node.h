#pragma once
// Base of every behaviour-tree node: a component on the tree's own object,
// identified within its tree by `id`. The tree sets the status and hands the
// node its blackboard each time the node becomes current.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/behaviourtree/BlackBoard.h"
#include "engine/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace Quillon::BehaviourTree {

// A behaviour node's execute result is Running, Fail or Success; the tree
// also uses Unstarted. Finished is another name of Success.
enum class NodeStatus : int32_t { Unstarted = 0, Running = 1, Fail = 2, Success = 3, Finished = 3 };

std::string ToString(NodeStatus status);

class Node : public engine::MonoBehaviour {
 public:
  // Graph-editor layout minimums.
  static constexpr float minWidth = 250.0f;
  static constexpr float minHeight = 100.0f;

  int32_t id = 0;

  // An empty name reads (and is stored) as the node's class name.
  const std::string& NodeName();
  void SetNodeName(std::string name);

  // Width and height are raised to the editor minimums.
  engine::Rect Rect();
  void SetRect(const engine::Rect& rect);

  engine::Color nodeColor{0.5f, 0.5f, 0.5f, 1.0f};

  NodeStatus Status() const { return status; }
  void SetStatus(NodeStatus value) { status = value; }
  void ResetNode() { status = NodeStatus::Unstarted; }

  BlackBoard* Blackboard() const { return blackboard.get(); }
  void SetBlackboard(std::shared_ptr<BlackBoard> value) { blackboard = std::move(value); }

  // Equal to another live node with the same id; the hash is the id.
  bool Equals(const Node* other) const { return other != nullptr && !other->IsDestroyed() && other->id == id; }
  size_t Hash() const { return static_cast<size_t>(id); }
  // "(name:<name>, id:<id>, status:<status>)"
  std::string ToString();

  // The short class name (the registered name of the node type).
  std::string ClassName() const;

  virtual void OnTreeStart() {}
  virtual void OnTreeStop() {}

  void Fields(engine::FieldVisitor& visitor) override;

  // The editor's reset colours per family.
  static constexpr engine::Color behaviourColor{0.25f, 0.44f, 0.29f, 1.0f};
  static constexpr engine::Color conditionColor{0.64f, 0.46f, 0.26f, 1.0f};
  static constexpr engine::Color subTreeColor{0.0f, 0.35f, 1.0f, 1.0f};

 protected:
  friend class BehaviourTree;
  friend class FlowControlNode;

  std::shared_ptr<BlackBoard> blackboard;
  engine::Rect rect;
  std::string nodeName;
  NodeStatus status = NodeStatus::Unstarted;
};

}  // namespace Quillon::BehaviourTree
