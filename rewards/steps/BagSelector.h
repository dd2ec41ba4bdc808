#pragma once
// Branches the reward sequence by the bag the match earned: a bag to show,
// a bag refused for want of a free slot, or nothing to show. A won match
// that earned no bag while the page left "showBagDone" false (a timed-bags
// A/B group does that) takes the no-slot branch too: that panel carries
// the text the page chose for it.

#include <cstdint>

#include "core/behaviourtree/ConditionNode.h"

class BagSelector : public Quillon::BehaviourTree::ConditionNode {
 public:
  enum class Results : int32_t { bagWon = 0, bagsFull = 1, opponentWon = 2, Error = 3 };

  Results _commands = Results::bagWon;

  Quillon::BehaviourTree::ConditionResult PossibleResults() const override { return _commands; }
  Quillon::BehaviourTree::ConditionResult OnEvaluate(const Quillon::BehaviourTree::Value& input) override;
};
