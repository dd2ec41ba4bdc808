/*
 * Stores a first and a final look target and hands one of them to the animator on each
 * inverse-kinematics pass, depending on the game clock. SetShotPos fills the first target when
 * isReset is true and the final one otherwise. A look needs a nonzero shotPos, so a final target
 * set alone shows nothing.
 */
#include "match/striker/LookAtShotPos.h"

#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "match/control/GameplayManager.h"
#include "match/control/MatchServices.h"

ENGINE_REGISTER_TYPE(Rerora::Player::LookAtShotPos, engine::Component);

namespace Rerora::Player {

using engine::Mathf;
using engine::Vector3;

void LookAtShotPos::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("animator", animator);
}

const engine::MessageTable& LookAtShotPos::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnAnimatorIK", &LookAtShotPos::OnAnimatorIK)});
  return table;
}

void LookAtShotPos::SetShotPos(Vector3 pos, bool isReset) {
  // A new target cancels a reset that no animator pass has carried out yet.
  resetRequested = false;
  pos.x = Mathf::Clamp(pos.x, -2.8548f, 2.8548f);
  pos.y = Mathf::Clamp(pos.y, 0.0f, 1.708f);
  // This range also keeps a set target from being the zero vector, which stands for no look.
  pos.z = Mathf::Clamp(pos.z, -21.0f, -19.0f);
  if (isReset) {
    lookAtTime = -1;
    shotPos = pos;
    return;
  }
  finalShotPos = pos;
  // Experienced players get a moment of the first look before the real one.
  const float wait = GameplayManager::Services().PlayerLevel() >= 11 ? 0.25f : 0.0f;
  lookAtTime = GameplayManager::Services().GameClockTime() + wait;
}

void LookAtShotPos::RequestReset() {
  shotPos = Vector3::zero();
  resetRequested = true;
  lookAtTime = -1;
}

void LookAtShotPos::OnReset() {
  shotPos = Vector3::zero();
  if (animator) {
    animator->SetLookAtPosition(Vector3::zero());
    animator->SetLookAtWeight(0);
    animator->Update(0);
  }
  lookAtTime = -1;
}

void LookAtShotPos::OnAnimatorIK(int32_t /*layer*/) {
  const bool looking = !shotPos.ExactlyEquals(Vector3::zero());
  // A disabled component with a look left over is reset once; shotPos is zero afterwards, so later
  // passes fall through.
  if (resetRequested || (!enabled() && looking)) {
    // Cleared before OnReset, whose animator update can enter this pass again; the nested call
    // then finds no request and no target and returns.
    resetRequested = false;
    OnReset();
    return;
  }
  if (!looking || !animator) return;
  Vector3 target = shotPos;
  if (lookAtTime > 0 && GameplayManager::Services().GameClockTime() >= lookAtTime) {
    target = finalShotPos;
  } else if (reversed) {
    target.x = -target.x;
  }
  animator->SetLookAtPosition(target);
  animator->SetLookAtWeight(kLookWeight);
}

}  // namespace Rerora::Player
