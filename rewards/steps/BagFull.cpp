/*
 * Shows a panel through a coroutine that the node polls. OnEnter starts the routine, OnExecute
 * reports Running while its handle is valid, and the routine clears the handle last, after writing
 * showBagDone.
 */
#include "rewards/steps/BagFull.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "rewards/steps/RewardSteps.h"

ENGINE_REGISTER_TYPE(BagFull, Quillon::BehaviourTree::BehaviourNode);

using Quillon::BehaviourTree::NodeStatus;

void BagFull::Fields(engine::FieldVisitor& visitor) {
  BehaviourNode::Fields(visitor);
  visitor.Field("noTimedBagAnimParent", noTimedBagAnimParent);
}

void BagFull::OnEnter(const Quillon::BehaviourTree::Value&) {
  routine_ = StartRoutine(Show(this));
  isExecuting = true;
}

NodeStatus BagFull::OnExecute(float) {
  if (!isExecuting) return NodeStatus::Fail;
  return routine_.valid() ? NodeStatus::Running : NodeStatus::Success;
}

engine::Routine BagFull::Show(engine::Ref<BagFull> self) {
  co_await engine::WaitForSeconds{kFirstWait};
  // The node may be gone after a wait, so self is tested after every co_await.
  if (!self) co_return;
  float length = 0.0f;
  if (engine::Animation* animation = self->noTimedBagAnimParent.get()) {
    Reward::Steps::SetActive(animation->gameObject(), true);
    if (engine::AnimationState* state = animation->GetState(kClip)) {
      length = state->length();
      state->speed = 2.0f;
      state->time = 0.0f;
      animation->Play(kClip);
    }
  }
  // At double speed the clip takes half its length: 1.2 s gives 0.5 + 0.6 = 1.1 s. Without a clip,
  // length stays 0.
  co_await engine::WaitForSeconds{kShownWait + length / 2.0f};
  if (!self) co_return;
  if (engine::Animation* animation = self->noTimedBagAnimParent.get()) {
    if (engine::AnimationState* state = animation->GetState(kClip)) {
      state->speed = -3.0f;
      state->time = state->length();
      animation->Play(kClip);
    }
  }
  // Half of the rewind, which at triple speed takes length / 3.
  co_await engine::WaitForSeconds{length / 6.0f};
  if (!self) co_return;
  self->Blackboard()->WriteProperty("showBagDone", true);
  self->routine_ = {};
}
