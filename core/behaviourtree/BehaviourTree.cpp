/*
 * Runs a graph of nodes with one current node at a time. Saved ids become references in
 * ResolveGraph, after which Update handles the current node by its kind and status, and
 * GoToNextNode follows the connection whose condition matches. Along the way generatedOutput_
 * carries a value from node to node, and flowControlStack_ remembers the flow-control nodes that
 * wait for a child's chain to end. When no connection can be followed and no such node waits, the
 * tree stops itself and hands the last value to its end event.
 */
#include "core/behaviourtree/BehaviourTree.h"

#include <algorithm>
#include <stdexcept>

#include "core/behaviourtree/SubTree.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Quillon::BehaviourTree::BehaviourTree, engine::Behaviour);

namespace Quillon::BehaviourTree {

namespace {
// Bounds the extra handlings in Update, so one frame cannot loop without end.
constexpr int32_t kMaxExtraHandlingsPerFrame = 10;
}  // namespace

// ---------------------------------------------------------------- connections

int32_t BehaviourTree::Connection::InputHandle() {
  // Writes the clamped value back: 0 becomes 1 and 5 becomes 2. ToString prints the stored value
  // without clamping.
  inputHandle = std::clamp(inputHandle, 1, 2);
  return inputHandle;
}

int32_t BehaviourTree::Connection::OutputHandle() {
  outputHandle = std::clamp(outputHandle, 1, 2);
  return outputHandle;
}

std::string BehaviourTree::Connection::ToString() const {
  auto idOf = [](const engine::Ref<Node>& node) { return node ? std::to_string(node->id) : std::string("null"); };
  return "(from:" + idOf(from) + ", to:" + idOf(to) + ", condition:" + std::to_string(condition) +
         ", iHandle:" + std::to_string(inputHandle) + ", oHandle:" + std::to_string(outputHandle) + ")";
}

void BehaviourTree::ConnectionData::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("from", from);
  visitor.Field("to", to);
  visitor.Field("condition", condition);
  visitor.Field("inputHandle", inputHandle);
  visitor.Field("outputHandle", outputHandle);
}

// ---------------------------------------------------------------- data

void BehaviourTree::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  // Before the graph is resolved, the ids in connectionData_ are the connections' saved form and
  // are written as they stand.
  if (!visitor.IsReading() && graphResolved_) {
    // A copy of a live tree writes the graph as it is now.
    rootId_ = root_ ? root_->id : -1;
    connectionData_.clear();
    for (const Connection& c : GetAllConnections()) {
      connectionData_.push_back({c.from->id, c.to->id, c.condition, c.inputHandle, c.outputHandle});
    }
  }
  visitor.Field("playOnAwake", playOnAwake);
  visitor.Field("pause", pause_);
  visitor.Field("root", rootId_);
  visitor.Field("connections", connectionData_);
  // Ids just read must be turned into references before the graph is used.
  if (visitor.IsReading()) graphResolved_ = false;
}

void BehaviourTree::ResolveGraph() {
  if (graphResolved_) return;
  graphResolved_ = true;
  // A second run after a new read finds nodes that are already listed; they are not added twice.
  for (Node* node : gameObject()->GetComponents<Node>()) {
    const bool known = std::any_of(allNodes_.begin(), allNodes_.end(), [&](const auto& n) { return n.get() == node; });
    if (!known) allNodes_.emplace_back(node);
  }
  // A negative id stands for no root and keeps a root that is already set.
  if (rootId_ >= 0 || !root_) {
    if (Node* node = GetNodeById(rootId_)) {
      root_ = node;
    } else if (rootId_ >= 0) {
      engine::Debug::LogError("BehaviourTree " + name() + ": no node with the root id " + std::to_string(rootId_));
    }
  }
  for (const ConnectionData& data : connectionData_) {
    Node* from = GetNodeById(data.from);
    Node* to = GetNodeById(data.to);
    if (from == nullptr || to == nullptr) {
      engine::Debug::LogError("BehaviourTree " + name() + ": connection from " + std::to_string(data.from) + " to " +
                              std::to_string(data.to) + " names a missing node");
      continue;
    }
    allConnections_.push_back({from, data.condition, to, data.inputHandle, data.outputHandle});
  }
  // From here allConnections_ is the live list; Fields rebuilds the data from it when writing.
  connectionData_.clear();
}

void BehaviourTree::Awake() {
  engine::MonoBehaviour::Awake();
  ResolveGraph();
  if (playOnAwake) StartExecution({}, false);
}

// ---------------------------------------------------------------- queries

const std::shared_ptr<BlackBoard>& BehaviourTree::BlackBoardPtr() {
  if (!blackBoard_) blackBoard_ = std::make_shared<BlackBoard>();
  return blackBoard_;
}

// With getNodeRecursively, follows sub-trees down to the innermost current node. The result is
// null when a sub-tree has no inner tree or the inner one has no current node.
Node* BehaviourTree::GetCurrentNode(bool getNodeRecursively) {
  Node* node = currentNode_.get();
  while (getNodeRecursively && node != nullptr) {
    auto* sub = dynamic_cast<SubTree*>(node);
    if (sub == nullptr) break;
    BehaviourTree* inner = sub->behaviourTree.get();
    if (inner == nullptr) return nullptr;
    node = inner->CurrentNode();
  }
  return node;
}

BehaviourTree::NodeStatus BehaviourTree::CurrentNodeStatus() const {
  const Node* node = currentNode_.get();
  return node ? node->status : NodeStatus::Unstarted;
}

std::vector<Node*> BehaviourTree::GetAllNodes() {
  ResolveGraph();
  // Nodes destroyed elsewhere leave empty references; they are dropped here, so callers get no
  // null pointers.
  allNodes_.erase(std::remove_if(allNodes_.begin(), allNodes_.end(), [](const auto& n) { return n.get() == nullptr; }),
                  allNodes_.end());
  std::vector<Node*> nodes;
  nodes.reserve(allNodes_.size());
  for (const auto& n : allNodes_) nodes.push_back(n.get());
  return nodes;
}

std::vector<BehaviourTree::Connection> BehaviourTree::GetAllConnections() {
  ResolveGraph();
  allConnections_.erase(std::remove_if(allConnections_.begin(), allConnections_.end(),
                                       [](const Connection& c) { return !c.from || !c.to; }),
                        allConnections_.end());
  return allConnections_;
}

// Searches the nodes already collected without resolving the graph; with equal ids the first one
// listed wins.
Node* BehaviourTree::GetNodeById(int32_t id) {
  for (const auto& n : allNodes_) {
    if (Node* node = n.get(); node != nullptr && node->id == id) return node;
  }
  return nullptr;
}

std::optional<std::vector<BehaviourTree::Connection>> BehaviourTree::GetAllConnectionsOfNode(int32_t id) {
  return GetAllConnectionsOfNode(GetNodeById(id));
}

// No value means no such node; an empty list means a node without outgoing connections. Incoming
// ones are not listed.
std::optional<std::vector<BehaviourTree::Connection>> BehaviourTree::GetAllConnectionsOfNode(Node* node) {
  // Called for its clean-up of dead connections; the returned copy is not used.
  GetAllConnections();
  if (node == nullptr) return std::nullopt;
  std::vector<Connection> result;
  for (const Connection& c : allConnections_) {
    if (c.from.get() == node) result.push_back(c);
  }
  return result;
}

int32_t BehaviourTree::GetNextCellId() {
  int32_t next = 0;
  // Ids 0, 1 and 4 give 5: gaps are not filled. An empty tree starts at 0.
  for (Node* node : GetAllNodes()) next = std::max(next, node->id + 1);
  return next;
}

// ---------------------------------------------------------------- editing

Node* BehaviourTree::AddCell(Node* node, int32_t cellId) {
  if (node == nullptr) return nullptr;
  ResolveGraph();
  // -1 asks for the next unused id; any other value is taken as given, so the caller must keep it
  // unique.
  node->id = cellId == -1 ? GetNextCellId() : cellId;
  if (!root_) root_ = node;
  // ResolveGraph may have collected the node already, as the overload by type name puts it on the
  // object first.
  const bool known = std::any_of(allNodes_.begin(), allNodes_.end(), [&](const auto& n) { return n.get() == node; });
  if (!known) allNodes_.emplace_back(node);
  return node;
}

Node* BehaviourTree::AddCell(std::string_view typeName, int32_t cellId) {
  engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  // Checked before anything is created, so a wrong type name adds no component.
  if (!registry.IsA<Node>(typeName)) {
    engine::Debug::LogError("You are trying to add a Node(" + std::string(typeName) +
                            ") in the BehaviourTree that not inherit from Node");
    return nullptr;
  }
  std::unique_ptr<engine::Component> component = registry.Create<engine::Component>(typeName);
  if (!component) return nullptr;
  auto* node = dynamic_cast<Node*>(gameObject()->AddComponent(std::move(component)));
  return AddCell(node, cellId);
}

void BehaviourTree::AddConnection(int32_t fromId, int32_t toId, int32_t conditionValue, int32_t inputHandle,
                                  int32_t outputHandle) {
  ResolveGraph();
  Node* from = GetNodeById(fromId);
  Node* to = GetNodeById(toId);
  if (from == nullptr || to == nullptr) return;
  allConnections_.push_back({from, conditionValue, to, inputHandle, outputHandle});
}

void BehaviourTree::RemoveConnectionToNode(int32_t toNodeId, int32_t condition) {
  ResolveGraph();
  // Both id and condition must match, so the node's incoming connections with other conditions
  // stay.
  std::erase_if(allConnections_, [&](const Connection& c) { return c.to && c.to->id == toNodeId && c.condition == condition; });
}

void BehaviourTree::RemoveConnectionFromNode(int32_t fromNodeId, int32_t condition) {
  ResolveGraph();
  std::erase_if(allConnections_,
                [&](const Connection& c) { return c.from && c.from->id == fromNodeId && c.condition == condition; });
}

void BehaviourTree::RemoveNodeAndConnection(Node* node) {
  if (node == nullptr) return;
  ResolveGraph();
  const size_t before = allNodes_.size();
  std::erase_if(allNodes_, [&](const auto& n) { return n.get() == node; });
  if (allNodes_.size() == before) {
    std::erase_if(allNodes_, [](const auto& n) { return n.get() == nullptr; });
    if (allNodes_.size() == before) return;
  }
  // Kept because the node may be destroyed below, before its connections are matched by id.
  const int32_t id = node->id;
  // Only the removed node's own component goes: other nodes of the same
  // class stay in the graph.
  if (root_.get() == node) root_.Reset();
  // A node that belongs to another object or tree leaves the graph but is not destroyed.
  if (node->gameObject() == gameObject() || node->GetComponentInParent<BehaviourTree>(true) == this) {
    engine::Object::DestroyImmediate(node);
  }
  std::erase_if(allConnections_, [&](const Connection& c) {
    return (c.from && c.from->id == id) || (c.to && c.to->id == id) || !c.from || !c.to;
  });
}

// ---------------------------------------------------------------- walking

void BehaviourTree::ApplyStatus(NodeStatus status) {
  Node* node = currentNode_.get();
  if (node == nullptr) return;
  // The event comes before the write, so a listener sees the old status on the node and the new
  // one as its argument. Unstarted and unchanged statuses raise no event.
  if (status != NodeStatus::Unstarted && status != node->status) onTreeStatusChanged(node, status);
  if (node->status != status) node->status = status;
}

void BehaviourTree::SetCurrentNode(Node* node, NodeStatus status) {
  if (node != nullptr) node->SetBlackboard(BlackBoardPtr());
  currentNode_ = node;
  ApplyStatus(status);
}

void BehaviourTree::StartExecution(Value input, bool clearBlackboard) {
  if (executing_) return;
  ResolveGraph();
  if (!root_) {
    engine::Debug::LogError("BehaviourTree " + name() + " has no root node and cannot start");
    return;
  }
  generatedOutput_ = std::move(input);
  SetCurrentNode(root_.get(), NodeStatus::Unstarted);
  // Nodes hear of the start before the listeners do, and both before executing_ is set.
  for (Node* node : GetAllNodes()) node->OnTreeStart();
  onExecutionStart();
  executing_ = true;
  if (clearBlackboard) GetBlackBoard().Clear();
}

void BehaviourTree::Stop() {
  // A stop from inside the tree's own end event does not run the steps again.
  if (!executing_ || stopping_) return;
  stopping_ = true;
  // Clears stopping_ on the way out even if a node or listener throws.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{stopping_};
  // The inner tree is stopped first, while currentNode_ still points at its sub-tree node.
  if (auto* sub = dynamic_cast<SubTree*>(currentNode_.get())) {
    if (BehaviourTree* inner = sub->behaviourTree.get()) inner->Stop();
  }
  for (Node* node : GetAllNodes()) {
    // Written directly, so stopping raises no status event.
    node->status = NodeStatus::Unstarted;
    node->OnTreeStop();
  }
  currentNode_.Reset();
  flowControlStack_.clear();
  onExecutionEnded(generatedOutput_);
  // Last: while the end event runs the tree still reports executing.
  executing_ = false;
}

void BehaviourTree::SetPause(bool value) {
  if (value != pause_) {
    onTreePause(value);
    // Passed on to the tree inside the current sub-tree node, and from there further down.
    if (auto* sub = dynamic_cast<SubTree*>(currentNode_.get())) {
      if (BehaviourTree* inner = sub->behaviourTree.get()) inner->SetPause(value);
    }
  }
  pause_ = value;
}

void BehaviourTree::Update() {
  if (!executing_) return;
  currentDeltaTime_ = engine::Time::deltaTime();
  if (pause_) return;
  Node* node = currentNode_.get();
  if (node == nullptr) return;
  if (auto* condition = dynamic_cast<ConditionNode*>(node)) {
    HandleCondition(condition);
  } else if (auto* behaviour = dynamic_cast<BehaviourNode*>(node)) {
    const bool entering = behaviour->status == NodeStatus::Unstarted;
    HandleBehaviour(behaviour);
    if (entering) {
      // A node just entered also executes in the same frame.
      if (auto* again = dynamic_cast<BehaviourNode*>(currentNode_.get())) HandleBehaviour(again);
    }
    // A node that succeeds is left in the same frame. If A is entered and succeeds at once, this
    // loop calls its OnExit and moves to B, which is Unstarted, so the loop ends and B is entered
    // at the next Update. A Fail also waits for the next Update.
    for (int32_t extra = 0; extra < kMaxExtraHandlingsPerFrame; ++extra) {
      auto* current = dynamic_cast<BehaviourNode*>(currentNode_.get());
      if (current == nullptr || current->status != NodeStatus::Success) break;
      HandleBehaviour(current);
    }
  } else if (auto* flow = dynamic_cast<FlowControlNode*>(node)) {
    HandleFlowControl(flow);
  }
}

int32_t BehaviourTree::ConditionValue(ConditionNode* node, const ConditionResult& result) const {
  const ConditionResult possible = node->PossibleResults();
  if (result.type != possible.type) {
    throw std::logic_error("Condition node " + node->NodeName() + " returned a value of another enumeration");
  }
  // An enumeration that is not registered skips the member check, and its value is used as it is.
  if (const auto* info = engine::TypeRegistry::Instance().FindEnum(result.type)) {
    if (info->NameOf(result.value) == nullptr) {
      throw std::logic_error("Condition node " + node->NodeName() + " returned " + std::to_string(result.value) +
                             ", which is not a member of " + info->name);
    }
  }
  return static_cast<int32_t>(result.value);
}

void BehaviourTree::HandleCondition(ConditionNode* node) {
  const ConditionResult result = node->OnEvaluate(generatedOutput_);
  const int32_t value = ConditionValue(node, result);
  // Must precede GoToNextNode, because ApplyStatus works on the current node. The value in
  // generatedOutput_ is unchanged, so the next node gets what the condition got.
  ApplyStatus(NodeStatus::Success);
  GoToNextNode(node, value);
}

void BehaviourTree::HandleBehaviour(BehaviourNode* node) {
  switch (node->status) {
    case NodeStatus::Unstarted:
      node->OnEnter(generatedOutput_);
      ApplyStatus(NodeStatus::Running);
      break;
    case NodeStatus::Running:
      ApplyStatus(node->OnExecute(currentDeltaTime_));
      break;
    case NodeStatus::Success:
      generatedOutput_ = node->OnExit();
      GoToNextNode(node, DEFAULT_BEHAVIOUR_OUTPUT_CONDITION);
      break;
    case NodeStatus::Fail:
      // Follows the same connection as Success, but OnExit is not called and the earlier output is
      // handed on.
      GoToNextNode(node, DEFAULT_BEHAVIOUR_OUTPUT_CONDITION);
      break;
  }
}

void BehaviourTree::HandleFlowControl(FlowControlNode* node) {
  switch (node->status) {
    case NodeStatus::Unstarted: {
      // Every outgoing connection counts, whatever its condition value.
      std::vector<engine::Ref<Node>> children;
      for (const Connection& c : allConnections_) {
        if (c.from.get() == node && c.to) children.push_back(c.to);
      }
      node->OnEnter(std::move(children));
      ApplyStatus(NodeStatus::Running);
      break;
    }
    case NodeStatus::Running: {
      Node* child = node->OnExecute();
      if (child != nullptr) {
        // The flow-control node is stacked until the chain that starts at its child runs out of
        // connections.
        SetCurrentNode(child, NodeStatus::Unstarted);
        flowControlStack_.emplace_back(node);
      } else {
        ApplyStatus(node->status);
      }
      break;
    }
    case NodeStatus::Fail:
    case NodeStatus::Success:
      GoToNextNode(node, DEFAULT_FLOW_CONTROL_OUTPUT_CONDITION);
      break;
  }
}

bool BehaviourTree::GoToNextNode(Node* from, int32_t condition) {
  const Connection* match = nullptr;
  int32_t matches = 0;
  for (const Connection& c : allConnections_) {
    if (c.from.get() == from && c.condition == condition) {
      ++matches;
      match = &c;
    }
  }
  Node* next = nullptr;
  // Two or more matches are ambiguous: the error is logged and the walk goes on as if there were
  // none.
  if (matches >= 2) {
    engine::Debug::LogError("Found more than one connection for node " + std::to_string(from->id) +
                            " and condition value " + std::to_string(condition));
  } else if (matches == 1) {
    next = match->to.get();
  }
  if (next != nullptr) {
    // A copy, because a listener may edit allConnections_ and leave match dangling.
    const Connection taken = *match;
    onNodeTransition(taken);
    SetCurrentNode(next, NodeStatus::Unstarted);
    return true;
  }
  // The newest waiting node is resumed first: with outer and inner stacked, the inner one
  // continues. Entries whose node is destroyed are skipped.
  while (!flowControlStack_.empty()) {
    FlowControlNode* waiting = flowControlStack_.back().get();
    flowControlStack_.pop_back();
    if (waiting != nullptr) {
      // Running, not Unstarted, so the next Update asks it for another child instead of entering
      // it again.
      SetCurrentNode(waiting, NodeStatus::Running);
      return false;
    }
  }
  Stop();
  return false;
}

}  // namespace Quillon::BehaviourTree
