#pragma once
// The one game camera of the match: a small state machine on the game clock
// that places and moves the camera for each phase of a turn (the striker's
// view behind the ball, following the ball in flight, the replay views, the
// keeper's view) and for the bag and end-of-match cut-scenes. Other areas
// only choose the state. Outside None the frame update puts the camera back
// at its resting position, runs the state, and draws the shake on top, so a
// shake never accumulates into the view.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/qrt/FSMObject.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animation;
class Camera;
class Transform;
}  // namespace engine

class CameraShake;

namespace Rerora::Cameras {

class CameraSubject;

enum class CamStates : int32_t {
  None = 0,
  BagCutsceneZoomIn = 1,
  FinishGameCutscene = 2,
  PrepareStriker = 3,
  StrikerBallFollow = 4,
  StrikerBallLuckyShotFollow = 5,
  PrepareStrikerReplay = 6,
  StrikerBallReplayFollow = 7,
  PrepareGoalkeeper = 8,
  GoalkeeperBallFollow = 9,
  SpecialEventReward = 10,
};

struct FovSet {
  // The field of view the striker rig is computed with (the ball takes the
  // same place in the picture on every device), and the one given to the camera.
  float logicalFov = 0;
  float graphicalFov = 0;
  void Fields(engine::FieldVisitor& v);
};

// Swipe lengths (kick input units) giving the ideal shot height, by distance.
struct PerfectTouchLengths {
  float near = 0, med = 0, far = 0;
  void Fields(engine::FieldVisitor& v);
};

struct CamFovByAspectRatio {
  // Chosen for aspect ratios (width over height) up to this value.
  float startFromAspectRatio = 0;
  FovSet shootingRaceFovSet;
  FovSet freeKicksFovSet;
  PerfectTouchLengths perfectTouchLengths;
  void Fields(engine::FieldVisitor& v);
};

struct StrikerCamConfig {
  float camFov = 0;
  // Square pixels of the ball right after the set-up; the follow keeps it.
  float ballScreenArea = 0;
  engine::Vector2 camVelocity{};
  float camFovVelociy = 0;
};

struct GoalkeeperCamConfig {
  GoalkeeperCamConfig() = default;
  GoalkeeperCamConfig(float camPosDir, float camPosUp, float camLookDir, float camFovValue, float sidePosDisplace,
                      float centerPosDisplace, float netAlpha)
      : camPosDir(camPosDir),
        camPosUp(camPosUp),
        camLookDir(camLookDir),
        camFovValue(camFovValue),
        sidePosDisplace(sidePosDisplace),
        centerPosDisplace(centerPosDisplace),
        netAlpha(netAlpha) {}
  float camPosDir = 0, camPosUp = 0, camLookDir = 0, camFovValue = 0, sidePosDisplace = 0, centerPosDisplace = 0,
        netAlpha = 0;
  engine::Vector3 displace{};
};

class CameraManager : public engine::MonoBehaviour {
 public:
  static constexpr const char* kBagClip = "OpenBagCamera@";

  // The single instance; null before one is created and after it is destroyed.
  static CameraManager* Instance();
  // The set used when the scene gives none.
  static CamFovByAspectRatio DefaultCamFovSet();

  // ---- scene data ----
  std::vector<CamFovByAspectRatio> camFovByAspectRatios;
  float bagCutSceneSpeedWithLowRTT = 0.8f;

  // ---- state ----
  engine::Ref<engine::Camera> cam;
  engine::Ref<CameraShake> shake;
  std::optional<CamFovByAspectRatio> myCamFov;
  QRT::Core::FSMObject<CameraManager*, CamStates> camFsm;
  engine::Ref<engine::Animation> anim;
  // The balls' objects, as the match handed them over at Init.
  engine::Ref<engine::Transform> otherBall, ball;
  float stateEnterTime = 0, stateExitTime = 0;
  engine::Vector3 startPos{};
  // Where the camera rests without the shake.
  engine::Vector3 prevPos{};
  GoalkeeperCamConfig gkCamConfig;
  StrikerCamConfig strikerCamConfig;
  float animationPauseTime = 0;
  bool nextTimeUpdatePosition = true;
  // The keeper's camera has stopped turning after the ball for this shot: the
  // ball left its view (the view it had before the shot) or crossed the goal line.
  bool keeperTurnStopped = false;
  engine::Quaternion keeperRestRotation = engine::Quaternion::identity();

  // Must come before any of the states PrepareStriker .. GoalkeeperBallFollow;
  // the match it follows must outlive the camera's use of it.
  void Init(CameraSubject& stateData);
  // Runs the current state's exit and the new one's enter, also for the same
  // state (setting PrepareStriker again places the camera again).
  void SetState(CamStates state);
  CamStates state() const { return camFsm.State(); }
  bool initialised() const { return stateData_ != nullptr; }

  // The first entry whose key is at least the ratio (in ascending order), else
  // the last; none without entries.
  std::optional<CamFovByAspectRatio> ChooseCamFovSet(float aspectRatio) const;
  void SelectCamFovSet();
  const CamFovByAspectRatio& GetCurrentCamFovData() const { return *myCamFov; }

  void PauseBagAnimation();
  void ResumeBagAnimation();
  engine::Animation* GetAnim() const { return anim.get(); }
  void SetSkyboxActive(bool val);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  ~CameraManager() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void RegisterStates();
  engine::Transform* Cam() const;
  // The striker's view: rig offset and target in the frame of the shot.
  void PlaceBehindBall(engine::Vector3 offset, engine::Vector3 target);
  void PrepareStrikerEnter();
  void PrepareStrikerReplayEnter();
  void PrepareGoalkeeperEnter();
  void BagCutsceneEnter();
  void FinishGameCutsceneEnter();
  void SpecialEventRewardEnter();
  void SpecialEventRewardExit();
  void StrikerBallFollowExec();
  void StrikerBallLuckyShotFollowExec();
  void StrikerBallReplayFollowExec();
  void GoalkeeperBallFollowExec();
  void updateCameraInShotStriker(bool isReplay, bool forLuckyShot);
  void MoveAlongOwnAxes(float dt, engine::Vector2 velocity);
  // Stops following the subject, which forgets this camera.
  void Unfollow();

  friend class CameraSubject;
  CameraSubject* stateData_ = nullptr;
};

}  // namespace Rerora::Cameras
