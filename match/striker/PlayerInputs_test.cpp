/*
 * Drives a PlayerInputs component by injecting touches into the engine's Input and stepping
 * frames, then checks the swipe it records and the calls it makes on the match controller. The
 * fixture builds the controller, the inputs and a subscribed listener; the test doubles write down
 * what reaches them, so a test can check order and verdict afterwards. An injected touch is
 * followed by a Step before its effect is checked, whereas the native feeder acts at once. The
 * last test needs no swipe and checks the pixel-to-unit scale for a screen of size zero.
 */
#include "match/striker/PlayerInputs.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "match/striker/InputUtils.h"
#include "testing/EngineFixture.h"
#include "testing/match/MatchTestFixture.h"

namespace {

using Rerora::Player::InputUtils;
using Rerora::Player::NativePlayerInputsTest;
using Rerora::Player::PlayerInputs;
using engine::Input;
using engine::Vector2;

// The match controller as the swipe sees it.
class RecordingController : public Rerora::GameplayManager {
 public:
  // The sign at the end of an entry is the good flag, so "end+" and "end-" tell an accepted swipe
  // from a rejected one by string comparison alone.
  std::vector<std::string> calls;
  void OnStartTouch() override { calls.push_back("start"); }
  void OnExecTouch(bool good) override { calls.push_back(good ? "exec+" : "exec-"); }
  void OnEndTouch(bool good) override { calls.push_back(good ? "end+" : "end-"); }
};

class UiServices : public Rerora::MatchServices {
 public:
  bool blocking = false;
  // A running balance, not a total: one start followed by one stop brings it back to 0, which is
  // how the disable test sees that registration was undone.
  int32_t registers = 0;
  bool IsUiBlockingSwipes() override { return blocking; }
  void StartRegisterTouch() override { ++registers; }
  void StopRegisterTouch() override { --registers; }
};

class PlayerInputsTest : public match_test::MatchServicesTest<UiServices> {
 protected:
  void SetUp() override {
    MatchServicesTest::SetUp();
    controller = CreateWith<RecordingController>("Gameplay");
    inputs = CreateWith<PlayerInputs>("Inputs");
    inputs->showTrail = false;
    inputs->EnableInputs();
    inputs->SubscribeTouchEvent([this](PlayerInputs::TouchState s, bool good) {
      // Packs state and verdict into one number: state 0 with good gives 1, state 2 with good
      // gives 21, state 2 without good gives 20.
      events.push_back(static_cast<int>(s) * 10 + (good ? 1 : 0));
    });
  }

  RecordingController* controller = nullptr;
  PlayerInputs* inputs = nullptr;
  std::vector<int> events;
};

TEST_F(PlayerInputsTest, ScriptedSwipeGivesTheExpectedRecord) {
  const float u = InputUtils::screenToUnits();
  // The desktop screen reports no density: the default one applies.
  EXPECT_FLOAT_EQ(InputUtils::dpi(), engine::Screen::kFallbackDpi);
  // Worked through: the diagonal is about 2203 pixels, or 13.77 inches at 160 dpi, so one pixel is
  // (1 / 160) * (5 / 13.77), about 0.00227 units.
  EXPECT_NEAR(u, (1 / 160.0f) * (5.0f / (std::hypot(1920.0f, 1080.0f) / 160.0f)), 1e-7);

  Input::InjectTouchBegin(0, {500, 200});
  Step();
  ASSERT_EQ(inputs->lastTouchId, 0);
  // First movement starts the clock; then six fast samples straight up.
  std::vector<Vector2> path;
  // Seven moves of 40 pixels, from y 240 up to 480. The first one sets the clock going and is not
  // sampled, which leaves the six samples and the six frames of duration expected below.
  for (int i = 1; i <= 7; ++i) path.push_back({500, 200.0f + 40.0f * static_cast<float>(i)});
  for (const Vector2& p : path) {
    Input::InjectTouchMove(0, p);
    Step();
  }
  Input::InjectTouchEnd(0, path.back());
  Step();

  EXPECT_EQ(inputs->lastTouchId, -1);
  EXPECT_FALSE(inputs->isTouching);
  EXPECT_EQ(inputs->samplesCount, 6);
  const PlayerInputs::TouchData& t = inputs->lastTouch;
  EXPECT_TRUE(t.startPostion.ExactlyEquals(Vector2{500, 200}));
  EXPECT_TRUE(t.endPosition.ExactlyEquals(path.back()));
  // Length runs from the touch-down point to the last one, 480 - 200 = 280 pixels, so it includes
  // the first move although that move gave no sample.
  EXPECT_NEAR(t.length, 280 * u, 1e-5);
  EXPECT_NEAR(t.duration, 6 * kFrame, 1e-4);
  // The expected figure is the six sample speeds added together, not their mean: one sample is 40
  // pixels in one frame.
  EXPECT_NEAR(t.speed, 6 * (40 * u) / kFrame, 1e-2);
  EXPECT_NEAR(t.lateralInput, 0, 1e-4);
  ASSERT_GE(controller->calls.size(), 3u);
  EXPECT_EQ(controller->calls.front(), "start");
  EXPECT_EQ(controller->calls.back(), "end+");
  EXPECT_EQ(events.front(), 1);
  EXPECT_EQ(events.back(), 21);
}

TEST_F(PlayerInputsTest, MovementOverAZeroLengthFrameIsNotSampled) {
  Input::InjectTouchBegin(0, {500, 200});
  Step();
  Input::InjectTouchMove(0, {500, 240});  // starts the clock
  Step();
  Input::InjectTouchMove(0, {500, 280});
  // A frame of zero length has no time to divide the distance by, so a sample here would give an
  // infinite speed. The move after it is the one sample expected.
  Step(0.0);
  Input::InjectTouchMove(0, {500, 320});
  Step();
  EXPECT_EQ(inputs->samplesCount, 1);
  EXPECT_TRUE(std::isfinite(inputs->GetCurrentTouchSpeed()));
  EXPECT_GT(inputs->GetCurrentTouchSpeed(), 0.0f);
}

TEST_F(PlayerInputsTest, BowedSwipeSignsItsLateralInput) {
  // Bows to the left of its start-to-end line (looking along it): positive.
  const std::vector<Vector2> left{{500, 200}, {500, 201}, {470, 260}, {460, 320}, {470, 380}, {500, 440}};
  for (int side = 0; side < 2; ++side) {
    Input::InjectTouchBegin(0, left[0]);
    Step();
    for (size_t i = 1; i < left.size(); ++i) {
      Vector2 p = left[i];
      // The second pass mirrors the path about x = 500, so 470 becomes 530 and the bow lies on the
      // other side. The same curve must then give the opposite sign.
      if (side == 1) p.x = 1000 - p.x;
      Input::InjectTouchMove(0, p);
      Step();
    }
    Input::InjectTouchEnd(0);
    Step();
    if (side == 0) {
      EXPECT_GT(inputs->lastTouch.lateralInput, 1.0f);
    } else {
      EXPECT_LT(inputs->lastTouch.lateralInput, -1.0f);
    }
  }
}

// Each refused touch is lifted again before the next case, so one case cannot leave a tracked
// finger behind for another. With a height of 1080 the upper 40 % begins at y 648, well below the
// 900 used first.
TEST_F(PlayerInputsTest, TouchesThatStartNoSwipe) {
  // Upper 40 % of the screen.
  Input::InjectTouchBegin(0, {500, 900});
  Step();
  EXPECT_EQ(inputs->lastTouchId, -1);
  Input::InjectTouchEnd(0);
  Step();
  // A second finger.
  Input::InjectTouchBegin(1, {500, 200});
  Step();
  EXPECT_EQ(inputs->lastTouchId, -1);
  Input::InjectTouchEnd(1);
  Step();
  // While the interface is in the way.
  services->blocking = true;
  Input::InjectTouchBegin(0, {500, 200});
  Step();
  EXPECT_EQ(inputs->lastTouchId, -1);
  Input::InjectTouchEnd(0);
  Step();
  EXPECT_TRUE(controller->calls.empty());
  EXPECT_TRUE(events.empty());
}

TEST_F(PlayerInputsTest, HeldStillEndsBadAndKeepsTheLastSwipe) {
  // A marker value: a swipe without movement must leave the previous record alone, so the 3 has to
  // be there at the end.
  inputs->lastTouch.length = 3;
  Input::InjectTouchBegin(0, {500, 200});
  StepFrames(90);  // 1.5 s: never ended by the limit without a movement
  EXPECT_EQ(inputs->lastTouchId, 0);
  Input::InjectTouchEnd(0);
  Step();
  EXPECT_EQ(inputs->samplesCount, 0);
  EXPECT_EQ(controller->calls.back(), "end-");
  EXPECT_FLOAT_EQ(inputs->lastTouch.length, 3);
}

TEST_F(PlayerInputsTest, LongDragEndsAtTheLimit) {
  Input::InjectTouchBegin(0, {500, 200});
  Step();
  float y = 200;
  int ends = 0;
  for (int i = 0; i < 60; ++i) {
    // Two pixels a frame for at most 60 frames, one second in all. The loop stops at the first
    // "end+", which has to come from the time limit because the finger is still down.
    y += 2;
    Input::InjectTouchMove(0, {500, y});
    Step();
    ends = static_cast<int>(std::count(controller->calls.begin(), controller->calls.end(), "end+"));
    if (ends > 0) break;
  }
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(inputs->lastTouchId, -1);
  const Vector2 endedAt = inputs->lastTouch.endPosition;
  // The finger moves and lifts after its swipe was closed. Neither may alter the finished record,
  // which is why the end position was saved first.
  Input::InjectTouchMove(0, {500, y + 50});
  Step();
  Input::InjectTouchEnd(0);
  Step();
  EXPECT_TRUE(inputs->lastTouch.endPosition.ExactlyEquals(endedAt));
}

TEST_F(PlayerInputsTest, SlowFlickIsLengthened) {
  // Slower than the fast-sample speed throughout: no trail samples.
  Input::InjectTouchBegin(0, {500, 200});
  Step();
  Input::InjectTouchMove(0, {500, 201});
  Step();
  Input::InjectTouchMove(0, {500, 201.2f});
  Step();
  Input::InjectTouchEnd(0, {500, 201.2f});
  Step();
  EXPECT_EQ(inputs->trailSamplesCount, 0);
  const PlayerInputs::TouchData& t = inputs->lastTouch;
  // A few pixels: moved out by nearly the whole flick.
  EXPECT_GT(t.endPosition.y, 202.3f);
  // The raw flick covers 201.2 - 200 = 1.2 pixels. Pushed out by nearly that much again, its end
  // lies just under 201.2 + 1.2 = 202.4.
  EXPECT_LT(t.endPosition.y, 202.41f);
  EXPECT_FLOAT_EQ(t.lateralInput, 0);
  // Without samples there are no sample speeds to use, so the speed is plain length over duration.
  EXPECT_NEAR(t.speed, t.length / t.duration, 1e-4);
  EXPECT_EQ(controller->calls.back(), "end-");
}

TEST_F(PlayerInputsTest, DisableDropsTheTouchAndRemoveAllEventsUnsubscribes) {
  EXPECT_EQ(services->registers, 1);
  Input::InjectTouchBegin(0, {500, 200});
  Step();
  inputs->DisableInputs();
  EXPECT_EQ(services->registers, 0);
  EXPECT_EQ(inputs->lastTouchId, -1);
  Input::InjectTouchEnd(0);
  Step();
  // The one call is the "start" from before the disable: lifting the finger afterwards must not
  // report an end.
  EXPECT_EQ(controller->calls.size(), 1u);
  inputs->RemoveAllEvents();
  inputs->EnableInputs();
  events.clear();
  Input::InjectTouchBegin(0, {500, 200});
  Step();
  // The listener is gone but the controller still hears "start", so the controller does not depend
  // on the subscriptions that were removed.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(controller->calls.back(), "start");
}

TEST_F(PlayerInputsTest, NativeFeederStartsAndEndsTouches) {
  auto* feeder = CreateWith<NativePlayerInputsTest>("Native");
  feeder->playerInputs = inputs;
  // No Step follows: the feeder starts and ends touches inside the call itself.
  feeder->StartTouch(400, 150);
  EXPECT_EQ(feeder->lastTouchId, 0);
  EXPECT_TRUE(inputs->isTouching);
  feeder->EndTouch(400, 300);
  EXPECT_EQ(feeder->lastTouchId, -1);
  EXPECT_FALSE(inputs->isTouching);
  EXPECT_EQ(controller->calls.front(), "start");
  // Nothing tracked: an end does nothing.
  const size_t calls = controller->calls.size();
  feeder->EndTouch(1, 1);
  EXPECT_EQ(controller->calls.size(), calls);
  services->blocking = true;
  feeder->StartTouch(400, 150);
  EXPECT_EQ(feeder->lastTouchId, -1);
}

TEST_F(PlayerInputsTest, DownAndUpInOneFrameGiveAFlickOfOneFrame) {
  auto* feeder = CreateWith<NativePlayerInputsTest>("Native");
  feeder->playerInputs = inputs;
  const float u = InputUtils::screenToUnits();
  // Both points arrive without a frame in between, so the measured time would be zero. The
  // duration is raised to kMinFlickDuration, which keeps the speed finite. The downward case has
  // the same 150 pixels as the upward one but yields no length and ends bad.
  const struct {
    const char* name;
    Vector2 from, to;
    bool good;
  } cases[] = {
      {"upward", {400, 150}, {400, 300}, true},
      {"sideways", {400, 150}, {700, 150}, true},
      {"straight down: no length", {400, 300}, {400, 150}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    controller->calls.clear();
    feeder->StartTouch(c.from.x, c.from.y);
    feeder->EndTouch(c.to.x, c.to.y);
    const PlayerInputs::TouchData& t = inputs->lastTouch;
    EXPECT_FLOAT_EQ(t.duration, PlayerInputs::kMinFlickDuration);
    EXPECT_TRUE(std::isfinite(t.speed));
    EXPECT_FLOAT_EQ(t.speed, t.length / PlayerInputs::kMinFlickDuration);
    EXPECT_TRUE(std::isfinite(inputs->speedMean));
    // Short flicks are lengthened: at least the pixels swiped.
    if (c.good) {
      // Lengthening may add to the swipe but must not shorten it: the sideways case has to measure
      // at least 300 pixels' worth of units.
      EXPECT_GE(t.length, (c.to - c.from).magnitude() * u);
    }
    ASSERT_FALSE(controller->calls.empty());
    EXPECT_EQ(controller->calls.back(), c.good ? "end+" : "end-");
  }
}

TEST_F(PlayerInputsTest, NativeTouchesThatAreNotNumbersMakeNoSwipe) {
  auto* feeder = CreateWith<NativePlayerInputsTest>("Native");
  feeder->playerInputs = inputs;
  const float nan = std::nanf("");
  feeder->StartTouch(nan, 150);
  EXPECT_EQ(feeder->lastTouchId, -1);
  EXPECT_FALSE(inputs->isTouching);
  EXPECT_TRUE(controller->calls.empty());
  EXPECT_GT(log().ErrorCount(), 0u);

  inputs->lastTouch.length = 3;
  feeder->StartTouch(400, 150);
  // A bad end point still has to release the touch, or the next one could not start. It closes as
  // "end-" and the stored swipe keeps its length of 3.
  feeder->EndTouch(400, INFINITY);
  EXPECT_EQ(feeder->lastTouchId, -1);
  EXPECT_FALSE(inputs->isTouching);
  EXPECT_EQ(controller->calls.back(), "end-");
  EXPECT_FLOAT_EQ(inputs->lastTouch.length, 3) << "the last swipe stays";
}

class InputUtilsTest : public match_test::MatchServicesTest<UiServices> {};

TEST_F(InputUtilsTest, AScreenWithoutASizeMeasuresAsTheReferenceScreen) {
  engine::Screen::SetSize(0, 0);
  const float u = InputUtils::screenToUnits();
  EXPECT_TRUE(std::isfinite(u));
  EXPECT_FLOAT_EQ(InputUtils::screenInches(), InputUtils::kFallbackScreenInches);
  // The scale's numerator is 4 here and 5 for the desktop screen in the first test. A diagonal of
  // zero would otherwise be a divisor, so the fallback inches take its place.
  EXPECT_FLOAT_EQ(u, (1 / engine::Screen::kFallbackDpi) * (4.0f / InputUtils::kFallbackScreenInches));
  EXPECT_TRUE(std::isfinite(InputUtils::unitsToScreen()));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "0x0"));
}

}  // namespace
