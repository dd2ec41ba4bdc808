#include "customization/character/EyeHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "customization/catalogue/CatalogueTestSupport.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "customization/character/CorvellPlayerEyeSetter.h"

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
    eyes->leftEye = left->gameObject()->AddComponent<Eye>();
    eyes->rightEye = right->gameObject()->AddComponent<Eye>();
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

// A look is taken at once; a followed target is turned to at the eye's speed
// at most, and kept however the target or the head moves.
TEST_F(EyeHandlerTest, LookingTurnsAtOnceAndFollowingTurnsAtTheEyesSpeedUntilItFacesTheTarget) {
  eyes->LookAtTransform(target);
  ExpectFacing(left, target->position());
  ExpectFacing(right, target->position());
  EXPECT_FALSE(eyes->IsFollowing());

  eyes->SetToZero();
  EXPECT_EQ(eyes->Target(), nullptr);
  eyes->FollowTransform(target);
  const Vector3 before = left->forward();
  Step(0.01);
  // 10 radians a second: a tenth of a radian in this frame, not the whole turn.
  const float turned = std::acos(std::min(1.0f, Vector3::Dot(before, left->forward())));
  EXPECT_NEAR(turned, 0.1f, 1e-3f);
  StepFrames(30);
  ExpectFacing(left, target->position());

  target->SetPosition(Vector3{-2, 1, 4});
  head->transform()->SetLocalRotation(Quaternion::Euler(0, -20, 0));
  StepFrames(30);
  ExpectFacing(left, target->position());
  ExpectFacing(right, target->position());

  // A fixed rotation stops the following.
  eyes->SetToRotation(Vector3{0, 10, 0});
  Step();
  EXPECT_FALSE(eyes->IsFollowing());
  EXPECT_NEAR(left->localEulerAngles().y, 10, 1e-3f);
}

// A target far to the side: the eye stops at its limit.
TEST_F(EyeHandlerTest, AnEyeTurnsNoFurtherThanItsLimit) {
  target->SetPosition(Vector3{-10, 1.7f, 0.1f});
  eyes->LookAtTransform(target);
  EXPECT_NEAR(left->localEulerAngles().y, 315, 1e-2f);
  target->SetPosition(Vector3{10, 1.7f, 0.1f});
  eyes->LookAtTransform(target);
  EXPECT_NEAR(right->localEulerAngles().y, 45, 1e-2f);
}

// Following a target beyond the limit holds the eye there frame after frame,
// and a limit changed meanwhile holds it at the new one from the next frame.
TEST_F(EyeHandlerTest, AFollowingEyeHeldByItsLimitFollowsAChangedLimit) {
  target->SetPosition(Vector3{-10, 1.7f, 0.1f});
  eyes->leftEye->FollowTransform(target);
  StepFrames(30);
  const Quaternion held = left->localRotation();
  for (int frame = 0; frame < 3; ++frame) {
    Step();
    EXPECT_NEAR(left->localEulerAngles().y, 315, 1e-2f) << "frame " << frame;
    const Quaternion now = left->localRotation();
    EXPECT_EQ(std::memcmp(&now, &held, sizeof now), 0) << "frame " << frame;
  }

  eyes->leftEye->maxVerticalDegrees = 30.0f;
  Step();
  EXPECT_NEAR(left->localEulerAngles().y, 330, 1e-2f);
  // Freed, it turns on toward the target at its speed (10 radians a second).
  eyes->leftEye->maxVerticalDegrees = 90.0f;
  Step();
  EXPECT_NEAR(left->localEulerAngles().y, 330 - 10.0f / 60.0f * 57.29578f, 0.05f);
}

TEST(EyeClampTest, AnAngleBeyondTheLimitGoesToTheNearerLimit) {
  struct Case {
    float value, limit, expected;
  };
  for (const Case& c : {Case{300, 45, 315}, Case{200, 45, 315}, Case{180, 45, 45}, Case{46, 45, 45}, Case{30, 45, 30},
                        Case{330, 45, 330}, Case{315, 45, 315}, Case{0, 45, 0}}) {
    EXPECT_EQ(EyeHandler::ClampToClosest(c.value, c.limit), c.expected) << c.value;
  }
}

// A body with two heads in the catalogue, and eye data for each.
class EyeDataTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    catalogue = CreateWith<CharacterCustomizationManager>("catalogue");
    rows.Type(1, "head");
    rows.Type(2, "hair", "1", CustomizationItemTypeComboCriteria::Single);
    rows.Item(10, "head_round", 1);
    rows.Item(11, "head_long", 1);
    rows.Item(20, "hair_short", 2);
    rows.HandTo(*catalogue);
    catalogue_test::ModelsForAll(*catalogue, rows);
    engine::GameObject* body = CreateObject("Body");
    body->SetActive(false);
    handler = body->AddComponent<CharacterCustomizationHandler>();
    handler->allowDelayedBlitting = false;
    left = CreateObject("LeftEye", body)->transform();
    right = CreateObject("RightEye", body)->transform();
    eyes = body->AddComponent<EyeHandler>();
    eyes->leftEye = left->gameObject()->AddComponent<Eye>();
    eyes->rightEye = right->gameObject()->AddComponent<Eye>();
    eyes->eyeData = {{20, Vector3{-1, 0, 0}, 0, Vector3{1, 0, 0}, 0},
                     {10, Vector3{-0.03f, 1.6f, 0.1f}, 0.01f, Vector3{0.03f, 1.6f, 0.1f}, -0.01f},
                     {11, Vector3{-0.04f, 1.7f, 0.1f}, 0, Vector3{0.04f, 1.7f, 0.1f}, 0}};
    body->SetActive(true);
    Step();
  }

  catalogue_test::Rows rows;
  CharacterCustomizationManager* catalogue = nullptr;
  CharacterCustomizationHandler* handler = nullptr;
  engine::Transform *left = nullptr, *right = nullptr;
  EyeHandler* eyes = nullptr;
};

TEST_F(EyeDataTest, TheEyesTakeThePlaceOfTheFirstWornHeadAndKeepItWhileItIsWorn) {
  ASSERT_TRUE(handler->IsInitialized());
  const std::vector<int32_t> round = {10};
  handler->SetEquippedItems(&round, true);
  ASSERT_TRUE(eyes->currentEyeData.has_value());
  EXPECT_EQ(eyes->currentEyeData->usableWithItem, 10);
  EXPECT_NEAR(left->localPosition().y, 1.6f, 1e-6f);
  EXPECT_NEAR(right->localPosition().x, 0.03f, 1e-6f);

  // The hair has an earlier entry, but the head still worn keeps its place.
  const std::vector<int32_t> withHair = {10, 20};
  handler->SetEquippedItems(&withHair, true);
  EXPECT_EQ(eyes->currentEyeData->usableWithItem, 10);

  const std::vector<int32_t> longHead = {11};
  handler->SetEquippedItems(&longHead, true);
  EXPECT_EQ(eyes->currentEyeData->usableWithItem, 11);
  EXPECT_NEAR(left->localPosition().y, 1.7f, 1e-6f);

  // Nothing matches: the last placement stays.
  int32_t sessions = 0;
  handler->OnSessionFinalized.Subscribe([&sessions](CharacterCustomizationHandler*) { ++sessions; });
  const std::vector<int32_t> none;
  handler->SetEquippedItems(&none, true);
  ASSERT_EQ(sessions, 1);
  EXPECT_TRUE(handler->GetEquippedItems()->empty());
  EXPECT_EQ(eyes->currentEyeData->usableWithItem, 11);
  EXPECT_NEAR(left->localPosition().y, 1.7f, 1e-6f);
}

// The controller sets every menu character's eyes straight for a match, and
// the menus point them all at a camera.
TEST_F(EyeHandlerTest, TheEyeSetterTurnsEveryHandlerStraightForAMatchAndAtTheCamera) {
  auto* setter = CreateWith<CorvellPlayerEyeSetter>("Eyes");
  setter->eyeHandlers = {engine::Ref<EyeHandler>(eyes)};
  setter->offgameCameraTransform = target;
  setter->FollowUICamera(false);
  EXPECT_EQ(eyes->Target(), target);
  EXPECT_TRUE(eyes->IsFollowing());
  setter->SetupOffgame(true);
  EXPECT_EQ(eyes->Target(), target) << "a menu leaves them be";
  setter->SetupOffgame(false);
  EXPECT_EQ(eyes->Target(), nullptr);
  EXPECT_NEAR(left->localEulerAngles().y, 0, 1e-3f);
  setter->LookAtUiCamera(true);  // no alternative camera in this scene
  EXPECT_EQ(eyes->Target(), nullptr);
}

}  // namespace
