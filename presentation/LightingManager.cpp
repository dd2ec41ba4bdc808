/*
 * Poses one light, the global ambience and the fog for each phase of the game, through a state
 * machine whose states are lambdas added in RegisterStates. Awake finds the light, keeps the
 * scene's rotation, gives the machine its target and clock, and only then registers the states and
 * enters None. SetState runs the old state's exit before the new one's entry, and Update runs the
 * current state. Most states do their work on entry; CupPresentation and Scene3DLerp ease in
 * through Approach. The light and render settings are shared, so a state inherits what the last
 * one left unless an exit or its own entry resets it.
 */
#include "presentation/LightingManager.h"

#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "presentation/CameraManager.h"
#include "presentation/quality/DevicePerformanceEvaluator.h"
#include "presentation/stage/StageGraphicManager.h"

ENGINE_REGISTER_TYPE(Rerora::Lighting::LightingManager, engine::Component);
ENGINE_REGISTER_ENUM(Rerora::Lighting::LightStates, None, Goalkeeper, Striker, Bags, CupReward, CupPresentation,
                     Career, Scene3D, Scene3DLerp, Reward, Piggy);

namespace Rerora::Lighting {

using engine::Color;
using engine::Mathf;
using engine::RenderSettings;
using engine::Vector3;

namespace {

engine::Ref<LightingManager>& Current() {
  static engine::Ref<LightingManager> current;
  // The comma expression makes the registration part of a static initialiser, so the hook is
  // installed once, on the first call. The lambda needs no capture because current is static.
  static const bool hooked = (engine::OnEngineReset([] { current.Reset(); }), true);
  (void)hooked;
  return current;
}

Color Grey(float v) { return Color{v, v, v, 1}; }

void OffgameAmbient() {
  if (StageGraphicManager* stages = StageGraphicManager::Instance()) stages->SetupOffgameAmbientLight();
}

}  // namespace

LightingManager* LightingManager::Instance() { return Current().get(); }

// The grey is written first, so it is what remains when there is no stage manager; when there is
// one, its set-up has the last word. Needs the light, which ShadowsByDevice uses unchecked.
void LightingManager::ShadowedOffgameAmbience() {
  ShadowsByDevice();
  RenderSettings::SetAmbientLight(Grey(0.38f));
  RenderSettings::SetAmbientIntensity(0.38f);
  OffgameAmbient();
}

void LightingManager::Awake() {
  light = GetComponent<engine::Light>();
  // Must be read before None is entered below, since that entry writes it back to the transform.
  initialEuler = transform()->eulerAngles();
  lightFsm = {};
  lightFsm.target = this;
  TimeManager* time = TimeManager::Instance();
  lightFsm.timeSource = time != nullptr ? time->MasterSource() : nullptr;
  RegisterStates();
  SetState(LightStates::None);
  Current() = this;
}

void LightingManager::OnDestroy() {
  // An older instance destroyed after a newer one took over must not clear the newer one's
  // reference.
  if (Current().get() == this) Current().Reset();
}

// Refuses the change without a light, because the state functions use it unchecked. The machine
// then keeps the state it had.
void LightingManager::SetState(LightStates currentState) {
  if (!light) {
    engine::Debug::LogError("[LightingManager] no light on '" + gameObject()->name() + "'; state ignored");
    return;
  }
  lightFsm.SetState(currentState);
}

void LightingManager::Update() {
  if (light) lightFsm.Update();
}

// Soft shadows need a performance mark of at least 1; a lower mark or no evaluator gives none.
void LightingManager::ShadowsByDevice() {
  DevicePerformanceEvaluator* grade = DevicePerformanceEvaluator::Instance();
  const bool best = grade != nullptr && grade->GetPerformanceMark() >= 1.0f;
  light->SetShadows(best ? engine::LightShadows::Soft : engine::LightShadows::None);
}

// Moves from the present values, not from a stored start, so the steps compound and the path
// depends on the frame rate. With an intensity of 2 and a target of 1, u = 0.25 gives 1.75 and a
// next step at u = 0.5 gives 1.375. Outside 0 to 1 nothing is touched: a negative u acts as a
// delay, and past 1 the last step's values stay, which equal the target only if a step fell on u =
// 1.
void LightingManager::Approach(float u, Vector3 euler, float intensity, float ambientIntensity, float ambient) {
  if (u < 0 || u > 1) return;
  engine::Transform* t = transform();
  t->SetRotation(engine::Quaternion::Slerp(t->rotation(), engine::Quaternion::Euler(euler), u));
  light->SetIntensity(Mathf::Lerp(light->intensity(), intensity, u));
  RenderSettings::SetAmbientIntensity(Mathf::Lerp(RenderSettings::ambientIntensity(), ambientIntensity, u));
  RenderSettings::SetAmbientLight(Color::Lerp(RenderSettings::ambientLight(), Grey(ambient), u));
}

void LightingManager::RegisterStates() {
  using F = decltype(lightFsm)::Function;
  // Fills the slots a state does not use. Of the four, the first runs on entry, the second on
  // update and the last on exit.
  const F none;
  // The angles are captured by value, since the entry function runs long after this method has
  // returned.
  auto rotate = [](Vector3 euler) { return [euler](LightingManager* self, float) { self->transform()->SetEulerAngles(euler); }; };

  lightFsm.AddState(
      LightStates::None,
      [](LightingManager* self, float) {
        self->transform()->SetEulerAngles(self->initialEuler);
        self->light->SetShadows(engine::LightShadows::None);
      },
      none, none, none);
  lightFsm.AddState(
      LightStates::Goalkeeper,
      [](LightingManager* self, float) {
        // The camera's yaw at this moment; turning it later leaves the light.
        float y = 0;
        // A camera yaw of 30 gives the light a yaw of 90; without a camera manager it is 60.
        if (Cameras::CameraManager* cameras = Cameras::CameraManager::Instance()) {
          y = cameras->transform()->eulerAngles().y;
        }
        self->transform()->SetEulerAngles(Vector3{38, y + 60, 2.6619f});
      },
      none, none, none);
  lightFsm.AddState(LightStates::Striker, rotate(Vector3{50, 155, 2.6619f}), none, none, none);
  lightFsm.AddState(
      LightStates::Bags,
      [](LightingManager* self, float) {
        self->transform()->SetEulerAngles(Vector3{-1.081f, 331.76f, 0});
        self->light->SetIntensity(1.2f);
        self->light->SetShadowStrength(0.75f);
        self->ShadowedOffgameAmbience();
      },
      none, none,
      [](LightingManager* self, float) {
        // Later states such as Striker and Reward set only the rotation, so the light's values are
        // put back here. The ambience is left as it is.
        self->light->SetIntensity(1);
        self->light->SetShadowStrength(0.252f);
        self->light->SetShadows(engine::LightShadows::None);
      });
  lightFsm.AddState(
      LightStates::CupReward,
      [](LightingManager* self, float) {
        self->transform()->SetEulerAngles(Vector3{-1.081f, 331.76f, 0});
        self->light->SetIntensity(1);
        RenderSettings::SetAmbientIntensity(0.5f);
        RenderSettings::SetAmbientLight(Grey(0.5f));
      },
      none, none, none);
  lightFsm.AddState(
      LightStates::CupPresentation, [](LightingManager* self, float t) { self->cupPresenStartTime = t; },
      [](LightingManager* self, float t) {
        // Negative for the first 0.1 s, so nothing moves; u reaches 1 about 0.87 s after entry
        // (0.1 + 1 / 1.3).
        self->Approach((t - self->cupPresenStartTime - 0.1f) * 1.3f, Vector3{3.871f, -13.784f, 1.933f}, 1, 0.5f, 0.5f);
      },
      none, none);
  lightFsm.AddState(
      LightStates::Career,
      [](LightingManager* self, float) {
        self->transform()->SetEulerAngles(Vector3{50, 155, 0});
        self->light->SetIntensity(1.1f);
        RenderSettings::SetAmbientIntensity(1);
        RenderSettings::SetAmbientLight(Color{0.8f, 0.89f, 1, 1});
        RenderSettings::SetAmbientMode(engine::AmbientMode::Flat);
        RenderSettings::SetFog(true);
        RenderSettings::SetFogMode(engine::FogMode::Linear);
        RenderSettings::SetFogColor(Color{0.45f, 0.74f, 0.97f, 1});
        RenderSettings::SetFogStartDistance(140);
        RenderSettings::SetFogEndDistance(350);
      },
      none, none,
      [](LightingManager* self, float) {
        // The flat ambient mode, its colour and its intensity outlast this state; only the light's
        // intensity and the fog are reset.
        self->light->SetIntensity(1);
        RenderSettings::SetFog(false);
      });
  lightFsm.AddState(
      LightStates::Scene3D,
      [](LightingManager* self, float) {
        self->transform()->SetEulerAngles(Vector3{33, 147, 2.3f});
        self->light->SetIntensity(1.45f);
        self->light->SetColor(Color{1, 1, 1, 1});
        self->ShadowedOffgameAmbience();
      },
      none, none,
      [](LightingManager* self, float) {
        self->light->SetIntensity(1);
        RenderSettings::SetFog(false);
        self->light->SetShadows(engine::LightShadows::None);
      });
  lightFsm.AddState(
      LightStates::Scene3DLerp,
      [](LightingManager* self, float t) {
        self->scene3dLerp = t;
        self->light->SetColor(Color{1, 1, 1, 1});
        self->ShadowsByDevice();
      },
      [](LightingManager* self, float t) {
        // Eases to the pose Scene3D sets at once, over about 0.67 s (1 / 1.5).
        self->Approach((t - self->scene3dLerp) * 1.5f, Vector3{33, 147, 2.3f}, 1.45f, 0.38f, 0.38f);
      },
      none, none);
  lightFsm.AddState(LightStates::Reward, rotate(Vector3{50, 155, 2.662f}), none, none, none);
  lightFsm.AddState(
      LightStates::Piggy,
      [](LightingManager* self, float) {
        self->transform()->SetEulerAngles(Vector3{18.0873f, -9.013f, 44.6724f});
        self->light->SetIntensity(1.44f);
        self->light->SetShadowStrength(0.5f);
        self->ShadowsByDevice();
        self->light->SetColor(Color{0.96f, 0.9f, 0.75f, 1});
      },
      none, none,
      [](LightingManager* self, float) {
        // Few states set a colour, so the tint would carry over into the next one without this.
        self->light->SetColor(Color{1, 1, 1, 1});
        self->light->SetIntensity(1);
        self->light->SetShadowStrength(0.252f);
        self->light->SetShadows(engine::LightShadows::None);
      });
}

}  // namespace Rerora::Lighting
