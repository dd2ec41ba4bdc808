/*
 * Checks how steps run, branch, share state and abort, using small steps that write what happens
 * to them into a Recorder. Comparing the whole list of calls tests their order as well as their
 * presence, and a step that ran when it should not have shows up as an extra entry. The graphs are
 * built by hand, without a LoginFlow around them. The last test covers LoginFlowState alone.
 */
#include "login/LoginFlowStep.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "login/BranchingLoginFlowStep.h"

namespace {

using namespace Quillon::RYLoginFlow;
using namespace Quillon::RYLoginFlow::Steps;

struct Recorder {
  std::vector<std::string> calls;
};

class RecordingStep : public LoginFlowStep {
 public:
  RecordingStep(Recorder& recorder, std::string name) : recorder_(recorder), name_(std::move(name)) {}
  void PerformStep() override { recorder_.calls.push_back(name_); }
  void PerformStepAbort() override { recorder_.calls.push_back(name_ + ":abort"); }

 private:
  // Held by reference, so a test declares its Recorder before the steps that write to it.
  Recorder& recorder_;
  std::string name_;
};

class ChoosingStep : public BranchingLoginFlowStep {
 public:
  ChoosingStep(Recorder& recorder, std::string outcome) : recorder_(recorder), outcome_(std::move(outcome)) {}
  void PerformStep() override {
    recorder_.calls.push_back("choose");
    // An empty outcome reports nothing, as a step that is still waiting would, and leaves it to
    // the test to call OnResult.
    if (!outcome_.empty()) OnResult(outcome_);
  }

 private:
  Recorder& recorder_;
  std::string outcome_;
};

// A step that ends the flow it belongs to while running.
// It records its own destruction, so a test sees whether the step outlived
// the drop of the flow's last owner while it was still running.
class AbortingStep : public LoginFlowStep {
 public:
  AbortingStep(LoginFlowStepPtr* head, Recorder* recorder) : head_(head), recorder_(recorder) {}
  ~AbortingStep() override {
    if (recorder_ != nullptr) recorder_->calls.push_back("destroyed");
  }
  void PerformStep() override {
    // Copied before the flow is dropped, so that the last line reads no member. If the step died
    // at the reset, "destroyed" would then come before "performed" in the list, and the test would
    // fail on the order rather than on a read of freed memory.
    Recorder* recorder = recorder_;
    (*head_)->AbortExecution();
    head_->reset();
    if (recorder != nullptr) recorder->calls.push_back("performed");
  }

 private:
  LoginFlowStepPtr* head_;
  Recorder* recorder_;
};

TEST(LoginFlowStepTest, ExecuteRunsTheChainInOrderAndGivesEachStepAState) {
  Recorder r;
  auto third = std::make_shared<RecordingStep>(r, "c");
  auto second = std::make_shared<RecordingStep>(r, "b");
  // SetNext returns the step it is called on, so the inner call yields b with c already attached,
  // and first is a.
  LoginFlowStepPtr first = std::make_shared<RecordingStep>(r, "a")->SetNext(second->SetNext(third));
  first->Execute();
  EXPECT_EQ(r.calls, (std::vector<std::string>{"a", "b", "c"}));
  // No state was propagated, so Execute made a new one for each step as it reached it; the three
  // steps do not share one here.
  ASSERT_TRUE(third->flowState());
  EXPECT_NE(first->flowState(), nullptr);
}

TEST(LoginFlowStepTest, BranchContinuesWithTheMappedOutcomeOnly) {
  struct Case {
    std::string outcome;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"yes", {"choose", "yes"}},
      {"no", {"choose", "no"}},
      {"unknown", {"choose"}},  // no successor: the flow stops there
  };
  for (const Case& c : cases) {
    Recorder r;
    auto branch = std::make_shared<ChoosingStep>(r, c.outcome);
    branch->SetSuccessors({{"yes", std::make_shared<RecordingStep>(r, "yes")},
                           {"no", std::make_shared<RecordingStep>(r, "no")},
                           {"null", nullptr}});
    branch->Execute();
    EXPECT_EQ(r.calls, c.expected) << c.outcome;
  }
}

TEST(LoginFlowStepTest, PropagateAndAbortReachEveryStepOfTheGraph) {
  Recorder r;
  auto tail = std::make_shared<RecordingStep>(r, "tail");
  auto left = std::make_shared<RecordingStep>(r, "left");
  auto branch = std::make_shared<ChoosingStep>(r, "left");
  branch->SetSuccessors({{"left", left->SetNext(tail)}, {"right", std::make_shared<RecordingStep>(r, "right")}});
  LoginFlowStepPtr head = std::make_shared<RecordingStep>(r, "head")->SetNext(branch);

  auto state = std::make_shared<LoginFlowState>();
  head->PropagateFlowState(state);
  EXPECT_EQ(tail->flowState(), state);
  EXPECT_EQ(branch->successorsByResultId().at("right")->flowState(), state);

  head->AbortExecution();
  EXPECT_TRUE(tail->isAborted());
  EXPECT_TRUE(branch->successorsByResultId().at("right")->isAborted());
  // A step runs its own abort hook before it passes the abort on. The branch leaves no entry
  // because ChoosingStep does not override PerformStepAbort.
  EXPECT_EQ(r.calls, (std::vector<std::string>{"head:abort", "left:abort", "tail:abort", "right:abort"}));

  r.calls.clear();
  head->Execute();
  // A late result, such as a waiting step's callback might bring, must not revive the aborted
  // graph any more than Execute on its head does.
  branch->OnResult("left");
  EXPECT_TRUE(r.calls.empty());
}

TEST(LoginFlowStepTest, SetSuccessorsReplacesTheEarlierMap) {
  Recorder r;
  auto branch = std::make_shared<ChoosingStep>(r, "");
  branch->SetSuccessors({{"a", std::make_shared<RecordingStep>(r, "a")}});
  branch->SetSuccessors({{"b", std::make_shared<RecordingStep>(r, "b")}});
  branch->OnResult("a");
  branch->OnResult("b");
  EXPECT_EQ(r.calls, (std::vector<std::string>{"b"}));
}

TEST(LoginFlowStepTest, AStepMayEndItsOwnFlowWhileRunning) {
  Recorder r;
  LoginFlowStepPtr head;
  auto after = std::make_shared<RecordingStep>(r, "after");
  head = std::make_shared<AbortingStep>(&head, &r)->SetNext(after);
  // `head` is the flow's only owner and the step drops it while it runs.
  head->Execute();
  EXPECT_EQ(head, nullptr);
  // The abort reaches the successor first, then the step drops head and still finishes, because
  // Execute holds its own pointer to it. The step dies when Execute moves that pointer on to the
  // successor, which is already aborted and so never runs.
  EXPECT_EQ(r.calls, (std::vector<std::string>{"after:abort", "performed", "destroyed"}));
}

TEST(LoginFlowStateTest, EntriesDefaultWhenAbsentAndReplaceWhenSetAgain) {
  LoginFlowState state;
  EXPECT_EQ(state.GetLogInTarget(), IdSource::None);
  EXPECT_EQ(state.GetServerAuthenticationToken(), "");
  EXPECT_EQ(state.GetAlternateTokenToUpdateBeforeLoggingIn(), "");
  state.SetLogInTarget(IdSource::Facebook);
  state.SetLogInTarget(IdSource::Apple);
  state.SetServerAuthenticationToken("t");
  EXPECT_EQ(state.GetLogInTarget(), IdSource::Apple);
  EXPECT_EQ(state.GetServerAuthenticationToken(), "t");
  EXPECT_EQ(state.GetCurrentIdSource(), IdSource::None);
}

}  // namespace
