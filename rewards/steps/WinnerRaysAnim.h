#pragma once
// The light rays behind the winner. The step holds the sequence until one
// second after the page was shown, and only while the coins have not
// started: a graph puts it before the coins step.

#include "core/behaviourtree/BehaviourNode.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
}  // namespace engine

class WinnerRaysAnim : public Quillon::BehaviourTree::BehaviourNode {
 public:
  static constexpr float kMinSeconds = 1.0f;
  static constexpr const char* kLoopClip = "fx_rays_loop";

  bool isExecuting = false;
  engine::Ref<engine::Animation> winnerRaysPlayerAnimation, winnerRaysOpponentAnimation;

  void OnEnter(const Quillon::BehaviourTree::Value& input) override;
  Quillon::BehaviourTree::NodeStatus OnExecute(float deltaTime) override;
  Quillon::BehaviourTree::Value OnExit() override { return {}; }

  void Fields(engine::FieldVisitor& visitor) override;
};
