#pragma once
// A target that follows an animation clip chosen by name, has lives, and
// stands still for a moment after each hit. Its collider is tagged
// "AnimatedTarget".

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "minigames/PlaceableTargetBase.h"

namespace engine {
class Animation;
class AnimationState;
class LineRenderer;
}  // namespace engine

namespace Rerora::Targets {

class AnimatedTargetBase : public PlaceableTargetBase {
 public:
  static constexpr float kHitPauseDuration = 0.55f;
  // Sideways from the path so the line shows behind the target.
  static constexpr float kRailDepth = 0.05f;

  float Speed() const override { return animatedTargetData.speed; }
  engine::Vector3 CurrentWorldPosition() const override;
  engine::Vector3 GetFutureWorldPosition(float time) const override;
  virtual void Setup(const AnimatedTargetData& d);
  void Setup(const PlaceableTargetData& d) override { PlaceableTargetBase::Setup(d); }
  void Play();
  void Pause();
  void Resume();
  // The path line: the clip sampled at railResolution even steps, closed when it loops.
  void SetupRail();
  void Free() override;
  // One life less, a shake and a pause; true when no life is left.
  bool OnHit() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Animation> anim, shakeAnim;
  std::string pathLinePref;  // template of the path line
  int32_t railResolution = 20;
  engine::Ref<engine::LineRenderer> rail;
  AnimatedTargetData animatedTargetData;
  float lastPausedNormalizedSpeed = 1;
  bool hitPause = false;
  float hitPauseTime = 0;

 private:
  engine::AnimationState* animState_ = nullptr;
  float pausedSpeed_ = 1;
};

class AnimatedBullseye : public AnimatedTargetBase {};

}  // namespace Rerora::Targets
