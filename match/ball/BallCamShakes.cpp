/*
 * Shakes the match camera when the ball hits something. OnHit arrives as an engine message and
 * either shakes at once or, for a target, stores a due time that Update acts on. Both end in
 * Shake, which does nothing when Start found no camera shake.
 */
#include "match/ball/BallCamShakes.h"

#include <string>

#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "match/control/GameplayManager.h"
#include "presentation/CameraManager.h"
#include "presentation/camera/CameraShake.h"

ENGINE_REGISTER_TYPE(Rerora::Ball::BallCamShakes, engine::Component);

namespace Rerora::Ball {

void BallCamShakes::Start() {
  physics = GetComponent<BallPhysics>();
  GameplayManager* gm = GameplayManager::Get();
  if (gm != nullptr && gm->GetStateData().cameraManager) shakeCamera = gm->GetStateData().cameraManager->shake;
}

void BallCamShakes::Shake(float strength, float frequency, float duration) {
  if (shakeCamera) shakeCamera->RandomShake(strength, frequency, duration);
}

void BallCamShakes::OnHit(BallPhysics::Hit* hit) {
  if (hit == nullptr) return;
  GameplayManager* gm = GameplayManager::Get();
  // In these two game types only the player's ball shakes the camera.
  if (gm != nullptr && physics && !physics->isPlayerBall) {
    const GameType type = gm->GetStateData().gameType;
    if (type == GameType::Targets || type == GameType::MiniGame) return;
  }
  using C = BallPhysics::ColliderType;
  switch (hit->colliderType) {
    case C::Wall:
    case C::Pole:
    case C::Other:
      if (hit->lastShotData.strength >= 0.85f)
        Shake(0.165f, 4, 0.35f);
      else
        Shake(0.14f, 4, 0.3f);
      break;
    case C::Target:
      // A target hit at 12.0 is due at 12.1 and shakes on the first Update from then until just
      // before 13.1; a later hit replaces the due time.
      shakeStartTime = GameplayManager::Services().GameClockTime() + 0.1f;
      break;
    default:
      break;
  }
  // Checked by name apart from the switch, so it applies whatever the collider type.
  if (hit->collider && hit->collider->gameObject()->name().find("NetCollidertop") != std::string::npos)
    Shake(0.14f, 4, 0.3f);
}

void BallCamShakes::Update() {
  if (shakeStartTime < 0) return;
  const float now = GameplayManager::Services().GameClockTime();
  if (now < shakeStartTime) return;
  // A shake that comes due long after its contact would only confuse.
  if (now - shakeStartTime < 1) Shake(looks_.Range(0.1f, 0.12f), 4, 0.25f);
  // Cleared even when the shake was too late, or it would be considered again every frame.
  shakeStartTime = -1;
}

const engine::MessageTable& BallCamShakes::Messages() const {
  // Built on the base class's table, so the inherited messages are still handled.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnHit", &BallCamShakes::OnHit)});
  return table;
}

}  // namespace Rerora::Ball
