#pragma once
// Opens the level-up popup once, when the time the coins step set has passed
// and the page's match-points animation has played to its end, then waits
// for the popup to close. The wait for the animation is bounded: a page
// whose animator never reaches the end shows the popup after
// `matchPointsWaitLimit` seconds, so the level-up guard on back and home
// cannot hold for ever.

#include <cstdint>

#include "core/behaviourtree/BehaviourNode.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
}  // namespace engine

class LevelUpPopup : public Quillon::BehaviourTree::BehaviourNode {
 public:
  static constexpr const char* kPopupName = "UILevelUpPopup";
  static const int32_t pageMatchPointsAnimId;

  bool isExecuting = false;
  bool levelUp = false;
  float showLevelUpPopupTime = -1.0f;
  engine::Ref<engine::Animator> anim;
  // Game-clock seconds the popup waits for the match-points animation once it is due.
  float matchPointsWaitLimit = 3.0f;

  void OnEnter(const Quillon::BehaviourTree::Value& input) override;
  Quillon::BehaviourTree::NodeStatus OnExecute(float deltaTime) override;
  Quillon::BehaviourTree::Value OnExit() override { return {}; }

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  bool MatchPointsEnded() const;
  void ShowPopup();

  // When the popup became due while the animation still played; -1 before.
  float dueSince_ = -1.0f;
};
