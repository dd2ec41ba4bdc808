/*
 * Drives single nodes by hand, without a tree: the tests play the tree's part by entering nodes,
 * setting child statuses and calling execute or evaluate. Flow nodes are checked by the child they
 * return together with their own status, since a null child means that the status holds the
 * result. The remaining tests cover logging, the boolean condition, and the names, sizes and text
 * of nodes.
 */
#include "core/behaviourtree/Node.h"

#include <gtest/gtest.h>

#include "core/behaviourtree/BoolCondition.h"
#include "core/behaviourtree/DebugNode.h"
#include "core/behaviourtree/LoopNode.h"
#include "core/behaviourtree/SelectorNode.h"
#include "core/behaviourtree/SequenceNode.h"
#include "testing/EngineFixture.h"

namespace {

using namespace Quillon::BehaviourTree;

class NodeTest : public EngineFixture {
 protected:
  template <class T>
  T* Add() {
    // All nodes of a test are components of one object, created on first use.
    if (!holder) holder = CreateObject("Nodes");
    return holder->AddComponent<T>();
  }
  // Children with the given statuses.
  std::vector<engine::Ref<Node>> Children(std::initializer_list<NodeStatus> statuses) {
    // The wanted statuses are only noted in pending, because OnEnter resets every child and would
    // wipe them if they were set here. The order is Children, OnEnter, ApplyStatuses.
    std::vector<engine::Ref<Node>> list;
    int32_t id = 100;
    for (NodeStatus s : statuses) {
      auto* n = Add<DebugNode>();
      n->id = id++;
      list.emplace_back(n);
      pending.push_back(s);
    }
    return list;
  }
  void ApplyStatuses(const std::vector<engine::Ref<Node>>& list) {
    // Statuses are matched by position, so the list must come from the only Children call since
    // pending was last cleared.
    for (size_t i = 0; i < list.size(); ++i) list[i]->SetStatus(pending[i]);
    pending.clear();
  }
  engine::GameObject* holder = nullptr;
  std::vector<NodeStatus> pending;
};

TEST_F(NodeTest, SelectorAndSequencePickFromTheirChildren) {
  auto* selector = Add<SelectorNode>();
  auto selChildren = Children({NodeStatus::Fail, NodeStatus::Success, NodeStatus::Unstarted});
  selector->OnEnter(selChildren);
  ApplyStatuses(selChildren);
  // The failed child is passed over and the successful one settles the result before the unstarted
  // third is reached.
  EXPECT_EQ(selector->OnExecute(), nullptr);
  EXPECT_EQ(selector->Status(), NodeStatus::Success);

  auto* sequence = Add<SequenceNode>();
  auto seqChildren = Children({NodeStatus::Success, NodeStatus::Running, NodeStatus::Unstarted});
  sequence->OnEnter(seqChildren);
  ApplyStatuses(seqChildren);
  // A child left at Running does not hold the sequence up; the scan moves on to the unstarted one.
  EXPECT_EQ(sequence->OnExecute(), seqChildren[2].get());
  EXPECT_EQ(sequence->Status(), NodeStatus::Running);
  seqChildren[2]->SetStatus(NodeStatus::Success);
  EXPECT_EQ(sequence->OnExecute(), nullptr);
  EXPECT_EQ(sequence->Status(), NodeStatus::Success);
  // Statuses are scanned afresh on each call, so this change turns the earlier success into a
  // failure.
  seqChildren[1]->SetStatus(NodeStatus::Fail);
  sequence->OnExecute();
  EXPECT_EQ(sequence->Status(), NodeStatus::Fail);

  auto* empty = Add<SelectorNode>();
  empty->OnEnter({});
  EXPECT_EQ(empty->OnExecute(), nullptr);
  EXPECT_EQ(empty->Status(), NodeStatus::Fail);
}

TEST_F(NodeTest, LoopStartsOverUntilAChildFails) {
  auto* loop = Add<LoopNode>();
  auto children = Children({NodeStatus::Unstarted, NodeStatus::Unstarted});
  loop->OnEnter(children);
  EXPECT_EQ(loop->OnExecute(), children[0].get());
  children[0]->SetStatus(NodeStatus::Success);
  EXPECT_EQ(loop->OnExecute(), children[1].get());
  children[1]->SetStatus(NodeStatus::Success);
  // Everything ran: reset, and the first child again.
  EXPECT_EQ(loop->OnExecute(), children[0].get());
  EXPECT_EQ(children[1]->Status(), NodeStatus::Unstarted);
  EXPECT_EQ(loop->Status(), NodeStatus::Running);
  children[0]->SetStatus(NodeStatus::Success);
  children[1]->SetStatus(NodeStatus::Fail);
  // The scan passes the first child's Success and stops at the second's Fail, so nothing is reset
  // and no child is returned.
  EXPECT_EQ(loop->OnExecute(), nullptr);
  EXPECT_EQ(loop->Status(), NodeStatus::Fail);

  auto* empty = Add<LoopNode>();
  empty->OnEnter({});
  // With no children both scans find nothing, and the loop ends in Fail instead of repeating
  // forever.
  EXPECT_EQ(empty->OnExecute(), nullptr);
  EXPECT_EQ(empty->Status(), NodeStatus::Fail);
}

TEST_F(NodeTest, DebugNodeLogsItsMessageAndHandsTheInputOn) {
  auto* debug = Add<DebugNode>();
  debug->customMessage = "value: ";
  debug->OnEnter(Value(int32_t{42}));
  EXPECT_EQ(debug->OnExecute(0.0f), NodeStatus::Success);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "value: 42"));
  EXPECT_EQ(ToText(debug->OnExit()), "42");

  debug->logType = DebugNode::LogType::Warning;
  debug->OnEnter(Value());
  debug->OnExecute(0.0f);
  // The earlier "value: 42" was logged at another level, so only the second execute counts here.
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "value: "), 1u);
  const Value out = debug->OnExit();
  ASSERT_TRUE(std::holds_alternative<std::string>(out));
  EXPECT_EQ(std::get<std::string>(out), "");
}

TEST_F(NodeTest, BoolConditionTurnsEveryFailureIntoError) {
  auto* condition = Add<BoolCondition>();
  auto board = std::make_shared<BlackBoard>();
  condition->SetBlackboard(board);
  // Reduces an outcome to its number: 0 for True, 1 for False, 2 for Error.
  auto value = [&](const Value& input) { return condition->OnEvaluate(input).value; };
  EXPECT_EQ(value(Value(true)), 0);
  EXPECT_EQ(value(Value(false)), 1);
  EXPECT_EQ(value(Value(int32_t{1})), 2);
  EXPECT_EQ(value(Value()), 2);
  condition->blackboardKey = "won";
  EXPECT_EQ(value(Value(true)), 2);  // the key wins over the input; none stored
  board->WriteProperty("won", Value(false));
  EXPECT_EQ(value(Value(true)), 1);
  // The stored false is still readable, but the callback throws during the read, and the node
  // turns that into Error instead of letting it escape.
  board->RegisterToReadCallback("won", BlackBoard::MakeAction([](const Value&) { throw std::runtime_error("x"); }));
  EXPECT_EQ(value(Value()), 2);
}

TEST_F(NodeTest, NamesRectanglesAndText) {
  auto* selector = Add<SelectorNode>();
  EXPECT_EQ(selector->NodeName(), "SelectorNode");
  selector->SetNodeName("Pick");
  EXPECT_EQ(selector->NodeName(), "Pick");
  // Clearing the name brings the class name back instead of leaving it blank.
  selector->SetNodeName("");
  EXPECT_EQ(selector->NodeName(), "SelectorNode");
  // 100 by 40 is below both minimums and becomes 250 by 100, while the position is kept.
  selector->SetRect(engine::Rect(3, 4, 100, 40));
  EXPECT_EQ(selector->Rect().width, 250.0f);
  EXPECT_EQ(selector->Rect().height, 100.0f);
  EXPECT_EQ(selector->Rect().x, 3.0f);
  selector->id = 4;
  selector->SetStatus(NodeStatus::Running);
  EXPECT_EQ(selector->ToString(), "(name:SelectorNode, id:4, status:Running)");
  selector->SetStatus(NodeStatus::Finished);
  EXPECT_EQ(selector->ToString(), "(name:SelectorNode, id:4, status:Success)");
  auto* other = Add<SequenceNode>();
  // Equality looks at the id alone, so two different nodes of different types compare equal here.
  other->id = 4;
  EXPECT_TRUE(selector->Equals(other));
  EXPECT_EQ(selector->Hash(), 4u);
  EXPECT_EQ(selector->nodeColor.r, 0.5f);
}

}  // namespace
