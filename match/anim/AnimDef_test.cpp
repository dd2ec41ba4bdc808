/*
 * Exercises the keeper driver in two settings. The fixture builds a keeper and a camera by hand,
 * injects clicks and keys, advances in fixed steps and reads the position back. The last test
 * loads the dive test scene and checks that a click prepares its dives and that the kit follows
 * the keeper. Both take a dive's duration as the sign that it was initialised.
 */
#include "match/anim/AnimDef.h"

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "match/anim/AnimatorHandler.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

// At this step, 0.2 s to an impact is 8 steps.
constexpr double kDt = 0.025;

// A keeper on the goal line under the dive controller, and a camera 10 m out
// looking at the goal mouth (its centre pixel hits the goal at 1.2 m).
class AnimDefTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    auto* camObject = CreateObject("Camera");
    camObject->transform()->SetPosition({0, 1.2f, -10});
    camera = camObject->AddComponent<engine::Camera>();
    keeper = CreateObject("Keeper");
    // Inactive while it is put together, so that Awake runs on the activation below and finds the
    // position and the animator in place.
    keeper->SetActive(false);
    keeper->transform()->SetPosition({0, 0, 0.5f});
    animator = keeper->AddComponent<engine::Animator>();
    animator->SetController("Goalkeeper");
    def = keeper->AddComponent<AnimDef>();
    def->cameras = camera;
    keeper->SetActive(true);
  }

  // Press and release get a step each, so the next click starts from a released button.
  void Click(Vector2 pixel) {
    Input::InjectMousePosition(pixel);
    Input::InjectMouseButtonDown(0);
    Step(kDt);
    Input::InjectMouseButtonUp(0);
    Step(kDt);
  }
  // A negative duration marks a dive not yet prepared. An empty list would pass, so the catalogue
  // is checked for entries elsewhere.
  bool Initialised() const {
    for (const auto& a : def->animsData)
      if (a.duration < 0) return false;
    return true;
  }

  engine::Camera* camera = nullptr;
  engine::GameObject* keeper = nullptr;
  engine::Animator* animator = nullptr;
  AnimDef* def = nullptr;
};

TEST_F(AnimDefTest, StartsIdleAtItsPlaceWithTheCatalogue) {
  EXPECT_TRUE(def->started);
  EXPECT_TRUE(def->initialPos.ExactlyEquals(Vector3{0, 0, 0.5f}));
  EXPECT_FALSE(def->animsData.empty());
  EXPECT_FALSE(Initialised());
  Step(kDt);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // Idle holds the keeper on its spot.
  keeper->transform()->SetPosition({1, 0, 0.5f});
  Step(kDt);
  EXPECT_TRUE(keeper->transform()->position().ExactlyEquals(def->initialPos));
}

TEST_F(AnimDefTest, OnlyAClickInsideTheGoalMouthPreparesTheDives) {
  // Pixel y counts upwards: 540 is the centre, and 1000 is well above it.
  Click({960, 1000});  // far above the crossbar
  EXPECT_FALSE(Initialised());
  Click({960, 540});
  EXPECT_TRUE(Initialised());
}

TEST_F(AnimDefTest, PlayMovesOverTheApproachAndTakesTheHeightBack) {
  Step(kDt);
  const auto& dive = def->animsData.at(0);
  auto anim = dive;
  anim.Initialize(*animator);
  // The steps below last 0.5 s in all; a shorter clip would end within them, and idle would put
  // the keeper back at its start.
  ASSERT_GT(anim.duration, 0.5f);
  // 0.2 s to the impact at speed 1: then the rise is taken back over 1/6 s.
  def->Play(anim, *animator, 0.2f, {0.4f, 0.3f}, 1.0f, true);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(anim.clipName + "_mirrored"));
  // 8 steps of 0.025 s reach the impact. Rounding may shift the end of the approach by one step,
  // so x may be off by 0.4 / 8 = 0.05.
  for (int i = 0; i < 8; ++i) Step(kDt);
  const Vector3 atImpact = keeper->transform()->position();
  EXPECT_NEAR(atImpact.x, 0.4f, 0.4f / 8 + 1e-4);
  EXPECT_NEAR(atImpact.y, 0.3f, 0.3f / 8 + 1e-4);
  // 12 steps are 0.3 s, more than the 0.1666 s of the return. Its last step is not shortened, so y
  // may go too far by up to 0.3 / 0.1666 * 0.025, about 0.045.
  for (int i = 0; i < 12; ++i) Step(kDt);
  const Vector3 end = keeper->transform()->position();
  EXPECT_NEAR(end.x, atImpact.x, 1e-5) << "the sideways part stays";
  EXPECT_NEAR(end.y, atImpact.y - 0.3f, 0.3f / 0.1666f * static_cast<float>(kDt) + 1e-4);
  EXPECT_NEAR(animator->speed(), 1.0f, 1e-5);
}

TEST_F(AnimDefTest, KeyRTogglesSlowMotion) {
  Step(kDt);
  TimeSource* clock = TimeManager::Instance()->MasterSource();
  ASSERT_NE(clock, nullptr);
  Input::InjectKeyPress(engine::KeyCode::R);
  Step(kDt);
  EXPECT_FLOAT_EQ(clock->TimeMultiplier(), AnimDef::kSlowMotion);
  Step(kDt);
  // The multiplier is now 0.05, which is below 1, so this press restores 1.
  Input::InjectKeyPress(engine::KeyCode::R);
  Step(kDt);
  EXPECT_FLOAT_EQ(clock->TimeMultiplier(), 1.0f);
}

}  // namespace

namespace {

TEST(AnimDefScene, DiveTestSceneWiresKeeperKitAndCamera) {
  // No fixture here, so the test brings up its own harness and steps through it.
  EngineHarness harness;
  ASSERT_TRUE(engine::SceneManager::LoadScene("tests/keeper_dive"));
  harness.Step(kDt);
  auto* def = engine::Object::FindObjectOfType<AnimDef>();
  ASSERT_NE(def, nullptr);
  ASSERT_TRUE(def->cameras);
  auto* handler = def->GetComponent<AnimatorHandler>();
  ASSERT_NE(handler, nullptr);
  auto* kit = engine::GameObject::Find("Keeper/Kit")->GetComponent<engine::Animator>();
  ASSERT_FALSE(def->animsData.empty());

  // The screen centre must meet the goal mouth through the scene's own camera, or the durations
  // below stay unset.
  Input::InjectMousePosition({960, 540});
  Input::InjectMouseButtonDown(0);
  harness.Step(kDt);
  for (const auto& a : def->animsData) EXPECT_GT(a.duration, 0.0f) << a.clipName;

  const auto& dive = def->animsData.back();
  // The clip is asked of the handler and not of the kit, so the kit shows it through the scene's
  // layer mapping.
  handler->PlayAnimation(dive.nameHash, 0, 0);
  EXPECT_TRUE(kit->GetCurrentAnimatorStateInfo(0).IsName(dive.clipName));
  EXPECT_EQ(harness.log().ErrorCount(), 0u);
}

}  // namespace
