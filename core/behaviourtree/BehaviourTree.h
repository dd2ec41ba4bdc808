#pragma once
// A graph of nodes walked one current node at a time, once per frame. Leaving
// a node follows the one connection whose source is that node and whose
// condition value equals the node's outcome; flow-control nodes run their
// children by waiting on a stack until a child's chain ends.
//
// Trees are data. The tree component and its nodes sit on one object of a
// scene or template; every Node component there belongs to the tree (in
// component order), and connections name nodes by id:
//
//   { "name": "RewardFlow",
//     "components": [
//       { "type": "BehaviourTree",
//         "fields": { "playOnAwake": false, "root": 1,
//                     "connections": [ {"from": 1, "to": 2, "condition": -1},
//                                      {"from": 2, "to": 3, "condition": 0} ] } },
//       { "type": "SequenceNode", "fields": { "id": 1 } },
//       { "type": "DebugNode", "fields": { "id": 2, "customMessage": "step " } },
//       { "type": "BoolCondition", "fields": { "id": 3, "blackboardKey": "won" } } ] }
//
// "connections" keep their order (it is the order of a flow-control node's
// children); "condition" is the outcome value that selects the connection
// (0 for behaviour nodes, -1 for flow-control nodes, the enumeration value
// for condition nodes); "inputHandle"/"outputHandle" are editor ports.
// A SubTree node names the tree it runs with {"ref": "Path/To/Inner",
// "component": "BehaviourTree"}.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/behaviourtree/BehaviourNode.h"
#include "core/behaviourtree/BlackBoard.h"
#include "core/behaviourtree/ConditionNode.h"
#include "core/behaviourtree/FlowControlNode.h"
#include "core/behaviourtree/Node.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace Quillon::BehaviourTree {

class BehaviourTree : public engine::MonoBehaviour {
 public:
  using NodeStatus = ::Quillon::BehaviourTree::NodeStatus;

  static constexpr int32_t DEFAULT_BEHAVIOUR_OUTPUT_CONDITION = 0;
  static constexpr int32_t DEFAULT_FLOW_CONTROL_OUTPUT_CONDITION = -1;

  struct Connection {
    engine::Ref<Node> from;
    int32_t condition = 0;
    engine::Ref<Node> to;
    int32_t inputHandle = 1;
    int32_t outputHandle = 1;

    // Editor ports, clamped into 1..2 (and stored back) on reading.
    int32_t InputHandle();
    int32_t OutputHandle();
    // "(from:<id>, to:<id>, condition:<c>, iHandle:<i>, oHandle:<o>)"
    std::string ToString() const;
  };

  // How a connection is written in data.
  struct ConnectionData {
    int32_t from = 0;
    int32_t to = 0;
    int32_t condition = 0;
    int32_t inputHandle = 1;
    int32_t outputHandle = 1;
    void Fields(engine::FieldVisitor& visitor);
  };

  bool playOnAwake = false;

  // Subscribing is safe from any thread.
  engine::Event<Node*, NodeStatus> onTreeStatusChanged;  // before the new status is stored
  engine::Event<const Connection&> onNodeTransition;
  engine::Event<bool> onTreePause;
  engine::Event<> onExecutionStart;
  engine::Event<const Value&> onExecutionEnded;  // the final value handed along

  // Starts the walk at the root; ignored while executing.
  void StartExecution(Value input = {}, bool clearBlackboard = false);
  void StopExecution() { Stop(); }

  bool Pause() const { return pause_; }
  void SetPause(bool value);
  bool Executing() const { return executing_; }

  // Created on first use; may be replaced (a sub-tree given its outer tree's
  // board shares its values). Nodes take the board when they become current.
  BlackBoard& GetBlackBoard() { return *BlackBoardPtr(); }
  const std::shared_ptr<BlackBoard>& BlackBoardPtr();
  void SetBlackBoard(std::shared_ptr<BlackBoard> board) { blackBoard_ = std::move(board); }

  Node* CurrentNode() const { return currentNode_.get(); }
  // With true, descends through sub-trees to the innermost current node.
  Node* GetCurrentNode(bool getNodeRecursively);
  NodeStatus CurrentNodeStatus() const;
  void SetCurrentNodeStatus(NodeStatus status) { ApplyStatus(status); }

  Node* root() const { return root_.get(); }
  void SetRoot(Node* node) { root_ = node; }
  const Value& generatedOutput() const { return generatedOutput_; }
  float currentDeltaTime() const { return currentDeltaTime_; }

  std::vector<Node*> GetAllNodes();
  std::vector<Connection> GetAllConnections();
  Node* GetNodeById(int32_t id);
  // Null for a missing node.
  std::optional<std::vector<Connection>> GetAllConnectionsOfNode(int32_t id);
  std::optional<std::vector<Connection>> GetAllConnectionsOfNode(Node* node);

  // cellId -1 takes the next free id. The first node of an empty tree becomes the root.
  Node* AddCell(Node* node, int32_t cellId = -1);
  // Adds a component of the registered node type to this object first.
  Node* AddCell(std::string_view typeName, int32_t cellId = -1);
  template <class T>
  T* AddCell(int32_t cellId = -1) {
    return static_cast<T*>(AddCell(gameObject()->AddComponent<T>(), cellId));
  }
  void AddConnection(int32_t fromId, int32_t toId, int32_t conditionValue, int32_t inputHandle = 1,
                     int32_t outputHandle = 1);
  void RemoveConnectionToNode(int32_t toNodeId, int32_t condition);
  void RemoveConnectionFromNode(int32_t fromNodeId, int32_t condition);
  void RemoveNodeAndConnection(int32_t id) { RemoveNodeAndConnection(GetNodeById(id)); }
  void RemoveNodeAndConnection(Node* node);
  int32_t GetNextCellId();

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void ResolveGraph();
  void Stop();
  void ApplyStatus(NodeStatus status);
  void SetCurrentNode(Node* node, NodeStatus status);
  // False when no node follows (the tree went back to a waiting flow-control
  // node or stopped).
  bool GoToNextNode(Node* from, int32_t condition);
  void HandleCondition(ConditionNode* node);
  void HandleBehaviour(BehaviourNode* node);
  void HandleFlowControl(FlowControlNode* node);
  int32_t ConditionValue(ConditionNode* node, const ConditionResult& result) const;

  bool pause_ = false;
  engine::Ref<Node> root_;
  std::vector<engine::Ref<Node>> allNodes_;
  std::vector<Connection> allConnections_;

  std::vector<engine::Ref<FlowControlNode>> flowControlStack_;
  engine::Ref<Node> currentNode_;
  std::shared_ptr<BlackBoard> blackBoard_;
  float currentDeltaTime_ = 0.0f;
  bool executing_ = false;
  bool stopping_ = false;
  Value generatedOutput_;

  // As read from data, until the graph is resolved in Awake.
  int32_t rootId_ = -1;
  std::vector<ConnectionData> connectionData_;
  bool graphResolved_ = false;
};

}  // namespace Quillon::BehaviourTree
