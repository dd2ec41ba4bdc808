#pragma once
// The winner banner: one frame that plays the winner's sound and restarts
// the banner of the player or of the opponent, which keeps playing.

#include "core/behaviourtree/BehaviourNode.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

class WinnerAnim : public Quillon::BehaviourTree::BehaviourNode {
 public:
  engine::Ref<engine::Animation> winnerPlayerAnimation, winnerOpponentAnimation;
  engine::Ref<engine::ui::Button> opponentProfileButton;

  void OnEnter(const Quillon::BehaviourTree::Value& input) override;
  Quillon::BehaviourTree::NodeStatus OnExecute(float) override { return Quillon::BehaviourTree::NodeStatus::Success; }
  Quillon::BehaviourTree::Value OnExit() override { return {}; }

  void Fields(engine::FieldVisitor& visitor) override;
};
