#pragma once
// One element of the equipped goal effect, created by the ball when a match
// starts and played when the ball scores.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "presentation/effects/GoalEffectSO.h"

class GoalEffectBase : public engine::MonoBehaviour {
 public:
  virtual void InstantiateEffect(const GoalEffectScriptableElement& data, engine::Transform* ballTransform);
  // Places the effect (at the net crossing point or its fixed spot) and plays its sound.
  virtual void PlayEffect(engine::Vector3 netIntersectionPosition);
  virtual void StopEffectPlaying() {}
  virtual void DestroyEffect() = 0;

  const GoalEffectScriptableElement& GetGoalEffectData() const { return effectData; }
  bool BallIsInGoal() const { return ballIsInGoal; }
  // The next shot's goal finds the effect idle again.
  void ClearBallInGoal() { ballIsInGoal = false; }
  engine::AudioSource* GetAudioSource() const { return audioSource.get(); }

  // A played effect that follows the ball keeps to it at every physics step.
  void FixedUpdate() override;

 protected:
  GoalEffectScriptableElement effectData;
  engine::Ref<engine::Transform> ballTransform;
  engine::Ref<engine::AudioSource> audioSource;
  bool ballIsInGoal = false;
};
