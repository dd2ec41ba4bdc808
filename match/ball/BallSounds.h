#pragma once
// A ball's sounds: five pooled channels on the ball for the kick, contacts,
// bonuses and the fire ring, and the crowd's reactions to hits of the woodwork.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/RandomStream.h"
#include "match/ball/BallPhysics.h"

namespace engine {
class AudioClip;
class AudioSource;
}

namespace Rerora::Ball {

class BallSounds : public engine::MonoBehaviour {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;
  static constexpr int32_t kChannels = 5;

  // ---- scene data ----
  Clip pole, kick, gold, targetBorder, targetNoBroke, targetNoBrokeCenter, targetCenter, ground, block, fireRing, wall,
      wallExtraSound;
  std::vector<Clip> net, hitTarget;
  // 0 start, 1 loop, 2 impact.
  std::vector<Clip> thunder;
  float playerSpatialBlend = 0.1f;
  float opponentSpatialBlend = 0.75f;

  std::array<engine::Ref<engine::AudioSource>, kChannels> ballSources{};
  int32_t lastNetSoundId = -1;
  engine::Ref<BallPhysics> physics;
  engine::Ref<engine::AudioSource> thunderLoop;
  bool hasHitATarget = false;
  // Game clock; -1 while idle.
  float nextUuhCheckTime = -1;

  // The first idle channel, reset for a new sound; null when all five play.
  engine::AudioSource* FreeSource();
  float SpatialBlend() const;

  void OnHit(BallPhysics::Hit* hit);
  engine::Routine OnShot(float delay);
  void PlayThunderStart() { PlayThunder(0, false, 0.7f); }
  void PlayThunderLoop() { PlayThunder(1, true, 0.7f); }
  void PlayThunderImpact() { PlayThunder(2, false, 1.0f); }
  void StopThunderLoop();
  void PlayGoldStart() { PlayOn(gold, 1.0f); }
  void PlayFireRing() { PlayOn(fireRing, 1.0f); }
  void PlayWallHitExtra() { PlayOn(wallExtraSound, 0.9f); }

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void PlayThunder(int32_t index, bool loop, float volume);
  void PlayOn(const Clip& clip, float volume);
  static void Play(engine::AudioSource* source, const Clip& clip);
  bool IsPlayerBall() const;
  // Clip picks never move the generator game logic draws from.
  engine::RandomStream looks_{0x50d5};
};

}  // namespace Rerora::Ball
