/*
 * Drives two tap components with injected mouse input and checks which messages reach a counting
 * component on the tapped object. The shared fixture puts a box in front of the main camera, and
 * its press and release helpers each set the pointer, inject the button change and run one frame,
 * so expectations can follow directly. One group of tests covers press and release as a pair; the
 * other covers a component that answers to the press alone.
 */
#include "core/scene/Click3DController.h"

#include <gtest/gtest.h>

#include "core/scene/SceneEventComponents.h"
#include "engine/Messages.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "testing/EngineFixture.h"

namespace {

class TapCounter : public engine::MonoBehaviour {
 public:
  int32_t taps = 0;
  int32_t downs = 0;
  void OnMarkerTap() { ++taps; }
  void OnMarkerDown() { ++downs; }
  void OnTap() { ++taps; }
  // Messages are looked up by the string names in this table, so a handler without an entry here
  // can't be counted. The base class's table is chained in, and the static local is built once for
  // all instances.
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                            {engine::Message("OnMarkerTap", &TapCounter::OnMarkerTap),
                                             engine::Message("OnMarkerDown", &TapCounter::OnMarkerDown),
                                             engine::Message("OnTap", &TapCounter::OnTap)});
    return table;
  }
};
ENGINE_REGISTER_TYPE(TapCounter, engine::Component);

// A camera looking down +z at a box in front of it, at the screen's centre.
class TapFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Fixes the screen size so that (400, 300) is the exact centre and its ray runs through the
    // middle of the box.
    engine::Screen::SetResolution(800, 600, false);
    cameraObject = CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    target = CreateObject("Marker");
    target->transform()->SetPosition(engine::Vector3(0, 0, 10));
    target->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 1});
    counter = target->AddComponent<TapCounter>();
    Step();
  }
  void Press(engine::Vector2 at) {
    engine::Input::InjectMousePosition(at);
    engine::Input::InjectMouseButtonDown(0);
    Step();
  }
  void Release(engine::Vector2 at) {
    engine::Input::InjectMousePosition(at);
    engine::Input::InjectMouseButtonUp(0);
    Step();
  }
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
  engine::GameObject* target = nullptr;
  TapCounter* counter = nullptr;
};

class Click3DControllerTest : public TapFixture {
 protected:
  void SetUp() override {
    TapFixture::SetUp();
    click = target->AddComponent<Click3DController>();
    click->referenceCamera = camera;
    click->Caller = target;
    click->Function = "OnMarkerTap";
    click->FunctionDown = "OnMarkerDown";
    Step();
  }
  Click3DController* click = nullptr;
};

// Brackets the allowed pointer travel: 25 pixels is too far and 19 is near enough. The extra frame
// at the end shows that a finished tap isn't sent again.
TEST_F(Click3DControllerTest, AReleaseFarFromThePressSendsNothingANearOneSendsOnce) {
  const engine::Vector2 centre(400, 300);
  Press(centre);
  EXPECT_EQ(counter->downs, 1);
  Release(centre + engine::Vector2(25, 0));
  EXPECT_EQ(counter->taps, 0);
  EXPECT_TRUE(click->isTapping) << "a release that does not qualify keeps the press";

  Press(centre);
  Release(centre + engine::Vector2(19, 0));
  EXPECT_EQ(counter->taps, 1);
  EXPECT_FALSE(click->isTapping);
  Step();
  EXPECT_EQ(counter->taps, 1);
}

TEST_F(Click3DControllerTest, AMovedCameraIsADragNotATap) {
  const engine::Vector2 centre(400, 300);
  Press(centre);
  cameraObject->transform()->SetPosition(engine::Vector3(2.5f, 0, 0));
  Release(centre);
  EXPECT_EQ(counter->taps, 0);
  // The camera is placed before the press and then stays still. At x = 1.5 the centre ray still
  // hits the box, which is 4 wide and so spans -2 to 2.
  cameraObject->transform()->SetPosition(engine::Vector3(1.5f, 0, 0));
  Press(centre);
  Release(centre);
  EXPECT_EQ(counter->taps, 1);
}

TEST_F(Click3DControllerTest, APressBesideTheObjectStartsNothing) {
  Press(engine::Vector2(10, 10));
  EXPECT_FALSE(click->isTapping);
  EXPECT_EQ(counter->downs, 0);
}

class OnTapEventTest : public TapFixture {};

TEST_F(OnTapEventTest, WithoutCallerItTellsItsOwnObjectOnTapUnlessPaused) {
  target->AddComponent<OnTapEvent>();
  // Runs the component's start step, which fills in the empty Caller and Function with its own
  // object and "OnTap".
  Step();
  Press(engine::Vector2(400, 300));
  EXPECT_EQ(counter->taps, 1);
  Release(engine::Vector2(400, 300));
  // With the time scale at 0 the press is ignored, so the count stays at 1. The release before it
  // makes the next press a new one.
  engine::Time::SetTimeScale(0);
  Press(engine::Vector2(400, 300));
  EXPECT_EQ(counter->taps, 1);
}

}  // namespace
