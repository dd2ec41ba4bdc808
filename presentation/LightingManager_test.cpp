/*
 * Checks what the lighting states do to a real light and to the global render settings. The
 * fixture builds a sun with a known rotation and the best device mark, and each test then changes
 * states and reads the results back. Some tests go through several states in a row, because exits
 * and leftovers from the previous state are part of what is checked. The timed test steps the
 * clock to follow the cup presentation's easing.
 */
#include "presentation/LightingManager.h"

#include <optional>

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "presentation/CameraManager.h"
#include "testing/presentation/MarkFixture.h"

namespace {

using engine::Color;
using engine::LightShadows;
using engine::RenderSettings;
using engine::Vector3;
using Rerora::Lighting::LightingManager;
using Rerora::Lighting::LightStates;

// A quaternion and its negative are the same rotation, so the dot product is squared to drop the
// sign. One minus that square is the squared sine of half the angle between them: 1e-6 allows
// about 0.11 degrees and 1e-4 about 1.1.
void ExpectRotation(const engine::Transform& t, Vector3 euler, float tolerance = 1e-6f) {
  const float d = engine::Quaternion::Dot(t.rotation(), engine::Quaternion::Euler(euler));
  EXPECT_GT(d * d, 1 - tolerance)
      << "at " << t.eulerAngles().x << ", " << t.eulerAngles().y << ", " << t.eulerAngles().z;
}

class LightingManagerTest : public MarkFixture {
 protected:
  void SetUp() override {
    MarkFixture::SetUp();
    TimeManager::Instance();
    SetMark(3, 3);  // the best group: shadows on
    engine::GameObject* go = CreateObject("Sun");
    // Kept inactive while it is put together, so that the manager's Awake finds the light and the
    // initial rotation already in place.
    go->SetActive(false);
    go->transform()->SetEulerAngles(kInitial);
    light = go->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Directional);
    lights = go->AddComponent<LightingManager>();
    go->SetActive(true);
  }
  static constexpr Vector3 kInitial{20, 40, 0};
  engine::Light* light = nullptr;
  LightingManager* lights = nullptr;
};

// What each state's entry poses; nullopt: left as it was.
TEST_F(LightingManagerTest, EachStatePosesTheLightAndTheAmbience) {
  struct Case {
    const char* name;
    LightStates state;
    Vector3 euler;
    std::optional<float> intensity, shadowStrength, ambient, ambientIntensity;
    std::optional<LightShadows> shadows;
    std::optional<Color> colour;
  };
  const Color white{1, 1, 1, 1};
  // Career leaves the ambient column empty because its ambient colour is not a grey, which is all
  // that column can express.
  const Case cases[] = {
      {"striker", LightStates::Striker, {50, 155, 2.6619f}, {}, {}, {}, {}, {}, {}},
      {"reward", LightStates::Reward, {50, 155, 2.662f}, {}, {}, {}, {}, {}, {}},
      {"bags", LightStates::Bags, {-1.081f, 331.76f, 0}, 1.2f, 0.75f, 0.38f, 0.38f, LightShadows::Soft, {}},
      {"cup reward", LightStates::CupReward, {-1.081f, 331.76f, 0}, 1.0f, {}, 0.5f, 0.5f, {}, {}},
      {"career", LightStates::Career, {50, 155, 0}, 1.1f, {}, {}, 1.0f, {}, {}},
      {"menu scene", LightStates::Scene3D, {33, 147, 2.3f}, 1.45f, {}, 0.38f, 0.38f, LightShadows::Soft, white},
      {"piggy", LightStates::Piggy, {18.0873f, -9.013f, 44.6724f}, 1.44f, 0.5f, {}, {}, LightShadows::Soft,
       Color{0.96f, 0.9f, 0.75f, 1}},
  };
  // The cases share one light with no reset between them, so each entry must also hold against
  // what the previous case left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lights->SetState(c.state);
    EXPECT_EQ(lights->state(), c.state);
    ExpectRotation(*lights->transform(), c.euler);
    if (c.intensity) {
      EXPECT_FLOAT_EQ(light->intensity(), *c.intensity);
    }
    if (c.shadowStrength) {
      EXPECT_FLOAT_EQ(light->shadowStrength(), *c.shadowStrength);
    }
    if (c.ambient) {
      EXPECT_EQ(RenderSettings::ambientLight(), (Color{*c.ambient, *c.ambient, *c.ambient, 1}));
    }
    if (c.ambientIntensity) {
      EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), *c.ambientIntensity);
    }
    if (c.shadows) {
      EXPECT_EQ(light->shadows(), *c.shadows);
    }
    if (c.colour) {
      EXPECT_EQ(light->color(), *c.colour);
    }
  }
  // The career map's fog and flat ambience, and its exit.
  lights->SetState(LightStates::Career);
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::fogMode(), engine::FogMode::Linear);
  EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 140);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 350);
  EXPECT_EQ(RenderSettings::ambientMode(), engine::AmbientMode::Flat);
  // Striker's entry only rotates the light, so the fog going off and the intensity of 1 must come
  // from Career's exit.
  lights->SetState(LightStates::Striker);
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_FLOAT_EQ(light->intensity(), 1);
}

TEST_F(LightingManagerTest, NoneRestoresOnlyTheInitialRotationAndSwitchesShadowsOff) {
  lights->SetState(LightStates::Bags);
  // Goalkeeper has no exit, so the values set by hand below can be changed only by None itself.
  lights->SetState(LightStates::Goalkeeper);
  light->SetIntensity(1.3f);
  light->SetShadows(LightShadows::Soft);
  RenderSettings::SetAmbientIntensity(0.7f);
  lights->SetState(LightStates::None);
  ExpectRotation(*lights->transform(), kInitial);
  EXPECT_EQ(light->shadows(), LightShadows::None);
  EXPECT_FLOAT_EQ(light->intensity(), 1.3f);
  EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 0.7f);
}

TEST_F(LightingManagerTest, TheKeeperLightTakesTheCameraYawOfTheMomentItIsEntered) {
  engine::GameObject* camera = CreateObject("Camera");
  camera->SetActive(false);
  camera->AddComponent<engine::Camera>();
  camera->AddComponent<Rerora::Cameras::CameraManager>();
  camera->SetActive(true);
  camera->transform()->SetEulerAngles(Vector3{10, 30, 0});
  lights->SetState(LightStates::Goalkeeper);
  // The camera's 30 plus the fixed 60. Following the later turn to 75 would give 135, so the
  // frames stepped below would show it.
  ExpectRotation(*lights->transform(), Vector3{38, 90, 2.6619f});
  camera->transform()->SetEulerAngles(Vector3{10, 75, 0});
  StepFrames(3);
  ExpectRotation(*lights->transform(), Vector3{38, 90, 2.6619f});
}

TEST_F(LightingManagerTest, LeavingThePiggyBankRestoresItsLightBeforeTheBagsPoseTheirs) {
  lights->SetState(LightStates::Piggy);
  lights->SetState(LightStates::Bags);
  // None of the bags' entry sets a colour, so white proves the piggy bank's exit ran. Had it run
  // after the bags' entry, the intensity would be 1 and the shadow strength 0.252.
  EXPECT_EQ(light->color(), (Color{1, 1, 1, 1}));
  EXPECT_FLOAT_EQ(light->intensity(), 1.2f);
  EXPECT_FLOAT_EQ(light->shadowStrength(), 0.75f);
  // The bags' own exit.
  lights->SetState(LightStates::Reward);
  EXPECT_FLOAT_EQ(light->intensity(), 1);
  EXPECT_FLOAT_EQ(light->shadowStrength(), 0.252f);
  EXPECT_EQ(light->shadows(), LightShadows::None);
}

TEST_F(LightingManagerTest, EngineShadowsOnlyOnTheBestDevices) {
  SetMark(3, 2);
  lights->SetState(LightStates::Scene3D);
  EXPECT_EQ(light->shadows(), LightShadows::None);
  SetMark(3, 3);
  // The mark is read on entry, so the same state is entered again to pick up the new one.
  lights->SetState(LightStates::Scene3D);
  EXPECT_EQ(light->shadows(), LightShadows::Soft);
}

// The cup presentation waits 0.1 s, then eases towards its pose for about
// 0.77 s and stays where its last step left it.
TEST_F(LightingManagerTest, TheCupPresentationEasesInAfterATenthOfASecondAndThenStays) {
  const Vector3 target{3.871f, -13.784f, 1.933f};
  light->SetIntensity(2);
  lights->SetState(LightStates::CupPresentation);
  // Entering only notes the time, so this is still the rotation from before the easing.
  const engine::Quaternion start = lights->transform()->rotation();
  // Still inside the 0.1 s wait, where no step is applied; hence the exact comparison.
  StepSeconds(0.08);
  EXPECT_TRUE(lights->transform()->rotation().ExactlyEquals(start));
  EXPECT_FLOAT_EQ(light->intensity(), 2);
  // At about 0.48 s u is near 0.49, so the intensity must lie strictly between 2 and 1.
  StepSeconds(0.4);
  EXPECT_LT(light->intensity(), 2);
  EXPECT_GT(light->intensity(), 1);
  // About 0.93 s in, past the end at 0.87 s. The last step may fall just short of u = 1, so the
  // pose is compared loosely.
  StepSeconds(0.45);
  const engine::Quaternion settled = lights->transform()->rotation();
  const float intensity = light->intensity();
  EXPECT_NEAR(intensity, 1, 1e-2);
  ExpectRotation(*lights->transform(), target, 1e-4f);
  // Steps past the end write nothing, so the values must match exactly, not just closely.
  StepSeconds(0.5);
  EXPECT_TRUE(lights->transform()->rotation().ExactlyEquals(settled));
  EXPECT_FLOAT_EQ(light->intensity(), intensity);
}

}  // namespace
