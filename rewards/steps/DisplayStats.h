#pragma once
// The comparison of the two players' stats, for the A/B groups that show it
// and for matches against another player; one frame either way.

#include "core/behaviourtree/BehaviourNode.h"
#include "engine/Ref.h"

class DisplayStats : public Quillon::BehaviourTree::BehaviourNode {
 public:
  static constexpr const char* kAbTest = "stats_in_mm";

  bool isExecuting = false;
  engine::Ref<engine::GameObject> statsGO;

  // Groups "B" and "C" of the test show the stats.
  static bool StatsLayout();

  void OnEnter(const Quillon::BehaviourTree::Value& input) override;
  Quillon::BehaviourTree::NodeStatus OnExecute(float deltaTime) override;
  Quillon::BehaviourTree::Value OnExit() override { return {}; }

  void Fields(engine::FieldVisitor& visitor) override;
};
