#pragma once
// The playing entity of the box take-down (the ball): what the challenge asks
// of it at the start, at each shot and at each box contact.

#include "engine/math/Vector3.h"

namespace engine {
class Collision;
}

namespace Rerora {

class MinigameBox;

class IBoxTakedownPlayableEntity {
 public:
  virtual ~IBoxTakedownPlayableEntity() = default;
  virtual void OnChallengeStarting() = 0;
  virtual void OnChallengeStart() = 0;
  virtual void OnChallengeEnded() = 0;
  virtual void OnShotEnded() = 0;
  virtual void OnShotStarting() = 0;
  // `collision` is null when the challenge's own sweep caught the contact.
  virtual void OnBoxHit(engine::Collision* collision, MinigameBox& box, bool isFirstHit) = 0;
  virtual engine::Vector3 GetEntityPosition() const = 0;
  virtual engine::Vector3 GetPreviousEntityPosition() const = 0;
  virtual engine::Vector3 GetEntityVelocity() const = 0;
  virtual void ForceEntityPosition(engine::Vector3 newPosition) = 0;
  virtual void SetColliderActive(bool active) = 0;
};

}  // namespace Rerora
