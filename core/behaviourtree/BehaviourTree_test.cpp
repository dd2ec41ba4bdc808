/*
 * Drives a BehaviourTree frame by frame and checks what its nodes, events and final value show.
 * Most tests load a JSON object, call StartExecution, advance frames, then compare three records:
 * the shared trace written by TreeTestStep, the values and frames of the end event, and the status
 * events. Frame numbers matter as much as order, since a node that finishes at once still takes a
 * frame of its own. Tests with an inner tree put it on a child object and reach it through the
 * SubTree node. EditingTheGraph builds its tree through the editing calls instead.
 */
#include "core/behaviourtree/BehaviourTree.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/behaviourtree/BehaviourTreeTestNodes.h"
#include "core/behaviourtree/BoolCondition.h"
#include "core/behaviourtree/RoutineNode.h"
#include "core/behaviourtree/SequenceNode.h"
#include "core/behaviourtree/SubTree.h"
#include "engine/ObjectLoader.h"
#include "engine/TypeRegistry.h"
#include "testing/EngineFixture.h"

// Registration lets the documents below create the node from a "type" string, which they give
// without the namespace.
ENGINE_REGISTER_TYPE(bttest::TreeTestStep, Quillon::BehaviourTree::BehaviourNode);

namespace bttest {
// Waits the given number of frames in a routine of its own.
class TreeTestWait : public Quillon::BehaviourTree::RoutineNode {
 public:
  // Number of NextFrame waits; zero or less ends the routine without waiting.
  int32_t frames = 2;
  engine::Routine ExecuteCO(Quillon::BehaviourTree::Value input) override { return Run(frames, std::move(input)); }
  void Fields(engine::FieldVisitor& visitor) override {
    RoutineNode::Fields(visitor);
    visitor.Field("frames", frames);
  }

 private:
  // A coroutine copies its by-value parameters into its own frame, and being static it holds no
  // node pointer, so changing the field later does not alter a wait already begun.
  static engine::Routine Run(int32_t frames, Quillon::BehaviourTree::Value /*input*/) {
    for (int32_t i = 0; i < frames; ++i) co_await engine::NextFrame{};
  }
};
}  // namespace bttest
ENGINE_REGISTER_TYPE(bttest::TreeTestWait, Quillon::BehaviourTree::RoutineNode);

namespace {

using namespace Quillon::BehaviourTree;
using Strings = std::vector<std::string>;

// Fixture that loads one object at a time and records the events of the tree on its root. Inner
// trees are not subscribed, so ended and statusEvents speak for the outer tree alone.
class BehaviourTreeTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The trace is one static vector shared by the whole process, so entries of an earlier test
    // would otherwise show up here.
    bttest::Trace().clear();
  }

  // Creates an object document (the template format) and returns its tree.
  BehaviourTree* Load(const std::string& text) {
    auto prepared = engine::ObjectLoader::PrepareObject(nlohmann::json::parse(text), "test.json");
    EXPECT_NE(prepared, nullptr);
    // EXPECT_NE records the failure but carries on, and the ASSERT forms cannot be used in a
    // function that returns a value, so the null case needs its own return.
    if (!prepared) return nullptr;
    auto roots = engine::ObjectLoader::Create(*prepared);
    tree = roots.at(0)->GetComponent<BehaviourTree>();
    // Subscribed only after Create, so events raised while the object is being created are not
    // recorded. The records also pile up over several Loads or runs in one test unless the test
    // clears them.
    tree->onExecutionEnded.Subscribe([this](const Value& v) {
      ended.push_back(ToText(v));
      endFrames.push_back(engine::Time::frameCount());
    });
    // The event fires before the new status is stored, so the text must come from the argument s;
    // n->Status() would still give the old one.
    tree->onTreeStatusChanged.Subscribe([this](Node* n, NodeStatus s) {
      statusEvents.push_back(std::to_string(n->id) + ":" + ToString(s));
    });
    return tree;
  }

  // Frame numbers in the trace, relative to the next frame.
  int NextFrame() const { return engine::Time::frameCount() + 1; }
  // Builds the same text as TreeTestStep's Record, for example F(12, "enter:1") gives
  // "f12:enter:1".
  std::string F(int frame, const std::string& what) { return "f" + std::to_string(frame) + ":" + what; }

  // Not owned; it points at the component on the object loaded last and dangles once that object
  // is destroyed.
  BehaviourTree* tree = nullptr;
  Strings ended;
  std::vector<int> endFrames;
  Strings statusEvents;
};

// Entering, executing and exiting share a frame when a step succeeds at once. The next node
// becomes current in that same frame but is entered only in the following one, so two nodes end in
// frame f + 1.
TEST_F(BehaviourTreeTest, AChainOfImmediateStepsTakesOneFramePerNode) {
  Load(R"({"name": "Flow", "components": [
      {"type": "BehaviourTree", "fields": {"root": 1, "connections": [{"from": 1, "to": 2, "condition": 0}]}},
      {"type": "TreeTestStep", "fields": {"id": 1, "output": 7}},
      {"type": "TreeTestStep", "fields": {"id": 2, "output": 9}}]})");
  tree->StartExecution(Value(std::string("start")));
  const int f = NextFrame();
  Step();
  EXPECT_EQ(bttest::Trace(), (Strings{F(f, "enter:1"), F(f, "exec:1"), F(f, "exit:1")}));
  ASSERT_NE(tree->CurrentNode(), nullptr);
  EXPECT_EQ(tree->CurrentNode()->id, 2);
  EXPECT_TRUE(tree->Executing());
  Step();
  // Three entries for each of the two steps.
  EXPECT_EQ(bttest::Trace().size(), 6u);
  EXPECT_EQ(bttest::Trace()[3], F(f + 1, "enter:2"));
  EXPECT_FALSE(tree->Executing());
  // Both steps set an output, so "start" is replaced by 7 and then by 9.
  EXPECT_EQ(ended, (Strings{"9"}));
  EXPECT_EQ(endFrames, (std::vector<int>{f + 1}));
  // Every status is reset by the stop.
  for (Node* node : tree->GetAllNodes()) EXPECT_EQ(node->Status(), NodeStatus::Unstarted);
}

// A failing behaviour node still leaves through its condition 0 connection, but a frame later than
// a succeeding one and without OnExit.
TEST_F(BehaviourTreeTest, AFailingStepLeavesNextFrameWithoutExit) {
  Load(R"({"name": "Flow", "components": [
      {"type": "BehaviourTree", "fields": {"root": 1, "connections": [{"from": 1, "to": 2, "condition": 0}]}},
      {"type": "TreeTestStep", "fields": {"id": 1, "fail": true, "output": 5}},
      {"type": "TreeTestStep", "fields": {"id": 2, "runFrames": 1}}]})");
  tree->StartExecution(Value(int32_t{3}));
  const int f = NextFrame();
  // Node 1 fails in f and is left in f + 1. Node 2 is entered in f + 2, where its counter 0 is
  // below runFrames 1 and it reports Running; in f + 3 the counter is 1, so it succeeds and exits.
  StepFrames(5);
  // Left in the frame after it failed; the next node is entered the frame after that.
  EXPECT_EQ(bttest::Trace(), (Strings{F(f, "enter:1"), F(f, "exec:1"), F(f + 2, "enter:2"), F(f + 2, "exec:2"),
                                      F(f + 3, "exec:2"), F(f + 3, "exit:2")}));
  EXPECT_EQ(ended, (Strings{"3"}));  // the failed node's output was never taken
  // Events: Running on entering, the execute result when it is not Running.
  EXPECT_EQ(statusEvents, (Strings{"1:Running", "1:Fail", "2:Running", "2:Success"}));
}

// True selects connection 0, false selects 1, and a value that is not a bool or is absent selects
// 2. Each target has its own output, so the final value tells which way was taken.
TEST_F(BehaviourTreeTest, ConditionNodesChooseByTheirOutcome) {
  Load(R"({"name": "Flow", "components": [
      {"type": "BehaviourTree", "fields": {"root": 1, "connections": [
          {"from": 1, "to": 2, "condition": 0}, {"from": 1, "to": 3, "condition": 1}, {"from": 1, "to": 4, "condition": 2}]}},
      {"type": "BoolCondition", "fields": {"id": 1, "blackboardKey": "won"}},
      {"type": "TreeTestStep", "fields": {"id": 2, "output": 20}},
      {"type": "TreeTestStep", "fields": {"id": 3, "output": 30}},
      {"type": "TreeTestStep", "fields": {"id": 4, "output": 40}}]})");
  for (auto [value, expected] : std::vector<std::pair<Value, std::string>>{
           {Value(true), "20"}, {Value(false), "30"}, {Value(int32_t{1}), "40"}, {Value(), "40"}}) {
    // The empty case must be a missing key, so the value left by the previous round is deleted
    // rather than overwritten.
    if (IsEmpty(value)) {
      tree->GetBlackBoard().DeleteProperty("won");
    } else {
      tree->GetBlackBoard().WriteProperty("won", value);
    }
    ended.clear();
    statusEvents.clear();
    // The clearBlackboard argument stays false, which keeps the value just written for this run.
    tree->StartExecution();
    StepFrames(3);
    EXPECT_EQ(ended, (Strings{expected})) << ToText(value);
    // The status tells that the check was made, not its answer: it is Success for false and
    // missing values too, and no Running event comes before it.
    EXPECT_EQ(statusEvents.at(0), "1:Success");
  }
}

// An ambiguous way out is found when the node is left: the tree logs an error and stops in that
// frame, and neither target is entered.
TEST_F(BehaviourTreeTest, TwoConnectionsForOneOutcomeStopTheTree) {
  Load(R"({"name": "Flow", "components": [
      {"type": "BehaviourTree", "fields": {"root": 1, "connections": [
          {"from": 1, "to": 2, "condition": 0}, {"from": 1, "to": 3, "condition": 0}]}},
      {"type": "BoolCondition", "fields": {"id": 1}},
      {"type": "TreeTestStep", "fields": {"id": 2}},
      {"type": "TreeTestStep", "fields": {"id": 3}}]})");
  tree->StartExecution(Value(true));
  Step();
  EXPECT_FALSE(tree->Executing());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Found more than one connection for node 1 and condition value 0"));
  EXPECT_TRUE(bttest::Trace().empty());
}

// An empty flow-control node is Running in the first frame, holds its result in the second and is
// left in the third, so the end falls in f + 2.
TEST_F(BehaviourTreeTest, FlowControlWithoutChildrenLeavesInTheThirdFrame) {
  for (const char* type : {"SequenceNode", "SelectorNode", "LoopNode"}) {
    const std::string c = type;
    Load(std::string(R"({"name": "Flow", "components": [
        {"type": "BehaviourTree", "fields": {"root": 1}},
        {"type": ")") + c + R"(", "fields": {"id": 1}}]})");
    const int f = NextFrame();
    tree->StartExecution();
    Step();
    EXPECT_EQ(tree->CurrentNodeStatus(), NodeStatus::Running) << c;
    Step();
    Node* node = tree->GetNodeById(1);
    // Read while the tree still executes, because stopping resets each node to Unstarted.
    const NodeStatus result = node->Status();
    EXPECT_TRUE(tree->Executing());
    Step();
    EXPECT_FALSE(tree->Executing()) << c;
    // Entries from the earlier rounds are still in the vector, so only the last belongs to this
    // type.
    EXPECT_EQ(endFrames.back(), f + 2);
    EXPECT_EQ(result, c == "SequenceNode" ? NodeStatus::Success : NodeStatus::Fail) << c;
    // Removes this round's object before the next Load. After the last round tree dangles, so the
    // check below uses only the recorded strings.
    engine::Object::DestroyImmediate(tree->gameObject());
  }
  // Flow-control results never reach the status event.
  for (const std::string& e : statusEvents) EXPECT_EQ(e, "1:Running");
}

// Children run in the order of the connections, here 3, 2, 4, whatever their ids or condition
// values. The -1 connection has a second role: once the sequence is done it is the way out, so 4
// runs twice.
TEST_F(BehaviourTreeTest, SequenceRunsItsChildrenInConnectionOrderThenLeaves) {
  Load(R"({"name": "Flow", "components": [
      {"type": "BehaviourTree", "fields": {"root": 1, "connections": [
          {"from": 1, "to": 3, "condition": 5}, {"from": 1, "to": 2, "condition": 5},
          {"from": 1, "to": 4, "condition": -1}]}},
      {"type": "SequenceNode", "fields": {"id": 1}},
      {"type": "TreeTestStep", "fields": {"id": 2, "output": 2}},
      {"type": "TreeTestStep", "fields": {"id": 3, "output": 3}},
      {"type": "TreeTestStep", "fields": {"id": 4, "output": 4}}]})");
  tree->StartExecution();
  StepFrames(20);
  Strings entered;
  for (const std::string& t : bttest::Trace()) {
    // Keeps the id after the last colon, so "f12:enter:3" yields "3".
    if (t.find(":enter:") != std::string::npos) entered.push_back(t.substr(t.rfind(':') + 1));
  }
  // The exit step is a child too (run in order), then the way out.
  EXPECT_EQ(entered, (Strings{"3", "2", "4", "4"}));
  EXPECT_EQ(ended, (Strings{"4"}));
}

// No connection carries the value -1, so when a child's failure ends the loop there is no way out
// to follow and the tree stops.
TEST_F(BehaviourTreeTest, LoopRepeatsUntilAChildFails) {
  Load(R"({"name": "Flow", "components": [
      {"type": "BehaviourTree", "fields": {"root": 1, "connections": [
          {"from": 1, "to": 2, "condition": 9}, {"from": 1, "to": 3, "condition": 9}]}},
      {"type": "LoopNode", "fields": {"id": 1}},
      {"type": "TreeTestStep", "fields": {"id": 2}},
      {"type": "TreeTestStep", "fields": {"id": 3}}]})");
  auto* second = static_cast<bttest::TreeTestStep*>(tree->GetNodeById(3));
  tree->StartExecution();
  StepFrames(30);
  EXPECT_TRUE(tree->Executing());
  size_t entersOf2 = 0;
  // The bool from ends_with adds 0 or 1, which makes this a count of entries into node 2.
  for (const std::string& t : bttest::Trace()) entersOf2 += t.ends_with(":enter:2");
  EXPECT_GE(entersOf2, 3u);
  // The step reads fail each time it executes, so changing it mid-run takes effect at its next
  // result.
  second->fail = true;
  StepFrames(10);
  EXPECT_FALSE(tree->Executing());
}

// A start during a run must change nothing: not the value handed along, not the board despite the
// clear flag, not the current node.
TEST_F(BehaviourTreeTest, StartWhileExecutingAndFromTheEndEventIsIgnored) {
  Load(R"({"name": "Flow", "components": [
      {"type": "BehaviourTree", "fields": {"root": 1}},
      {"type": "TreeTestStep", "fields": {"id": 1, "runFrames": 2}}]})");
  tree->StartExecution(Value(int32_t{1}));
  tree->GetBlackBoard().WriteProperty("k", Value(true));
  Step();
  tree->StartExecution(Value(int32_t{2}), true);
  EXPECT_EQ(ToText(tree->generatedOutput()), "1");
  EXPECT_EQ(tree->GetBlackBoard().Properties().count("k"), 1u);
  EXPECT_EQ(tree->CurrentNode()->id, 1);
  int restarts = 0;
  // The tree still refuses a start while it raises its end event. The step finishes in its third
  // frame; had the restart worked, the second run would end within the six frames stepped in all
  // and restarts would reach 2.
  tree->onExecutionEnded.Subscribe([&](const Value&) {
    ++restarts;
    tree->StartExecution();
  });
  StepFrames(5);
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(tree->Executing());
}

// Going back along a connection calls OnEnter again, so node 1 is entered once in each lap.
TEST_F(BehaviourTreeTest, ACycleEntersTheEarlierNodeAfresh) {
  Load(R"({"name": "Flow", "components": [
      {"type": "BehaviourTree", "fields": {"root": 1, "connections": [
          {"from": 1, "to": 2, "condition": 0}, {"from": 2, "to": 3, "condition": 0}, {"from": 3, "to": 1, "condition": 0},
          {"from": 3, "to": 4, "condition": 1}]}},
      {"type": "TreeTestStep", "fields": {"id": 1}},
      {"type": "TreeTestStep", "fields": {"id": 2}},
      {"type": "BoolCondition", "fields": {"id": 3, "blackboardKey": "again"}},
      {"type": "TreeTestStep", "fields": {"id": 4}}]})");
  tree->GetBlackBoard().WriteProperty("again", Value(true));
  tree->StartExecution();
  StepFrames(3);  // 1, 2, the condition
  // Must come after the condition has run once. Set earlier, the first lap would already leave for
  // node 4 and node 1 would be entered only once.
  tree->GetBlackBoard().WriteProperty("again", Value(false));
  StepFrames(6);
  size_t entersOf1 = 0;
  for (const std::string& t : bttest::Trace()) entersOf1 += t.ends_with(":enter:1");
  EXPECT_EQ(entersOf1, 2u);
  EXPECT_FALSE(tree->Executing());
  EXPECT_TRUE(bttest::Trace().back().ends_with(":exit:4"));
}

// The outer tree raises its own pause event before the inner tree raises its one, and no step
// executes until the pause is lifted.
TEST_F(BehaviourTreeTest, PausingReachesTheSubTreeAndItsOutputComesBack) {
  Load(R"({"name": "Outer", "components": [
      {"type": "BehaviourTree", "fields": {"root": 0, "connections": [{"from": 0, "to": 1, "condition": 0}]}},
      {"type": "SubTree", "fields": {"id": 0, "behaviourTree": {"ref": "Outer/Inner", "component": "BehaviourTree"}}},
      {"type": "TreeTestStep", "fields": {"id": 1}}],
    "children": [{"name": "Inner", "components": [
      {"type": "BehaviourTree", "fields": {"root": 10}},
      {"type": "TreeTestStep", "fields": {"id": 10, "runFrames": 3, "output": 77}}]}]})");
  auto* sub = static_cast<SubTree*>(tree->GetNodeById(0));
  BehaviourTree* inner = sub->behaviourTree.get();
  ASSERT_NE(inner, nullptr);
  Strings pauses;
  tree->onTreePause.Subscribe([&](bool p) { pauses.push_back(std::string("outer:") + (p ? "1" : "0")); });
  inner->onTreePause.Subscribe([&](bool p) { pauses.push_back(std::string("inner:") + (p ? "1" : "0")); });
  tree->StartExecution();
  Step();
  EXPECT_TRUE(inner->Executing());
  ASSERT_NE(tree->GetCurrentNode(true), nullptr);
  // The outer tree's own current node is still the SubTree, id 0; the recursive form goes down to
  // the inner step.
  EXPECT_EQ(tree->GetCurrentNode(true)->id, 10);
  tree->SetPause(true);
  EXPECT_TRUE(inner->Pause());
  EXPECT_EQ(pauses, (Strings{"outer:1", "inner:1"}));
  const size_t traced = bttest::Trace().size();
  StepFrames(5);
  EXPECT_EQ(bttest::Trace().size(), traced);
  tree->SetPause(false);
  StepFrames(8);
  EXPECT_FALSE(tree->Executing());
  EXPECT_EQ(ended, (Strings{"77"}));  // the inner output passed through step 1
}

// Writes to the outer board stay invisible inside: with no value on its own board the inner
// condition gives outcome 2 and output 3. With the shared board it reads true, takes connection 0
// and yields 1.
TEST_F(BehaviourTreeTest, AnInnerTreeReadsTheOuterBoardOnlyWhenGivenIt) {
  Load(R"({"name": "Outer", "components": [
      {"type": "BehaviourTree", "fields": {"root": 0}},
      {"type": "SubTree", "fields": {"id": 0, "behaviourTree": {"ref": "Outer/Inner", "component": "BehaviourTree"}}}],
    "children": [{"name": "Inner", "components": [
      {"type": "BehaviourTree", "fields": {"root": 10, "connections": [
          {"from": 10, "to": 11, "condition": 0}, {"from": 10, "to": 12, "condition": 1},
          {"from": 10, "to": 13, "condition": 2}]}},
      {"type": "BoolCondition", "fields": {"id": 10, "blackboardKey": "won"}},
      {"type": "TreeTestStep", "fields": {"id": 11, "output": 1}},
      {"type": "TreeTestStep", "fields": {"id": 12, "output": 2}},
      {"type": "TreeTestStep", "fields": {"id": 13, "output": 3}}]}]})");
  BehaviourTree* inner = static_cast<SubTree*>(tree->GetNodeById(0))->behaviourTree.get();
  ASSERT_NE(inner, nullptr);
  tree->GetBlackBoard().WriteProperty("won", Value(true));
  tree->StartExecution();
  StepFrames(6);
  EXPECT_EQ(ended, (Strings{"3"})) << "its own board holds no value";

  // BlackBoardPtr creates the board if needed, so the inner tree is handed a real one. It is set
  // before the start because nodes take the board when they become current.
  inner->SetBlackBoard(tree->BlackBoardPtr());
  tree->StartExecution();
  StepFrames(6);
  EXPECT_EQ(ended, (Strings{"3", "1"}));
  EXPECT_EQ(&inner->GetBlackBoard(), &tree->GetBlackBoard());
  inner->SetBlackBoard(nullptr);  // a fresh board on the next use
  EXPECT_NE(&inner->GetBlackBoard(), &tree->GetBlackBoard());
}

// The inner step would run for 100 frames, so the stop surely lands in mid-run. Both trees must be
// stopped when the call returns, without another frame.
TEST_F(BehaviourTreeTest, StoppingTheOuterTreeStopsTheInnerOne) {
  Load(R"({"name": "Outer", "components": [
      {"type": "BehaviourTree", "fields": {"root": 0}},
      {"type": "SubTree", "fields": {"id": 0, "behaviourTree": {"ref": "Outer/Inner", "component": "BehaviourTree"}}}],
    "children": [{"name": "Inner", "components": [
      {"type": "BehaviourTree", "fields": {"root": 10}},
      {"type": "TreeTestStep", "fields": {"id": 10, "runFrames": 100}}]}]})");
  BehaviourTree* inner = static_cast<SubTree*>(tree->GetNodeById(0))->behaviourTree.get();
  tree->StartExecution();
  StepFrames(2);
  tree->StopExecution();
  EXPECT_FALSE(inner->Executing());
  EXPECT_FALSE(tree->Executing());
  EXPECT_EQ(tree->CurrentNode(), nullptr);
}

// The inner tree has a node but no root, so it cannot start. The SubTree then reports Fail instead
// of waiting, and the outer tree goes on through connection 0 to step 1.
TEST_F(BehaviourTreeTest, ASubTreeWhoseTreeCannotStartFailsAtOnce) {
  Load(R"({"name": "Outer", "components": [
      {"type": "BehaviourTree", "fields": {"root": 0, "connections": [{"from": 0, "to": 1, "condition": 0}]}},
      {"type": "SubTree", "fields": {"id": 0, "behaviourTree": {"ref": "Outer/Inner", "component": "BehaviourTree"}}},
      {"type": "TreeTestStep", "fields": {"id": 1, "output": 4}}],
    "children": [{"name": "Inner", "components": [
      {"type": "BehaviourTree", "fields": {}},
      {"type": "TreeTestStep", "fields": {"id": 10}}]}]})");
  BehaviourTree* inner = static_cast<SubTree*>(tree->GetNodeById(0))->behaviourTree.get();
  ASSERT_NE(inner, nullptr);
  tree->StartExecution(Value(int32_t{8}));
  StepFrames(5);
  EXPECT_FALSE(inner->Executing());
  // Failed in its first execute, then left through its outcome connection.
  EXPECT_EQ(statusEvents, (Strings{"0:Running", "0:Fail", "1:Running", "1:Success"}));
  EXPECT_FALSE(tree->Executing());
  EXPECT_EQ(ended, (Strings{"4"}));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "did not start"));

  // Once the inner tree has a root the same node runs it as usual.
  inner->SetRoot(inner->GetNodeById(10));
  statusEvents.clear();
  tree->StartExecution();
  StepFrames(5);
  // Index 0 is the Running event from entering; index 1 is the result.
  EXPECT_EQ(statusEvents.at(1), "0:Success");
  // ended was not cleared, so it holds one value from each run.
  EXPECT_EQ(ended.size(), 2u);
}

// Builds a tree by calls instead of data, so the fixture's event records stay empty here.
TEST_F(BehaviourTreeTest, EditingTheGraph) {
  auto* go = CreateObject("Tree");
  tree = go->AddComponent<BehaviourTree>();
  EXPECT_EQ(tree->GetNextCellId(), 0);
  // The first node of the empty tree becomes the root, although the next one has a lower id.
  auto* a = tree->AddCell<bttest::TreeTestStep>(5);
  auto* b = tree->AddCell<bttest::TreeTestStep>(2);
  EXPECT_EQ(tree->root(), a);
  // The next id is one above the highest in use, 5 + 1; the gap at 3 and 4 is not filled.
  EXPECT_EQ(tree->GetNextCellId(), 6);
  EXPECT_EQ(tree->AddCell("SequenceNode")->id, 6);
  EXPECT_EQ(tree->AddCell("Transform"), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                             "You are trying to add a Node(Transform) in the BehaviourTree that not inherit from Node"));
  tree->AddConnection(5, 2, 0);
  tree->AddConnection(5, 99, 0);  // no such node: nothing
  tree->AddConnection(6, 2, -1);
  ASSERT_EQ(tree->GetAllConnections().size(), 2u);
  EXPECT_EQ(tree->GetAllConnections()[0].ToString(), "(from:5, to:2, condition:0, iHandle:1, oHandle:1)");
  // A missing node gives no value at all, which callers can tell apart from an empty list.
  EXPECT_FALSE(tree->GetAllConnectionsOfNode(42).has_value());
  EXPECT_EQ(tree->GetAllConnectionsOfNode(a)->size(), 1u);
  // Node 2 is the target of both connections, so both go with it. Nodes 5 and 6 remain, and the
  // component of node 2 leaves the object as well.
  tree->RemoveNodeAndConnection(2);
  EXPECT_TRUE(tree->GetAllConnections().empty());
  EXPECT_EQ(tree->GetAllNodes().size(), 2u);
  EXPECT_EQ(go->GetComponents<bttest::TreeTestStep>().size(), 1u);  // the other step stays
  (void)b;
  BehaviourTree::Connection c;
  c.inputHandle = 7;
  c.outputHandle = -3;
  EXPECT_EQ(c.InputHandle(), 2);
  EXPECT_EQ(c.OutputHandle(), 1);
  // The getter wrote its clamped result back, so the field now reads 2 instead of 7.
  EXPECT_EQ(c.inputHandle, 2);
}

// The routine's life decides the node's status: three waits keep it Running through the third
// frame, and a few more frames let it finish and the tree stop.
TEST_F(BehaviourTreeTest, ARoutineNodeRunsWhileItsRoutineRunsAndHandsOnNothing) {
  Load(R"({"name": "Flow", "components": [
      {"type": "BehaviourTree", "fields": {"root": 1}},
      {"type": "TreeTestWait", "fields": {"id": 1, "frames": 3}}]})");
  auto* wait = static_cast<bttest::TreeTestWait*>(tree->GetNodeById(1));
  tree->StartExecution(Value(int32_t{5}));
  Step();
  EXPECT_TRUE(wait->isExecuting);
  EXPECT_EQ(wait->Status(), NodeStatus::Running);
  StepFrames(2);
  EXPECT_TRUE(tree->Executing());
  StepFrames(3);
  EXPECT_FALSE(tree->Executing());
  EXPECT_FALSE(wait->isExecuting);
  // One entry with empty text: the end event did fire, but the start value 5 was not passed on.
  EXPECT_EQ(ended, (Strings{""}));
}

// The tree is already executing before any frame is stepped. The step needs further frames to
// finish, so the end event comes after Load has subscribed and is counted.
TEST_F(BehaviourTreeTest, PlayOnAwakeStartsWhenCreated) {
  Load(R"({"name": "Flow", "components": [
      {"type": "BehaviourTree", "fields": {"root": 1, "playOnAwake": true}},
      {"type": "TreeTestStep", "fields": {"id": 1, "runFrames": 1}}]})");
  EXPECT_TRUE(tree->Executing());
  StepFrames(3);
  EXPECT_EQ(ended.size(), 1u);
}

}  // namespace
