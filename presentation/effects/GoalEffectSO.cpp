/*
 * Presents goal effect data to a field visitor, level by level: the asset names its two element
 * lists and the final shot duration, an element names its template, audio list, switches and
 * positions, and an audio entry names a clip and a time.
 */
#include "presentation/effects/GoalEffectSO.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/AudioClip.h"

ENGINE_REGISTER_TYPE(GoalEffectSO, BallCustomizationItemModelSO);

void GoalEffectAudioData::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("audioClip", audioClip);
  visitor.Field("triggerTime", triggerTime);
}

void GoalEffectScriptableElement::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("effectObject", effectObject);
  visitor.Field("effectAudioClips", effectAudioClips);
  visitor.Field("isFinalShotEffect", isFinalShotEffect);
  visitor.Field("ballDisappearsOnGoal", ballDisappearsOnGoal);
  visitor.Field("effectHasCameraShake", effectHasCameraShake);
  visitor.Field("effectFollowsBall", effectFollowsBall);
  visitor.Field("spawnsAtBallPos", spawnsAtBallPos);
  visitor.Field("spawnPos", spawnPos);
  visitor.Field("spawnOffset", spawnOffset);
}

void GoalEffectSO::Fields(engine::FieldVisitor& visitor) {
  // The cosmetic's inherited fields are visited first, then the ones added here.
  BallCustomizationItemModelSO::Fields(visitor);
  visitor.Field("goalParticleEffects", goalParticleEffects);
  visitor.Field("goalObjectEffects", goalObjectEffects);
  visitor.Field("finalShotTotalDuration", finalShotTotalDuration);
}
