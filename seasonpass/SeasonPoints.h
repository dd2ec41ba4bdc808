/*
 * Declares a behaviour tree node whose running state is one routine handle: OnEnter sets it, the
 * routine clears it, and OnExecute and Showing read it. The animation and view references are
 * named in Fields, and the code accepts empty ones.
 */
#pragma once
// The reward sequence's season-points step: the feedback (the boosted one
// while the season boost runs) for one length of the plain feedback's clip.

#include "core/behaviourtree/BehaviourNode.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animation;
}
class UISeasonPointsFeedback;

class SeasonPoints : public Quillon::BehaviourTree::BehaviourNode {
 public:
  static constexpr const char* kAppear = "SeasonPointsFeedback@Appear";
  static constexpr const char* kAppearNoClaim = "SeasonPointsFeedbackNoClaim@Appear";

  // Set by OnEnter. On a node that was not entered it stays false, and OnExecute then returns
  // Fail.
  bool isExecuting = false;
  engine::Ref<engine::Animation> seasonPointsFeedback;
  engine::Ref<engine::Animation> boostedSeasonPointsFeedback;
  engine::Ref<UISeasonPointsFeedback> pointsFeedback;
  engine::Ref<UISeasonPointsFeedback> boostedPointsFeedback;

  bool Showing() const { return ShowSeasonPointsAnimRoutine.valid(); }

  void OnEnter(const Quillon::BehaviourTree::Value& input) override;
  Quillon::BehaviourTree::NodeStatus OnExecute(float deltaTime) override;
  Quillon::BehaviourTree::Value OnExit() override { return {}; }
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  static engine::Routine ShowSeasonPointsAnim(engine::Ref<SeasonPoints> self);

  engine::RoutineHandle ShowSeasonPointsAnimRoutine;
};
