#pragma once
// The level of a match scene: the shot positions of both players and the
// objects the post-match reward sequence stands on (reward positions, the
// four characters, the camera-emote animator and joint, the match camera).
// So far only what the game controller reads and resets; the rest of the
// level comes with the kick physics area.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"

class LevelManager : public engine::MonoBehaviour {
 public:
  // Shot distance types, closest first.
  enum class DistanceType : int32_t { close = 0, mid = 1, far = 2 };

  // The level of the loaded match scene; null before it wakes.
  static LevelManager* Instance() { return instance_.get(); }

  // Reward sequence objects (scene data).
  engine::Ref<engine::Transform> RewardPos_Player;
  engine::Ref<engine::Transform> RewardPos_Opponent;
  engine::Ref<engine::GameObject> PlayerStriker;
  engine::Ref<engine::GameObject> OpponentStriker;
  engine::Ref<engine::GameObject> PlayerGoalkeeper;
  engine::Ref<engine::GameObject> OpponentGoalkeeper;
  engine::Ref<engine::Animator> CameraEmoteAnimator;
  engine::Ref<engine::Transform> CameraEmoteJoint;
  engine::Ref<engine::Camera> Camera;
  engine::Ref<engine::Transform> LookAtCamera;

  // Lateral shot position of each player and the distance type in use.
  int32_t playerPositionIndex = 0;
  int32_t opponentPositionIndex = 0;
  DistanceType currentDistanceType = DistanceType::close;

  void ResetPositions();
  void OnInitSession() { ResetPositions(); }

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  static inline engine::Ref<LevelManager> instance_;
};
