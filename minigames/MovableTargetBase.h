#pragma once
// A target that slides back and forth on a straight rail. Its place is a pure
// function of the match time, so every device that shares the match clock and
// the spawn time shows it at the same spot, and the aim can ask where it will
// be when a ball arrives.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "minigames/PlaceableTargetBase.h"

namespace engine {
class Transform;
}

namespace Rerora::Targets {

// The rail shown behind a moving target: a centre bar and two end caps.
class TargetLine : public engine::MonoBehaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  engine::Ref<engine::Transform> Center, Right, Left;
};

class MovableTargetBase : public PlaceableTargetBase {
 public:
  engine::Vector2 goalStartPosition() const { return goalStartPos; }
  void SetGoalStartPosition(engine::Vector2 value);
  engine::Vector2 goalEndPosition() const { return goalEndPos; }
  void SetGoalEndPosition(engine::Vector2 value);
  engine::Vector3 worldStartPosition() const { return worldStartPos; }
  engine::Vector3 worldEndPosition() const { return worldEndPos; }
  float Speed() const override { return speed; }
  engine::Vector3 CurrentWorldPosition() const override { return currWorldPos; }

  virtual void Setup(const MovableTargetData& d);
  // Placed still: its rail is its place, so the aim asks where it stands.
  void Setup(const PlaceableTargetData& d) override;
  void Play(float time);
  void Move(float time);
  engine::Vector3 GetFutureWorldPosition(float time) const override;
  void Pause();
  void Resume();

  void OnUpdate(GameplayManagerStateData& data) override;
  void Free() override;
  void Fields(engine::FieldVisitor& v) override;

  // Shows the rail of a moving target, hides it otherwise.
  void setupMovementRail();
  void HideRail();
  TargetLine* MovementRail() const { return movementRail_.get(); }

  float speed = 0;
  MovableTargetData movableTargetData;
  float startTime = 0, currentTime = 0;
  float startEndDistance = 0, oneOverDistance = 0;
  float pauseStartTime = 0, pauseTime = 0;
  bool paused = false;

 protected:
  engine::Vector2 goalStartPos{}, goalEndPos{};
  engine::Vector3 worldStartPos{}, worldEndPos{}, currWorldPos{};

 private:
  void UpdateDistance();
  engine::Ref<TargetLine> movementRail_;
};

}  // namespace Rerora::Targets
