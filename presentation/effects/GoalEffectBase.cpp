/*
 * Holds what goal effects share: a copy of the element's data, the ball and an optional sound
 * source. InstantiateEffect must come before PlayEffect, which places the object, starts the sound
 * and sets the flag that lets FixedUpdate follow the ball.
 */
#include "presentation/effects/GoalEffectBase.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(GoalEffectBase, engine::Component);

void GoalEffectBase::InstantiateEffect(const GoalEffectScriptableElement& data, engine::Transform* ball) {
  effectData = data;
  ballTransform = engine::Ref<engine::Transform>(ball);
  // An element without clips gets no source at all, and PlayEffect is then silent.
  if (!effectData.effectAudioClips.empty()) {
    audioSource = engine::Ref<engine::AudioSource>(gameObject()->AddComponent<engine::AudioSource>());
    audioSource->SetPlayOnAwake(false);
    audioSource->SetClip(effectData.effectAudioClips.front().audioClip);
  }
}

void GoalEffectBase::PlayEffect(engine::Vector3 netIntersectionPosition) {
  ballIsInGoal = true;
  const engine::Vector3 at = effectData.spawnsAtBallPos ? netIntersectionPosition : effectData.spawnPos;
  transform()->SetPosition(at + effectData.spawnOffset);
  // Goal sounds ignore the effects switch.
  if (engine::AudioSource* source = audioSource.get()) source->Play();
}

void GoalEffectBase::FixedUpdate() {
  if (!ballIsInGoal || !effectData.effectFollowsBall) return;
  if (engine::Transform* ball = ballTransform.get()) transform()->SetPosition(ball->position());
}
