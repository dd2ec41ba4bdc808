/*
 * Starts the light rays of the winning side on entry, then holds the sequence by polling
 * blackboard timers each frame. The rays themselves keep looping after the step succeeds.
 */
#include "rewards/steps/WinnerRaysAnim.h"

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "rewards/steps/RewardSteps.h"

ENGINE_REGISTER_TYPE(WinnerRaysAnim, Quillon::BehaviourTree::BehaviourNode);

using Quillon::BehaviourTree::NodeStatus;

void WinnerRaysAnim::Fields(engine::FieldVisitor& visitor) {
  BehaviourNode::Fields(visitor);
  visitor.Field("winnerRaysPlayerAnimation", winnerRaysPlayerAnimation);
  visitor.Field("winnerRaysOpponentAnimation", winnerRaysOpponentAnimation);
}

void WinnerRaysAnim::OnEnter(const Quillon::BehaviourTree::Value&) {
  const bool won = Reward::Steps::ReadBool(Blackboard(), "won");
  engine::Animation* rays = won ? winnerRaysPlayerAnimation.get() : winnerRaysOpponentAnimation.get();
  if (rays != nullptr) {
    Reward::Steps::SetActive(rays->gameObject(), true);
    Reward::Steps::RestartDefaultClip(rays);
    // The loop takes over from the opening burst (the legacy layer has no cross-fade).
    if (rays->GetState(kLoopClip) != nullptr) rays->Play(kLoopClip);
  }
  isExecuting = true;
}

NodeStatus WinnerRaysAnim::OnExecute(float) {
  // Executing without a prior OnEnter fails instead of waiting on timers.
  if (!isExecuting) return NodeStatus::Fail;
  // A feeTimer of zero or more holds the step, however long the page has been up.
  if (Reward::Steps::ReadFloat(Blackboard(), "feeTimer") >= 0.0f) return NodeStatus::Running;
  const float shownFor = TimeManager::time() - Reward::Steps::ReadFloat(Blackboard(), "enterTimer");
  // With enterTimer at 10.0, time 10.6 gives 0.6 and keeps running; time 11.0 gives 1.0 and
  // succeeds.
  return shownFor >= kMinSeconds ? NodeStatus::Success : NodeStatus::Running;
}
