#pragma once
// Plays a barrier's clip from its start whenever the ball hits it.

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
class Object;
}  // namespace engine

namespace Rerora {

class BarrierAnimation : public engine::MonoBehaviour {
 public:
  static constexpr const char* kAnimationName = "Take 001";

  engine::Ref<engine::Animation> anim;

  void OnBallHit(engine::Object* ball);

  void Awake() override;
  void OnEnable() override;
  const engine::MessageTable& Messages() const override;
};

}  // namespace Rerora
