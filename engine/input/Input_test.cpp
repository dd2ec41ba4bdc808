/*
 * Injects touch, mouse, key and text events and checks what the queries report as frames pass.
 * Injecting only queues an event; it takes effect in the next Step, which runs one engine frame,
 * so the tests repeat a cycle of inject, Step and expect. Input keeps its state in static members,
 * shared by the whole process, and Restart drops that state together with the engine. Several
 * tests carry fingers or keys over from one step to the next, so the order of their lines matters.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "testing/EngineFixture.h"

using namespace engine;

namespace {

class InputTest : public EngineFixture {};

// Records what an Update hook sees, to prove input is ready before Update.
class TouchReader : public Behaviour {
 public:
  // Starts at -1 so that a hook that never ran cannot pass for one that saw zero touches.
  int32_t seen = -1;
  bool escapeDown = false;
  void Update() override {
    seen = Input::touchCount();
    // Latched with ||, because GetKeyDown is true for a single frame and a later Update would
    // otherwise overwrite the result with false.
    escapeDown = escapeDown || Input::GetKeyDown(KeyCode::Escape);
  }
};

TEST_F(InputTest, TouchGoesThroughItsPhasesFrameByFrame) {
  Input::InjectTouchBegin(3, {100, 200});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 3);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_TRUE(t.position.ExactlyEquals({100, 200}));
  EXPECT_TRUE(t.deltaPosition.ExactlyEquals({0, 0}));

  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  // Two moves in one frame end at the last position, and the delta runs from where the frame
  // began: 130 - 100 = 30 and 180 - 200 = -20.
  Input::InjectTouchMove(3, {110, 190});
  Input::InjectTouchMove(3, {130, 180});
  Step();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_TRUE(t.position.ExactlyEquals({130, 180}));
  // Delta covers the whole frame, not just the last event.
  EXPECT_TRUE(t.deltaPosition.ExactlyEquals({30, -20}));
  // The touch last changed on its Began frame. The Stationary frame did not count as a change, so
  // two frames of time have built up.
  EXPECT_NEAR(t.deltaTime, 2 * kFrame, 1e-5);

  // The release carries its own position, one pixel from the last move, so even the Ended frame
  // reports a delta of (1, 0).
  Input::InjectTouchEnd(3, {131, 180});
  Step();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_TRUE(t.deltaPosition.ExactlyEquals({1, 0}));

  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, TapWithinOneFrameStillShowsBeganThenEnded) {
  Input::InjectTouchBegin(0, {5, 5});
  Input::InjectTouchEnd(0);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Nothing is injected before this Step: the Ended phase comes from the release that the first
  // Step held back.
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  // The held-back release must leave the queue once it has been applied, or it would count as
  // pending here.
  EXPECT_EQ(Input::pendingEventCount(), 0u);
}

TEST_F(InputTest, SameFingerTapsAgainAfterRelease) {
  // Second tap of the same finger waits until the first has ended.
  Input::InjectTouchBegin(0, {1, 1});
  Input::InjectTouchEnd(0);
  Input::InjectTouchBegin(0, {9, 9});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The first tap disappears and the second begins in this same Step, so the count is 1, with no
  // empty frame between the taps.
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetTouch(0).position.ExactlyEquals({9, 9}));
}

TEST_F(InputTest, SeveralFingersKeepDownOrderAndCancel) {
  // Finger 7 goes down before finger 2, so sorting by id instead of by down order would swap the
  // two and fail below.
  Input::InjectTouchBegin(7, {1, 1});
  Step();
  Input::InjectTouchBegin(2, {2, 2});
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  Input::InjectTouchCancel(7);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  // Finger 2 has moved from index 1 to index 0. An index is good for one frame only; fingerId is
  // what identifies a touch over time.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);

  Input::SetMultiTouchEnabled(false);
  // Finger 2 is still held, so with multi-touch off finger 4 is not reported and the count stays
  // at 1.
  Input::InjectTouchBegin(4, {3, 3});
  Step();
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, BadTouchEventsAreLoggedAndIgnored) {
  // Finger 9 was never down, so its move gives the first of the two warnings expected below.
  Input::InjectTouchMove(9, {1, 1});
  Input::InjectTouchBegin(1, {0, 0});
  Step();
  // Finger 1 is already down, so this second begin gives the other warning and must not move the
  // touch to (4, 4).
  Input::InjectTouchBegin(1, {4, 4});
  Step();
  EXPECT_EQ(log().Count(LogLevel::Warning, "touch"), 2u);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(Input::GetTouch(0).position.ExactlyEquals({0, 0}));
}

TEST_F(InputTest, FirstTouchActsAsMouse) {
  Input::InjectTouchBegin(5, {40, 60});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(40, 60, 0));

  Input::InjectTouchBegin(6, {400, 600});
  Input::InjectTouchMove(5, {45, 65});
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // Still the first finger, not the newer one.
  EXPECT_EQ(Input::mousePosition(), Vector3(45, 65, 0));

  // Finger 6 is still down when finger 5 lifts, yet button 0 goes up: the simulated button is not
  // handed on to another finger.
  Input::InjectTouchEnd(5);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));

  Input::SetSimulateMouseWithTouches(false);
  Input::InjectTouchBegin(8, {1, 1});
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, KeysAndButtonsAreDownAndUpForOneFrame) {
  Input::InjectKeyPress(KeyCode::Escape);
  Input::InjectMousePosition({10, 20});
  // Press and release arrive in one frame. As with a quick tap, the press shows first and the
  // release waits for the next frame.
  Input::InjectMouseButtonDown(1);
  Input::InjectMouseButtonUp(1);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));

  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::anyKeyDown());

  Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetMouseButtonUp(1));

  // Held key: down once, then only held.
  Input::InjectKeyDown(KeyCode::A);
  Step();
  // A second down for a key that is already held, with no up between, must not count as a new
  // press.
  Input::InjectKeyDown(KeyCode::A);
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  EXPECT_TRUE(Input::anyKey());
  // Only buttons 0 to 2 exist; any other number reads false instead of failing.
  EXPECT_FALSE(Input::GetMouseButton(7));
}

// Touches, keys and text say nothing about a mouse; any mouse event does, from
// the frame it takes effect, until the engine is torn down.
TEST_F(InputTest, AMouseIsPresentOnlyOnceMouseInputHasComeIn) {
  // Each case pairs a label for failure messages with a lambda. The lambdas capture nothing, which
  // is what lets them convert to a plain function pointer.
  struct Case {
    const char* name;
    void (*inject)();
  };
  const Case cases[] = {
      {"position", [] { Input::InjectMousePosition({3, 4}); }},
      {"button down", [] { Input::InjectMouseButtonDown(0); }},
      {"button up", [] { Input::InjectMouseButtonUp(2); }},
      {"scroll", [] { Input::InjectMouseScroll({0, 1}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the mouse presence left by the previous case; without it the next check would fail
    // from the second case on.
    Restart();
    EXPECT_FALSE(Input::mousePresent());
    Input::InjectTouchBegin(0, {5, 5});
    Input::InjectKeyPress(KeyCode::A);
    Input::InjectText("a");
    Step();
    Input::InjectTouchEnd(0);
    Step();
    EXPECT_FALSE(Input::mousePresent()) << "touches simulate the mouse's button, not a mouse";

    c.inject();
    EXPECT_FALSE(Input::mousePresent()) << "queued, not yet applied";
    Step();
    EXPECT_TRUE(Input::mousePresent());
    // A further frame without mouse events shows that presence lasts and is not a one-frame flag.
    Step();
    EXPECT_TRUE(Input::mousePresent());
  }
  Restart();
  EXPECT_FALSE(Input::mousePresent());
}

TEST_F(InputTest, InputIsReadyBeforeUpdateAndResetsWithTheEngine) {
  auto* reader = CreateWith<TouchReader>("reader");
  Input::InjectTouchBegin(0, {1, 1});
  Input::InjectKeyPress(KeyCode::Escape);
  Step();
  // The hook ran inside the same Step that applied the events, so seeing 1 here proves that input
  // is updated ahead of Behaviour updates.
  EXPECT_EQ(reader->seen, 1);
  EXPECT_TRUE(reader->escapeDown);

  // Left in the queue on purpose: if Restart kept it, B would read as held after the next Step.
  Input::InjectKeyDown(KeyCode::B);
  Restart();
  EXPECT_EQ(Input::pendingEventCount(), 0u);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::B));
  // The new engine runs input too.
  Input::InjectTouchBegin(0, {1, 1});
  Step();
  EXPECT_EQ(Input::touchCount(), 1);
}

}  // namespace
