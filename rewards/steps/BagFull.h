#pragma once
// Shows, for a moment, the panel that says no timed bag slot was free (or,
// in one A/B group, the text the page put there instead), then marks the
// bag part of the sequence done. The panel stays, its clip rewinding.

#include "core/behaviourtree/BehaviourNode.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animation;
}  // namespace engine

class BagFull : public Quillon::BehaviourTree::BehaviourNode {
 public:
  static constexpr const char* kClip = "anim_no_timed_bag_slots_anim";
  static constexpr float kFirstWait = 0.1f;
  static constexpr float kShownWait = 0.5f;

  bool isExecuting = false;
  engine::Ref<engine::Animation> noTimedBagAnimParent;

  void OnEnter(const Quillon::BehaviourTree::Value& input) override;
  Quillon::BehaviourTree::NodeStatus OnExecute(float deltaTime) override;
  Quillon::BehaviourTree::Value OnExit() override { return {}; }

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  static engine::Routine Show(engine::Ref<BagFull> self);

  engine::RoutineHandle routine_;
};
