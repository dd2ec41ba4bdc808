#pragma once
// The keeper's head follows the ball in play.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
}

namespace Rerora::Goalkeeper {

class LookAtTarget : public engine::MonoBehaviour {
 public:
  static constexpr float kLookWeight = 0.5f;

  // The model's animator, found at creation.
  engine::Ref<engine::Animator> animator;

  void Awake() override;
  // The animator's inverse-kinematics pass.
  void OnAnimatorIK(int32_t layer);
  const engine::MessageTable& Messages() const override;
};

}  // namespace Rerora::Goalkeeper
