#pragma once
// The level of a match scene: its single holder of shared references (the
// main camera and the transform the characters' eyes follow, the four
// characters, the reward positions, the camera-emote rig, placements) and of
// the shooting spot each role uses.

#include <cstdint>
#include <vector>

#include "controller/GameManager.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

class LevelManager : public engine::MonoBehaviour {
 public:
  enum class shotDistances : int32_t { close = 0, mid = 1, far = 2 };
  using DistanceType = shotDistances;

  // The level of the loaded match scene; null before it wakes.
  static LevelManager* Instance() { return instance_.get(); }

  // Scene data. Camera and LookAtCamera are also found on first use.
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
  std::vector<engine::Ref<engine::Transform>> closePositions, midPositions, farPositions;
  engine::Ref<engine::Transform> offgameCamTransform, offgameCamTransformCustomize, offgameCamTransformMatch,
      offgamePlayerTransformSingle, offgamePlayerTransformMatch, offgamePlayerTransformOutOfScreen,
      offgameOpponentTransformMatch;

  int32_t currentLateralIdx = 0;
  int32_t currentOppLateralIdx = 0;
  shotDistances currentDistanceType = shotDistances::close;
  shotDistances currentOppDistanceType = shotDistances::close;
  // The shooting position handed to the opponent's ball.
  engine::Vector3 currentPosition{};

  // The camera tagged "MainCamera" (with its child "LookAtCamera") when the scene gave none.
  engine::Camera* MainCamera();
  engine::Transform* LookAtCameraTransform();

  shotDistances CurrentDistanceType(GameManager::PlayerRole role) const;
  void SetCurrentDistanceType(GameManager::PlayerRole role, shotDistances distance);
  float GetPerfectForward(GameManager::PlayerRole role) const;

  void ResetPositions();
  // The session starts: the opponent's distance type is left as it is.
  void OnInitSession();
  void OnStartGameplay();
  void OnPause() {}
  void OnResume() {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void FindMainCamera();
  engine::EventToken pauseToken_ = 0, resumeToken_ = 0;
  static inline engine::Ref<LevelManager> instance_;
};
