/*
 * These tests drive the keeper's swipe reader frame by frame. Helpers inject finger events into
 * the engine's input and step the clock, and the tests then read the reader's public state and one
 * shared log. That log collects both the controller's hooks and the subscriber events, so a single
 * comparison can check which calls came and in what order. The fixture plants a known previous
 * swipe in lastTouch, which lets a test prove that a tap or a blocked touch wrote nothing.
 * Injected input takes effect only on the following Step, so the order of inject and step decides
 * which frame sees it.
 */
#include "match/keeper/GoalkeeperInputs.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/TrailRenderer.h"
#include "match/control/GameplayManager.h"
#include "match/striker/InputUtils.h"
#include "testing/EngineFixture.h"
#include "testing/match/MatchTestFixture.h"

namespace {

using Rerora::Goalkeeper::GoalkeeperInputs;
using engine::Input;
using engine::Vector2;

// Frames of 25 ms: the third update after touch-down is at 75 ms, the fourth
// at 100 ms, so the 80 ms cut falls clearly between them.
constexpr double kDt = 0.025;

// One log for the controller's hooks and the subscribers, to check their order.
struct CallLog {
  std::vector<std::string> calls;
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& c : calls) n += c == what;
    return n;
  }
};

// The hooks write through log without a check, so log must be set before a touch is processed;
// SetUp does this right after creating the controller.
class RecordingController : public Rerora::GameplayManager {
 public:
  CallLog* log = nullptr;
  void OnStartTouch() override { log->calls.push_back("start"); }
  // The exact call lists below contain no "ctl-exec", so a swipe that reached this hook would fail
  // them.
  void OnExecTouch(bool) override { log->calls.push_back("ctl-exec"); }
  void OnEndTouch(bool good) override { log->calls.push_back(good ? "end+" : "end-"); }
};

// The flags are read on each call, so a test can change them while a finger is already down.
class UiServices : public Rerora::MatchServices {
 public:
  bool blocking = false;
  bool overUi = false;
  bool IsUiBlockingSwipes() override { return blocking; }
  bool IsPointerOverUIObject(float, float) override { return overUi; }
};

class GoalkeeperInputsTest : public match_test::MatchServicesTest<UiServices> {
 protected:
  void SetUp() override {
    MatchServicesTest::SetUp();
    controller = CreateWith<RecordingController>("Gameplay");
    controller->log = &log;
    controller->gameStarted = true;
    inputs = CreateWith<GoalkeeperInputs>("Keeper");
    // The trail stays off here because no renderer is attached; the trail test adds one and
    // switches it on.
    inputs->showTrail = false;
    inputs->EnableInputs();
    inputs->SubscribeTouchEvent([this](GoalkeeperInputs::TouchState s, bool good) {
      // Checked on every delivery, so a subscriber event carrying false fails whichever test is
      // running.
      EXPECT_TRUE(good);
      log.calls.push_back(s == GoalkeeperInputs::TouchState::End ? "End" : "Exec");
    });
    // A previous swipe that taps and blocked swipes must leave alone.
    inputs->lastTouch = {{1, 2}, {3, 4}, 0.5f, 7};
  }
  static float Units(float pixels) { return pixels * Rerora::Player::InputUtils::screenToUnits(); }
  // Injects before stepping, so one call is one frame. The touch-down frame counts as 0 ms, and
  // each later step adds 25 ms.
  void Begin(int32_t finger, Vector2 p) {
    Input::InjectTouchBegin(finger, p);
    Step(kDt);
  }
  void MoveTo(int32_t finger, Vector2 p) {
    Input::InjectTouchMove(finger, p);
    Step(kDt);
  }
  // Steps twice: once to process the lift and once for the frame after it. Tests that must look
  // between the two inject the end themselves.
  void Lift(int32_t finger, Vector2 p) {
    Input::InjectTouchEnd(finger, p);
    Step(kDt);
    Step(kDt);
  }
  // Exact float comparison works because SetUp stores the same literals, 7 and 0.5.
  bool PreviousSwipeKept() const { return inputs->lastTouch.length == 7 && inputs->lastTouch.duration == 0.5f; }

 public:  // the case tables arrange through these
  using MatchServicesTest::services;
  // The case tables' lambdas get a GoalkeeperInputsTest&, and C++ denies a derived test class
  // protected access through a reference to its base, so these members are public.
  RecordingController* controller = nullptr;
  GoalkeeperInputs* inputs = nullptr;
  CallLog log;
};

TEST_F(GoalkeeperInputsTest, SwipeIsCutAfterEightyMilliseconds) {
  Begin(0, {500, 200});
  EXPECT_EQ(inputs->lastTouchId, 0);
  // These moves reach y = 230, 260 and 290 at 25, 50 and 75 ms; the next one reaches 320 at 100 ms
  // and is cut there, 120 pixels from the start.
  for (int i = 1; i <= 3; ++i) MoveTo(0, {500, 200.0f + 30.0f * static_cast<float>(i)});
  EXPECT_EQ(log.Count("End"), 0) << "75 ms is still inside the flick";
  MoveTo(0, {500, 320});
  // The finger keeps going and is lifted later: none of it counts.
  MoveTo(0, {500, 400});
  // The sideways step would change both end point and length if the reader were still following
  // the finger.
  MoveTo(0, {620, 500});
  Lift(0, {620, 500});

  const GoalkeeperInputs::TouchData& t = inputs->lastTouch;
  EXPECT_TRUE(t.startPostion.ExactlyEquals(Vector2{500, 200}));
  EXPECT_TRUE(t.endPosition.ExactlyEquals(Vector2{500, 320}));
  EXPECT_NEAR(t.duration, 0.1f, 1e-4);
  EXPECT_FLOAT_EQ(t.length, Units(120));
  EXPECT_EQ(inputs->lastTouchId, -1);
  EXPECT_FALSE(inputs->startedSwipe);
  // End reaches the subscribers before the controller; the cut frame's Exec comes last.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"start", "Exec", "Exec", "Exec", "End", "end+", "Exec"}));
}

// The finger goes 60 pixels out and comes back to 20 from the start. Length keeps the 60 while
// endPosition keeps the 20, so neither can be derived from the other.
TEST_F(GoalkeeperInputsTest, LengthIsTheFarthestReachNotTheEndDistance) {
  Begin(0, {500, 200});
  MoveTo(0, {560, 200});
  MoveTo(0, {520, 200});
  Lift(0, {520, 200});
  EXPECT_FLOAT_EQ(inputs->lastTouch.length, Units(60));
  EXPECT_TRUE(inputs->lastTouch.endPosition.ExactlyEquals(Vector2{520, 200}));
  EXPECT_NEAR(inputs->lastTouch.duration, 0.075f, 1e-4) << "lifted on the third update";
  EXPECT_EQ(log.Count("End"), 1);
  EXPECT_EQ(log.Count("end+"), 1);
}

TEST_F(GoalkeeperInputsTest, TapsAndHeldFingersAreNotSwipes) {
  struct Case {
    const char* name;
    bool hold;  // held still past the cut, else lifted at once
  };
  for (const Case& c : {Case{"tap", false}, Case{"held still", true}}) {
    SCOPED_TRACE(c.name);
    // Both cases share one fixture, so the log is emptied between them. The planted swipe is not
    // renewed, so it has to survive both.
    log.calls.clear();
    Begin(0, {500, 200});
    if (c.hold) {
      // Six steps make 150 ms, well past the cut.
      for (int i = 0; i < 6; ++i) Step(kDt);
      EXPECT_EQ(inputs->lastTouchId, -1) << "the cut applies to a finger that does not move";
    }
    // A drift below a hundredth of a unit is still a tap.
    Lift(0, {500.0f + 3.0f, 200});
    // Exactly one: for the held finger the cut has already ended the touch, and the later lift
    // must not report a second end.
    EXPECT_EQ(log.Count("end-"), 1);
    EXPECT_EQ(log.Count("end+"), 0);
    EXPECT_EQ(log.Count("End"), 0);
    EXPECT_TRUE(PreviousSwipeKept());
  }
}

// Subscribers still get End and lastTouch is still written; only the controller's good end depends
// on gameStarted.
TEST_F(GoalkeeperInputsTest, SwipeOutsideAStartedMatchIsRecordedButNotReported) {
  controller->gameStarted = false;
  Begin(0, {500, 200});
  MoveTo(0, {500, 260});
  Lift(0, {500, 260});
  EXPECT_EQ(log.Count("End"), 1);
  EXPECT_EQ(log.Count("end+"), 0);
  EXPECT_FLOAT_EQ(inputs->lastTouch.length, Units(60));
}

// The "second finger" case puts finger 1 down alone, which shows that the id itself is refused and
// not merely a touch beside another one.
TEST_F(GoalkeeperInputsTest, TouchesThatMustNotStartASwipe) {
  struct Case {
    const char* name;
    void (*arrange)(GoalkeeperInputsTest&);
    int32_t finger;
  };
  const Case cases[] = {
      {"second finger", [](GoalkeeperInputsTest&) {}, 1},
      {"finger id out of range", [](GoalkeeperInputsTest&) {}, 4},
      {"over a button", [](GoalkeeperInputsTest& t) { t.services->overUi = true; }, 0},
      {"popup or countdown", [](GoalkeeperInputsTest& t) { t.services->blocking = true; }, 0},
      {"switched off", [](GoalkeeperInputsTest& t) { t.inputs->DisableInputs(); }, 0},
      {"cleared by a tutorial", [](GoalkeeperInputsTest& t) { t.inputs->inputsEnabled = false; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services->overUi = services->blocking = false;
    // Restores the enabled state before arrange runs; the other way round, it would undo the two
    // cases that switch inputs off.
    inputs->EnableInputs();
    log.calls.clear();
    c.arrange(*this);
    Begin(c.finger, {500, 200});
    MoveTo(c.finger, {500, 300});
    Lift(c.finger, {500, 300});
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(inputs->lastTouchId, -1);
    EXPECT_TRUE(PreviousSwipeKept());
  }
}

TEST_F(GoalkeeperInputsTest, SecondFingerNeitherStartsNorDisturbsASwipe) {
  Begin(0, {500, 200});
  // Both events are injected before one Step, so the reader sees the two fingers in the same
  // frame. Finger 1 later travels 300 pixels, which would swamp the expected 40 if it leaked in.
  Input::InjectTouchBegin(1, {900, 200});
  Input::InjectTouchMove(0, {500, 220});
  Step(kDt);
  Input::InjectTouchMove(1, {900, 500});
  Input::InjectTouchMove(0, {500, 240});
  Step(kDt);
  Lift(0, {500, 240});
  // The first finger is gone; the second one still starts nothing.
  MoveTo(1, {700, 500});
  Lift(1, {700, 500});
  EXPECT_EQ(log.Count("start"), 1);
  EXPECT_EQ(log.Count("End"), 1);
  EXPECT_FLOAT_EQ(inputs->lastTouch.length, Units(40));
  EXPECT_TRUE(inputs->lastTouch.endPosition.ExactlyEquals(Vector2{500, 240}));
}

TEST_F(GoalkeeperInputsTest, PopupFreezesATrackedTouch) {
  Begin(0, {500, 200});
  services->blocking = true;
  MoveTo(0, {500, 300});
  // The lift also arrives while blocked, so it produces no end call and the id stays 0.
  Input::InjectTouchEnd(0, {500, 300});
  Step(kDt);
  EXPECT_EQ(inputs->lastTouchId, 0) << "the touch stays tracked";
  EXPECT_EQ(log.calls, (std::vector<std::string>{"start"}));
  EXPECT_TRUE(PreviousSwipeKept());
}

TEST_F(GoalkeeperInputsTest, SwitchedOnUnderAHeldFingerTheSwipeStartsWhenItMoves) {
  Begin(0, {500, 200});
  // Clears the flag directly instead of calling DisableInputs, so the touch already being tracked
  // is kept.
  inputs->inputsEnabled = false;  // a tutorial blocks swipes for a moment
  Step(kDt);
  Step(kDt);
  inputs->EnableInputs();
  EXPECT_FALSE(inputs->startedSwipe);
  EXPECT_EQ(inputs->lastTouchId, 0);
  // Within 0.05 units of the touch-down point nothing starts, however long.
  MoveTo(0, {505, 205});
  // With the move before them these steps make 125 ms, longer than a swipe may last, so the cut
  // must not run before a swipe has started.
  for (int i = 0; i < 4; ++i) Step(kDt);
  EXPECT_EQ(log.Count("Exec"), 0);
  EXPECT_EQ(inputs->lastTouchId, 0);
  // Past it the swipe starts where the finger is and runs its own 80 ms.
  MoveTo(0, {500, 230});
  EXPECT_TRUE(inputs->startedSwipe);
  EXPECT_TRUE(inputs->lastTouchStart.ExactlyEquals(Vector2{500, 230}));
  for (int i = 1; i <= 4; ++i) MoveTo(0, {500, 230.0f + 20.0f * static_cast<float>(i)});
  const GoalkeeperInputs::TouchData& t = inputs->lastTouch;
  EXPECT_TRUE(t.startPostion.ExactlyEquals(Vector2{500, 230}));
  EXPECT_TRUE(t.endPosition.ExactlyEquals(Vector2{500, 310}));
  EXPECT_NEAR(t.duration, 0.1f, 1e-4);
  EXPECT_FLOAT_EQ(t.length, Units(80));
}

// The direct subscriber goes around the reader's own list: subscriberCount is 0 while it is still
// attached and still called. The controller's end hook does not depend on subscribers either.
TEST_F(GoalkeeperInputsTest, RemoveAllEventsDropsOnlyItsOwnSubscribers) {
  int outside = 0;
  const auto direct = inputs->touchHandler.Subscribe([&](GoalkeeperInputs::TouchState, bool) { ++outside; });
  int listed = 0;
  const auto token = inputs->SubscribeTouchEvent([&](GoalkeeperInputs::TouchState, bool) { ++listed; });
  inputs->UnsubscribeTouchEvent(token);
  inputs->RemoveAllEvents();
  EXPECT_EQ(inputs->subscriberCount(), 0u);
  Begin(0, {500, 200});
  MoveTo(0, {500, 260});
  Lift(0, {500, 260});
  EXPECT_EQ(listed, 0);
  EXPECT_EQ(log.Count("End"), 0) << "the fixture's handler went with RemoveAllEvents";
  EXPECT_GT(outside, 0);
  EXPECT_EQ(log.Count("end+"), 1);
  // The handler holds a reference to the local counter, so it is detached before that local goes
  // out of scope.
  inputs->touchHandler.Unsubscribe(direct);
}

TEST_F(GoalkeeperInputsTest, TrailAppearsOnTouchAndFadesAfterASwipe) {
  auto* trail = CreateObject("Trail")->AddComponent<engine::TrailRenderer>();
  inputs->touchTrail = trail;
  inputs->showTrail = true;
  Begin(0, {500, 200});
  EXPECT_FLOAT_EQ(trail->time(), GoalkeeperInputs::kTrailTime);
  MoveTo(0, {500, 260});
  // Injected by hand instead of through Lift, so that the trail time can be read between the lift
  // frame and the first fade step.
  Input::InjectTouchEnd(0, {500, 260});
  Step(kDt);
  const float before = trail->time();
  Step(kDt);
  // One fade step moves the time towards 0 by the fraction kDt * kTrailFadeRate of what is left.
  EXPECT_FLOAT_EQ(trail->time(), before + (0 - before) * static_cast<float>(kDt) * GoalkeeperInputs::kTrailFadeRate);
  // 200 frames are 5 seconds. The comparison after them is exact, so even a tiny remainder fails.
  for (int i = 0; i < 200; ++i) Step(kDt);
  EXPECT_EQ(trail->time(), 0.0f);

  // A tap clears it at once; so does a reset, which also stops a running fade.
  Begin(0, {500, 200});
  Lift(0, {500, 200});
  EXPECT_EQ(trail->time(), 0.0f);
  Begin(0, {500, 200});
  MoveTo(0, {500, 260});
  Lift(0, {500, 260});
  inputs->ResetInputs();
  EXPECT_EQ(trail->time(), 0.0f);
  // One more frame shows that no fade left running writes the time again after the reset.
  Step(kDt);
  EXPECT_EQ(trail->time(), 0.0f);
  EXPECT_EQ(inputs->lastTouchId, -1);
  EXPECT_TRUE(inputs->inputsEnabled);
}

}  // namespace
