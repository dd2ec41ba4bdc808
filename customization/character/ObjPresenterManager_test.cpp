#include "customization/character/ObjPresenterManager.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Rerora::ObjPresenterManager;

class ObjPresenterTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* ui = CreateObject("UIRoot");
    CreateObject("Pages", ui);
    presenterObject = CreateObject("Presenter", ui);
    presenter = presenterObject->AddComponent<ObjPresenterManager>();
    character = CreateObject("Striker")->transform();
    character->SetRotation(Quaternion::Euler(0, 180, 0));
  }

  static float Yaw(Quaternion q) { return q.eulerAngles().y; }
  // A swipe that starts with the pointer at x.
  void PressAt(float x) {
    engine::Input::InjectMousePosition(Vector2{x, 300});
    Step();
    presenter->StartTouch();
  }

  engine::GameObject* presenterObject = nullptr;
  ObjPresenterManager* presenter = nullptr;
  engine::Transform* character = nullptr;
};

TEST_F(ObjPresenterTest, ItWaitsBehindThePagesSwitchedOffUntilAnObjectIsPresented) {
  EXPECT_EQ(ObjPresenterManager::Instance(), presenter);
  EXPECT_EQ(presenterObject->transform()->GetSiblingIndex(), 0);
  EXPECT_FALSE(presenterObject->activeSelf());
  presenter->InitObject(character);
  EXPECT_TRUE(presenterObject->activeSelf());
  EXPECT_EQ(presenter->Presented(), character);
  presenter->Reset();
  EXPECT_FALSE(presenterObject->activeSelf());
  EXPECT_EQ(presenter->Presented(), nullptr);
}

// Each touch event turns the target by 1.85 degrees a pixel, 9 at most; a
// step under 0.3 degrees is ignored and the next is measured from the last
// applied one.
TEST_F(ObjPresenterTest, ATouchEventTurnsTheTargetByAFewDegreesAtMost) {
  presenter->InitObject(character);
  PressAt(500);
  struct Case {
    float x, yaw;
  } cases[] = {
      {500, 171},                // the first swipe ever: from the screen's edge, a full step right
      {400, 180},                // 100 px left in one event: 9 degrees, not 185
      {399.9f, 180},             // a tenth of a pixel: ignored, the mark stays at 400
      {398, 180 + 2 * 1.85f},
      {400, 180},                // back right: the other way
  };
  for (const Case& c : cases) {
    presenter->updateTouch(Vector3{c.x, 300, 0});
    EXPECT_NEAR(Yaw(presenter->CurrentRotation()), c.yaw, 1e-2f) << c.x;
  }
}

TEST_F(ObjPresenterTest, ANewSwipeIsMeasuredFromWhereThePreviousOneStarted) {
  presenter->InitObject(character);
  PressAt(500);
  presenter->updateTouch(Vector3{300, 300, 0});
  EXPECT_NEAR(Yaw(presenter->CurrentRotation()), 171, 1e-2f);
  presenter->EndTouch();
  PressAt(100);
  // From 500: 2 px, not the full step from 300 or from 100.
  presenter->updateTouch(Vector3{502, 300, 0});
  EXPECT_NEAR(Yaw(presenter->CurrentRotation()), 171 - 2 * 1.85f, 1e-2f);
}

TEST_F(ObjPresenterTest, ASwipedObjectTurnsBackOnlyAfterFourSecondsAloneAndOnlyWithAutoReset) {
  for (bool autoReset : {true, false}) {
    SCOPED_TRACE(autoReset);
    character->SetRotation(Quaternion::Euler(0, 180, 0));
    presenter->autoResetIfNotSwiping = autoReset;
    presenter->InitObject(character);
    // A first swipe leaves the mark at 500.
    PressAt(500);
    presenter->EndTouch();
    PressAt(500);
    // Moved touches turn it through the frame loop.
    engine::Input::InjectTouchBegin(0, Vector2{500, 300});
    Step();
    for (float x = 490; x >= 450; x -= 10) {
      engine::Input::InjectTouchMove(0, Vector2{x, 300});
      Step();
    }
    engine::Input::InjectTouchEnd(0);
    presenter->EndTouch();
    StepSeconds(3.5);
    const float swiped = 180 + 5 * 9;  // five moves of 10 px left
    EXPECT_NEAR(Yaw(character->rotation()), swiped, 0.5f);
    StepSeconds(3);
    EXPECT_NEAR(Yaw(character->rotation()), autoReset ? 180 : swiped, 0.5f);
    presenter->Reset();
  }
}

TEST_F(ObjPresenterTest, NoSwipeTurnsItWhenSwipingIsOff) {
  presenter->InitObject(character);
  presenter->swipeEnabled = false;
  PressAt(500);
  EXPECT_FALSE(presenter->IsSwiping());
  presenter->updateTouch(Vector3{300, 300, 0});
  EXPECT_NEAR(Yaw(presenter->CurrentRotation()), 180, 1e-2f);
}

}  // namespace
