#pragma once
// The one directional light shared by the stadium and the 3D menu scenes: a
// state machine on the game clock whose states pose the light (direction,
// intensity, colour, shadows) and the global ambient light and fog for each
// kind of scene. Values a state does not set stay as earlier states left
// them; only the exits listed restore anything.

#include <cstdint>

#include "core/qrt/FSMObject.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Light;
}

namespace Rerora::Lighting {

enum class LightStates : int32_t {
  None = 0,
  Goalkeeper = 1,
  Striker = 2,
  Bags = 3,
  CupReward = 4,
  CupPresentation = 5,
  Career = 6,
  Scene3D = 7,
  Scene3DLerp = 8,
  Reward = 9,
  Piggy = 10,
};

class LightingManager : public engine::MonoBehaviour {
 public:
  static LightingManager* Instance();

  engine::Ref<engine::Light> light;
  QRT::Core::FSMObject<LightingManager*, LightStates> lightFsm;
  engine::Vector3 initialEuler{};
  float cupPresenStartTime = 0;
  float scene3dLerp = 0;

  // Runs the current state's exit and the new one's enter, also for the same
  // state. Without a light on this object nothing is posed (logged).
  void SetState(LightStates currentState);
  LightStates state() const { return lightFsm.State(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RegisterStates();
  // Shadows only on devices of the best performance group.
  void ShadowsByDevice();
  // The menus' dimmed ambience under a light that casts shadows where the device can.
  void ShadowedOffgameAmbience();
  // One frame of a progressive state: from where the light is now towards the target by u.
  void Approach(float u, engine::Vector3 euler, float intensity, float ambientIntensity, float ambient);
};

}  // namespace Rerora::Lighting
