#pragma once
// Turns a striker's head toward the shot: first toward where it pretends to
// aim, then, from lookAtTime on, toward where the ball really goes.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
}

namespace Rerora::Player {

class LookAtShotPos : public engine::MonoBehaviour {
 public:
  static constexpr float kLookWeight = 0.81f;

  engine::Ref<engine::Animator> animator;
  // Zero means no look.
  engine::Vector3 shotPos{};
  // Mirror shotPos.x while looking at the first target.
  bool reversed = false;
  bool resetRequested = false;
  // Game time from which finalShotPos is looked at; -1 none.
  float lookAtTime = -1;
  engine::Vector3 finalShotPos{};

  // Clamped to the goal mouth's box so the head never turns away from it.
  void SetShotPos(engine::Vector3 pos, bool isReset);
  void RequestReset();
  void OnReset();
  // The animator's inverse-kinematics pass.
  void OnAnimatorIK(int32_t layer);

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};

}  // namespace Rerora::Player
