#pragma once
// The experience the match earned, beside the reward page's tree: a flyer
// with the amount and the experience bar filling from where it stood before
// the match. After a level-up the old level's bar fills to the end, waits
// for the level-up popup to close, then fills again for the new level.

#include <cstdint>

#include "core/behaviourtree/BlackBoard.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/AnimationCurve.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Quillon::BehaviourTree {
class BehaviourTree;
}  // namespace Quillon::BehaviourTree

class ExpFeedback : public engine::MonoBehaviour {
 public:
  static constexpr float EXP_BAR_WHOLE_FILL_TIME = 4.0f;
  static constexpr float EXP_BAR_MIN_FILL_TIME = 0.7f;
  // Before the flyer shows.
  static constexpr float kFlyerDelay = 0.1f;

  engine::Ref<Quillon::BehaviourTree::BehaviourTree> bt;
  engine::Ref<engine::GameObject> flyerExp;
  engine::Ref<engine::ui::Image> expBarImage;
  engine::AnimationCurve expBarCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Ref<engine::ui::Text> tfPlayerLevel;

  // The component that wrote itself under "XPFeedbackObject"; null when none.
  static ExpFeedback* FromBoard(Quillon::BehaviourTree::BlackBoard* board);

  void ShowExpFeedbacks();
  // Invalid while no fill runs.
  engine::RoutineHandle GetExpBarProgress() const;
  float GetStartValueOfExpBar() const;
  float GetEndCachedValueOfExpBar(float startFillAmount) const;
  float GetEndCurrentValueOfExpBar() const;
  static float GetExpBarFillTime(float startFillAmountValue, float endFillAmountValue);

  void Start() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  static engine::Routine ExpBarFill(engine::Ref<ExpFeedback> self);
  static engine::Routine Fill(engine::Ref<ExpFeedback> self, float start, float end);
  Quillon::BehaviourTree::BlackBoard* Board();

  engine::RoutineHandle expBarProgress;
};
