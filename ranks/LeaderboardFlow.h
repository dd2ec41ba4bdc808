#pragma once
// The main page's sequence after a weekly competition ends: the prize panel
// when awards wait, then last week's league results and the new league. The
// graph that links these nodes is data of the main page's template; each
// screen a behaviour opens ends that step through its callback.

#include <cstdint>

#include "core/behaviourtree/BehaviourNode.h"
#include "core/behaviourtree/ConditionNode.h"

namespace LeaderboardFlow {

// True while awarded results wait to be shown.
class PrizeCheckSelector : public Quillon::BehaviourTree::ConditionNode {
 public:
  enum class Results : int32_t { True = 0, False = 1 };
  Results _commands = Results::True;
  Quillon::BehaviourTree::ConditionResult PossibleResults() const override { return _commands; }
  Quillon::BehaviourTree::ConditionResult OnEvaluate(const Quillon::BehaviourTree::Value& input) override;
};

// True when the player's league is not last week's (promoted or relegated).
class PromotionRelegationSelector : public Quillon::BehaviourTree::ConditionNode {
 public:
  enum class Results : int32_t { True = 0, False = 1 };
  Results _commands = Results::True;
  Quillon::BehaviourTree::ConditionResult PossibleResults() const override { return _commands; }
  Quillon::BehaviourTree::ConditionResult OnEvaluate(const Quillon::BehaviourTree::Value& input) override;
};

// Runs until the screen it opened calls back.
class WaitingBehaviour : public Quillon::BehaviourTree::BehaviourNode {
 public:
  bool isExecuting = false;
  Quillon::BehaviourTree::NodeStatus OnExecute(float deltaTime) override;
  Quillon::BehaviourTree::Value OnExit() override { return {}; }
  void Fields(engine::FieldVisitor& visitor) override;
};

// The prize panel with the pending awards; the list is consumed here.
class WeeklyPrizesBehaviour : public WaitingBehaviour {
 public:
  void OnEnter(const Quillon::BehaviourTree::Value& input) override;
};

// Last week's league results, when the device holds them.
class LastWeekBehaviour : public WaitingBehaviour {
 public:
  void OnEnter(const Quillon::BehaviourTree::Value& input) override;
};

// The weekly league results popup.
class NewLeagueBehaviour : public WaitingBehaviour {
 public:
  void OnEnter(const Quillon::BehaviourTree::Value& input) override;
};

}  // namespace LeaderboardFlow
