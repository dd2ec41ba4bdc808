#pragma once
// A goal effect, the ball cosmetic that celebrates a goal: particle objects
// that appear where the ball crossed the net (or at fixed spots), with a sound.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "presentation/effects/BallCustomizationItemModelSO.h"

namespace engine {
class AudioClip;
}

struct GoalEffectAudioData {
  std::shared_ptr<engine::AudioClip> audioClip;
  float triggerTime = 0.0f;

  void Fields(engine::FieldVisitor& visitor);
};

struct GoalEffectScriptableElement {
  // Template name; the created object's first child carries the particle system.
  std::string effectObject;
  // Only the first clip plays.
  std::vector<GoalEffectAudioData> effectAudioClips;
  bool isFinalShotEffect = false;
  bool ballDisappearsOnGoal = false;
  bool effectHasCameraShake = false;
  bool effectFollowsBall = false;
  bool spawnsAtBallPos = false;
  engine::Vector3 spawnPos;
  engine::Vector3 spawnOffset;

  void Fields(engine::FieldVisitor& visitor);
};

class GoalEffectSO : public BallCustomizationItemModelSO {
 public:
  std::vector<GoalEffectScriptableElement> goalParticleEffects;
  std::vector<GoalEffectScriptableElement> goalObjectEffects;
  float finalShotTotalDuration = 0.0f;

  void Fields(engine::FieldVisitor& visitor) override;
};
