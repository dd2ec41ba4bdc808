#pragma once
// A camera for the local keeper: placed from the opponent's shooting spot
// toward the keeper for each shot, turning after the ball in flight and
// pulling back at the end. Carries its own list of views.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}
class CameraShake;

namespace Rerora {

class GameplayManagerStateData;

namespace Cameras {

class GoalkeeperCamera : public engine::MonoBehaviour {
 public:
  struct CamConfig {
    float camPosDir = 0, camPosUp = 0, camLookDir = 0, camFovValue = 60, sidePosDisplace = 0, centerPosDisplace = 0,
          netAlpha = 0;
    float endAnimSpeed = 0, endAnimDisplace = 0, endAnimRotSpeed = 0, endAnimZStart = 0;
    void Fields(engine::FieldVisitor& v);
  };

  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::GameObject> net;
  std::vector<CamConfig> camConfigs;
  int32_t camConfigIndex = 0;
  GameplayManagerStateData* lastData = nullptr;
  float rotationSpeed = 1;
  engine::Ref<CameraShake> shake;
  engine::Vector3 displace{}, prevPos{}, startPos{}, nextPos{};
  bool running = false;
  bool shouldAnimatePos = false;

  // False (nothing placed) without views, a camera, a keeper or an opponent striker.
  bool PrepareNewShot(GameplayManagerStateData& data);
  void FollowBall(GameplayManagerStateData& data, bool rotate);
  engine::Routine AnimateToPos(GameplayManagerStateData* data);
  // Starts the end move on this camera.
  void StartEndMove(GameplayManagerStateData& data);
  // The next view; with no views nothing changes.
  void ChangeCamConfig();

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void StopEndMove();
  engine::RoutineHandle endMove_;
};

}  // namespace Cameras
}  // namespace Rerora
