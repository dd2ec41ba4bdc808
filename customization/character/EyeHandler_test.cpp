#include "customization/character/EyeHandler.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class EyeHandlerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* character = CreateObject("Character");
    head = CreateObject("Head", character);
    head->transform()->SetLocalPosition(Vector3{0, 1.7f, 0});
    left = CreateObject("LeftEye", head)->transform();
    left->SetLocalPosition(Vector3{-0.03f, 0, 0.08f});
    right = CreateObject("RightEye", head)->transform();
    right->SetLocalPosition(Vector3{0.03f, 0, 0.08f});
    eyes = character->AddComponent<EyeHandler>();
    eyes->leftEye = engine::Ref<engine::Transform>(left);
    eyes->rightEye = engine::Ref<engine::Transform>(right);
    target = CreateObject("Target")->transform();
    target->SetPosition(Vector3{1, 1.7f, 3});
  }

  // Where an eye at `eye` looks at `at` by itself, as a transform's LookAt makes it.
  static Quaternion Expected(const engine::Transform* eye, Vector3 at) {
    return Quaternion::LookRotation(at - eye->position(), Vector3::up());
  }
  static void ExpectFacing(const engine::Transform* eye, Vector3 at) {
    const Quaternion want = Expected(eye, at);
    const Quaternion got = eye->rotation();
    EXPECT_NEAR(got.x, want.x, 1e-6f);
    EXPECT_NEAR(got.y, want.y, 1e-6f);
    EXPECT_NEAR(got.z, want.z, 1e-6f);
    EXPECT_NEAR(got.w, want.w, 1e-6f);
  }

  engine::GameObject* head = nullptr;
  engine::Transform *left = nullptr, *right = nullptr, *target = nullptr;
  EyeHandler* eyes = nullptr;
};

// The eyes keep a look that nothing has changed, and take it again as soon as
// the target, the head or an eye itself has moved or been turned.
TEST_F(EyeHandlerTest, FollowingEyesLookAtTheTargetWhateverMovedSinceTheLastFrame) {
  eyes->FollowTransform(target);
  Step();
  ExpectFacing(left, target->position());
  ExpectFacing(right, target->position());
  StepFrames(3);
  ExpectFacing(left, target->position());

  target->SetPosition(Vector3{-2, 1, 4});
  Step();
  ExpectFacing(left, target->position());
  ExpectFacing(right, target->position());

  head->transform()->SetLocalRotation(Quaternion::Euler(0, 30, 0));
  Step();
  ExpectFacing(left, target->position());
  ExpectFacing(right, target->position());

  // Turned away by something else: turned back on the next frame.
  right->SetLocalRotation(Quaternion::Euler(0, -80, 0));
  Step();
  ExpectFacing(right, target->position());

  // A fixed rotation stops the following.
  eyes->SetToRotation(Vector3{0, 10, 0});
  Step();
  EXPECT_FALSE(eyes->IsFollowing());
  EXPECT_NEAR(left->localEulerAngles().y, 10, 1e-3f);
}

}  // namespace
